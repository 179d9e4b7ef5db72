#!/usr/bin/env python3
"""Checks --summary of a qmview command against its --json figures.

    tests/cli/summary_output.py [--crlf] COMMAND...

For the sample units of examples/ and a few hundred generated ones: the
CSV of --summary=csv, read with Python's csv module, holds for each unit
the values that --json gives for it (names, the derived figures, the
weapons the detailed table lists), with every key and with --columns;
the table of --summary holds the same numbers in its columns, one row a
unit in command-line order, no two of them touching; its --sort orders
match sorting those values (ties in command-line order) and --where
leaves out exactly the units its expressions fail. The keys are those
the program's --help lists. A name with a comma is read back whole. At
an 80-column pseudo-terminal 30 units of a deep folder make 30 rows
told apart by their names, none wider than the terminal. --crlf: the
command's streams end lines in CR LF (a Windows build under Wine).
Prints 'N passed, M failed'.
"""
import csv
import fcntl
import io
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import unicodedata

from harness import COMMAND, CRLF, ROOT, check, finish, run

def program_keys():
    """The keys of the summary's columns as --help lists them."""
    lines = run("--help").stdout.decode().replace("\r\n", "\n").split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("Keys of the summary"))
    keys = []
    for line in lines[start + 1:]:
        if not line.startswith("  "):
            break
        keys.append(line.split()[0])
    return keys


KEYS = program_keys()
NAMES = ["file", "mech", "pilot"]


def expected_row(unit):
    """A unit's summary values, taken from its --json line."""
    d = unit["derived"]
    weapons = [w for w in d["weapons"] if w is not None]
    armor = ["head", "torso", "right_arm", "left_arm", "right_leg", "left_leg"]
    row = {
        "file": unit["file"],
        "mech": (unit["mech_name"] or "").rstrip(" \u3000"),
        "pilot": (unit["pilot_name"] or "").rstrip(" \u3000"),
        "weight": d["total_weight"], "reaction": d["reaction"], "movement": d["movement"],
        "at": d["action"]["hit"], "df": d["action"]["evasion"], "esc": d["action"]["escape"],
        "funds": unit["mech_price"] + unit["cash"], "weapons": len(weapons),
        "defense": d["defense_rate"], "hit_taken": d["hit_taken_rate"],
        "battles": unit["battles"], "wins": unit["wins"], "destroyed": unit["kills"],
        "price": unit["mech_price"], "cash": unit["cash"],
        "mechanic_level": unit["mechanic_level"],
        "armor": sum(unit["armor_" + part] for part in armor),
    }
    check(sorted(row) == sorted(KEYS), "the test knows every key: %r" % KEYS)
    return row


def json_rows(files):
    result = run("--json", *files)
    return [expected_row(json.loads(line)) for line in result.stdout.decode().splitlines()]


def csv_rows(files, *options, keys=None):
    """The CSV's rows as dictionaries, read as a spreadsheet user would:
    Python's csv with the utf-8-sig codec, which takes the byte-order mark
    off."""
    keys = keys or KEYS
    result = run("--summary=csv", *options, *files)
    raw = result.stdout
    check(raw.startswith(b"\xef\xbb\xbf"), "CSV starts with a byte-order mark")
    with open(os.path.join(tempfile.gettempdir(), "qmview-summary-%d.csv" % os.getpid()),
              "w+b") as f:
        f.write(raw)
        f.flush()
        f.seek(0)
        rows = list(csv.DictReader(io.TextIOWrapper(f, encoding="utf-8-sig", newline="")))
    os.unlink(f.name)
    check(not rows or list(rows[0]) == keys, "CSV heading: %r" % (list(rows[0]) if rows else None))
    for row in rows:
        for k in keys:
            if k not in NAMES:
                row[k] = int(row[k])
    return rows


def table_numbers(files, *options):
    """The figures of each table row, and the count line: a table of the
    numeric columns and the file, whose rows must split into exactly one
    field a column, so no two numbers touch."""
    numeric = [k for k in KEYS if k not in NAMES]
    result = run("--summary", "--encoding=sjis", "--columns=" + ",".join(numeric + ["file"]),
                 *options, *files)
    lines = result.stdout.replace(b"\r\n", b"\n").split(b"\n")
    rows = []
    for line in lines[1:-4]:
        fields = line.split()
        check(len(fields) == len(numeric) + 1, "a table row splits into its columns: %r" % line)
        rows.append(list(map(int, fields[:len(numeric)])))
    return rows, lines[-2]


def terminal_table(files, columns, locale, variable=None):
    """--summary at a pseudo-terminal of that many columns (0: one that
    tells none), with COLUMNS set to the variable given: its lines."""
    main, secondary = os.openpty()
    fcntl.ioctl(secondary, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    env = dict(os.environ, LC_ALL=locale)
    env.pop("COLUMNS", None)
    if variable is not None:
        env["COLUMNS"] = variable
    process = subprocess.Popen(COMMAND + ["--summary"] + files, stdout=secondary,
                               stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, cwd=ROOT,
                               env=env)
    os.close(secondary)
    raw = b""
    while True:
        try:
            part = os.read(main, 65536)
        except OSError:
            break
        if not part:
            break
        raw += part
    process.wait()
    os.close(main)
    return raw.replace(b"\r\n", b"\n").split(b"\n")[:-1]


def display_width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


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
        numeric = [k for k in KEYS if k not in NAMES]
        numbers, count = table_numbers(files)
        check(len(numbers) == len(want), "the table has a row a unit")
        for w, n in zip(want, numbers):
            check(n == [w[k] for k in numeric], "table row of %s: %r" % (w["file"], n))
        check(count.endswith(b"%d" % len(want)), "table count line: %r" % count)

        # --columns: those keys in that order, the same values.
        picked = random.Random(7).sample([k for k in KEYS if k != "file"], 6)
        for chosen in (["weight", "pilot"], ["file"] + picked, ["armor"]):
            got = csv_rows(files, "--columns=" + ",".join(chosen), keys=chosen)
            check([{k: w[k] for k in chosen} for w in want] == got,
                  "--columns=%s" % ",".join(chosen))

        # --where: all must hold; a number compares as a number, ~ holds.
        wheres = [("weight>300", lambda w: w["weight"] > 300),
                  ("at<=40", lambda w: w["at"] <= 40),
                  ("pilot~ル", lambda w: "ル" in w["pilot"]),
                  ("cash!=0", lambda w: w["cash"] != 0)]
        for (a, fa), (b, fb) in zip(wheres, wheres[1:] + wheres[:1]):
            got = csv_rows(files, "--where=" + a, "--where=" + b)
            check([r["file"] for r in got] == [w["file"] for w in want if fa(w) and fb(w)],
                  "--where=%s --where=%s" % (a, b))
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

        # 30 units of a deep folder at an 80-column terminal, in both
        # encodings: rows told apart, none wider than the terminal.
        deep = os.path.join(folder, "league", "a folder that is deep", "and deeper still")
        os.makedirs(deep)
        generated = files[len(samples):]
        for f in generated[-30:]:
            shutil.copy(f, deep)
        league = sorted(os.path.join(deep, f) for f in os.listdir(deep))
        # A pseudo-terminal of this system's own, for the build that runs
        # here.
        if len(league) == 30 and not CRLF:
            for locale, encoding in (("C", "cp932"), ("C.UTF-8", "utf-8")):
                lines = [line.decode(encoding) for line in terminal_table(league, 80, locale)]
                rows = [line for line in lines if line.endswith(".dat")]
                check(len(rows) == 30, "%s: 30 rows: %r" % (locale, lines))
                check(len(set(rows)) == 30, "%s: the rows are told apart" % locale)
                wide = [line for line in lines if display_width(line) > 80]
                check(not wide, "%s: lines wider than 80 columns: %r" % (locale, wide))
                check(any(line.endswith(deep + "/") for line in lines),
                      "%s: the footer names the folder: %r" % (locale, lines[-3:]))
            # A terminal that tells no width: COLUMNS when it is a width
            # that a terminal may have, else 80.
            for variable, width in (("60", 60), ("60x", 80), ("0", 80), ("10001", 80), ("", 80),
                                    (None, 80)):
                lines = [line.decode("cp932") for line in terminal_table(league, 0, "C", variable)]
                widest = max(display_width(line) for line in lines if line.endswith(".dat"))
                check(width - 12 < widest <= width,
                      "COLUMNS=%r: the widest row is %d columns" % (variable, widest))
            # To a pipe every column is there.
            piped = run("--summary", "--encoding=sjis", *league).stdout.decode("cp932")
            check(all(piped.splitlines()[0].split()[i] == h for i, h in
                      enumerate(["機体", "ドーラー", "重量", "反応", "移動", "AT", "DF", "ESC",
                                 "資金", "武器", "防御", "被弾", "ファイル"])),
                  "a pipe gets every column: %r" % piped.splitlines()[0])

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

        spreadsheet_reads_the_csv(folder, samples)

    return finish()


def spreadsheet_reads_the_csv(folder, files):
    """LibreOffice, where it is installed, reads the CSV through the import
    filter the manual gives: every cell, the first key and the Japanese
    names as Python's csv reads them."""
    soffice = shutil.which("soffice")
    if soffice is None or CRLF:
        return
    source = os.path.join(folder, "units.csv")
    with open(source, "wb") as f:
        f.write(run("--summary=csv", *files).stdout)
    out = os.path.join(folder, "converted")
    env = dict(os.environ, HOME=folder)  # a profile of its own
    subprocess.run([soffice, "--headless", "--infilter=CSV:44,34,76,1", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", out, source],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, timeout=300)
    try:
        with open(os.path.join(out, "units.csv"), encoding="utf-8", newline="") as f:
            got = list(csv.reader(f))
    except OSError as e:
        check(False, "LibreOffice converted the CSV", e)
        return
    with open(source, encoding="utf-8-sig", newline="") as f:
        want = list(csv.reader(f))
    check(got == want, "LibreOffice reads the CSV as Python's csv does", got[:2])


if __name__ == "__main__":
    sys.exit(main())
