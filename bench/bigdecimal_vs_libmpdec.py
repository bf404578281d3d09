#!/usr/bin/env python3
"""BigDecimal against libmpdec (Python's decimal) and MPFR, timed in one sitting.

Usage: bigdecimal_vs_libmpdec.py COMPARE_TOOL [--precisions 58,100,1000,10000,100000]
                                 [--ops add,sub,mul,div,sqrt,fma,cmp,round,integral]
                                 [--rounds 7] [--batch-ms 20] [--memory]

COMPARE_TOOL is bench/compare_bigdecimal.cpp's program (bigdecimal_compare), which times
BigDecimal, MPFR at P * log2 10 bits and an allocation and copy of a P-digit coefficient on
request.  This script sends it the operands and, round after round, times each operation with
Python's decimal (the C module over libmpdec, context precision P, Emax 999999999) and asks the
tool for its figures right after, the order rotating; the figures are medians over the rounds.

libmpdec's own time is taken as T(operation) - T(+a) + T(allocation and copy): T(+a) is the
time of +a under a precision that does not round it, the interpreter's share together with an
allocation and copy of the result, which the allocation and copy timed in C++ puts back.  The
methods (sqrt, fma, to_integral_exact, compare) are taken off T(a.copy_abs()) instead, a method
call with an allocation and copy, so that their longer call is not counted as libmpdec's; the
two with a one-digit result (compare, and to_integral_exact of a number below 10) off
T(one.copy_abs()), with the allocation and copy of one limb put back.

Pin the whole run to one processor: taskset -c 10 bench/bigdecimal_vs_libmpdec.py ...
--memory runs the tool once per precision and prints its peak resident set per operation.
"""
import argparse
import decimal
import random
import statistics
import subprocess
import sys
import timeit
from decimal import Decimal

sys.set_int_max_str_digits(0)

EXPRESSIONS = {  # operation: (statement, baseline statement, limbs of the result or 0 for P digits)
    "add": ("a + b", "+a", 0),
    "sub": ("a - b", "+a", 0),
    "mul": ("a * b", "+a", 0),
    "div": ("a / b", "+a", 0),
    "sqrt": ("a.sqrt()", "a.copy_abs()", 0),
    "fma": ("a.fma(b, c)", "a.copy_abs()", 0),
    "cmp": ("a.compare(b)", "one.copy_abs()", 1),
    "round": ("+x", "+a", 0),
    "integral": ("a.to_integral_exact()", "one.copy_abs()", 1),
}


def digits(rng, n):
    return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(n - 1))


def operands(precision, seed):
    """X of 2P digits, A, B, C of P digits, each in [1, 10)."""
    rng = random.Random(seed + precision)
    x = digits(rng, 2 * precision) + "E-%d" % (2 * precision - 1)
    a = digits(rng, precision) + "E-%d" % (precision - 1)
    b = digits(rng, precision) + "E-%d" % (precision - 1)
    c = digits(rng, precision) + "E-%d" % (precision - 1)
    return x, a, b, c


def python_time(statement, names, context, batch_ms):
    decimal.setcontext(context)
    timer = timeit.Timer(statement, globals=names)
    number = 1
    while True:
        seconds = timer.timeit(number)
        if seconds * 1000 >= batch_ms:
            return seconds / number * 1e9
        number = max(number * 2, int(number * batch_ms / 1000 / max(seconds, 1e-9)))


def context(precision):
    return decimal.Context(prec=precision, Emax=999999999, Emin=-999999999, traps=[])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tool")
    parser.add_argument("--precisions", default="58,100,1000,10000,100000")
    parser.add_argument("--ops", default="add,sub,mul,div,sqrt,fma,cmp,round,integral")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--batch-ms", type=float, default=20)
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--memory", action="store_true")
    args = parser.parse_args()
    precisions = [int(p) for p in args.precisions.split(",")]
    ops = args.ops.split(",")

    if args.memory:
        print("| P | op | peak resident set (kB) |")
        print("|---:|---|---:|")
        for p in precisions:
            for op in ops:
                tool = subprocess.Popen([args.tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
                tool.stdin.write("operands %d %s %s %s %s\nmemory %s\n" % ((p,) + operands(p, args.seed) + (op,)))
                tool.stdin.close()
                lines = tool.stdout.read().split()
                tool.wait()
                print("| %d | %s | %s |" % (p, op, lines[-1]))
        return 0

    tool = subprocess.Popen([args.tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(line):
        tool.stdin.write(line + "\n")
        tool.stdin.flush()
        return tool.stdout.readline().split()

    results = {}  # (p, op) -> lists
    for round_number in range(args.rounds):
        for p in precisions:
            x, a, b, c = operands(p, args.seed)
            assert ask("operands %d %s %s %s %s" % (p, x, a, b, c)) == ["ok"]
            names = {"x": Decimal(x), "a": Decimal(a), "b": Decimal(b), "c": Decimal(c), "one": Decimal(1)}
            wide = context(2 * p + 10)
            order = ops[round_number % len(ops):] + ops[:round_number % len(ops)]
            for op in order:
                statement, baseline, limbs = EXPRESSIONS[op]
                python_first = (round_number % 2) == 0
                if not python_first:
                    ours, mpfr, alloc = map(float, ask("time %s %g %d" % (op, args.batch_ms, limbs)))
                t_op = python_time(statement, names, context(p), args.batch_ms)
                t_base = python_time(baseline, names, wide, args.batch_ms)
                if python_first:
                    ours, mpfr, alloc = map(float, ask("time %s %g %d" % (op, args.batch_ms, limbs)))
                entry = results.setdefault((p, op), {"ours": [], "mpd": [], "mpfr": [], "base": []})
                entry["ours"].append(ours)
                entry["mpfr"].append(mpfr)
                entry["mpd"].append(t_op - t_base + alloc)
                entry["base"].append(t_base)
        print("round %d of %d done" % (round_number + 1, args.rounds), file=sys.stderr)
    tool.stdin.close()
    tool.wait()

    def show(ns):
        if ns >= 1e6:
            return "%.2f ms" % (ns / 1e6)
        if ns >= 1e3:
            return "%.2f us" % (ns / 1e3)
        return "%.0f ns" % ns

    print("| P | op | BigDecimal | libmpdec | MPFR | / libmpdec | / MPFR | interpreter's share |")
    print("|---:|---|---:|---:|---:|---:|---:|---:|")
    for p in precisions:
        for op in ops:
            e = results[(p, op)]
            ours, mpd, mpfr = (statistics.median(e[k]) for k in ("ours", "mpd", "mpfr"))
            print("| %d | %s | %s | %s | %s | %.2f | %.2f | %s |" % (
                p, op, show(ours), show(mpd), show(mpfr), ours / mpd, ours / mpfr, show(statistics.median(e["base"]))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
