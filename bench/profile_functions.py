#!/usr/bin/env python3
"""Kernel calls and instructions per call of the elementary functions, by callgrind.

Usage: bench/profile_functions.py BCDMATH_PROFILE [FN...] [--rounds N]

Runs `valgrind --tool=callgrind` on bcdmath_profile for each function (the 15 of the
side-by-side table unless named) and once with "none", subtracts the run without calls and
divides by the number of calls (16 operands x rounds).  Kernel calls are the calls of the
digits_ routines made from outside the kernel; the kernel share is their inclusive
instructions over all instructions.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

FUNCTIONS = ["sin", "cos", "tan", "atan", "asin", "ln", "exp", "pow", "log10", "sinh", "cosh",
             "tanh", "asinh", "atanh", "lgamma"]
COLUMNS = ["digits_add", "digits_sub", "digits_cmp", "digits_shift_left", "digits_shift_right",
           "digits_shift_right_by", "digits_add_1", "digits_sub_1", "digits_is_zero"]


def profile(program, name, rounds):
    """(total instructions, {kernel routine: calls}, kernel inclusive instructions)."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program, name,
                        str(rounds)], check=True, capture_output=True)
        names = {}
        total = 0
        calls = {}
        kernel_cost = 0
        caller = callee = None
        pending = None
        with open(out) as f:
            for line in f:
                line = line.rstrip("\n")
                if pending is not None:  # the cost line after calls=
                    tokens = line.split()
                    if caller is not None and not caller.startswith("digits_") and callee.startswith("digits_"):
                        base = callee.split("(")[0]
                        calls[base] = calls.get(base, 0) + pending
                        kernel_cost += int(tokens[-1])
                    pending = None
                    continue
                m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?$", line)
                if m:
                    kind, ident, text = m.groups()
                    if text:
                        names[ident] = text
                    if kind == "fn":
                        caller = names.get(ident, "")
                    else:
                        callee = names.get(ident, "")
                    continue
                if line.startswith("calls="):
                    pending = int(line[6:].split()[0])
                elif line.startswith("summary:") or line.startswith("totals:"):
                    total = int(line.split()[1])
        return total, calls, kernel_cost


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("functions", nargs="*")
    parser.add_argument("--rounds", type=int, default=10)
    args = parser.parse_args()
    calls_per_run = 16 * args.rounds
    base_total, base_calls, base_kernel = profile(args.program, "none", args.rounds)
    print("| function | instructions per call | kernel calls per call | "
          + " | ".join(COLUMNS) + " | other kernel calls | kernel share of instructions |")
    print("|---|---:|---:|" + "---:|" * (len(COLUMNS) + 2))
    for name in args.functions or FUNCTIONS:
        total, calls, kernel = profile(args.program, name, args.rounds)
        per = lambda v: v / calls_per_run
        diff = {k: calls.get(k, 0) - base_calls.get(k, 0) for k in set(calls) | set(base_calls)}
        all_calls = sum(diff.values())
        shown = [diff.get(c, 0) for c in COLUMNS]
        other = all_calls - sum(shown)
        share = (kernel - base_kernel) / (total - base_total)
        print("| %s | %.0f | %.0f | %s | %.1f | %.0f %% |" % (
            name, per(total - base_total), per(all_calls), " | ".join("%.1f" % per(v) for v in shown),
            per(other), 100 * share))
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
