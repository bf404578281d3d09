#!/usr/bin/env python3
"""Reference results of the calculator's functions, for tests/bcdcalc/functions_test.cpp.

Usage:
    python3 tools/bcdcalc_reference.py        print the table rows of the test

Each row is an expression and the text the calculator prints for it with --sci --digits 40: the
function's value computed with mpmath at 100 significant digits, rounded half up to 40.  The
engine computes to 58 digits, so its value rounded to 40 digits is the same unless the true
value lies very close to a rounding boundary at the 40th digit; the script refuses such
arguments (the margin is a millionth of a unit of the 40th digit).
"""
import sys

import mpmath as mp

mp.mp.dps = 100
DIGITS = 40

pi = mp.pi


def atan2_polar(y, x):
    """The polar angle of the point (x, y) in [0, 2pi), ordinate first as the calculator takes it."""
    a = mp.atan2(y, x)
    return a + 2 * pi if a < 0 else a


CASES = [
    ("sin(0.5)", lambda: mp.sin(mp.mpf("0.5"))),
    ("sin(-1)", lambda: mp.sin(-1)),
    ("cos(0.5)", lambda: mp.cos(mp.mpf("0.5"))),
    ("tan(0.5)", lambda: mp.tan(mp.mpf("0.5"))),
    ("cot(0.5)", lambda: 1 / mp.tan(mp.mpf("0.5"))),
    ("sec(0.5)", lambda: 1 / mp.cos(mp.mpf("0.5"))),
    ("csc(0.5)", lambda: 1 / mp.sin(mp.mpf("0.5"))),
    ("abs_sin(-1)", lambda: abs(mp.sin(-1))),
    ("asin(0.5)", lambda: mp.asin(mp.mpf("0.5"))),
    ("acos(0.5)", lambda: mp.acos(mp.mpf("0.5"))),
    ("atan(0.5)", lambda: mp.atan(mp.mpf("0.5"))),
    ("acot(0.5)", lambda: pi / 2 - mp.atan(mp.mpf("0.5"))),
    ("asec(3)", lambda: mp.acos(mp.mpf(1) / 3)),
    ("acsc(3)", lambda: mp.asin(mp.mpf(1) / 3)),
    ("atan2(1, 2)", lambda: atan2_polar(1, 2)),
    ("atan2(-3, -1)", lambda: atan2_polar(-3, -1)),
    ("hypot(1, 2)", lambda: mp.hypot(1, 2)),
    ("sqrt(2)", lambda: mp.sqrt(2)),
    ("ln(0.5)", lambda: mp.log(mp.mpf("0.5"))),
    ("log10(7)", lambda: mp.log10(7)),
    ("exp(0.5)", lambda: mp.exp(mp.mpf("0.5"))),
    ("pow10(0.5)", lambda: mp.power(10, mp.mpf("0.5"))),
    ("pow(3, 0.5)", lambda: mp.power(3, mp.mpf("0.5"))),
    ("3^0.25", lambda: mp.power(3, mp.mpf("0.25"))),
    ("sinh(0.5)", lambda: mp.sinh(mp.mpf("0.5"))),
    ("cosh(0.5)", lambda: mp.cosh(mp.mpf("0.5"))),
    ("tanh(0.5)", lambda: mp.tanh(mp.mpf("0.5"))),
    ("coth(0.5)", lambda: 1 / mp.tanh(mp.mpf("0.5"))),
    ("sech(0.5)", lambda: 1 / mp.cosh(mp.mpf("0.5"))),
    ("csch(0.5)", lambda: 1 / mp.sinh(mp.mpf("0.5"))),
    ("asinh(0.5)", lambda: mp.asinh(mp.mpf("0.5"))),
    ("acosh(3)", lambda: mp.acosh(3)),
    ("atanh(0.5)", lambda: mp.atanh(mp.mpf("0.5"))),
    ("acoth(3)", lambda: mp.atanh(mp.mpf(1) / 3)),
    ("asech(0.5)", lambda: mp.acosh(2)),
    ("acsch(0.5)", lambda: mp.asinh(2)),
    ("lgamma(0.5)", lambda: mp.loggamma(mp.mpf("0.5"))),
    ("lgamma(20.5)", lambda: mp.loggamma(mp.mpf("20.5"))),
]


def text(value):
    """The calculator's scientific text of value with DIGITS digits, rounded half up."""
    sign = "-" if value < 0 else "+"
    v = abs(value)
    e = int(mp.floor(mp.log10(v)))
    scaled = v / mp.power(10, e - DIGITS + 1)  # DIGITS digits before the point
    if scaled >= 10 ** DIGITS:
        e += 1
        scaled /= 10
    whole = int(mp.floor(scaled))
    rest = scaled - whole
    if abs(rest - mp.mpf("0.5")) < mp.mpf("1e-6"):
        raise ValueError("too close to a rounding boundary")
    if rest >= mp.mpf("0.5"):
        whole += 1
        if whole == 10 ** DIGITS:
            whole //= 10
            e += 1
    digits = str(whole)
    assert len(digits) == DIGITS
    return "%s%s.%sE%s%04d" % (sign, digits[0], digits[1:], "-" if e < 0 else "+", abs(e))


def main():
    for expression, compute in CASES:
        try:
            row = text(compute())
        except ValueError as problem:
            sys.exit("%s: %s" % (expression, problem))
        print('    {"%s", "%s"},' % (expression, row))


if __name__ == "__main__":
    main()
