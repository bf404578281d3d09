#!/usr/bin/env python3
"""The root finder on a set of polynomials, whole processes, side by side with PARI/GP and MPSolve.

Usage:
  rootfinder_set.py [--program NAME=PATH]... [--pari] [--mpsolve] [--accuracy]
                    [--rounds 5] [--core 8] [--only NAME,...] [--list] [--write DIR]

Every polynomial has exact coefficients (integers and rationals, computed here with Python's
fractions).  `rootfinder` reads each one from a file in batch mode (`rootfinder --digits 58
FILE`, with `--accuracy` when asked), or, for those marked "expression", as `-p TEXT`; PARI/GP
runs `polroots` at `\\p 58` on the exact polynomial; MPSolve runs `mpsolve -as -Ga -o58` on a
dense file of the exact coefficients.  Each program runs as a whole process pinned to one
processor (`taskset -c CORE`), the programs in turns in every round; the table gives the median
wall time of the rounds (ms) and, for rootfinder, whether its exit status said every root was
reliable.  `--write DIR` only writes the inputs (NAME.txt for rootfinder, NAME.gp, NAME.pol).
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

sys.set_int_max_str_digits(0)


# ---- polynomials: coefficient lists, highest power first (Fraction or (Fraction, Fraction))

def mul(a, b):
    out = [0] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        if x == 0:
            continue
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def power(a, k):
    out = [1]
    for _ in range(k):
        out = mul(out, a)
    return out


def add(a, b):  # aligned at the constant term
    n = max(len(a), len(b))
    a = [0] * (n - len(a)) + list(a)
    b = [0] * (n - len(b)) + list(b)
    return [x + y for x, y in zip(a, b)]


def product_of_roots(roots):
    out = [1]
    for r in roots:
        out = mul(out, [1, -r])
    return out


def chebyshev(n):
    t0, t1 = [1], [1, 0]
    for _ in range(n - 1):
        t0, t1 = t1, add(mul([2, 0], t1), [-c for c in t0])
    return t1


def legendre_integer(n):
    p0, p1 = [Fraction(1)], [Fraction(1), Fraction(0)]
    for k in range(1, n):  # (k + 1) P_(k+1) = (2k + 1) x P_k - k P_(k-1)
        p0, p1 = p1, [c / (k + 1) for c in add(mul([Fraction(2 * k + 1), 0], p1),
                                                 [-k * c for c in p0])]
    scale = 1
    for c in p1:
        scale = scale * c.denominator // __import__("math").gcd(scale, c.denominator)
    return [int(c * scale) for c in p1]


def random_integers(n, seed):
    rng = random.Random(seed)
    c = [rng.randint(-100, 100) for _ in range(n + 1)]
    while c[0] == 0:
        c[0] = rng.randint(-100, 100)
    return c


def random_complex(n, seed):
    rng = random.Random(seed)
    c = [(rng.randint(-100, 100), rng.randint(-100, 100)) for _ in range(n + 1)]
    while c[0] == (0, 0):
        c[0] = (rng.randint(-100, 100), rng.randint(-100, 100))
    return c


def random_exponents(n, seed):
    rng = random.Random(seed)
    out = []
    for _ in range(n + 1):
        m = rng.randint(1, 99) * rng.choice((-1, 1))
        out.append(Fraction(m) * Fraction(10) ** rng.randint(-9998, 9997))
    return out


def polynomial_set():
    """(name, coefficients, expression or None, in the issue's set of 22)"""
    tiny, huge = Fraction(1, 10 ** 30), Fraction(10 ** 30)
    cluster = power([1, -1], 10)
    cluster[-1] += Fraction(1, 10 ** 40)
    return [
        ("x-1", [1, -1], None, True),
        ("wilkinson20", product_of_roots(range(1, 21)), None, True),
        ("wilkinson40", product_of_roots(range(1, 41)), None, True),
        ("x20-1", [1] + [0] * 19 + [-1], None, True),
        ("x100-1", [1] + [0] * 99 + [-1], None, True),
        ("x500-1", [1] + [0] * 499 + [-1], None, True),
        ("chebyshev20", chebyshev(20), None, True),
        ("chebyshev50", chebyshev(50), None, True),
        ("legendre15", legendre_integer(15), None, True),
        ("triple_root", mul(mul(power([1, -1], 3), power([1, -2], 2)), [1, 0, 1]), None, True),
        ("x2+1_5", power([1, 0, 1], 5), None, True),
        ("mignotte20", [1] + [0] * 17 + [-200, 40, -2], None, True),
        ("cluster10", cluster, None, True),
        ("x3-1e300", [1, 0, 0, -10 ** 300], None, True),
        ("three_scales", product_of_roots([tiny, 1, huge]), None, True),
        ("random20", random_integers(20, 20), None, True),
        ("random50", random_integers(50, 50), None, True),
        ("random100", random_integers(100, 100), None, True),
        ("random200", random_integers(200, 200), None, True),
        ("random1000", random_integers(1000, 1000), None, True),
        ("complex100", random_complex(100, 100), None, True),
        ("complex1000", random_complex(1000, 1000), None, True),
        ("cubic", [1, -6, 11, -6], None, False),
        ("x2+1_500", power([1, 0, 1], 500), "(x^2+1)^500", False),
        ("x-1_1000", power([1, -1], 1000), "(x-1)^1000", False),
        ("exponents1000", random_exponents(1000, 9999), None, False),
    ]


BENCHMARK_EIGHT = ["wilkinson20", "x20-1", "chebyshev20", "triple_root", "random20", "x2+1_5",
                   "cubic", "legendre15"]


def parts(c):
    return c if isinstance(c, tuple) else (c, 0)


def scientific(x):
    """(m, k) with x = m 10^k exactly, m an integer without trailing zeros (x a terminating
    decimal)."""
    x = Fraction(x)
    if x == 0:
        return 0, 0
    k = 0
    while x.denominator != 1:
        x *= 10
        k -= 1
    m = x.numerator
    while m % 10 == 0:
        m //= 10
        k += 1
    return m, k


def decimal_text(x):
    """The exact decimal text of a rational whose denominator divides a power of ten."""
    m, k = scientific(x)
    return str(m) if k == 0 else "%de%d" % (m, k)


def pari_number(x):
    m, k = scientific(x)
    return "%d" % m if k == 0 else "%d*10^(%d)" % (m, k)


def ours_text(coefficients):
    words = []
    for c in coefficients:
        re, im = parts(c)
        if im == 0:
            words.append(decimal_text(re))
        else:
            words.append("%s%s%si" % (decimal_text(re), "+" if im >= 0 else "", decimal_text(im)))
    return "%d %s\n" % (len(coefficients) - 1, " ".join(words))


def pari_text(coefficients):
    terms = []
    for c in coefficients:
        re, im = parts(c)
        terms.append("(%s)+(%s)*I" % (pari_number(re), pari_number(im)) if im != 0
                     else "(%s)" % pari_number(re))
    return ("default(realprecision,58);\np=Pol([%s]);\nr=polroots(p);\nprint(#r);\n"
            % ",".join(terms))


def mpsolve_text(coefficients):
    complex_ = any(parts(c)[1] != 0 for c in coefficients)
    rational = any(Fraction(parts(c)[0]).denominator != 1 or Fraction(parts(c)[1]).denominator != 1
                   for c in coefficients)
    lines = ["Dense;", "Complex;" if complex_ else "Real;", "Rational;" if rational else "Integer;",
             "Degree = %d;" % (len(coefficients) - 1)]
    for c in reversed(coefficients):
        re, im = (Fraction(v) for v in parts(c))
        show = (lambda v: str(v)) if rational else (lambda v: str(v.numerator))
        lines.append("%s %s" % (show(re), show(im)) if complex_ else show(re))
    return "\n".join(lines) + "\n"


def timed(command, stdin=None):
    start = time.perf_counter()
    r = subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return time.perf_counter() - start, r.returncode, r.stderr.decode(errors="replace")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", action="append", default=[], help="NAME=PATH of a rootfinder")
    ap.add_argument("--pari", action="store_true")
    ap.add_argument("--mpsolve", action="store_true")
    ap.add_argument("--accuracy", action="store_true")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--core", default="8")
    ap.add_argument("--only", default="")
    ap.add_argument("--eight", action="store_true", help="only the eight benchmark polynomials")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--write", default="")
    ap.add_argument("--extra", default="", help="options added to every rootfinder run")
    args = ap.parse_args()
    chosen = polynomial_set()
    if args.list:
        for name, c, expr, in_set in chosen:
            print(name, len(c) - 1, "set" if in_set else "extra")
        return 0
    names = set(n for n in args.only.split(",") if n)
    if args.eight:
        names |= set(BENCHMARK_EIGHT)
    if names:
        chosen = [p for p in chosen if p[0] in names]
    folder = args.write or tempfile.mkdtemp(prefix="rootfinder_set_")
    os.makedirs(folder, exist_ok=True)
    for name, c, expr, _ in chosen:
        with open(os.path.join(folder, name + ".txt"), "w") as f:
            f.write(ours_text(c))
        with open(os.path.join(folder, name + ".gp"), "w") as f:
            f.write(pari_text(c))
        with open(os.path.join(folder, name + ".pol"), "w") as f:
            f.write(mpsolve_text(c))
    if args.write:
        return 0
    programs = []
    for labelled in args.program:
        label, path = labelled.split("=", 1)
        programs.append((label, path))
    pin = ["taskset", "-c", args.core]
    extra = args.extra.split()
    columns = [label for label, _ in programs]
    if args.pari:
        columns.append("PARI")
    if args.mpsolve:
        columns.append("MPSolve")
    print("| polynomial | order | " + " | ".join("%s (ms)" % c for c in columns) + " | reliable |")
    print("|---|---:|" + "---:|" * len(columns) + "---|")
    for name, c, expr, _ in chosen:
        times = {col: [] for col in columns}
        status = {}
        base = os.path.join(folder, name)
        for _ in range(args.rounds):
            for label, path in programs:
                command = pin + [path, "--digits", "58"] + extra
                if args.accuracy:
                    command.append("--accuracy")
                command += ["-p", expr] if expr else [base + ".txt"]
                t, rc, err = timed(command)
                times[label].append(t)
                status[label] = "yes" if rc == 0 else ("no: " + err.strip().split("\n")[-1][-70:])
            if args.pari:
                with open(base + ".gp") as f:
                    t, rc, err = timed(pin + ["gp", "-q", "-s", "1G"], stdin=f)
                times["PARI"].append(t)
            if args.mpsolve:
                t, rc, err = timed(pin + ["mpsolve", "-as", "-Ga", "-o58", base + ".pol"])
                times["MPSolve"].append(t)
        cells = ["%.1f" % (1000 * statistics.median(times[col])) for col in columns]
        verdict = "; ".join("%s %s" % (label, status[label]) for label, _ in programs)
        print("| %s | %d | %s | %s |" % (name, len(c) - 1, " | ".join(cells), verdict))
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
