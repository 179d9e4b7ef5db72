#!/usr/bin/env python3
"""Checks that the locale decides the encoding of pipes and files.

    tests/cli/locale_output.py COMMAND...

Runs the command with both standard streams on pipes (or standard output
into a file) in several locales and with QMVIEW_ENCODING, QMVIEW_AMBIGUOUS
and the options that win over the locale. The C locale's output is the
Shift-JIS that the stored cases hold; a UTF-8 locale gets it as UTF-8 with
each East Asian ambiguous character followed by the spaces that keep its
Shift-JIS columns (as the C library's wcwidth draws it), unless
--ambiguous=wide asks for the plain conversion. ja_JP.UTF-8 and
ja_JP.SJIS are made with localedef into a folder of the test's own where
the system's locale sources allow; a locale that cannot be made is left
out. Prints 'N passed, M failed'; exits 77 (skipped) where there is no
C.UTF-8 locale or no CP932 converter.
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile

from harness import COMMAND, ROOT, SKIPPED, check, finish, usage

ARGS = ("/W2", "/D2", "examples/blue_falcon.dat", "examples/sylphid.dat", "missing.dat")


def environment(locale, env=None, locpath=None):
    result = {k: v for k, v in os.environ.items()
              if not k.startswith(("QMVIEW_", "LC_", "LANG", "LOCPATH"))}
    result["LC_ALL"] = locale
    if locpath:
        result["LOCPATH"] = locpath
    result.update(env or {})
    return result


def run(*args, locale="C.UTF-8", env=None, locpath=None, stdout=subprocess.PIPE):
    """(stdout bytes, stderr bytes, status) of a run on pipes."""
    done = subprocess.run(COMMAND + list(args), cwd=ROOT, stdin=subprocess.DEVNULL,
                          stdout=stdout, stderr=subprocess.PIPE,
                          env=environment(locale, env, locpath))
    return done.stdout, done.stderr, done.returncode


libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.setlocale.restype = ctypes.c_char_p
libc.wcwidth.argtypes = [ctypes.c_wchar]
libc.wcswidth.argtypes = [ctypes.c_wchar_p, ctypes.c_size_t]


def columns(line):
    return libc.wcswidth(line, len(line))


def filled(sjis):
    """Shift-JIS text as UTF-8, each character followed by the spaces
    that make up the columns its Shift-JIS bytes take."""
    out = []
    for c in sjis.decode("cp932"):
        out.append(c)
        if c != "\n":
            out.append(" " * max(0, len(c.encode("cp932")) - libc.wcwidth(c)))
    return "".join(out).encode("utf-8")


def plain(sjis):
    return sjis.decode("cp932").encode("utf-8")


def make_locales(work):
    """A folder of locales made with localedef, and the names it holds."""
    made = []
    for name, charmap in (("ja_JP.UTF-8", "UTF-8"), ("ja_JP.SJIS", "SHIFT_JIS")):
        if shutil.which("localedef") is None:
            break
        # Shift-JIS is no ASCII superset, which localedef warns of.
        subprocess.run(["localedef", "--no-warnings=ascii", "-i", "ja_JP", "-f", charmap,
                        os.path.join(work, name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        charset = subprocess.run(["locale", "charmap"], capture_output=True, text=True,
                                 env=environment(name, locpath=work)).stdout.strip()
        if charset == charmap:
            made.append(name)
        else:
            print("no %s locale here: left out" % name)
    return made


def encodings(work):
    sjis = run(*ARGS, locale="C")
    check(sjis[0].startswith(b"-" * 79) and "機体".encode("cp932") in sjis[0]
          and sjis[2] == 1, "C locale: Shift-JIS", sjis[0][:200])
    narrow = tuple(filled(s) for s in sjis[:2]) + (1,)
    wide = tuple(plain(s) for s in sjis[:2]) + (1,)
    cases = [
        # what, locale, environment, options, expected
        ("C.UTF-8", "C.UTF-8", {}, (), narrow),
        ("POSIX", "POSIX", {}, (), sjis),
        ("C.UTF-8, QMVIEW_ENCODING=sjis", "C.UTF-8", {"QMVIEW_ENCODING": "sjis"}, (), sjis),
        ("C.UTF-8, --encoding=sjis over QMVIEW_ENCODING=utf-8", "C.UTF-8",
         {"QMVIEW_ENCODING": "utf-8"}, ("--encoding=sjis",), sjis),
        ("C, QMVIEW_ENCODING=utf-8", "C", {"QMVIEW_ENCODING": "utf-8"}, (), narrow),
        ("C, --utf8", "C", {}, ("--utf8",), narrow),
        ("C.UTF-8, --encoding=auto over QMVIEW_ENCODING=sjis", "C.UTF-8",
         {"QMVIEW_ENCODING": "sjis"}, ("--encoding=auto",), narrow),
        ("C.UTF-8, --ambiguous=wide", "C.UTF-8", {}, ("--ambiguous=wide",), wide),
        ("C.UTF-8, QMVIEW_AMBIGUOUS=wide", "C.UTF-8", {"QMVIEW_AMBIGUOUS": "wide"}, (), wide),
        ("C.UTF-8, --ambiguous=narrow over QMVIEW_AMBIGUOUS=wide", "C.UTF-8",
         {"QMVIEW_AMBIGUOUS": "wide"}, ("--ambiguous=narrow",), narrow),
        ("C, QMVIEW_AMBIGUOUS=wide: Shift-JIS as it is", "C", {"QMVIEW_AMBIGUOUS": "wide"}, (),
         sjis),
    ]
    made = make_locales(work)
    if "ja_JP.UTF-8" in made:
        cases.append(("ja_JP.UTF-8", "ja_JP.UTF-8", {}, (), narrow))
    if "ja_JP.SJIS" in made:
        cases.append(("ja_JP.SJIS", "ja_JP.SJIS", {}, (), sjis))
    for what, locale, env, options, expected in cases:
        got = run(*(options + ARGS), locale=locale, env=env, locpath=work)
        for i, stream in enumerate(("stdout", "stderr", "status")):
            check(got[i] == expected[i], "%s: %s" % (what, stream), got[i])


def pipes_and_files(work):
    found = subprocess.run(["bash", "-c", '"$@" examples/sylphid.dat 2>/dev/null | grep 星野',
                            "_"] + COMMAND, cwd=ROOT, capture_output=True,
                           env=environment("C.UTF-8"))
    check(found.returncode == 0 and found.stdout.decode("utf-8").count("\n") == 1
          and "星野ルカ" in found.stdout.decode("utf-8"),
          "C.UTF-8: grep finds the pilot's line in the pipe", found)
    for unit in ("examples/blue_falcon.dat", "examples/iron_boar.dat"):
        path = os.path.join(work, "r.txt")
        with open(path, "wb") as f:
            run("/W2", unit, stdout=f)
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        sjis = run("/W2", unit, locale="C")[0].decode("cp932").split("\n")
        lines = text.split("\n")
        check("\ufffd" not in text and len(lines) == len(sjis),
              "%s > file: UTF-8 text, as many lines" % unit)
        bad = [(a, b) for a, b in zip(sjis, lines) if columns(b) != len(a.encode("cp932"))]
        check(not bad, "%s > file: each line takes its Shift-JIS columns" % unit, bad[:3])
        rows = {columns(line) for line in lines if "○" in line or "×" in line}
        check(len(rows) == 1, "%s > file: the weapons' rows of ○ and × are one width" % unit,
              rows)


def main():
    if usage("locale_output.py"):
        return 2
    if libc.setlocale(6, b"C.UTF-8") is None:  # LC_ALL
        print("no C.UTF-8 locale: skipped")
        return SKIPPED
    if run("--utf8", "examples/sylphid.dat")[2] == 2:
        print("no CP932 converter: skipped")
        return SKIPPED
    work = tempfile.mkdtemp()
    try:
        encodings(work)
        pipes_and_files(work)
    finally:
        shutil.rmtree(work)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
