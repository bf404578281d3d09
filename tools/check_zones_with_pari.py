#!/usr/bin/env python3
"""By hand: the true values of a zone file compared with PARI/GP.

Usage:
    tools/check_zones_with_pari.py [FILE] [--precision P] [--per-set N]

Evaluates every line of FILE (default tests/functions/explog/zone_references.txt, the output
of tools/reference_zones.py) in gp at \\p P (default 150) and prints the largest relative
difference per set and overall; an exact zero is compared absolutely.  At \\p 150 gp rounds the
argument itself to about 154 digits, so near 1 and 2 (x - 1 of order 1E-58) about 96 digits of
the offset survive and the differences there reach about 1E-97; at \\p 300 every value agrees
to the 110 digits written.  Needs gp on PATH; nothing in the tests uses it.
"""
import argparse
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT = os.path.join(ROOT, "tests", "functions", "explog", "zone_references.txt")

GP = {
    "sinh": "sinh(x)", "tanh": "tanh(x)", "csch": "1/sinh(x)", "coth": "1/tanh(x)",
    "asinh": "asinh(x)", "atanh": "atanh(x)", "acsch": "asinh(1/x)", "acoth": "atanh(1/x)",
    "acot": "if(x>0,atan(1/x),Pi/2-atan(x))", "acosh": "acosh(x)", "asech": "acosh(1/x)",
    "lgamma": "lngamma(x)",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", nargs="?", default=DEFAULT)
    parser.add_argument("--precision", type=int, default=150)
    parser.add_argument("--per-set", type=int, help="a random sample of N lines per set")
    args = parser.parse_args()

    by_set = {}
    with open(args.file, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, function, argument, _offset, _arrow, value = line.split()
            by_set.setdefault(name, []).append((function, argument, value))
    rng = random.Random(1)
    program = ["\\p %d" % args.precision]
    for name, cases in by_set.items():
        if args.per_set:
            cases = rng.sample(cases, min(args.per_set, len(cases)))
        for function, argument, value in cases:
            program.append('x=%s;r=%s;t=%s;printf("%s %s %%.3e\\n",if(t==0,abs(r),abs(r-t)/abs(t)));'
                           % (argument, GP[function], value, name, argument))
    run = subprocess.run(["gp", "-q", "-f"], input="\n".join(program) + "\n",
                         capture_output=True, text=True, check=True)
    worst, count = {}, 0
    for line in run.stdout.splitlines():
        words = line.split()
        if len(words) < 3 or words[0] == "realprecision":
            continue
        difference = float("".join(words[2:]))  # gp writes "1.234 e-110"
        name = words[0]
        if difference >= worst.get(name, (-1.0, ""))[0]:
            worst[name] = (difference, words[1])
        count += 1
    for name, (difference, argument) in worst.items():
        print("%-14s %.3e  at %s" % (name, difference, argument))
    overall = max(d for d, _ in worst.values())
    print("%d values at \\p %d: largest relative difference %.3e" % (count, args.precision, overall))
    return 0


if __name__ == "__main__":
    sys.exit(main())
