#!/usr/bin/env python3
"""Times bcdcalc against `bc -l` (scale=58) on the same 1000-line inputs, side by side.

For each of sin(x), ln(x) and x^y the script writes 1000 lines with a different x (and y) per
line, 58 significant digits each, written without an exponent so that both programs read the
same numbers: `sin(x)`, `ln(x)`, `x^(y)` for bcdcalc and `s(x)`, `l(x)`, `e((y)*l(x))` for bc
(after a first line `scale=58`).  Two more inputs compare 200 digits: `x/y` and `sqrt(x)` with
200-digit operands between 1 and 10, for `bcdcalc --precision 200` and for bc after
`scale=200` (200 decimals, so about as many digits; bc truncates where bcdcalc rounds).  Each program then reads the whole file on its standard input
in one process.  The runs alternate between the two programs (--runs times each, default 7);
the table gives the median wall time of a run, the median of a run on an input without
expressions (bcdcalc: an empty input; bc: only `scale=58`), which is the start-up cost, and the
time per evaluation, (run - start-up) / 1000.  A last column gives the fewest significant
digits on which the two programs' results agree, as a check that both computed the same thing.

Usage: bench/calc_vs_bc.py PATH/TO/bcdcalc [--runs N] [--lines N] [--keep DIR]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from decimal import Decimal, getcontext

getcontext().prec = 250


def plain(rng, exp_min, exp_max, signed, count=58):
    """A count-significant-digit number d1.d2...d58 x 10^e as plain decimal text."""
    digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(count - 1))
    e = rng.randint(exp_min, exp_max)
    if e >= 0:
        text = digits[: e + 1] + "." + digits[e + 1:]
    else:
        text = "0." + "0" * (-e - 1) + digits
    if signed and rng.random() < 0.5:
        text = "-" + text
    return text


def inputs(lines):
    """Each case: bcdcalc's lines, bc's lines, bcdcalc's options, bc's scale."""
    rng = random.Random(58)
    cases = {}
    xs = [plain(rng, -2, 0, True) for _ in range(lines)]
    cases["sin(x)"] = ([f"sin({x})" for x in xs], [f"s({x})" for x in xs], [], 58)
    xs = [plain(rng, -3, 3, False) for _ in range(lines)]
    cases["ln(x)"] = ([f"ln({x})" for x in xs], [f"l({x})" for x in xs], [], 58)
    xs = [plain(rng, -1, 1, False) for _ in range(lines)]
    ys = [plain(rng, -1, 0, True) for _ in range(lines)]
    cases["x^y"] = ([f"{x}^({y})" for x, y in zip(xs, ys)],
                    [f"e(({y})*l({x}))" for x, y in zip(xs, ys)], [], 58)
    wide = ["--precision", "200"]
    xs = [plain(rng, 0, 0, False, 200) for _ in range(lines)]
    ys = [plain(rng, 0, 0, False, 200) for _ in range(lines)]
    cases["x/y, 200 digits"] = ([f"{x}/{y}" for x, y in zip(xs, ys)],
                                [f"{x}/{y}" for x, y in zip(xs, ys)], wide, 200)
    cases["sqrt(x), 200 digits"] = ([f"sqrt({x})" for x in xs], [f"sqrt({x})" for x in xs], wide, 200)
    return cases


def run(cmd, path, env):
    with open(path, "rb") as f:
        start = time.perf_counter()
        done = subprocess.run(cmd, stdin=f, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        stop = time.perf_counter()
    if done.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed on {path}: {done.stderr.decode()[:200]}")
    return stop - start, done.stdout.decode()


def agreeing_digits(ours, theirs):
    worst = float(getcontext().prec)
    for a, b in zip(ours.split(), theirs.split()):
        x, y = Decimal(a), Decimal(b)
        if x == y:
            continue
        if x == 0:
            return 0.0
        rel = abs((x - y) / x)
        worst = min(worst, float(-rel.log10()))
    return worst


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("bcdcalc")
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--lines", type=int, default=1000)
    p.add_argument("--keep", help="write the input files to this folder")
    args = p.parse_args()
    bc = shutil.which("bc")
    if bc is None:
        sys.exit("bc is not installed (scripts/bench_setup.sh installs it)")
    env = dict(os.environ, BC_LINE_LENGTH="0")
    folder = args.keep or tempfile.mkdtemp(prefix="calc_vs_bc.")
    os.makedirs(folder, exist_ok=True)

    def write(name, lines):
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write("".join(line + "\n" for line in lines))
        return path

    empty_ours = write("empty.bcdcalc", [])
    empty_bc = write("empty.bc", ["scale=58"])
    ours_cmd = [args.bcdcalc]
    bc_cmd = [bc, "-l", "-q"]
    rows = []
    start_ours, start_bc = [], []
    for _ in range(args.runs):
        start_ours.append(run(ours_cmd, empty_ours, env)[0])
        start_bc.append(run(bc_cmd, empty_bc, env)[0])
    s_ours, s_bc = statistics.median(start_ours), statistics.median(start_bc)
    for name, (ours_lines, bc_lines, ours_options, scale) in inputs(args.lines).items():
        key = "".join(c if c.isalnum() else "_" for c in name.replace("^", "_pow_"))
        path_ours = write(key + ".bcdcalc", ours_lines)
        path_bc = write(key + ".bc", [f"scale={scale}"] + bc_lines)
        t_ours, t_bc = [], []
        out_ours = out_bc = ""
        for _ in range(args.runs):
            t, out_ours = run(ours_cmd + ours_options, path_ours, env)
            t_ours.append(t)
            t, out_bc = run(bc_cmd, path_bc, env)
            t_bc.append(t)
        m_ours, m_bc = statistics.median(t_ours), statistics.median(t_bc)
        e_ours = (m_ours - s_ours) / args.lines
        e_bc = (m_bc - s_bc) / args.lines
        rows.append((name, m_ours, m_bc, e_ours, e_bc, agreeing_digits(out_ours, out_bc)))

    print(f"{args.lines} lines per input, median of {args.runs} alternating runs; start-up "
          f"(input without expressions): bcdcalc {s_ours * 1e3:.2f} ms, bc -l {s_bc * 1e3:.2f} ms")
    print()
    print("| expression | bcdcalc run (ms) | bc -l run (ms) | bcdcalc per evaluation (us) "
          "| bc -l per evaluation (us) | bc / bcdcalc | digits agreeing (min) |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, m_ours, m_bc, e_ours, e_bc, agree in rows:
        print(f"| `{name}` | {m_ours * 1e3:.1f} | {m_bc * 1e3:.1f} | {e_ours * 1e6:.1f} | "
              f"{e_bc * 1e6:.1f} | {e_bc / e_ours:.1f} | {agree:.1f} |")
    if not args.keep:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
