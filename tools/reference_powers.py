#!/usr/bin/env python3
"""Expected results of the calculator's x ^ n for whole n; writes tests/bcdcalc/power_cases.txt.

Usage:
    python3 tools/reference_powers.py            rewrite tests/bcdcalc/power_cases.txt
    python3 tools/reference_powers.py --check    fail if the committed file differs

Each line is "EXPRESSION | LOWEST | HIGHEST": the calculator's 58-digit record text (--sci)
of x ^ n must lie between the two texts (they are equal where the result is fixed).  The values are exact
rationals (fractions.Fraction), and the results follow the calculator's stated contract:

- x^|n| exact when it has at most 58 significant digits;
- rounded half up at the 59th digit when, of the products of left-to-right binary powering,
  only the last one has more than 58 digits;
- otherwise within b half-units of the 58th digit (relative) of the exact power, b counted
  along the powering: a squaring doubles it, a product with more than 58 digits adds one;
- for n < 0, 1 divided by that, truncated to 58 digits (the mantissa quotient is below 1)
  unless exact;
- past 9.99...9E+9999 the saturated +MAX or -MAX with " (overflow)", below 1E-9999 zero.
"""
import argparse
import os
import sys
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tests", "bcdcalc", "power_cases.txt")
DIGITS = 58
E_MAX = 9999
HALF_UNIT = Fraction(1, 2 * 10 ** (DIGITS - 1))  # half a unit of the 58th digit, relative
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)  # powers past the range have more than 4300 digits

# (base as text, exponent): exact, rounded once, several roundings, negative exponents,
# signs, and powers past either end of the range.
CASES = [
    ("2", 2), ("3", 3), ("2", -2), ("-2", 3), ("10", 20), ("7", 20), ("1.5", 2),
    ("2", 10), ("-1.5", 2), ("10", -3), ("0.5", -3), ("-0.1", -3), ("7", -2), ("1", 999999),
    ("-1", 1000000), ("-1", -999999), ("1.1", 57), ("2", 191), ("2", 192),
    ("1.1", 58), ("2", 193), ("3", 200), ("7", 100), ("3", -200), ("-3", 201),
    ("2", 1000), ("2", 4000),
    ("10", 10000), ("-10", 10001), ("2", 40000), ("10", -10000), ("0.1", -10000),
    ("-0.1", -10001), ("0.5", 100000),
]


def digit_count(q):
    """Significant digits of a nonzero rational with a terminating decimal expansion."""
    q = abs(q)
    while q.denominator != 1:
        q *= 10
    n = q.numerator
    while n % 10 == 0:
        n //= 10
    return len(str(n))


def exponent_of(q):
    """e with 10^e <= |q| < 10^(e+1)."""
    q = abs(q)
    e = len(str(q.numerator)) - len(str(q.denominator))
    while Fraction(10) ** e > q:
        e -= 1
    while Fraction(10) ** (e + 1) <= q:
        e += 1
    return e


def to_digits(q, mode):
    """(sign, 58-digit integer mantissa, exponent) of q, the mantissa rounded by mode:
    'half_up', 'down' (toward zero) or 'up' (away from zero)."""
    sign = "-" if q < 0 else "+"
    q = abs(q)
    e = exponent_of(q)
    scaled = q / Fraction(10) ** (e - DIGITS + 1)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if (mode == "half_up" and rest >= Fraction(1, 2)) or (mode == "up" and rest > 0):
        m += 1
        if m == 10 ** DIGITS:
            m //= 10
            e += 1
    return sign, m, e


def text(sign, m, e):
    digits = str(m)
    return "%s%s.%sE%s%04d" % (sign, digits[0], digits[1:], "-" if e < 0 else "+", abs(e))


MAX_TEXT = "9." + "9" * (DIGITS - 1) + "E+9999 (overflow)"
ZERO_TEXT = "+0." + "0" * (DIGITS - 1) + "E+0000"


def fixed(q):
    sign, m, e = to_digits(q, "half_up")
    assert to_digits(q, "down") == (sign, m, e), "not exact"
    return text(sign, m, e)


def powering(base, n):
    """The partial powers that left-to-right binary powering of base^n (n >= 1) forms, in
    order; the last is base^n."""
    steps = []
    k = 1
    for bit in bin(n)[3:]:
        k *= 2
        steps.append(k)
        if bit == "1":
            k += 1
            steps.append(k)
    return [base ** k for k in steps]


def bound(base, n):
    """The error bound b of base^n in half-units, counted along the powering."""
    b = 0
    k = 1
    for bit in bin(n)[3:]:
        k *= 2
        b = 2 * b + (1 if digit_count(base ** k) > DIGITS else 0)
        if bit == "1":
            k += 1
            b += 1 if digit_count(base ** k) > DIGITS else 0
    return b


def expected(base_text, n):
    """(lowest, highest) text of base_text ^ n."""
    base = Fraction(base_text)
    exact = base ** n
    negative = exact < 0
    m = abs(n)
    power = abs(base) ** m  # the magnitude of base^|n|
    e = exponent_of(power)
    if (e > E_MAX and n > 0) or (e < -E_MAX and n < 0):
        t = ("-" if negative else "+") + MAX_TEXT
        return t, t
    if (e < -E_MAX and n > 0) or (e > E_MAX and n < 0):
        return ZERO_TEXT, ZERO_TEXT
    partial = powering(abs(base), m)
    if digit_count(power) <= DIGITS:
        rounded, b = power, 0
    elif all(digit_count(p) <= DIGITS for p in partial[:-1]):
        s, mant, ex = to_digits(power, "half_up")
        rounded, b = Fraction(mant) * Fraction(10) ** (ex - DIGITS + 1), 0
    else:
        rounded, b = None, bound(abs(base), m)
        assert n > 0 and b <= max(1, e), "a case the calculator leaves to the logarithm"
    if rounded is not None:
        value = rounded if n > 0 else 1 / rounded
        mode = "half_up" if n > 0 else "down"
        s, mant, ex = to_digits(value, mode)
        if negative:
            s = "-"
        t = text(s, mant, ex)
        return t, t
    low = to_digits(power * (1 - b * HALF_UNIT), "up")
    high = to_digits(power * (1 + b * HALF_UNIT), "down")
    sign = "-" if negative else "+"
    lo, hi = text(sign, low[1], low[2]), text(sign, high[1], high[2])
    return (hi, lo) if negative else (lo, hi)


def expression(base_text, n):
    base = "(%s)" % base_text if base_text.startswith("-") else base_text
    return "%s^%s" % (base, "(%d)" % n if n < 0 else str(n))


def render():
    lines = ["# x ^ n with a whole n: EXPRESSION | LOWEST | HIGHEST (written by tools/reference_powers.py)"]
    for base_text, n in CASES:
        lo, hi = expected(base_text, n)
        lines.append("%s | %s | %s" % (expression(base_text, n), lo, hi))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    content = render()
    if args.check:
        with open(OUTPUT, encoding="utf-8") as f:
            if f.read() != content:
                print("%s is not what tools/reference_powers.py writes" % OUTPUT, file=sys.stderr)
                return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
