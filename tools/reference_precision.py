#!/usr/bin/env python3
"""Expected results of the calculator with a precision; writes tests/bcdcalc/precision_cases.txt.

Usage:
    python3 tools/reference_precision.py            rewrite tests/bcdcalc/precision_cases.txt
    python3 tools/reference_precision.py --check    fail if the committed file differs

Each line is "PRECISION | ROUNDING | EXPRESSION | TEXT": what `bcdcalc --precision PRECISION
--rounding ROUNDING EXPRESSION` must print.  The values come from Python's decimal module in a
context with that precision and rounding and the exponents -999999999 to +999999999 (no
traps, clamp 0): number literals exact, every operation rounded once, the line's value
rounded to the precision at the end.  Whole powers are computed exactly with fractions and
rounded once by a correctly rounded division, so that they do not depend on how the module
computes its powers.  The square root of the module rounds half even, so square roots appear
under half-even only.  TEXT is the shortest text, written here independently of the program:
the significant digits without trailing zeros, plain for decimal exponents from -6 to 20,
otherwise d.ddde-30.
"""
import argparse
import decimal
import os
import sys
from decimal import Decimal as D
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tests", "bcdcalc", "precision_cases.txt")

ROUNDINGS = {
    "half-even": decimal.ROUND_HALF_EVEN,
    "half-up": decimal.ROUND_HALF_UP,
    "down": decimal.ROUND_DOWN,
    "ceiling": decimal.ROUND_CEILING,
    "floor": decimal.ROUND_FLOOR,
}

LONG = "12345678901234567890123456789012345678901234567890123456789012345678901234567890"


def context(precision, rounding):
    return decimal.Context(prec=precision, rounding=ROUNDINGS[rounding], Emax=999999999,
                           Emin=-999999999, clamp=0, traps=[])


def pw(x, n):
    """x ^ n for a whole n, exact, then rounded once in the current context."""
    exact = Fraction(x) ** n
    return D(exact.numerator) / D(exact.denominator)


# (expression as the calculator reads it, the same computed with the current context)
CASES = [
    ("1/3", lambda: D(1) / D(3)),
    ("-2/3", lambda: D(-2) / D(3)),
    ("1/7*7", lambda: D(1) / D(7) * D(7)),
    ("sqrt(2)", lambda: D(2).sqrt()),
    ("sqrt(0.0121)", lambda: D("0.0121").sqrt()),
    ("123456789.123456789 * 987654321.987654321",
     lambda: D("123456789.123456789") * D("987654321.987654321")),
    ("(1 + 1e-50) - 1", lambda: (D(1) + D("1e-50")) - D(1)),
    ("1 - 1e-99", lambda: D(1) - D("1e-99")),
    (LONG + " + 0", lambda: D(LONG) + D(0)),
    ("-2^2", lambda: -pw(D(2), 2)),
    ("3^-200", lambda: pw(D(3), -200)),
    ("1.1^57", lambda: pw(D("1.1"), 57)),
    ("2^1000 / 3^500", lambda: pw(D(2), 1000) / pw(D(3), 500)),
    ("sqrt(2)^2 - 2", lambda: pw(D(2).sqrt(), 2) - D(2)),
    ("1e-999999999 / 7", lambda: D("1e-999999999") / D(7)),
]

# Exact halves and a third under every rounding.
ROUNDING_CASES = [
    (2, "2.5/2", lambda: D("2.5") / D(2)),
    (2, "-2.5/2", lambda: D("-2.5") / D(2)),
    (5, "1/3", lambda: D(1) / D(3)),
    (5, "-1/3", lambda: D(-1) / D(3)),
]


def shortest_text(x):
    """The calculator's shortest text of a finite decimal x."""
    if x.is_zero():
        return "0"
    sign, digits, exponent = x.as_tuple()
    figures = "".join(map(str, digits)).rstrip("0")
    e = x.adjusted()
    text = "-" if sign else ""
    if e < -6 or e > 20:
        return text + figures[0] + ("." + figures[1:] if len(figures) > 1 else "") + "e" + str(e)
    if e < 0:
        return text + "0." + "0" * (-e - 1) + figures
    if len(figures) <= e + 1:
        return text + figures + "0" * (e + 1 - len(figures))
    return text + figures[:e + 1] + "." + figures[e + 1:]


def row(precision, rounding, expression, compute):
    ctx = context(precision, rounding)
    with decimal.localcontext(ctx):
        value = ctx.plus(compute())
    flags = [f.__name__ for f in (decimal.Overflow, decimal.DivisionByZero, decimal.InvalidOperation)
             if ctx.flags[f]]
    if flags:
        raise SystemExit("%s at %d digits raised %s: not a case for this table" % (expression, precision, flags))
    return "%d | %s | %s | %s\n" % (precision, rounding, expression, shortest_text(value))


def render():
    lines = ["# bcdcalc --precision P --rounding R EXPRESSION: P | R | EXPRESSION | TEXT "
             "(written by tools/reference_precision.py)\n"]
    for precision in (1, 10, 100, 1000):
        for expression, compute in CASES:
            lines.append(row(precision, "half-even", expression, compute))
    for precision, expression, compute in ROUNDING_CASES:
        for rounding in ROUNDINGS:
            lines.append(row(precision, rounding, expression, compute))
    return "".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    content = render()
    if args.check:
        with open(OUTPUT, encoding="utf-8") as f:
            if f.read() != content:
                print("%s is not what tools/reference_precision.py writes" % OUTPUT, file=sys.stderr)
                return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
