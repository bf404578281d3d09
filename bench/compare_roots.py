#!/usr/bin/env python3
"""Whole-process timings of rootfinder's batch mode on 22 polynomials beside two peers, and the
digits the discs guarantee for the worst root.

Usage:
    bench/compare_roots.py ROOTFINDER [--core N] [--repeats 5] [--only NAME,...] [--no-peers]

Every polynomial is given exactly (integer coefficients; the ones with 10^-40 or 10^-30 scaled
by a power of ten, which leaves the roots as they are), to rootfinder as a batch line, to
`mpsolve -as -Ga -o58` as an input file and to PARI/GP as `\\p 58` and `polroots`.  Each program
runs as a whole process pinned with `taskset -c N`, the runs of the four (ours with and without
--accuracy, the two peers) interleaved, and the median of `--repeats` is printed, in ms.
The worst digits are the fewest that --accuracy's rigorous discs guarantee for a root (58
when every printed digit is); the tests hold the printed roots to roots at 300 digits.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from fractions import Fraction
from math import comb

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rootfinder_set import chebyshev as chebyshev_t, mul as poly_mul, power as poly_pow  # noqa: E402


def legendre_integer(n):
    """P_n times the common denominator that makes its coefficients integers (primitive)."""
    prev, cur = [Fraction(1)], [Fraction(1), Fraction(0)]
    for k in range(1, n):
        nxt = [Fraction(2 * k + 1, k + 1) * c for c in cur] + [Fraction(0)]
        pad = [Fraction(0)] * (len(nxt) - len(prev)) + prev
        prev, cur = cur, [a - Fraction(k, k + 1) * b for a, b in zip(nxt, pad)]
    from math import gcd, lcm
    d = 1
    for c in cur:
        d = lcm(d, c.denominator)
    ints = [int(c * d) for c in cur]
    g = 0
    for c in ints:
        g = gcd(g, c)
    return [c // g for c in ints]


def polynomials():
    """(name, coefficients highest power first: ints or (re, im) pairs)."""
    x_minus = lambda r: [1, -r]
    ps = [("x - 1", [1, -1])]
    w = [1]
    for k in range(1, 41):
        w = poly_mul(w, x_minus(k))
        if k == 20:
            ps.append(("Wilkinson 20", list(w)))
    ps.append(("Wilkinson 40", w))
    for n in (20, 100, 500):
        ps.append(("x^%d - 1" % n, [1] + [0] * (n - 1) + [-1]))
    ps.append(("Chebyshev T20", chebyshev_t(20)))
    ps.append(("Chebyshev T50", chebyshev_t(50)))
    ps.append(("Legendre P15", legendre_integer(15)))
    ps.append(("(x-1)^3(x-2)^2(x^2+1)", poly_mul(poly_mul(poly_pow([1, -1], 3), poly_pow([1, -2], 2)), [1, 0, 1])))
    ps.append(("(x^2+1)^5", poly_pow([1, 0, 1], 5)))
    mig = [1] + [0] * 20
    sq = poly_mul([10, -1], [10, -1])
    for k, c in enumerate(sq):
        mig[18 + k] -= 2 * c
    ps.append(("x^20 - 2(10x-1)^2", mig))
    cl = [10 ** 40 * c for c in poly_pow([1, -1], 10)]
    cl[-1] += 1
    ps.append(("(x-1)^10 + 1e-40", cl))
    ps.append(("x^3 - 1e300", [1, 0, 0, -10 ** 300]))
    ts = poly_mul(poly_mul([10 ** 30, -1], [1, -1]), [1, -10 ** 30])
    ps.append(("(x-1e-30)(x-1)(x-1e30)", ts))
    rng = random.Random(31)
    for n in (20, 50, 100, 200, 1000):
        c = [rng.randint(-100, 100) for _ in range(n + 1)]
        c[0] = c[0] or 1
        ps.append(("random %d" % n, c))
    for n in (100, 1000):
        c = [(rng.randint(-100, 100), rng.randint(-100, 100)) for _ in range(n + 1)]
        c[0] = c[0] if c[0] != (0, 0) else (1, 0)
        ps.append(("random complex %d" % n, c))
    return ps


def parts(c):
    return c if isinstance(c, tuple) else (c, 0)


def batch_line(coeffs):
    words = []
    for c in coeffs:
        re, im = parts(c)
        words.append(str(re) if im == 0 else "%d%+di" % (re, im))
    return "%d %s\n" % (len(coeffs) - 1, " ".join(words))


def mpsolve_file(coeffs):
    complex_ = any(isinstance(c, tuple) and c[1] for c in coeffs)
    lines = ["Degree=%d;" % (len(coeffs) - 1), "Monomial;"] + ([] if complex_ else ["Real;"]) + ["Integer;", ""]
    for c in reversed(coeffs):
        re, im = parts(c)
        lines.append("%d %d" % (re, im) if complex_ else str(re))
    return "\n".join(lines) + "\n"


def gp_script(coeffs):
    terms = []
    for c in coeffs:
        re, im = parts(c)
        terms.append(str(re) if im == 0 else "(%d%+d*I)" % (re, im))
    # A large stack on demand: order 1000 overflows the default one.
    return "default(parisizemax, 4000000000);\n\\p 58\nv=polroots(Pol([%s]));\nprint(#v);\nquit\n" % ",".join(terms)


def timed(cmd, stdin_text, core):
    start = time.perf_counter()
    r = subprocess.run(["taskset", "-c", str(core)] + cmd, input=stdin_text, capture_output=True, text=True)
    elapsed = (time.perf_counter() - start) * 1000
    return elapsed, r


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("rootfinder")
    ap.add_argument("--core", type=int, default=10)
    ap.add_argument("--repeats", type=int, default=5)
    ap.add_argument("--only", default="")
    ap.add_argument("--no-peers", action="store_true")
    args = ap.parse_args()
    only = [s for s in args.only.split(",") if s]
    work = tempfile.mkdtemp()
    print("| polynomial | ours | ours --accuracy | ratio | worst digits (ours) | mpsolve -o58 | PARI \\p 58 |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, coeffs in polynomials():
        if only and name not in only:
            continue
        line = batch_line(coeffs)
        pol = os.path.join(work, "p.pol")
        with open(pol, "w") as f:
            f.write(mpsolve_file(coeffs))
        gp = gp_script(coeffs)
        runs = {"ours": [], "acc": [], "mps": [], "gp": []}
        worst = None
        for _ in range(args.repeats):
            t, r = timed([args.rootfinder, "--digits", "58", "--format", "csv"], line, args.core)
            runs["ours"].append(t)
            ok_plain = r.returncode == 0
            t, r = timed([args.rootfinder, "--digits", "58", "--format", "csv", "--accuracy"], line, args.core)
            runs["acc"].append(t)
            ok_acc = r.returncode == 0
            digits = [int(l.split(",")[5]) for l in r.stdout.splitlines()[1:]]
            worst = min(digits) if digits else 0
            if not args.no_peers:
                t, _ = timed(["mpsolve", "-as", "-Ga", "-o58", pol], "", args.core)
                runs["mps"].append(t)
                t, _ = timed(["gp", "-q", "-f"], gp, args.core)
                runs["gp"].append(t)
        med = {k: statistics.median(v) if v else float("nan") for k, v in runs.items()}
        flag = "" if ok_plain and ok_acc else " (not reliable)"
        print("| %s | %.1f | %.1f | %.2f | %s%s | %.1f | %.1f |" % (
            name, med["ours"], med["acc"], med["acc"] / med["ours"], worst, flag, med["mps"], med["gp"]))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
