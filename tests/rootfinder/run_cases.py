#!/usr/bin/env python3
"""Runs the rootfinder program on end-to-end cases and checks what it writes.

Usage: run_cases.py PROGRAM CASES_DIR [NAME ...]   (no NAME: every case in the folder)

A case is NAME.in (standard input), NAME.status (expected exit status) and either
  NAME.out     the whole expected standard output, compared byte for byte, or
  NAME.roots   reference roots ("root RE IM LIMIT" lines, LIMIT the root's condition limit)
               and one or more "check" lines: "digits D" (every printed root shares at least
               D significant digits with its reference), "absolute T" (every printed root
               lies within T of its reference) or "condition" (every printed root shares at
               least min(LIMIT, 56) - 2 significant digits with its reference).  The dialogue
               text around the roots is compared exactly; each printed root is paired with
               the nearest reference not yet taken;
  NAME.last    the expected last line, for a run whose roots are not meant to be right: the
               dialogue text, the form of every root line and the last line are checked.
"""
import math
import os
import re
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 100
TIMEOUT = 1800
REAL_LINE = re.compile(r"^[+-][0-9]\.[0-9]{55}E[+-][0-9]{4}$")
IMAG_LINE = re.compile(r"^ [+-][0-9]\.[0-9]{55}E[+-][0-9]{4}I$")


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def dialogue_head(stdin_text, roots_found):
    words = stdin_text.split()
    n = int(words[0])
    text = "Polynomial order (1 <= n <= 20): Enter coefficients, high order to low order\n"
    text += "".join("C[%d] * x^%d = " % (k, k) for k in range(n, -1, -1))
    return text + "...calculating...\n\nRoots (%d found):\n" % roots_found


def magnitude(re_part, im_part):
    return (re_part * re_part + im_part * im_part).sqrt()


def check_last_line(stdin_text, out, last):
    head = dialogue_head(stdin_text, 0).rsplit("Roots", 1)[0]
    if not out.startswith(head):
        return "the dialogue text before the roots differs:\n%r\nexpected:\n%r" % (out[:400], head)
    body = out[len(head):].split("\n")
    if body and body[-1] == "":
        body.pop()
    if not body or not re.match(r"^Roots \([0-9]+ found\):$", body[0]):
        return "no root count line"
    if not body or body[-1] != last.rstrip("\n"):
        return "last line %r, expected %r" % (body[-1] if body else "", last.rstrip("\n"))
    roots = body[1:-1]
    for k in range(0, len(roots) - 1, 2):
        if not REAL_LINE.match(roots[k]) or not IMAG_LINE.match(roots[k + 1]):
            return "malformed root lines %r / %r" % (roots[k], roots[k + 1])
    if len(roots) % 2:
        return "odd number of root lines"
    return None


PRINTED_DIGITS = 56


def check_roots(case, stdin_text, out, check_text):
    refs = []
    limits = []
    checks = []
    for line in check_text.splitlines():
        if line.startswith("check "):
            checks.append(line.split()[1:])
        elif line.startswith("root "):
            _, a, b, limit = line.split()
            refs.append((Decimal(a), Decimal(b)))
            limits.append(float(limit))
    head = dialogue_head(stdin_text, len(refs))
    if not out.startswith(head):
        return "the dialogue text before the roots differs:\n%r\nexpected:\n%r" % (out[:400], head)
    body = out[len(head):].split("\n")
    error_line = "Error! The factor finder did not converge; these roots are not reliable."
    if body and body[-1] == "":
        body.pop()
    if error_line in body:
        return "the program reports that the factor finder did not converge"
    if len(body) != 2 * len(refs):
        return "%d root lines printed, %d expected" % (len(body), 2 * len(refs))
    printed = []
    for k in range(0, len(body), 2):
        if not REAL_LINE.match(body[k]) or not IMAG_LINE.match(body[k + 1]):
            return "malformed root lines %r / %r" % (body[k], body[k + 1])
        printed.append((Decimal(body[k]), Decimal(body[k + 1][1:-1])))
    pairs = sorted((magnitude(p[0] - r[0], p[1] - r[1]), i, j)
                   for i, p in enumerate(printed) for j, r in enumerate(refs))
    taken_p, taken_r, match = set(), set(), {}
    for dist, i, j in pairs:
        if i not in taken_p and j not in taken_r:
            taken_p.add(i)
            taken_r.add(j)
            match[i] = (j, dist)
    worst = None
    failures = []
    for i, (j, dist) in sorted(match.items()):
        size = magnitude(*refs[j])
        digits = 60.0 if dist == 0 else -math.log10(float(dist / size))
        worst = digits if worst is None else min(worst, digits)
        for check in checks:
            if check[0] == "digits" and digits < float(check[1]):
                failures.append("root %d: %.1f correct digits, %s required"
                                % (i, digits, check[1]))
            if check[0] == "absolute" and dist > Decimal(check[1]):
                failures.append("root %d: %.3E from its reference, at most %s allowed" %
                                (i, dist, check[1]))
            if check[0] == "condition":
                need = min(limits[j], PRINTED_DIGITS) - 2
                if digits < need:
                    failures.append("root %d: %.1f correct digits, its condition limit %.1f"
                                    % (i, digits, limits[j]))
    print("%s: %d roots, worst %.1f correct digits" % (case, len(printed), worst))
    return "\n".join(failures) if failures else None


def run_case(program, folder, case):
    stdin_text = read(os.path.join(folder, case + ".in"))
    status = int(read(os.path.join(folder, case + ".status")).strip())
    try:
        proc = subprocess.run([program], input=stdin_text.encode(), capture_output=True,
                              timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return "no result within %d s" % TIMEOUT
    out = proc.stdout.decode("utf-8", errors="replace")
    problems = []
    if proc.returncode != status:
        problems.append("exit status %d, expected %d" % (proc.returncode, status))
    if proc.stderr:
        problems.append("standard error:\n" + proc.stderr.decode(errors="replace"))
    expected_out = os.path.join(folder, case + ".out")
    if os.path.exists(expected_out):
        expected = read(expected_out)
        if out != expected:
            problems.append("standard output differs\n--- got\n%s--- expected\n%s"
                            % (out, expected))
    elif os.path.exists(os.path.join(folder, case + ".last")):
        problem = check_last_line(stdin_text, out, read(os.path.join(folder, case + ".last")))
        if problem:
            problems.append(problem)
    else:
        problem = check_roots(case, stdin_text, out, read(os.path.join(folder, case + ".roots")))
        if problem:
            problems.append(problem)
    return "\n".join(problems) if problems else None


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, folder = sys.argv[1], sys.argv[2]
    cases = sys.argv[3:] or sorted(name[:-3] for name in os.listdir(folder) if name.endswith(".in"))
    failed = 0
    for case in cases:
        problem = run_case(program, folder, case)
        if problem:
            failed += 1
            print("FAIL %s: %s" % (case, problem))
        else:
            print("ok   %s" % case)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
