#!/usr/bin/env python3
"""check_hostile.py -- the root finder against hostile surroundings and inputs.

    check_hostile.py ROOTFINDER WORK_DIR

Each row of CASES runs the program once: its arguments, its standard input (bytes, a
directory, or a pipe that stays open), where standard output goes (a pipe, /dev/full, a pipe
whose reading end is closed while SIGPIPE is ignored), and what must come of it: the exit
status, standard error (a regular expression matched against the whole of it) and, where it
matters, a check of standard output.  The picture rows also check the file --plot names.
"""
import json
import os
import re
import signal
import subprocess
import sys
import time

PROGRAM = None
WORK = None


def run(args, stdin=b"", out="pipe", cwd=None):
    """Runs the program; stdin is bytes or an open descriptor; out is "pipe", "full"
    (/dev/full) or "closed" (a pipe whose reading end is closed, SIGPIPE ignored as Python
    ignores it).  Returns (status, stdout bytes, stderr text)."""
    data = stdin if isinstance(stdin, bytes) else None
    stdin_arg = subprocess.PIPE if data is not None else stdin
    opened = []
    if out == "full":
        stdout_arg = os.open("/dev/full", os.O_WRONLY)
        opened.append(stdout_arg)
    elif out == "closed":
        read_end, stdout_arg = os.pipe()
        os.close(read_end)
        opened.append(stdout_arg)
    else:
        stdout_arg = subprocess.PIPE
    proc = subprocess.Popen([PROGRAM] + args, stdin=stdin_arg, stdout=stdout_arg,
                            stderr=subprocess.PIPE, cwd=cwd, restore_signals=False)
    for fd in opened:
        os.close(fd)
    got_out, got_err = proc.communicate(data, timeout=600)
    return proc.returncode, got_out or b"", got_err.decode("utf-8", "replace")


def json_lines(out):
    return [json.loads(line) for line in out.decode().splitlines()]


def reliable_with_radii(out):
    objs = json_lines(out)
    return all(o["reliable"] and all(r["radius"] != "inf" for r in o["roots"]) for o in objs)


def first_root(out):
    return json_lines(out)[0]["roots"][0]


def indices(out):
    return [(o["index"], o["line"]) for o in json_lines(out)]


ORDER_29 = (b"29 5e-154 7e273 8e201 5e-177 9e145 6e-118 1e74 8e54 7e-82 9e-105 7e83 3e-290 "
            b"4e152 6e238 4e-295 5e36 2e77 5e214 1e-21 1e-19 8e107 1e-41 5e-242 1e182 8e202 "
            b"3e184 9e-194 1e78 1e-144 3e-166\n")
RANGE_LINE = r"Error! Polynomial 1 \(standard input, line 1\): %s; these roots are not reliable\.\n"
DIALOGUE_RANGE = b"Error! The calculation left the range of the numbers; these roots are not reliable.\n"
NO_SPACE = r"Error! Cannot write to standard output: No space left on device\.\n"
BROKEN = r"Error! Cannot write to standard output: Broken pipe\.\n"
J = ["--format", "json", "--digits", "8"]

# (name, arguments, standard input, output, status, standard error, check of standard output)
CASES = [
    # Writes that fail.
    ("batch to a full disk", ["-"], b"2 1 -3 2\n", "full", 1, NO_SPACE, None),
    ("dialogue to a full disk", [], b"2 1 -3 2\n", "full", 1, NO_SPACE, None),
    ("usage to a full disk", ["--help"], b"", "full", 1, NO_SPACE, None),
    ("batch to a closed pipe", ["-"], b"2 1 -3 2\n" * 5000, "closed", 1, BROKEN, None),
    ("dialogue to a closed pipe", [], b"2 1 -3 2\n", "closed", 1, BROKEN, None),
    # Inputs that cannot be read.
    ("a directory as FILE", ["."], b"", "pipe", 1,
     r'Error! Cannot read the file "\.": Is a directory\.\n', lambda o: o == b""),
    ("a directory as standard input", ["-"], "DIR", "pipe", 1,
     r"Error! Cannot read standard input: Is a directory\.\n", None),
    # Words shown escaped and cut short.
    ("escape bytes in words", ["-"], b"2 1 \x1b[2J 1\n\xef\xbb\xbf1 1 1\n1 1 a\x00b\n", "pipe", 1,
     r'Error! Polynomial 1 \(standard input, line 1\): coefficient C\[1\]: "\\x1B\[2J" is not a '
     r"number\.\n"
     r'Error! Polynomial 2 \(standard input, line 2\): invalid order: "\\xEF\\xBB\\xBF1" is not '
     r"an integer\.\n"
     r'Error! Polynomial 3 \(standard input, line 3\): coefficient C\[0\]: "a\\x00b" is not a '
     r"number\.\n", None),
    ("a 10 MB word", ["-"], b"1 1 " + b"w" * 10000000 + b"\n", "pipe", 1,
     r'Error! Polynomial 1 \(standard input, line 1\): coefficient C\[0\]: "w{64}\.\.\." '
     r"\(10000000 bytes\) is not a number\.\n", None),
    ("a 20 MB word worth 1", ["--format", "csv", "--digits", "3"],
     b"1 1 -1" + b"0" * 20000000 + b"e-20000000\n", "pipe", 0, r"",
     lambda o: o.endswith(b"1,1,+1.00E+0000,+0.00E+0000\n")),
    ("a 2 MB word worth 10^(2 million)", ["-"], b"1 1 " + b"7" * 2000000 + b"e16000000\n",
     "pipe", 1, r'Error! Polynomial 1 \(standard input, line 1\): coefficient C\[0\]: "7{64}\.\.\." '
     r"\(2000009 bytes\) is out of range .*\n", None),
    # Lines: stray and missing words, line ends, a byte-order mark, comments.
    ("a stray word", J, b"3 1 -6 11 -6 stray\n2 1 0 1\n", "pipe", 1,
     r'Error! Polynomial 1 \(standard input, line 1\): "stray" follows the last coefficient, '
     r"C\[0\], on line 1\.\n", lambda o: indices(o) == [(2, 2)]),
    ("a missing word", J, b"3 1 -6 11\n2 1 0 1\n1 2 -4\n", "pipe", 1,
     r'Error! Polynomial 1 \(standard input, line 1\): "1" follows the last coefficient, '
     r"C\[0\], on line 2\.\n", lambda o: indices(o) == [(2, 3)]),
    ("a bad word, then a polynomial on its line", J, b"2 1 w 1 1 2 -4\n1 2 -4\n", "pipe", 1,
     r'Error! Polynomial 1 \(standard input, line 1\): coefficient C\[1\]: "w" is not a '
     r"number\.\n", lambda o: indices(o) == [(2, 2)]),
    ("CR line ends, a BOM, comments", J,
     b"\xef\xbb\xbf# roots 1, 2, 3\r1 1 -1\r\r\n1 1 -2 # two\r\n  # nothing\n1\r1 -3\r", "pipe",
     0, r"", lambda o: indices(o) == [(1, 2), (2, 4), (3, 6)]),
    # Roots at the ends of the range.
    ("a root at the top of the range", J, b"1 1 9.99E+9999\n", "pipe", 0, r"",
     lambda o: first_root(o)["re"] == "-9.9900000E+9999"),
    ("an overflowing root", J, b"1 1e-9999 1e9999\n", "pipe", 1,
     RANGE_LINE % r"a root lies beyond the range \(overflow\)", None),
    ("an underflowing root", J, b"1 1e5000 1e-5000\n", "pipe", 1,
     RANGE_LINE % r"a root lies below the range and was lost to zero \(underflow\)", None),
    ("a complex order 1 near the top", J, b"1 1e9999i 1e9999\n", "pipe", 0, r"",
     lambda o: first_root(o) == {"re": "+0.0000000E+0000", "im": "+1.0000000E+0000"}),
    ("a complex order 1 overflowing", J, b"1 1e-9999+1e-9999i 1e9999\n", "pipe", 1,
     RANGE_LINE % r"a root lies beyond the range \(overflow\)", None),
    ("saturated normalisation, --no-polish", J + ["--no-polish"], b"2 1e9999 -3e9999 2e9999\n",
     "pipe", 1, RANGE_LINE % r"dividing by the leading coefficient left the range", None),
    ("saturated normalisation, polished", J, b"2 1e9999 -3e9999 2e9999\n", "pipe", 0, r"",
     lambda o: [r["re"] for r in json_lines(o)[0]["roots"]] == ["+2.0000000E+0000",
                                                                 "+1.0000000E+0000"]),
    ("a root near 1E+427 that cannot be scaled", ["--format", "json", "--accuracy"], ORDER_29,
     "pipe", 0, r"", reliable_with_radii),
    ("the dialogue, saturated normalisation", [], b"2 1e9999 -3e9999 2e9999\n", "pipe", 1, r"",
     lambda o: o.endswith(b"Roots (0 found):\n" + DIALOGUE_RANGE)),
    ("the dialogue, an underflowing root", [], b"1 1e5000 1e-5000\n", "pipe", 1, r"",
     lambda o: o.endswith(b"Roots (1 found):\n" + DIALOGUE_RANGE)),
    ("the dialogue, x^3 as designed", [], b"3 1 0 0 0\n", "pipe", 0, r"",
     lambda o: o.endswith(b"cannot be 0.\n...calculating...\n\nRoots (1 found):\n")),
]


def check_cases(failures):
    for name, args, stdin, out, status, err_pattern, check in CASES:
        directory_input = stdin == "DIR"
        handle = os.open(WORK, os.O_RDONLY) if directory_input else None
        try:
            got_status, got_out, got_err = run(args, handle if directory_input else stdin, out, WORK)
        finally:
            if handle is not None:
                os.close(handle)
        problems = []
        if got_status != status:
            problems.append("status %d, expected %d" % (got_status, status))
        if not re.fullmatch(err_pattern, got_err, re.S):
            problems.append("standard error %r" % got_err[:400])
        if check is not None and not check(got_out):
            problems.append("standard output %r" % got_out[-400:])
        print(("FAIL " if problems else "ok   ") + name + ("" if not problems else ": " + "; ".join(problems)))
        if problems:
            failures.append(name)


def check_pictures(failures):
    """An older picture is replaced only by a whole new one."""
    picture = os.path.join(WORK, "roots.svg")

    def fresh():
        with open(picture, "w") as f:
            f.write("older picture\n")

    def older_kept(name):
        with open(picture) as f:
            kept = f.read() == "older picture\n"
        leftovers = [n for n in os.listdir(WORK) if n.startswith(".roots.svg.")]
        if not kept or leftovers:
            failures.append(name)
            print("FAIL %s: older picture %s, temporary files %r"
                  % (name, "kept" if kept else "lost", leftovers))
        else:
            print("ok   " + name)

    fresh()
    status, _, _ = run(["--plot", picture, "-"], b"2 1 -3 2\n", "full", WORK)
    older_kept("picture kept when the output fails")

    # A run stopped while it writes to a pipe: the older picture stays, no temporary file is
    # left, and what reached standard output is whole lines.
    fresh()
    proc = subprocess.Popen([PROGRAM, "--jobs", "1", "--plot", picture, "-"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=WORK)
    proc.stdin.write(b"2 1 -3 2\n" * 2000)  # more than one flush of output
    proc.stdin.flush()
    first = os.read(proc.stdout.fileno(), 1)  # unbuffered: communicate reads the rest
    time.sleep(0.2)
    proc.send_signal(signal.SIGTERM)
    rest, _ = proc.communicate()
    out = (first + rest).decode()
    line = re.compile(r"Polynomial [0-9]+ \(order 2\):|[+-][12]\.0{55}E\+0000| \+0\.0{55}E\+0000I")
    cut = [l for l in out.split("\n")[:-1] if not line.fullmatch(l)]
    if proc.returncode != -signal.SIGTERM or not out.endswith("\n") or cut:
        failures.append("stopped run")
        print("FAIL stopped run: status %d, lines not whole %r, output ends %r"
              % (proc.returncode, cut[:2], out[-80:]))
    else:
        print("ok   stopped run leaves whole lines (%d bytes)" % len(out))
    older_kept("picture kept when the run is stopped")

    os.chmod(picture, 0o600)
    old_mask = os.umask(0o022)
    try:
        status, _, err = run(["--plot", picture, "-"], b"2 1 -3 2\n", "pipe", WORK)
    finally:
        os.umask(old_mask)
    with open(picture) as f:
        whole = f.read().endswith("</svg>\n")
    mode = os.stat(picture).st_mode & 0o777
    if status != 0 or err or not whole or mode != 0o644:
        failures.append("picture replaced")
        print("FAIL picture replaced: status %d, %r, whole %s, mode %o" % (status, err, whole, mode))
    else:
        print("ok   picture replaced whole, with a new file's permissions")


def main(argv):
    global PROGRAM, WORK
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(argv[1])
    WORK = os.path.abspath(argv[2])
    os.makedirs(WORK, exist_ok=True)
    failures = []
    check_cases(failures)
    check_pictures(failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
