#!/usr/bin/env python3
"""Runs the rootfinder program with options on end-to-end cases and checks what it writes.

Usage: run_batch_cases.py PROGRAM CASES_DIR [NAME ...]   (no NAME: every case in the folder)

The program runs in CASES_DIR, so file arguments are named relative to it.  A case is
  NAME.args      the arguments, one per line (required);
  NAME.in        standard input (optional, empty when missing);
  NAME.status    the expected exit status (required);
and any of
  NAME.out       the whole expected standard output, compared byte for byte ("@VERSION@"
                 stands for the project version of the top-level CMakeLists.txt);
  NAME.outlines  one regular expression per line of standard output, each matched in full
                 against its line (for output whose numbers are not known in advance);
  NAME.err       the whole expected standard error;
  NAME.errline   the expected first line of standard error, which must be followed by the
                 line "Try 'rootfinder --help'." and nothing else;
  NAME.check     checks of the JSON Lines output of --accuracy runs (below).
Without NAME.err and NAME.errline, standard error must be empty.

NAME.check lines ('#' starts a comment):
  poly K               the lines below are about the polynomial with "index" K
  root RE IM [LIMIT]   one true root (repeated for a multiple root), with its condition limit
  roots-from PATH      the "root RE IM [LIMIT]" lines of a reference file (relative to
                       CASES_DIR)
  digits-at-least D    every root's "digits" is at least D
  within-limit         every printed root shares at least min(LIMIT, D) - 2 significant digits
                       with the true root it is paired with (D the printed digits; roots paired
                       nearest first)
  cluster K RE IM      some cluster of exactly K roots has RE + IM i within its radius of
                       every one of its roots
  isolated             every root is a cluster of 1
For every polynomial given true roots it is also checked that it is reliable, that it has one
root per true root, that each "digits" D agrees with its radius (radius <= |root| 10^-D), that
clusters are consistent (members share number, size and radius), and that the radii are
honest: the true roots can be paired one to one with the printed roots so that each true root
lies within the radius of every root of its printed root's cluster.
"""
import json
import os
import re
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 120
TIMEOUT = 1800
HERE = os.path.dirname(os.path.abspath(__file__))
TOP_CMAKE = os.path.join(HERE, "..", "..", "..", "CMakeLists.txt")
USAGE_HINT = "Try 'rootfinder --help'.\n"  # what follows the message of a bad option


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def project_version():
    match = re.search(r"project\(\s*bcdmath\s+VERSION\s+([0-9.]+)", read(TOP_CMAKE))
    return match.group(1)


def modulus(re_part, im_part):
    return (re_part * re_part + im_part * im_part).sqrt()


def perfect_matching(n_left, n_right, allowed):
    """True when every left vertex can be matched to a distinct right one (Kuhn)."""
    match_right = [-1] * n_right

    def augment(u, seen):
        for v in range(n_right):
            if allowed(u, v) and not seen[v]:
                seen[v] = True
                if match_right[v] < 0 or augment(match_right[v], seen):
                    match_right[v] = u
                    return True
        return False

    return all(augment(u, [False] * n_right) for u in range(n_left))


def parse_checks(folder, text):
    polys = {}
    current = None
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        key = line[0]
        if key == "poly":
            current = polys.setdefault(int(line[1]), {"roots": [], "limits": [], "checks": []})
        elif key == "root":
            current["roots"].append((Decimal(line[1]), Decimal(line[2])))
            current["limits"].append(float(line[3]) if len(line) > 3 else None)
        elif key == "roots-from":
            for ref in read(os.path.join(folder, line[1])).splitlines():
                if ref.startswith("root "):
                    words = ref.split()
                    current["roots"].append((Decimal(words[1]), Decimal(words[2])))
                    current["limits"].append(float(words[3]) if len(words) > 3 else None)
        else:
            current["checks"].append(line)
    return polys


def printed_digits_of(text):
    """The significant digits of a printed number such as "+1.2345E+0006"."""
    return len(text.split("E")[0]) - 2


def limit_problems(printed, digits, truth, limits):
    """Each printed root paired with the nearest true root not yet taken: its correct digits
    against min(limit, printed digits) - 2."""
    pairs = sorted((modulus(p[0] - t[0], p[1] - t[1]), i, j)
                   for i, p in enumerate(printed) for j, t in enumerate(truth))
    taken_p, taken_t, problems = set(), set(), []
    for dist, i, j in pairs:
        if i in taken_p or j in taken_t:
            continue
        taken_p.add(i)
        taken_t.add(j)
        if limits[j] is None:
            problems.append("root %d: no condition limit given" % (i + 1))
            continue
        size = modulus(*truth[j])
        correct = 60.0 if dist == 0 else -float((dist / size).log10())
        if correct < min(limits[j], digits) - 2:
            problems.append("root %d: %.1f correct digits, its condition limit %.1f"
                            % (i + 1, correct, limits[j]))
    return problems


def check_polynomial(obj, expected):
    problems = []
    roots = obj["roots"]
    truth = expected["roots"]
    printed = [(Decimal(r["re"]), Decimal(r["im"])) for r in roots]
    if truth:
        if not obj["reliable"]:
            problems.append("not reliable")
        if len(roots) != len(truth) or obj["order"] != len(truth):
            problems.append("%d roots printed, %d expected" % (len(roots), len(truth)))
            return problems
    radius = []
    accuracy = bool(roots) and "radius" in roots[0]
    for j, r in enumerate(roots):
        if not accuracy:
            radius.append(None)
            continue
        if r["radius"] == "inf":
            radius.append(None)
            if r["digits"] != 0:
                problems.append("root %d: digits %d with no radius" % (j + 1, r["digits"]))
            continue
        radius.append(Decimal(r["radius"]))
        # d digits: the radius at most one unit of the d-th significant digit of the printed
        # root's modulus, 10^(E - d + 1) with 10^E <= |root| < 10^(E + 1).
        size = modulus(*printed[j])
        unit_exponent = (size.adjusted() if size != 0 else 0) - r["digits"] + 1
        if r["digits"] > 0 and radius[j] > Decimal(10) ** unit_exponent:
            problems.append("root %d: radius %s does not give %d digits"
                            % (j + 1, r["radius"], r["digits"]))
    members = {}
    for j, r in enumerate(roots):
        members.setdefault(r.get("cluster", j + 1), []).append(j)
    for c, group in members.items() if accuracy else []:
        if c != group[0] + 1 or any(roots[j]["cluster_size"] != len(group) for j in group) \
                or len({roots[j]["radius"] for j in group}) != 1:
            problems.append("cluster %d is inconsistent" % c)

    def within(point, j):
        """point lies within the radius of every root of root j's cluster."""
        if radius[j] is None:
            return True
        group = members[roots[j].get("cluster", j + 1)]
        return all(modulus(point[0] - printed[k][0], point[1] - printed[k][1]) <= radius[j]
                   for k in group)

    if truth and not perfect_matching(len(truth), len(roots), lambda u, v: within(truth[u], v)):
        problems.append("the true roots do not lie within the radii")
    for check in expected["checks"]:
        if check[0] == "digits-at-least":
            low = [j + 1 for j, r in enumerate(roots) if r["digits"] < int(check[1])]
            if low:
                problems.append("roots %s guarantee fewer than %s digits" % (low, check[1]))
        elif check[0] == "within-limit":
            problems += limit_problems(printed, printed_digits_of(roots[0]["re"]), truth,
                                       expected["limits"])
        elif check[0] == "isolated":
            if any(r["cluster_size"] != 1 for r in roots):
                problems.append("not every root is isolated")
        elif check[0] == "cluster":
            size, point = int(check[1]), (Decimal(check[2]), Decimal(check[3]))
            if not any(len(g) == size and within(point, g[0]) for g in members.values()):
                problems.append("no cluster of %d holds %s %s" % (size, check[2], check[3]))
        else:
            problems.append("unknown check %r" % check[0])
    if accuracy:
        report = ", ".join("%s/%d" % (r["radius"], r["digits"]) for r in roots)
        print("  polynomial %d: radius/digits %s" % (obj["index"], report))
    return problems


def run_case(program, folder, case):
    base = os.path.join(folder, case)
    args = [a for a in read(base + ".args").splitlines() if a != ""]
    stdin_text = read(base + ".in") if os.path.exists(base + ".in") else ""
    status = int(read(base + ".status").strip())
    try:
        proc = subprocess.run([program] + args, input=stdin_text.encode(), capture_output=True,
                              timeout=TIMEOUT, cwd=folder)
    except subprocess.TimeoutExpired:
        return "no result within %d s" % TIMEOUT
    out = proc.stdout.decode("utf-8", errors="replace")
    err = proc.stderr.decode("utf-8", errors="replace")
    problems = []
    if proc.returncode != status:
        problems.append("exit status %d, expected %d" % (proc.returncode, status))
    if os.path.exists(base + ".out"):
        expected = read(base + ".out").replace("@VERSION@", project_version())
        if out != expected:
            problems.append("standard output differs\n--- got\n%s--- expected\n%s" % (out, expected))
    if os.path.exists(base + ".outlines"):
        patterns = read(base + ".outlines").splitlines()
        lines = out.splitlines()
        if len(lines) != len(patterns):
            problems.append("%d output lines, %d expected:\n%s" % (len(lines), len(patterns), out))
        for k, (line, pattern) in enumerate(zip(lines, patterns)):
            if not re.fullmatch(pattern, line):
                problems.append("output line %d %r does not match %r" % (k + 1, line, pattern))
    if os.path.exists(base + ".err"):
        if err != read(base + ".err"):
            problems.append("standard error differs\n--- got\n%s--- expected\n%s"
                            % (err, read(base + ".err")))
    elif os.path.exists(base + ".errline"):
        expected = read(base + ".errline") + USAGE_HINT
        if err != expected:
            problems.append("standard error differs\n--- got\n%s--- expected\n%s" % (err, expected))
    elif err:
        problems.append("standard error:\n" + err)
    if os.path.exists(base + ".check"):
        expectations = parse_checks(folder, read(base + ".check"))
        objects = {}
        for line in out.splitlines():
            try:
                obj = json.loads(line)
            except ValueError:
                problems.append("not a JSON line: %r" % line)
                continue
            objects[obj["index"]] = obj
        for index, expected in sorted(expectations.items()):
            if index not in objects:
                problems.append("polynomial %d not written" % index)
                continue
            problems += ["polynomial %d: %s" % (index, p)
                         for p in check_polynomial(objects[index], expected)]
    return "\n".join(problems) if problems else None


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    cases = sys.argv[3:] or sorted(n[:-5] for n in os.listdir(folder) if n.endswith(".args"))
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
