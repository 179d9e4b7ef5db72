"""The messages for a person in the user's language: under a Japanese
locale the help, a usage error, a hint at a terminal and the words of a
--check finding come out in Japanese, in the stream's encoding, and the
parts that scripts read stay as they are; the locale variables choose as
for every GNU tool, and English is left where no catalog fits.

The Japanese locale is made here with localedef into a folder of the
test's own (LOCPATH); the catalog is the one the build compiled beside
the program (QMVIEW_LOCALEDIR names it when the program is elsewhere).
"""

import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import tty

from harness import COMMAND, ROOT, SKIPPED, check, finish, usage

JA = "ja_JP.UTF-8"


def make_locale(folder):
    if shutil.which("localedef") is None:
        return False
    made = subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(folder, JA)],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.isdir(os.path.join(folder, JA))


def environment(locpath, variables):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("LC_", "LANG", "QMVIEW_"))}
    env["LOCPATH"] = locpath
    env.update(variables)
    return env


def run(locpath, variables, *args, err="pipe"):
    """(stdout, stderr, status); err "pty" puts standard error on a
    pseudo-terminal of its own."""
    env = environment(locpath, variables)
    if err != "pty":
        r = subprocess.run(COMMAND + list(args), cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return r.stdout, r.stderr, r.returncode
    master, slave = os.openpty()
    tty.setraw(slave)
    process = subprocess.Popen(COMMAND + list(args), cwd=ROOT, env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=slave)
    os.close(slave)
    got = b""
    while True:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            process.kill()
            break
        try:
            data = os.read(master, 65536)
        except OSError:  # the other end closed: EIO
            data = b""
        if not data:
            break
        got += data
    os.close(master)
    out = process.stdout.read()
    process.stdout.close()
    return out, got, process.wait()


def options_and_examples(help_text):
    """What a translation must keep: every option and every example."""
    options = sorted(set(re.findall(r"(?m)^ +(--[a-z0-9-]*(?:\[?=[A-Z]+\]?)?|/[A-Z]n)", help_text)))
    keys = re.findall(r"(?m)^  ([a-z_]+) {2,}", help_text)
    examples = re.findall(r"(?m)^  (qmview .*?) {2,}", help_text)
    return options, keys, examples


def main():
    if usage("messages_output.py"):
        return 2
    locpath = tempfile.mkdtemp()
    try:
        if not make_locale(locpath):
            print("skipped: localedef cannot make %s here" % JA)
            return SKIPPED
        return checks(locpath)
    finally:
        shutil.rmtree(locpath)


def checks(locpath):
    english, _, _ = run(locpath, {"LC_ALL": "C"}, "--help")
    japanese, _, status = run(locpath, {"LANG": JA}, "--help")
    help_ja = japanese.decode("utf-8")
    check(status == 0 and help_ja.startswith("使い方: qmview"), "--help in Japanese", help_ja[:200])
    check(options_and_examples(help_ja) == options_and_examples(english.decode("ascii")),
          "the Japanese help keeps every option, key and example",
          (options_and_examples(help_ja), options_and_examples(english.decode("ascii"))))
    check(max(len(line) for line in help_ja.splitlines()) <= 40 * 2,
          "the Japanese help fits 80 columns")

    # Which variable chooses, as gettext does: LANGUAGE first (but never
    # in the C locale), then LC_ALL, LC_MESSAGES, LANG. The character set
    # is LC_CTYPE's: with only LC_MESSAGES Japanese, Shift-JIS.
    expected = {"ja": help_ja.encode("utf-8"), "sjis": help_ja.encode("cp932"), "en": english}
    for variables, words in (
            ({"LANG": JA}, "ja"),
            ({"LC_ALL": JA, "LANG": "C"}, "ja"),
            ({"LC_MESSAGES": JA}, "sjis"),
            ({"LANG": JA, "LC_MESSAGES": "C"}, "en"),
            ({"LANG": JA, "LC_ALL": "C"}, "en"),
            ({"LANG": JA, "LANGUAGE": "fr:ja"}, "ja"),
            ({"LANG": JA, "LANGUAGE": "en"}, "en"),
            ({"LANG": "C.UTF-8", "LANGUAGE": "ja"}, "ja"),
            ({"LANG": "C", "LANGUAGE": "ja"}, "en"),
            ({"LANG": "fr_FR.UTF-8"}, "en")):
        out, _, _ = run(locpath, variables, "--help")
        check(out == expected[words], "%s: the help in %s" % (variables, words), out[:80])

    # QMVIEW_LOCALEDIR names the catalogs' folder: one that holds none
    # gives English; an empty one counts as not set.
    out, _, _ = run(locpath, {"LANG": JA, "QMVIEW_LOCALEDIR": locpath}, "--help")
    check(out == english, "QMVIEW_LOCALEDIR of a folder without catalogs: English", out[:80])
    out, _, _ = run(locpath, {"LANG": JA, "QMVIEW_LOCALEDIR": ""}, "--help")
    check(out == expected["ja"], "an empty QMVIEW_LOCALEDIR: the catalogs beside the program",
          out[:80])

    # Without QMVIEW_LOCALEDIR and without locale/ beside the program, an
    # installed tree's share/locale beside its bin/; with neither, the
    # folder it was built for, which holds no catalog of it here.
    if len(COMMAND) == 1:
        program = os.path.realpath(COMMAND[0])
        tree = os.path.join(locpath, "tree")
        os.makedirs(os.path.join(tree, "bin"))
        shutil.copy(program, os.path.join(tree, "bin", "qmview"))
        shutil.copytree(os.path.join(os.path.dirname(program), "locale"),
                        os.path.join(tree, "share", "locale"))
        bare = os.path.join(locpath, "bare")
        os.makedirs(bare)
        shutil.copy(program, os.path.join(bare, "qmview"))
        env = environment(locpath, {"LANG": JA})
        out = subprocess.run([os.path.join(tree, "bin", "qmview"), "--help"], env=env,
                             stdout=subprocess.PIPE).stdout
        check(out == expected["ja"], "an installed tree: the catalogs in its share/locale",
              out[:80])
        installed = [f for f in ("/usr/share/locale", "/usr/local/share/locale")
                     if os.path.exists(os.path.join(f, "ja", "LC_MESSAGES", "qmview.mo"))]
        if not installed:
            out = subprocess.run([os.path.join(bare, "qmview"), "--help"], env=env,
                                 stdout=subprocess.PIPE).stdout
            check(out == english, "no catalog beside the program nor where it was built for: "
                  "English", out[:80])

    # In Shift-JIS where the encoding asks for it, byte for byte the same
    # words.
    out, _, _ = run(locpath, {"LANG": JA, "QMVIEW_ENCODING": "sjis"}, "--help")
    check(out == help_ja.encode("cp932"), "the Japanese help in Shift-JIS", out[:80])

    _, err, status = run(locpath, {"LANG": JA}, "--bogus")
    check(status == 2 and err.decode("utf-8") ==
          "qmview: '--bogus' というオプションはありません\n"
          "詳しくは 'qmview --help' を見てください。\n", "a usage error in Japanese", err)

    _, err, _ = run(locpath, {"LANG": JA}, "-h", err="pty")
    check("ヒント: ヘルプは qmview --help\n" in err.decode("utf-8", "replace"),
          "a hint at a terminal in Japanese", err)
    _, err, _ = run(locpath, {"LANG": JA}, "-h")
    check("ヒント" not in err.decode("utf-8", "replace"), "no hint to a pipe", err)

    # The system's own words stay whole: the program's locale stays C, so
    # the C library does not give its Japanese in ASCII, as question marks.
    _, err, _ = run(locpath, {"LANG": JA}, "--write=" + os.path.join(locpath, "out.dat"),
                    "./missing.dat")
    check(b"(No such file or directory)" in err, "the system's reason for a missing file", err)
    target = os.path.join(locpath, "unit.dat")
    shutil.copy(os.path.join(ROOT, "examples", "sylphid.dat"), target)
    _, err, status = run(locpath, {"LANG": JA}, "--write=" + target, "examples/iron_boar.dat")
    check(status == 1 and err.decode("utf-8").endswith(
        ": すでにあります。置き換えるには --force を付けてください。何も書いていません\n"),
          "a --write message in Japanese", err)

    # A message of several pieces puts each name where the sentence has
    # it; --from-json's refusals and the writer's keep "FILE:LINE:" and the
    # member, which come before the words.
    english_json, _, _ = run(locpath, {"LC_ALL": "C"}, "--json", "examples/sylphid.dat")
    unit = json.loads(english_json)
    lines = {"nul": dict(unit, pilot_name="A\u0000B"), "array": dict(unit, pilot_name=[1])}
    for name, value in lines.items():
        with open(os.path.join(locpath, name + ".jsonl"), "w") as f:
            f.write(json.dumps(value) + "\n")
    out = os.path.join(locpath, "out.dat")
    folder = os.path.join(locpath, "none")
    for args, expected in (
            (["--write=" + os.path.join(folder, "u.dat"), "examples/sylphid.dat"],
             "qmview: %s/u.dat: フォルダ '%s' がありません。何も書いていません\n" % (folder, folder)),
            (["--from-json", "--write=" + out, os.path.join(locpath, "nul.jsonl")],
             "qmview: %s/nul.jsonl:1: pilot_name (5:1) に NUL バイトがあり、フィールドがそこで"
             "終わってしまいます\nqmview: %s: 何も書いていません\n" % (locpath, out)),
            (["--from-json", "--write=" + out, os.path.join(locpath, "array.jsonl")],
             "qmview: %s/array.jsonl:1: pilot_name: 配列 ではなく、文字列か null でなければ"
             "なりません\nqmview: 何も書いていません\n" % locpath)):
        _, err, status = run(locpath, {"LANG": JA}, *args)
        check(status == 1 and err.decode("utf-8") == expected, "in Japanese: %s" % args[-1], err)
    check(not os.path.exists(out), "nothing written")

    # A finding keeps what editors read, FILE:LINE:FIELD: and the level,
    # for every line; only the words after them are translated.
    args = ("--check", "tests/cli/fixtures/bare_unit.dat")
    english, _, _ = run(locpath, {"LC_ALL": "C"}, *args)
    japanese, _, status = run(locpath, {"LANG": JA}, *args)
    def heads(text):
        return [re.match(r"[^:]*:\d+:\d+: (?:error|warning): ", line).group(0)
                for line in text.splitlines()]
    lines = japanese.decode("utf-8").splitlines()
    check(status == 0 and heads(japanese.decode("utf-8")) == heads(english.decode("ascii")),
          "--check's findings keep FILE:LINE:FIELD: LEVEL:", japanese[:200])
    check(lines and lines[0].endswith(
        "warning: レイアウトでは文字列の所が空のフィールド: ビューアは spare_02_1 をないものと読みます"),
          "a --check finding in Japanese", lines[:1])

    # Files with a finding of each kind: every one keeps its head, and no
    # English sentence is left after it (member names are single words).
    with open(os.path.join(ROOT, "examples", "sylphid.dat"), "rb") as f:
        whole = f.read()
    damaged = {"empty": b"", "lead_at_end": b'"\x82', "lead_comma": b"\x82,1\r\n",
               "bare_lf": b"1\n2\r\n", "lone_cr": b"1\r2\r\n", "eof_mark": b"1\x1a2",
               "beyond": whole.rstrip(b"\x1a") + b"x", "lead_quote": b'1\r\n\x82"x"\r\n',
               "bad_trail": b"\x82\x20\r\n", "utf8": "\ufeff\"名前\",1\r\n".encode("utf-8")}
    names = []
    for name, data in damaged.items():
        names.append(os.path.join(locpath, name + ".dat"))
        with open(names[-1], "wb") as f:
            f.write(data)
    english, _, _ = run(locpath, {"LC_ALL": "C"}, "--check", *names)
    japanese, _, _ = run(locpath, {"LANG": JA}, "--check", *names)
    text = japanese.decode("utf-8")
    check(heads(text) == heads(english.decode("ascii")) and len(heads(text)) > 20,
          "every finding keeps FILE:LINE:FIELD: LEVEL:", text[:300])
    left = [line for line in text.splitlines()
            if re.search(r"[A-Za-z]{3,} [a-z]{3,}", line.split(": ", 2)[2])]
    check(not left, "every finding in Japanese", left)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
