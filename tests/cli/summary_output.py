#!/usr/bin/env python3
"""Checks --summary of a qmview command against its --json figures.

    tests/cli/summary_output.py [--crlf] COMMAND...

For the sample units of examples/ and a few hundred generated ones: the
CSV of --summary=csv, read with Python's csv module, holds for each unit
the values that --json gives for it (names, the derived figures, the
weapons the detailed table lists); the table of --summary holds the same
numbers in its columns, one row a unit in command-line order, and its
--sort orders match sorting those values (ties in command-line order).
A name with a comma is read back whole. --crlf:
the command's streams end lines in CR LF (a Windows build under Wine).
Prints 'N passed, M failed'.
"""
import csv
import io
import json
import os
import random
import subprocess
import sys
import tempfile

from harness import ROOT, check, finish, run

KEYS = ["file", "mech", "pilot", "weight", "reaction", "movement", "at", "df", "esc",
        "funds", "weapons", "defense", "hit_taken"]


def expected_row(unit):
    """A unit's summary values, taken from its --json line."""
    d = unit["derived"]
    weapons = [w for w in d["weapons"] if w is not None]
    return {
        "file": unit["file"],
        "mech": (unit["mech_name"] or "").rstrip(" \u3000"),
        "pilot": (unit["pilot_name"] or "").rstrip(" \u3000"),
        "weight": d["total_weight"], "reaction": d["reaction"], "movement": d["movement"],
        "at": d["action"]["hit"], "df": d["action"]["evasion"], "esc": d["action"]["escape"],
        "funds": unit["mech_price"] + unit["cash"], "weapons": len(weapons),
        "defense": d["defense_rate"], "hit_taken": d["hit_taken_rate"],
    }


def json_rows(files):
    result = run("--json", *files)
    return [expected_row(json.loads(line)) for line in result.stdout.decode().splitlines()]


def csv_rows(files, *options):
    result = run("--summary=csv", *options, *files)
    raw = result.stdout
    check(raw.startswith(b"\xef\xbb\xbf"), "CSV starts with a byte-order mark")
    text = raw.decode("utf-8-sig")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    check(rows[0] == KEYS, "CSV heading: %r" % rows[0])
    out = []
    for r in rows[1:]:
        row = dict(zip(KEYS, r))
        for k in KEYS[3:]:
            row[k] = int(row[k])
        out.append(row)
    return out


def table_numbers(files, *options):
    """The numeric columns of each table row, and the count line."""
    result = run("--summary", "--encoding=sjis", *options, *files)
    lines = result.stdout.replace(b"\r\n", b"\n").split(b"\n")
    rows = [list(map(int, line[55:].split())) for line in lines[1:-2]]
    return rows, lines[-2]


def generated_units(folder, count):
    """Units written by the project's own sample maker, varied by seed."""
    tool = os.environ.get("QMVIEW_MAKE_UNITS")
    if not tool:
        return []
    subprocess.run([tool, folder, str(count)], check=True, stdout=subprocess.DEVNULL)
    return sorted(os.path.join(folder, f) for f in os.listdir(folder))


def main():
    samples = sorted("examples/" + f for f in os.listdir(os.path.join(ROOT, "examples"))
                     if f.endswith(".dat"))
    with tempfile.TemporaryDirectory() as folder:
        files = samples + generated_units(folder, 300)
        want = json_rows(files)
        got = csv_rows(files)
        check(len(got) == len(want), "CSV has a row a unit: %d of %d" % (len(got), len(want)))
        for w, g in zip(want, got):
            check(w == g, "CSV row of %s: %r, JSON says %r" % (w["file"], g, w))
        numbers, count = table_numbers(files)
        for w, n in zip(want, numbers):
            check(n == [w[k] for k in KEYS[3:]], "table row of %s: %r" % (w["file"], n))
        check(count.endswith(b"%d" % len(want)), "table count line: %r" % count)
        random.seed(5)
        for key in random.sample(KEYS, 5):
            for sign in ("", "-"):
                # Names compare as their Shift-JIS bytes; Python's sort is
                # stable in both directions, as --sort must be.
                def value(i):
                    v = want[i][key]
                    return v.encode("cp932", "replace") if isinstance(v, str) else v
                order = sorted(range(len(want)), key=value, reverse=bool(sign))
                sorted_rows = csv_rows(files, "--sort=" + sign + key)
                check([r["file"] for r in sorted_rows] == [want[i]["file"] for i in order],
                      "--sort=%s%s" % (sign, key))

        # Names that CSV must quote, read back whole.
        awkward = os.path.join(folder, "awkward.dat")
        with open(os.path.join(ROOT, "examples", "sylphid.dat"), "rb") as f:
            unit = f.read()
        pilot = "星野ルカ".encode("cp932")
        unit = unit.replace(b'"' + pilot + b'"', b'"a,b"', 1)
        with open(awkward, "wb") as f:
            f.write(unit)
        row = csv_rows([awkward])[0]
        check(row["pilot"] == "a,b", "a name with a comma: %r" % row["pilot"])

    return finish()


if __name__ == "__main__":
    sys.exit(main())
