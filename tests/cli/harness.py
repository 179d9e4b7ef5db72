"""The harness of the Python tests of the command line.

A test script takes [--crlf] COMMAND... (the command that starts qmview;
--crlf for a text-mode console, whose lines end in CR LF), imports what it
needs from here and ends with sys.exit(finish()):

    check(ok, what, detail=None)  counts a check; tells "FAIL what" when not ok
    run(*args, ...)               runs the command in the top of the tree
    finish()                      writes "N passed, N failed"; the exit status
A script returns 2 when used wrongly and 77 when it cannot run here.
"""

import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CRLF = sys.argv[1:2] == ["--crlf"]
COMMAND = sys.argv[2:] if CRLF else sys.argv[1:]
SKIPPED = 77
_counts = {"passed": 0, "failed": 0}


def check(ok, what, detail=None):
    if ok:
        _counts["passed"] += 1
        return
    _counts["failed"] += 1
    print("FAIL " + what)
    if detail is not None:
        print("    " + repr(detail)[:2000])


def run(*args, cwd=ROOT, env=None):
    """The command's completed process, its output with CR LF as LF under
    --crlf."""
    result = subprocess.run(COMMAND + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, cwd=cwd, env=env)
    if CRLF:
        result.stdout = result.stdout.replace(b"\r\n", b"\n")
        result.stderr = result.stderr.replace(b"\r\n", b"\n")
    return result


def usage(name):
    """Tells how the script is run when no command is given: 2, else None."""
    if COMMAND:
        return None
    print("usage: %s [--crlf] COMMAND..." % name, file=sys.stderr)
    return 2


def finish():
    print("%d passed, %d failed" % (_counts["passed"], _counts["failed"]))
    return 1 if _counts["failed"] else 0
