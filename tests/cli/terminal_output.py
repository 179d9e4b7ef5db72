#!/usr/bin/env python3
"""Checks what a qmview command writes to a terminal, against what it
writes to pipes.

    tests/cli/terminal_output.py COMMAND...

Runs the command with standard output and standard error each on a
pseudo-terminal of its own (openpty, in raw mode, so the bytes arrive as
written) or on a pipe, in the C.UTF-8 locale and with no QMVIEW_ variable
but those a check sets. Checks that a terminal gets the encoding a pipe
gets, in each locale and with the user's default in QMVIEW_ENCODING
(tests/cli/locale_output.py holds pipes and files to the locale), the
hints that only a terminal gets,
--quiet, control characters of a file and of file names at a terminal in
either encoding, the byte pairs a UTF-8 terminal reads as C1 controls in
Shift-JIS output, UTF-8 file names in the status lines and in JSON, and
that the detailed weapons table in UTF-8 takes on the terminal the columns
it takes in Shift-JIS. Prints 'N passed, M failed'; exits 77 (skipped)
where there is no C.UTF-8 locale or no CP932 converter.
"""
import ctypes
import ctypes.util
import errno
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import tty
import unicodedata

from harness import COMMAND, ROOT, SKIPPED, check, finish, usage

LOCALE = "C.UTF-8"


def run(*args, out="pipe", err="pipe", env=None, cwd=ROOT):
    """(stdout bytes, stderr bytes, status); out and err are "pty" or
    "pipe"."""
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith("QMVIEW_") and not k.startswith("LC_")}
    environment.update({"LC_ALL": LOCALE, "LANG": LOCALE})
    environment.update(env or {})
    ends = {}  # stream -> (the fd qmview gets, the fd we read)
    for name, kind in (("out", out), ("err", err)):
        if kind == "pty":
            master, slave = os.openpty()
            tty.setraw(slave)  # no CR added before each line feed
        else:
            master, slave = os.pipe()
        ends[name] = (slave, master)
    process = subprocess.Popen(COMMAND + list(args), cwd=cwd, env=environment,
                               stdin=subprocess.DEVNULL,
                               stdout=ends["out"][0], stderr=ends["err"][0])
    for slave, _ in ends.values():
        os.close(slave)
    got = {name: b"" for name in ends}
    open_fds = {master: name for name, (_, master) in ends.items()}
    while open_fds:
        ready, _, _ = select.select(list(open_fds), [], [], 30)
        if not ready:
            process.kill()
            break
        for fd in ready:
            try:
                data = os.read(fd, 65536)
            except OSError:  # a terminal whose other end closed: EIO
                data = b""
            if data:
                got[open_fds[fd]] += data
            else:
                os.close(fd)
                del open_fds[fd]
    status = process.wait()
    return got["out"], got["err"], status


def sjis(text):
    return text.encode("cp932")


libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.setlocale.restype = ctypes.c_char_p
libc.wcswidth.argtypes = [ctypes.c_wchar_p, ctypes.c_size_t]


def terminal_columns(line):
    """The columns the C library says a terminal gives the text."""
    return libc.wcswidth(line, len(line))


def columns_when_ambiguous_wide(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in line)


def main():
    if usage("terminal_output.py"):
        return 2
    if libc.setlocale(6, LOCALE.encode()) is None:  # LC_ALL
        print("no %s locale: skipped" % LOCALE)
        return SKIPPED
    if run("--utf8", "examples/sylphid.dat")[2] == 2:
        print("no CP932 converter: skipped")
        return SKIPPED
    work = tempfile.mkdtemp()
    try:
        encodings()
        hints(work)
        quiet()
        control_characters(work)
        c1_pairs(work)
        file_names(work)
        columns()
    finally:
        shutil.rmtree(work)
    return finish()


def encodings():
    args = ("/W2", "/G2", "examples/blue_falcon.dat", "missing.dat")
    c_locale = {"LC_ALL": "C", "LANG": "C"}
    sjis_piped = run(*args, env=c_locale)
    utf8_piped = run(*args)
    utf8_plain = run("--ambiguous=wide", *args)
    check(sjis_piped[0].startswith(b"-" * 79) and sjis("機体") in sjis_piped[0],
          "C locale, pipes: the report is Shift-JIS", sjis_piped[0][:200])
    check(utf8_piped[0] != utf8_plain[0], "C.UTF-8, pipes: ambiguous characters filled")
    reason = b"hint: No such file or directory\n"  # for missing.dat, at a terminal only
    at_terminal = run(*args, out="pty", err="pty")
    check(at_terminal[0] == utf8_piped[0],
          "terminal: the report is a pipe's, ambiguous characters filled", at_terminal[0][:400])
    check(at_terminal[1] == utf8_piped[1] + reason, "terminal: standard error is a pipe's",
          at_terminal[1])
    check(at_terminal[2] == utf8_piped[2] == 1, "terminal: the exit status stays",
          at_terminal[2])
    wide = run("--ambiguous=wide", *args, out="pty", err="pty")
    check(wide[0] == utf8_plain[0], "terminal drawing ambiguous wide: the plain conversion")
    for out, err in (("pipe", "pty"), ("pty", "pipe")):
        mixed = run(*args, out=out, err=err)
        check(mixed[0] == utf8_piped[0], "stdout a %s, stderr a %s: UTF-8" % (out, err))
        check(mixed[1] == utf8_piped[1] + (reason if err == "pty" else b""),
              "stderr a %s: UTF-8" % err, mixed[1])
    at_c_terminal = run(*args, out="pty", err="pty", env=c_locale)
    check(at_c_terminal[0] == sjis_piped[0] and at_c_terminal[1] == sjis_piped[1] + reason,
          "terminal of a locale that is not UTF-8: Shift-JIS", at_c_terminal[1])
    got = run(*args, out="pty", err="pty", env={"QMVIEW_ENCODING": "sjis"})
    check(got[0] == sjis_piped[0], "QMVIEW_ENCODING=sjis at a terminal", got[0][:200])
    got = run(*args, out="pty", err="pty", env=dict(c_locale, QMVIEW_ENCODING="utf-8"))
    check(got[0] == utf8_piped[0], "QMVIEW_ENCODING=utf-8 at a terminal of the C locale")
    got = run("examples/sylphid.dat", env={"QMVIEW_ENCODING": "latin1"})
    check(got[2] == 2 and b"QMVIEW_ENCODING" in got[1] and got[0] == b"",
          "an unknown QMVIEW_ENCODING is a usage error", got)


def hints(work):
    utf8_unit = os.path.join(work, "utf8.dat")
    with open(os.path.join(ROOT, "examples", "sylphid.dat"), "rb") as f:
        text = f.read().decode("cp932")
    with open(utf8_unit, "wb") as f:
        f.write(text.encode("utf-8"))
    damaged = "tests/cli/fixtures/damaged.dat"
    findings = run("--check", damaged)[0].count(b": error: ")
    cases = [
        ("missing file", ("missing.dat",), "読み込みエラー -> \"missing.dat\"",
         "hint: No such file or directory"),
        ("directory", ("examples",), "読み込みエラー -> \"examples\"", "hint: Is a directory"),
        ("layout problems", (damaged,), "表示データ",
         "hint: %d layout problems; qmview --check %s tells where" % (findings, damaged)),
        ("UTF-8 text", (utf8_unit,), "表示データ",
         "hint: the file is UTF-8 text and was read as such; qmview --write=OUT %s writes it "
         "in the game's Shift-JIS" % utf8_unit),
        ("UTF-8 text read as Shift-JIS", ("--input-encoding=sjis", utf8_unit), "表示データ",
         "hint: the file looks like UTF-8 text, but --input-encoding=sjis reads it as Shift-JIS"),
        ("option after a file name", ("examples/sylphid.dat", "/W2"), "読み込みエラー -> \"/W2\"",
         "hint: '/W2' looks like an option; options go before file names"),
        ("no file", (), "ユニットデータビューア", "hint: no file named; qmview --help tells how"),
        ("-h", ("-h",), "ユニットデータビューア", "hint: for help, qmview --help"),
        ("-V, --check", ("--check", "-V", damaged), None, "hint: for the version, qmview --version"),
        ("/W 2", ("/W", "2"), "ユニットデータビューア",
         "hint: /W 2 reads as /W and a file named 2; write /W2"),
        ("no file, --check", ("--check",), None, "hint: no file named; qmview --help tells how"),
    ]
    try:  # a file that opens and then fails to read, where the system has one
        with open("/proc/self/mem", "rb") as f:
            f.read(1)
    except OSError as e:
        if e.errno == errno.EIO:
            cases.append(("a read that fails", ("/proc/self/mem",),
                          "読み込みエラー -> \"/proc/self/mem\"", "hint: Input/output error"))
    for what, args, after, hint in cases:
        out, err, _ = run(*args, out="pipe", err="pty")
        lines = err.decode("utf-8", "replace").split("\n")
        if after is None:
            check(lines[0] == hint, "hint at a terminal: " + what, err)
        else:
            at = [i for i, line in enumerate(lines) if after in line]
            check(at and lines[at[-1] + 1] == hint,
                  "hint at a terminal: %s, after its line" % what, err)
        piped = run(*args)
        check(b"hint" not in piped[1], "no hint off a terminal: " + what, piped[1])
        check(out == piped[0], "a hint leaves standard output alone: " + what)
    if os.geteuid() != 0:  # root reads any file
        locked = os.path.join(work, "locked.dat")
        shutil.copy(os.path.join(ROOT, "examples", "sylphid.dat"), locked)
        os.chmod(locked, 0)
        _, err, _ = run(locked, err="pty")
        check(err.endswith(b"\nhint: Permission denied\n"), "hint at a terminal: not readable", err)
    _, err, _ = run("-h", err="pty")
    check(err.count(b"hint:") == 1, "-h: its hint in place of the one for no file", err)
    _, err, _ = run("/W", "--", "2", err="pty")
    check(b"reads as" not in err, "/W -- 2: no hint, the -- says 2 is a file", err)
    out, err, _ = run("--", "examples/sylphid.dat", "/W2", out="pipe", err="pty")
    check(b"looks like an option" not in err, "no option hint for names after --", err)
    for args in (("examples/sylphid.dat", "examples/iron_boar.dat"),
                 ("--input-encoding=sjis", "examples/sylphid.dat"),
                 ("--write=" + os.path.join(work, "written.dat"), "examples/sylphid.dat")):
        out, err, _ = run(*args, err="pty")
        check(b"hint" not in err, "no hint for files that keep to the layout: %s" % (args,), err)

    # The command a hint gives runs as given: a name that looks like an
    # option goes after "--".
    shutil.copy(os.path.join(ROOT, damaged), os.path.join(work, "-damaged.dat"))
    _, err, _ = run("--", "-damaged.dat", err="pty", cwd=work)
    check(("hint: %d layout problems; qmview --check -- -damaged.dat tells where\n" % findings)
          .encode() in err, "hint at a terminal: a name that looks like an option", err)
    out, _, _ = run("--check", "--", "-damaged.dat", cwd=work)
    check(out.count(b": error: ") == findings, "the hint's command checks that file", out[:200])

    # A file of more than a megabyte, read whole for the hints: its report
    # is a pipe's, and the hint counts the problem at its end.
    with open(os.path.join(ROOT, "examples", "sylphid.dat"), "rb") as f:
        lines = f.read().split(b"\r\n")
    lines[1] = b'"' + b"A" * (3 << 19) + b'"'
    last = max(i for i, line in enumerate(lines) if b"," in line)
    comma = lines[last].rfind(b",")
    lines[last] = lines[last][:comma] + b"\x82" + lines[last][comma:]
    big = os.path.join(work, "big.dat")
    with open(big, "wb") as f:
        f.write(b"\r\n".join(lines))
    out, err, _ = run(big, err="pty")
    check(out == run(big)[0], "a file of more than a megabyte: the report of a pipe")
    check(b"hint: 1 layout problem; qmview --check %s tells where\n" % big.encode() in err,
          "a file of more than a megabyte: the hint of its last line's problem", err[-300:])


def quiet():
    args = ("--quiet", "examples/sylphid.dat", "missing.dat")
    for where in ("pipe", "pty"):
        out, err, status = run(*args, out=where, err=where)
        text = err.decode("utf-8")
        check("ビューア" not in text and "表示データ" not in text
              and "読み込みエラー -> \"missing.dat\"" in text and status == 1,
              "--quiet (%s): only the line of the file that did not load" % where, text)
        check(out == run(*args[1:], out=where, err=where)[0],
              "--quiet (%s) leaves the report alone" % where)


def write_unit(path, pilot_name):
    with open(os.path.join(ROOT, "examples", "sylphid.dat"), "rb") as f:
        data = f.read()
    data = data.replace(sjis("星野ルカ"), pilot_name, 1)
    with open(path, "wb") as f:
        f.write(data)


def control_characters(work):
    hostile = b"\x1b[2J\r\a"
    unit = os.path.join(work, "hostile.dat")
    write_unit(unit, hostile + sjis("ルカ"))
    named = os.path.join(work, "a\x1b[2J\rb\a.dat")
    shutil.copy(unit, named)
    for args, what in ((("--encoding=sjis",), "Shift-JIS"), ((), "UTF-8")):
        out, err, _ = run(*args, "/D2", unit, named, out="pty", err="pty")
        for stream, got in (("stdout", out), ("stderr", err)):
            check(not any(b in got for b in b"\x1b\r\x07"),
                  "terminal, %s: no ESC, CR or BEL on %s" % (what, stream), got[:300])
    out, err, _ = run("--encoding=sjis", "/D2", unit, out="pty", err="pty")
    check(b"?[2J??" + sjis("ルカ") in out, "terminal, Shift-JIS: each control shows as ?", out[:300])
    out, err, _ = run("--encoding=sjis", "/D2", unit, named)
    check(out.count(hostile) == 2 and named.encode() in err,
          "pipes: every byte of the name and the file as it is", err)


def c1_pairs(work):
    """Shift-JIS at a UTF-8 terminal: C2 9B (CSI) and C2 9F, which such a
    terminal reads as C1 controls, in a unit's text, a file name and an
    option's value."""
    unit = os.path.join(work, "c1.dat")
    write_unit(unit, b"\xc2\x9b\x40\xc2\x9f\x40")
    named = os.path.join(work, "c1\x9b2J\x9f.dat")  # C2 9B, C2 9F in UTF-8
    shutil.copy(unit, named)
    pairs = (b"\xc2\x9b", b"\xc2\x9f")
    # A pipe keeps the bytes of a text and a name; an option's value is
    # quoted escaped everywhere.
    runs = (
        ("a unit's text and a file name", ("/D2", unit, named), True),
        ("an option's value", ("--summary=\x9b2J\x9f",), False),
    )
    for what, args, piped_as_is in runs:
        for env in ({}, {"QMVIEW_ENCODING": "sjis"}):
            extra = () if env else ("--encoding=sjis",)
            out, err, _ = run(*extra, *args, out="pty", err="pty", env=env)
            check(not any(p in out + err for p in pairs),
                  "UTF-8 terminal, Shift-JIS %s: %s has no C1 pair" % (extra or env, what),
                  (out + err)[-300:])
            if not piped_as_is:
                continue
            out, err, _ = run(*extra, *args, env=env)
            check(all(p in out + err for p in pairs),
                  "pipes, Shift-JIS %s: %s keeps every byte" % (extra or env, what),
                  (out + err)[-300:])
    out, _, _ = run("--encoding=sjis", "/D2", unit, out="pty")
    check(b"\xc2?\x40\xc2?\x40" in out, "UTF-8 terminal: each pair's second byte as ?", out[:300])
    _, err, _ = run(named, out="pty", err="pty")
    shown = named.replace("\x9b", "\ufffd").replace("\x9f", "\ufffd").encode()
    check(shown in err and not any(p in err for p in pairs),
          "UTF-8 terminal, UTF-8: U+009B and U+009F of a file name as U+FFFD", err[-300:])


def file_names(work):
    with open(os.path.join(ROOT, "examples", "sylphid.dat"), "rb") as f:
        unit = f.read()
    for name in ("ユニット○.dat", "a\x1b[2Jb.dat"):
        with open(os.path.join(work, name), "wb") as f:
            f.write(unit)
    utf8_name = os.path.join(work, "ユニット○.dat")
    esc_name = os.path.join(work, "a\x1b[2Jb.dat")
    _, err, _ = run(utf8_name, esc_name, out="pipe", err="pty")
    check(("表示データ -> \"%s\"\n" % utf8_name).encode() in err,
          "terminal: a UTF-8 file name as it is, not filled", err)
    check(("表示データ -> \"%s\"\n" % esc_name.replace("\x1b", "\ufffd")).encode() in err,
          "terminal: the ESC of a file name made safe", err)
    damaged = os.path.join(work, "壊れ○.dat")
    shutil.copy(os.path.join(ROOT, "tests", "cli", "fixtures", "damaged.dat"), damaged)
    out, _, _ = run("--check", damaged, out="pty")
    check(out.startswith(damaged.encode() + b":"), "terminal: --check shows a UTF-8 name", out)
    _, err, _ = run("--encoding=sjis", utf8_name)
    check(("表示データ -> \"").encode("cp932") + utf8_name.encode() in err,
          "Shift-JIS pipe: the name's bytes as given", err)
    out, _, _ = run("--json", utf8_name, esc_name)
    check(b"\x1b" not in out and "ユニット○".encode() in out,
          "JSON: a UTF-8 name as characters, ESC escaped", out[:200])
    files = [json.loads(line)["file"] for line in out.decode("utf-8").splitlines()]
    check(files == [utf8_name, esc_name], "JSON: the names as the system gives them", files)
    shown = run("--json", "examples/sylphid.dat")[0].decode("utf-8")
    check('"pilot_name":"星野ルカ"' in shown, "JSON: texts as characters, no \\u escapes")


def columns():
    for unit in ("examples/blue_falcon.dat", "examples/iron_boar.dat", "tests/cli/fixtures/stress_unit.dat"):
        plain = run("/W2", "/G2", "/A2", "/D2", unit, env={"LC_ALL": "C"})[0].split(b"\n")
        shown = run("/W2", "/G2", "/A2", "/D2", unit, out="pty")[0].decode("utf-8").split("\n")
        check(len(plain) == len(shown), "%s: as many lines at a terminal" % unit)
        bad = [(p, s) for p, s in zip(plain, shown) if terminal_columns(s) != len(p)]
        check(not bad, "%s: each line takes its Shift-JIS bytes in columns" % unit, bad[:3])
        shown = run("--ambiguous=wide", "/W2", unit, out="pty")[0].decode("utf-8").split("\n")
        plain = run("/W2", unit, env={"LC_ALL": "C"})[0].split(b"\n")
        bad = [(p, s) for p, s in zip(plain, shown) if columns_when_ambiguous_wide(s) != len(p)]
        check(not bad, "%s, ambiguous wide: the same columns" % unit, bad[:3])


if __name__ == "__main__":
    sys.exit(main())
