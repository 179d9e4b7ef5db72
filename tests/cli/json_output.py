#!/usr/bin/env python3
"""Checks the --json mode of a qmview command.

    tests/cli/json_output.py [--crlf] COMMAND...

For every sample unit of examples/: the output is one line of strict JSON
in UTF-8, and its derived values are the figures that the report prints
for the same unit at /D2 /G2 /A2 /W2. Then hostile files (control bytes,
broken Shift-JIS, quotes and backslashes in names, random bytes) and a file
name in Shift-JIS: the output is still valid JSON, with the texts as they
should convert. --crlf: the command's streams end lines in CR LF (a
Windows build under Wine), and the name in Shift-JIS is left out, as the
arguments reach it converted. Prints 'N passed, M failed'.
"""
import json
import os
import random
import re
import sys
import tempfile

from harness import CRLF, ROOT, SKIPPED, check, finish, run, usage


def strict_json_lines(raw, what):
    """Each line of raw parsed as JSON; None when any is not valid."""
    try:
        text = raw.decode("utf-8")  # strict: any invalid UTF-8 fails
    except UnicodeDecodeError as e:
        check(False, "%s: not UTF-8: %s" % (what, e))
        return None
    if not text.endswith("\n"):
        check(False, "%s: no line feed after the last line" % what)
        return None

    def no_constant(name):
        raise ValueError("not JSON: " + name)

    try:
        return [json.loads(line, parse_constant=no_constant)
                for line in text[:-1].split("\n")]
    except ValueError as e:
        check(False, "%s: not JSON: %s" % (what, e))
        return None


def figure(pattern, report, what):
    m = re.search(pattern, report)
    check(m is not None, "%s: the report has no %r" % (what, pattern))
    return int(m.group(1)) if m else None


# The detailed weapons table: per row, 排 on the first line at bytes 61 to
# 66; on the second, after the BC mark (○ or ×), 被, 重H, 重L and 流.
def weapon_rows(report_bytes):
    lines = report_bytes.split(b"\n")
    rows = []
    marks = (" ○".encode("cp932"), " ×".encode("cp932"))
    for i, line in enumerate(lines):
        if i + 1 >= len(lines) or not lines[i - 1].startswith(b"-" * 24 + b" -"):
            continue
        second = lines[i + 1]
        at = max(second.rfind(marks[0]), second.rfind(marks[1]))
        if at < 0:
            continue
        at += 3

        def number(b):
            b = b.replace(b">", b"").strip()
            return None if b in (b"--", b"") else int(b)

        rows.append({"shield_value": number(line[61:67]),
                     "hit_taken": number(second[at:at + 3]),
                     "low_weight": number(second[at + 7:at + 11]),
                     "flow_value": number(second[at + 11:at + 15])})
    return rows


def check_sample(path):
    what = os.path.basename(path)
    result = run("--json", path)
    check(result.returncode == 0 and result.stderr == b"",
          "%s: status %d, stderr %r" % (what, result.returncode, result.stderr))
    units = strict_json_lines(result.stdout, what)
    if units is None:
        return
    check(len(units) == 1, "%s: %d lines" % (what, len(units)))
    unit = units[0]
    check(unit["file"] == path, what + ": file name")
    check(len(unit["slots"]) == 10, what + ": ten slots")
    d = unit["derived"]

    shown = run("/D2", "/G2", "/A2", "/W2", path).stdout
    report = shown.decode("cp932")
    expect = {
        "total_weight": figure(r"機体重量　　：\s*(-?\d+)", report, what),
        "reaction": figure(r"反応性能　　：\s*(-?\d+)", report, what),
        "movement": figure(r"移動力　　　：\s*(-?\d+)", report, what),
        "mctl": figure(r"\(([+-]?\d+)修正\)", report, what),
        "mc_bonus": figure(r"MC   :(-?\d+)", report, what),
        "thrust_count": figure(r"移動力.*WEAPO:(-?\d+)", report, what),
        "defense_rate": figure(r"総合防御率:(-?\d+)%", report, what),
        "hit_taken_rate": figure(r"総合被弾率:(-?\d+)%", report, what),
    }
    for name, value in expect.items():
        check(d[name] == value, "%s: %s is %r, the report shows %r"
              % (what, name, d[name], value))
    action = {
        "hit": figure(r"総合命中修正：\s*(-?\d+)", report, what),
        "evasion": figure(r"総合回避修正：\s*(-?\d+)", report, what),
        "escape": figure(r"総合脱出修正：\s*(-?\d+)", report, what),
        "dex": figure(r"DEX:(-?\d+)", report, what),
        "com": figure(r"COM:(-?\d+)", report, what),
    }
    for name, value in action.items():
        check(d["action"][name] == value, "%s: action.%s is %r, the report shows %r"
              % (what, name, d["action"][name], value))
    listed = [w for w in d["weapons"] if w is not None]
    rows = weapon_rows(shown)
    check(listed == rows, "%s: weapons %r, the table shows %r" % (what, listed, rows))
    check(len(rows) >= 3, "%s: only %d weapon rows found" % (what, len(rows)))


def check_hostile(work):
    sample = open(os.path.join(ROOT, "examples", "blue_falcon.dat"), "rb").read()
    lines = sample.split(b"\r\n")
    # ESC [ 2 J, a quote, a backslash, a bell, DEL, a lone lead byte before
    # a comma-free tab, bytes that are no character, and 表 (its second byte
    # is a backslash).
    name = b'\x1b[2J""\\\x07\x7f\x81\t\x80\xff\x95\\'
    lines[4] = b'"' + name + b'",24,"\x82 ",12,8,5,18,27,31'
    hostile = os.path.join(work, "hostile.dat")
    open(hostile, "wb").write(b"\r\n".join(lines))
    rng = random.Random(9)
    garbage = os.path.join(work, "garbage.dat")
    open(garbage, "wb").write(bytes(rng.randrange(256) for _ in range(20000)))
    # A name in Shift-JIS bytes: converted like the texts.
    sjis_name = os.path.join(work.encode(), "表.dat".encode("cp932"))
    open(sjis_name, "wb").write(sample)

    names = [hostile, garbage, sjis_name, os.path.join(work, "none.dat")]
    if CRLF:
        names[2] = os.path.join(ROOT, "examples", "blue_falcon.dat")
    result = run("--json", *names)
    check(result.returncode == 1, "hostile: status %d" % result.returncode)
    units = strict_json_lines(result.stdout, "hostile")
    if units is None:
        return
    check(len(units) == 4, "hostile: %d lines" % len(units))
    check(units[0]["pilot_name"] == '\x1b[2J""\\\x07\x7f\ufffd\t\ufffd\ufffd表',
          "hostile: pilot_name %r" % units[0]["pilot_name"])
    check(units[0]["pilot_gender"] == "\ufffd ", "hostile: a lone lead byte %r"
          % units[0]["pilot_gender"])
    check(units[1]["file"] == garbage and "derived" in units[1], "garbage loads")
    if not CRLF:
        check(units[2]["file"].endswith("/表.dat"), "file name: %r" % units[2]["file"])
    check(set(units[3]) == {"file", "error"}, "missing file: %r" % units[3])
    raw = result.stdout
    check(all(b >= 0x20 or b == 0x0A for b in raw), "hostile: a raw control byte")


def main():
    if usage("json_output.py"):
        return 2
    probe = run("--json", os.path.join(ROOT, "examples", "sylphid.dat"))
    if probe.returncode == 2 and b"no converter" in probe.stderr:
        print("this system cannot convert code page 932: skipped")
        return SKIPPED
    examples = os.path.join(ROOT, "examples")
    for entry in sorted(os.listdir(examples)):
        if entry.endswith(".dat"):
            check_sample("examples/" + entry)
    with tempfile.TemporaryDirectory() as work:
        check_hostile(work)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
