#!/usr/bin/env python3
"""Exact reference model of multiplication, division and square root; writes the random vectors.

Usage:
    python3 tools/reference_engine.py            rewrite tests/vectors/random_{mul,div,sqrt}.txt
                                                 and tests/vectors/near_exact_{div,sqrt}.txt
    python3 tools/reference_engine.py --check    fail if a committed vector file differs

The model works on Python integers only and shares nothing with the engine: a number is a
sign, a 58-digit integer mantissa M (d1 first, so the value is M * 10^(e - 57)) and an
exponent e.

- Multiplication: the exact product of the two mantissas, its first 59 digits, rounded half up
  on the 59th digit alone; a carry out of the first digit raises the exponent once more.
- Division: the first 59 digits of the exact mantissa quotient (the first digit of the weight
  of the units digit); rounded half up on the 59th when the quotient is 1 or more, else its 58
  significant digits truncated and the exponent lowered by one.  Division by zero, a zero
  dividend and a divisor exponent of magnitude 9999 give their fixed results.
- Square root: the exact root truncated to 58 digits; an odd exponent puts ten times the
  mantissa under the root; the exponent is floor(e / 2).
- A product or quotient whose exponent would pass +9999 is +MAX or -MAX with the sign of the
  result; one whose exponent would pass -9999 is zero.

The near-exact files hold quotients and roots whose exact value lies within 10^-6 of a unit of
its 59th (quotient) or 58th (root) digit from a whole number of such units, from below or
above, or on one: the remainder left after the last digit is then too close to zero or to the
next multiple to be told from the leading digits alone, which random operands almost never
reach.  They are built from modular arithmetic: a divisor prime to 10 and a dividend congruent
to r / 10^58 modulo it (r the small remainder wanted, or the divisor less it); a root Y whose
square is congruent to -s or s modulo 10^57 or 10^58 (square roots modulo 2^k and 5^k, joined),
so that Y^2 + s or Y^2 - s is a mantissa times that power.

The operands come from fixed seeds, so the output is the same on every run.
"""
import argparse
import os
import random
import sys
from math import isqrt

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEED = 20250611
CASES = 320
DIGITS = 58
LOW = 10 ** (DIGITS - 1)      # smallest 58-digit mantissa, 1.000...0
HIGH = 10 ** DIGITS           # one past the largest, 9.999...9
E_MAX = 9999

# Results that are not ordinary numbers, written as vector literals.
ZERO = "0"
MAX_WITH_ERROR = "MAX@02"
DOMAIN_ERROR = "0@02"


class Num:
    """sign (0 or 1), mantissa (0 or a 58-digit integer), exponent."""

    __slots__ = ("sign", "m", "e")

    def __init__(self, sign, m, e):
        assert m == 0 or LOW <= m < HIGH, m
        assert -E_MAX <= e <= E_MAX, e
        self.sign, self.m, self.e = sign, m, e

    def literal(self):
        if self.m == 0:
            return ZERO
        digits = str(self.m).rstrip("0")
        text = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        if self.e:
            text += "e%d" % self.e
        return ("-" if self.sign else "") + text


def saturated(sign, e):
    """The mended result of an exponent outside -9999..9999, or None when e fits."""
    if e > E_MAX:
        return "-MAX" if sign else "MAX"
    if e < -E_MAX:
        return ZERO
    return None


def mul(x, y):
    if x.m == 0 or y.m == 0:
        return ZERO
    sign = x.sign ^ y.sign
    product = x.m * y.m                       # 115 or 116 digits
    length = len(str(product))
    e = x.e + y.e + (length - 2 * DIGITS + 1)  # one more when the mantissa product is >= 10
    first59 = product // 10 ** (length - 59)
    m = first59 // 10 + (1 if first59 % 10 >= 5 else 0)
    if m == HIGH:                             # 9.99...95 rounded up to 10
        m //= 10
        e += 1
    return saturated(sign, e) or Num(sign, m, e).literal()


def div(x, y):
    """x / y."""
    if y.m == 0:
        return MAX_WITH_ERROR
    if x.m == 0:
        return ZERO
    if y.e == E_MAX:
        return ZERO
    if y.e == -E_MAX:
        return MAX_WITH_ERROR if x.sign == y.sign else "-MAX"
    sign = x.sign ^ y.sign
    first59 = x.m * 10 ** DIGITS // y.m       # digit 1 has the weight of the units digit
    e = x.e - y.e
    if first59 >= HIGH:                       # quotient of the mantissas 1 or more: half up
        m = first59 // 10 + (1 if first59 % 10 >= 5 else 0)
        assert m < HIGH
    else:                                     # below 1: 58 significant digits, truncated
        m = first59
        e -= 1
    return saturated(sign, e) or Num(sign, m, e).literal()


def sqrt(x):
    if x.m == 0:
        return ZERO
    if x.sign:
        return DOMAIN_ERROR
    radicand = x.m * 10 ** (DIGITS - 1 + (x.e & 1))
    return Num(0, isqrt(radicand), x.e // 2).literal()


# --------------------------------------------------------------------------------------------
# Operands
# --------------------------------------------------------------------------------------------
def mantissa(rng):
    """A 58-digit mantissa of one of the shapes that matter to carries and rounding."""
    kind = rng.randrange(8)
    if kind <= 2:                             # full length
        return rng.randrange(LOW, HIGH)
    if kind == 3:                             # short: 1 to 6 significant digits
        n = rng.randint(1, 6)
        return rng.randrange(10 ** (n - 1), 10 ** n) * 10 ** (DIGITS - n)
    if kind == 4:                             # a run of nines, then random digits or none
        n = rng.randint(1, DIGITS)
        tail = DIGITS - n
        m = (10 ** n - 1) * 10 ** tail
        if tail and rng.randrange(2):
            m += rng.randrange(10 ** tail)
        return m
    if kind == 5:                             # 1.000...0ddd: just above a power of ten
        return LOW + rng.randrange(1, 1000)
    if kind == 6:                             # 9.999...9ddd: just below the next
        return HIGH - rng.randrange(1, 1000)
    n = rng.randint(1, 29)                    # a short mantissa with a few trailing digits
    return rng.randrange(10 ** (n - 1), 10 ** n) * 10 ** (DIGITS - n) + rng.randrange(10)


def exponent(rng):
    kind = rng.randrange(4)
    if kind == 0:
        return rng.randint(-5, 5)
    if kind == 1:
        return rng.randint(-E_MAX, E_MAX)
    if kind == 2:
        return rng.choice((1, -1)) * rng.randint(E_MAX - 9, E_MAX)
    return rng.randint(-60, 60)


def number(rng, e=None):
    return Num(rng.randrange(2), mantissa(rng), exponent(rng) if e is None else e)


def split_exponent(rng, total):
    """Two exponents within range whose sum is total."""
    a = rng.randint(max(-E_MAX, total - E_MAX), min(E_MAX, total + E_MAX))
    return a, total - a


def mul_cases(rng):
    cases = []
    for i in range(CASES):
        if i % 5 == 4:   # exponent sums at the ends of the range, where the mend applies
            total = rng.choice((9998, 9999, 10000, -9998, -9999, -10000, -10001))
            ea, eb = split_exponent(rng, total)
            x, y = number(rng, ea), number(rng, eb)
        else:
            x, y = number(rng), number(rng)
        cases.append(("mul", (x, y), mul(x, y)))
    return cases


def div_cases(rng):
    cases = []
    for i in range(CASES):
        kind = i % 8
        if kind == 0:    # exponent differences at the ends of the range (divisor not at +-9999)
            total = rng.choice((9999, 10000, -9998, -9999, -10000))
            ey = rng.randint(max(-E_MAX + 1, -E_MAX - total), min(E_MAX - 1, E_MAX - total))
            x, y = number(rng, total + ey), number(rng, ey)
        elif kind == 1:  # a divisor at an end of the exponent range
            x = number(rng)
            y = number(rng, rng.choice((E_MAX, -E_MAX)))
        elif kind == 2:  # a short divisor: ties and near-ties at the 59th digit
            x = number(rng)
            y = Num(rng.randrange(2), normalised(rng.choice((2, 4, 8, 5, 16, 25, 125, 3))),
                    rng.randint(-3, 3))
        elif kind == 3:  # mantissas close to each other: the first quotient digit 0 or not
            y = number(rng)
            delta = rng.randint(-3, 3)
            m = min(max(y.m + delta, LOW), HIGH - 1)
            x = Num(rng.randrange(2), m, exponent(rng))
        elif kind == 4:  # an exact multiple of the divisor: a short quotient
            y = number(rng)
            m = y.m * rng.randint(1, 9)
            if m >= HIGH:  # 59 digits: the multiple stays exact only with a last digit 0
                m = m // 10 if m % 10 == 0 else y.m
            x = Num(rng.randrange(2), m, exponent(rng))
        else:
            x, y = number(rng), number(rng)
        cases.append(("div", (x, y), div(x, y)))
    return cases


def normalised(n):
    """The 58-digit mantissa of the integer n."""
    s = str(n)
    return n * 10 ** (DIGITS - len(s))


def sqrt_cases(rng):
    cases = []
    for i in range(CASES):
        kind = i % 6
        if kind == 0:    # an exact square of a root of up to 29 digits, or a neighbour of one
            n = rng.randint(1, 29)
            root = rng.randrange(10 ** (n - 1), 10 ** n)
            square = root * root
            m = normalised(square) + rng.choice((-1, 0, 0, 1))
            m = min(max(m, LOW), HIGH - 1)
            odd = len(str(square)) % 2 == 0   # keeps the radicand a square at the root's scale
            x = Num(0, m, 2 * rng.randint(-4999, 4998) + (1 if odd else 0))
        elif kind == 1:  # exponents at the ends of the range
            x = Num(0, mantissa(rng), rng.choice((1, -1)) * rng.randint(E_MAX - 3, E_MAX))
        elif kind == 2 and i % 12 == 2:  # negative radicands
            x = Num(1, mantissa(rng), exponent(rng))
        else:
            x = Num(0, mantissa(rng), exponent(rng))
        cases.append(("sqrt", (x,), sqrt(x)))
    return cases



# --------------------------------------------------------------------------------------------
# Near-exact quotients and roots
# --------------------------------------------------------------------------------------------
NEAR_SEED = 20261230
NEAR_CASES = 240


def log_uniform(rng, low_exp, high_exp):
    """An integer of about 10^k digits, k uniform in low_exp..high_exp, at least 1."""
    return max(1, int(10 ** rng.uniform(low_exp, high_exp)))


def near_exact_div_cases(rng):
    cases = []
    while len(cases) < NEAR_CASES:
        kind = len(cases) % 4
        y = rng.randrange(LOW, HIGH)
        if y % 2 == 0 or y % 5 == 0:
            continue
        if kind == 3:     # exact: a multiple of the divisor by a short quotient
            q = rng.randrange(1, 10 ** rng.randint(1, 3))
            x = y * q
            while x >= HIGH and x % 10 == 0:
                x //= 10
            if not LOW <= x < HIGH:
                continue
        else:             # the remainder within 10^-6 of 0 (kinds 0, 1) or of the divisor (2)
            r = log_uniform(rng, 0, 51)
            if kind == 2:
                r = y - r
            if not 0 < r < y:
                continue
            x = r * pow(10 ** DIGITS, -1, y) % y
            while x < LOW:
                x += y
            if x >= HIGH:
                continue
            assert x * 10 ** DIGITS % y == r
        a = Num(rng.randrange(2), x, rng.randint(-60, 60))
        b = Num(rng.randrange(2), y, rng.randint(-60, 60))
        cases.append(("div", (a, b), div(a, b)))
    return cases


def square_root_modulo(a, p, k):
    """A square root of a modulo p^k (p 2 or 5; a a square modulo 8 or 5, prime to p)."""
    if p == 2:
        r = 1                             # r^2 = a modulo 8
        for j in range(3, k):             # r^2 = a modulo 2^j: make it so modulo 2^(j + 1)
            if (r * r - a) >> j & 1:
                r += 1 << (j - 1)
        assert (r * r - a) % (1 << k) == 0
        return r % (1 << k)
    modulus = p ** k
    r = next(t for t in range(1, p) if (t * t - a) % p == 0)
    precision = 1
    while precision < k:                  # Newton's step doubles the digits that are right
        precision = min(2 * precision, k)
        m = p ** precision
        r = (r - (r * r - a) * pow(2 * r, -1, m)) % m
    assert (r * r - a) % modulus == 0
    return r


def near_exact_sqrt_cases(rng):
    cases = []
    while len(cases) < NEAR_CASES:
        odd = len(cases) % 2 == 1         # the radicand is 10 m: m x 10^58 under the root
        power = DIGITS - 1 + (1 if odd else 0)
        kind = len(cases) // 2 % 3
        if kind == 2:                     # exact: the square of a root of up to 29 digits
            n = rng.randint(1, 29)
            root = rng.randrange(10 ** (n - 1), 10 ** n)
            m = normalised(root * root)
            if (len(str(root * root)) % 2 == 0) != odd:
                continue
        else:                             # Y^2 + s (kind 0: just above Y) or Y^2 - s (kind 1)
            s = log_uniform(rng, 0, 50)
            target = -s if kind == 0 else s
            if target % 8 != 1 or target % 5 not in (1, 4):
                continue
            r2 = square_root_modulo(target % (1 << power), 2, power)
            r5 = square_root_modulo(target % 5 ** power, 5, power)
            r2 = rng.choice((r2, -r2, r2 + (1 << (power - 1)), -r2 + (1 << (power - 1))))
            r5 = rng.choice((r5, -r5))
            two, five = 1 << power, 5 ** power
            y = (r2 * five * pow(five, -1, two) + r5 * two * pow(two, -1, five)) % 10 ** power
            y += rng.randint(0, 2) * 10 ** power
            square = y * y + (s if kind == 0 else -s)
            assert square % 10 ** power == 0
            m = square // 10 ** power
            if not LOW <= m < HIGH:
                continue
        e = 2 * rng.randint(-30, 30) + (1 if odd else 0)
        x = Num(0, m, e)
        cases.append(("sqrt", (x,), sqrt(x)))
    return cases

# --------------------------------------------------------------------------------------------
# Checks of the model against worked examples, then output
# --------------------------------------------------------------------------------------------
def parse(text):
    """A plain non-zero literal ("1.5e-3", "-2", "2e-1") as a Num, for the model's checks."""
    sign = text.startswith("-")
    mant, _, exp = text.lstrip("+-").partition("e")
    whole, _, frac = mant.partition(".")
    digits = whole + frac
    first = len(digits) - len(digits.lstrip("0"))
    e = int(exp or 0) + len(whole) - first - 1
    return Num(int(sign), int(digits.lstrip("0").ljust(DIGITS, "0")), e)


def self_check():
    ones = "1." + "0" * 56 + "1"
    nines = "9." + "9" * 57
    sqrt2 = "1.414213562373095048801688724209698078569671875376948073177"
    checks = [
        (mul, ("3", "7"), "2.1e1"),
        (mul, ("2e-1", "5"), "1"),
        (mul, ("1.5", ones), "1.5" + "0" * 55 + "2"),
        (mul, (sqrt2, sqrt2), "2." + "0" * 56 + "1"),
        (mul, (ones, "9." + "9" * 56), "1e1"),
        (mul, (nines + "e9999", "1"), nines + "e9999"),
        (div, ("5", "3"), "1." + "6" * 56 + "7"),
        (div, ("1", "1.5"), "6." + "6" * 57 + "e-1"),
        (div, ("1", ones), "9." + "9" * 56 + "e-1"),
        (div, ("1", "2e9998"), "5e-9999"),
        (div, ("1", "1e9999"), ZERO),
        (div, ("-1", "1e-9999"), "-MAX"),
        (sqrt, ("2",), "1.414213562373095048801688724209698078569671875376948073176"),
        (sqrt, ("2e-3",), "4.472135954999579392818347337462552470881236719223051448541e-2"),
        (sqrt, ("1e-9998",), "1e-4999"),
        (sqrt, ("1e-9999",), "3.162277660168379331998893544432718533719555139325216826857e-5000"),
    ]
    for op, args, expected in checks:
        got = op(*(parse(a) for a in args))
        if got != expected:
            raise AssertionError("%s%r gives %s, expected %s" % (op.__name__, args, got, expected))


def render(name, cases, seed=SEED):
    lines = ["# %s: generated by tools/reference_engine.py (seed %d); do not edit.\n"
             % (name, seed),
             "# Exact model: integer arithmetic on the 58-digit mantissas.\n"]
    for op, args, result in cases:
        lines.append("%s %s -> %s\n" % (op, " ".join(a.literal() for a in args), result))
    return "".join(lines)


def all_files():
    rng = random.Random(SEED)
    return {
        "tests/vectors/random_mul.txt": render("multiplication", mul_cases(rng)),
        "tests/vectors/random_div.txt": render("division", div_cases(rng)),
        "tests/vectors/random_sqrt.txt": render("square root", sqrt_cases(rng)),
        "tests/vectors/near_exact_div.txt":
            render("near-exact division", near_exact_div_cases(random.Random(NEAR_SEED)), NEAR_SEED),
        "tests/vectors/near_exact_sqrt.txt":
            render("near-exact square root", near_exact_sqrt_cases(random.Random(NEAR_SEED + 1)),
                   NEAR_SEED + 1),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="regenerate in memory and fail if a committed file differs")
    args = parser.parse_args()
    self_check()
    stale = []
    for rel, text in all_files().items():
        path = os.path.join(ROOT, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
