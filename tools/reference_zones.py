#!/usr/bin/env python3
"""True values of the exponential family where its formulas cancel, at 110 digits.

Usage:
    tools/reference_zones.py              rewrite tests/functions/explog/zone_references.txt
    tools/reference_zones.py --check      fail if the committed file differs
    tools/reference_zones.py --count N --output FILE
                                          N arguments per set (by hand, for zone_errors)
    tools/reference_zones.py --self-check compare the independent methods where they overlap

The sets are the places where the hyperbolic and inverse formulas lose digits to cancellation
(sinh, tanh, csch, coth, asinh and atanh of a small |x|; acsch, acoth and acot of a large one;
acosh and asech near 1; lgamma near its zeros at 1 and 2), each followed beyond its edges, a
denser set (".edge") over the few decades where the error of the formula falls to a few units,
and a wider set per function (".wide") away from the cancellation.  Each line reads

    <set> <function> <argument> <offset> -> <true value>

with the argument an exact decimal literal of at most 58 significant digits, the offset the
exact quantity whose magnitude places it in its set (x itself, x - 1, 1 - x, x - 2), and the
true value rounded to 110 significant digits ("0" for an exact zero).

Only the standard library is used, and nothing is taken from the other reference scripts: the
values are computed at 180 digits with decimal's ln, exp and sqrt where they do not cancel,
and otherwise by series written here:
  - sinh x by its Taylor series for |x| < 1 (cosh, tanh, csch and coth from it and the
    exponentials);
  - asinh x and atanh x by their series for |x| <= 0.5, by the logarithm beyond;
    acsch x = asinh(1/x), acoth x = atanh(1/x) for |x| >= 2;
  - acosh(1 + d) = asinh(sqrt(d (2 + d))) from d = x - 1, exact; asech x = acosh(1/x) from
    d = (1 - x) / x;
  - atan x by argument halving and its series, pi by Machin's formula; acot x = atan(1/x) for
    x >= 1;
  - ln Gamma(1 + t) = -ln(1 + t) + (1 - gamma) t + sum (-1)^k (zeta(k) - 1) t^k / k and
    ln Gamma(2 + t) = ln Gamma(1 + t) + ln(1 + t) for |t| <= 0.6, with gamma and zeta(k) by
    Euler-Maclaurin summation and the Bernoulli numbers from their recurrence in fractions;
    elsewhere the
    recurrence up to x + 200 and Stirling's series.
--self-check evaluates the series and the closed forms at the points where both apply, and
the zeta series of ln Gamma against the recurrence and Stirling's series, and prints the
largest relative disagreement of each pair.

The arguments come from a fixed seed (log-uniform in the magnitude of the offset, with random
digits to the 58th), so the output is the same on every run.
"""
import argparse
import math
import os
import random
import sys
from decimal import Decimal, Context, getcontext, localcontext, setcontext, ROUND_DOWN, ROUND_HALF_EVEN
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tests", "functions", "explog", "zone_references.txt")
SEED = 19_2024_0711
PREC = 180
OUT_DIGITS = 110
ARG_DIGITS = 58
COMMITTED_PER_SET = 64      # arguments per zone set in the committed file
COMMITTED_PER_WIDE = 16     # arguments per edge or wide set in the committed file

CTX = Context(prec=PREC, Emax=10**6, Emin=-10**6, rounding=ROUND_HALF_EVEN)
setcontext(CTX)
ONE = Decimal(1)


def cut():
    """The relative size below which a series stops: 4 digits past the working precision."""
    return Decimal(10) ** -(getcontext().prec + 4)


# --------------------------------------------------------------------------------------------
# Series and the functions built on them (all at PREC digits).
# --------------------------------------------------------------------------------------------
def times(c, value):
    """value x c for a Fraction c."""
    return value * c.numerator / c.denominator


def odd_series(x, coefficient_ratio):
    """x + c1 x^3 + c2 x^5 + ... where c_n = c_(n-1) coefficient_ratio(n) (c_0 = 1)."""
    x2 = x * x
    total, term, n = x, x, 0
    while True:
        n += 1
        term = times(coefficient_ratio(n), term * x2)
        total += term
        if abs(term) <= abs(total) * cut():
            return total


def atan_series(x):
    """sum (-1)^n x^(2n+1) / (2n+1), |x| <= 0.2."""
    x2 = x * x
    total, power, n = x, x, 0
    while True:
        n += 1
        power = -power * x2
        term = power / (2 * n + 1)
        total += term
        if abs(term) <= abs(total) * cut():
            return total


def compute_pi():
    """Machin: pi = 16 atan(1/5) - 4 atan(1/239)."""
    return 16 * atan_series(ONE / 5) - 4 * atan_series(ONE / 239)


PI = compute_pi()


def atan(x):
    if x == 0:
        return Decimal(0)
    if x < 0:
        return -atan(-x)
    if x > 1:
        return PI / 2 - atan(ONE / x)
    halvings = 0
    while x > Decimal("0.05"):  # atan x = 2 atan(x / (1 + sqrt(1 + x^2)))
        x = x / (1 + (1 + x * x).sqrt())
        halvings += 1
    return atan_series(x) * 2 ** halvings


def acot(x):
    """pi/2 - atan x, in (0, pi)."""
    if x >= 1:
        return atan(ONE / x)
    return PI / 2 - atan(x)


def sinh(x):
    if abs(x) < 1:
        return odd_series(x, lambda n: Fraction(1, (2 * n) * (2 * n + 1)))
    return (x.exp() - (-x).exp()) / 2


def cosh(x):
    return (x.exp() + (-x).exp()) / 2


def asinh(x):
    if x < 0:
        return -asinh(-x)
    if x <= Decimal("0.5"):  # (-1)^n (2n-1)!! / (2n)!! x^(2n+1) / (2n+1)
        return odd_series(x, lambda n: Fraction(-(2 * n - 1) ** 2, (2 * n) * (2 * n + 1)))
    return (x + (x * x + 1).sqrt()).ln()


def atanh(x):
    if abs(x) <= Decimal("0.5"):
        return odd_series(x, lambda n: Fraction(2 * n - 1, 2 * n + 1))
    return ((1 + x) / (1 - x)).ln() / 2


def acoth(x):
    if abs(x) >= 2:
        return atanh(ONE / x)
    return ((x + 1) / (x - 1)).ln() / 2


def acosh_of_offset(d):
    """acosh(1 + d) = asinh(sqrt(d (2 + d))), d >= 0."""
    return asinh((d * (2 + d)).sqrt())


# --------------------------------------------------------------------------------------------
# ln Gamma.
# --------------------------------------------------------------------------------------------
def bernoulli(n):
    """B(0)..B(n) from sum_{j=0}^{m} C(m + 1, j) B(j) = 0 (so B(1) = -1/2; only the even ones
    are read)."""
    b = [Fraction(1)]
    for m in range(1, n + 1):
        binomial = 1   # C(m + 1, j)
        total = Fraction(0)
        for j in range(m):
            total += binomial * b[j]
            binomial = binomial * (m + 1 - j) // (j + 1)
        b.append(-total / (m + 1))
    return b


BERNOULLI = bernoulli(240)
EM_N = 100          # Euler-Maclaurin: direct sum below N, correction terms from N on
EM_TERMS = 110      # B(2) .. B(220)


def as_decimal(fr):
    return Decimal(fr.numerator) / Decimal(fr.denominator)


def euler_gamma():
    """gamma = H(N) - ln N - 1/(2N) + sum B(2j) / (2j N^(2j))."""
    n = Decimal(EM_N)
    total = sum(ONE / k for k in range(1, EM_N + 1)) - n.ln() - 1 / (2 * n)
    for j in range(1, EM_TERMS + 1):
        total += as_decimal(BERNOULLI[2 * j] / (2 * j)) / n ** (2 * j)
    return total


def zeta_minus_one(s):
    """zeta(s) - 1 for an integer s >= 2 by Euler-Maclaurin summation from N on."""
    n = Decimal(EM_N)
    total = sum(Decimal(k) ** -s for k in range(2, EM_N))
    if total * cut() > n ** -s * EM_N:  # the tail beyond N is below the working precision
        return total
    total += n ** (1 - s) / (s - 1) + n ** -s / 2
    rising = Fraction(s)         # s (s + 1) ... (s + 2j - 2)
    factorial = Fraction(2)      # (2j)!
    power = n ** (-s - 1)        # N^(-s-2j+1)
    for j in range(1, EM_TERMS + 1):
        term = as_decimal(BERNOULLI[2 * j] * rising / factorial) * power
        total += term
        if abs(term) <= abs(total) * cut():
            break
        rising *= (s + 2 * j - 1) * (s + 2 * j)
        factorial *= (2 * j + 1) * (2 * j + 2)
        power /= n * n
    return total


GAMMA = euler_gamma()
ZETA_TERMS = 420  # (0.6 / 2)^420 is far below 10^-180
_ZETA = {}


def zeta_m1(k):
    if k not in _ZETA:
        _ZETA[k] = zeta_minus_one(k)
    return _ZETA[k]


def lgamma_one_plus(t):
    """ln Gamma(1 + t) for |t| <= 0.6 by the zeta series."""
    total = -(1 + t).ln() + (1 - GAMMA) * t
    power = -t  # (-t)^k
    for k in range(2, ZETA_TERMS):
        power = -power * t
        term = zeta_m1(k) * power / k
        total += term
        if abs(term) <= abs(t) * cut():
            break
    return total


def lgamma_stirling(x):
    """ln Gamma(x), x > 0, by the recurrence up to x + 200 and Stirling's series, at PREC + 80
    digits (its absolute error stays far below the smallest value near the zeros)."""
    with localcontext() as ctx:
        ctx.prec = PREC + 80
        log_product = Decimal(0)
        product = ONE
        while x < 200:
            product *= x
            x += 1
        log_product = product.ln()
        total = (x - Decimal("0.5")) * x.ln() - x + (2 * PI_WIDE).sqrt().ln()
        power = x
        x2 = x * x
        for k in range(90):
            j = 2 * k + 2
            total += as_decimal(BERNOULLI[j] / (j * (j - 1))) / power
            power *= x2
        return total - log_product


def wide_pi():
    with localcontext() as ctx:
        ctx.prec = PREC + 80
        return 16 * atan_series(ONE / 5) - 4 * atan_series(ONE / 239)


PI_WIDE = wide_pi()


def lgamma(x):
    """ln Gamma(x) for x > 0."""
    for centre, shift in ((1, False), (2, True)):
        t = x - centre
        if abs(t) <= Decimal("0.6"):
            value = lgamma_one_plus(t)
            return value + (1 + t).ln() if shift else value
    return +lgamma_stirling(x)


# --------------------------------------------------------------------------------------------
# The functions by name, of an exact argument x.
# --------------------------------------------------------------------------------------------
FUNCTIONS = {
    "sinh": sinh,
    "tanh": lambda x: sinh(x) / cosh(x),
    "csch": lambda x: 1 / sinh(x),
    "coth": lambda x: cosh(x) / sinh(x),
    "asinh": asinh,
    "atanh": atanh,
    "acsch": lambda x: asinh(ONE / x),
    "acoth": acoth,
    "acot": acot,
    "acosh": lambda x: acosh_of_offset(x - 1),        # x - 1 is exact
    "asech": lambda x: acosh_of_offset((1 - x) / x),  # 1/x - 1, from the exact 1 - x
    "lgamma": lgamma,
}


# --------------------------------------------------------------------------------------------
# Arguments.
# --------------------------------------------------------------------------------------------
def fit(value):
    """value cut to 58 significant digits (truncated), so that it is an exact argument."""
    with localcontext() as ctx:
        ctx.prec = ARG_DIGITS
        ctx.rounding = ROUND_DOWN
        return +value


def random_magnitude(rng, low, high):
    """10^u for u uniform in [low, high], its first 15 digits from 10^u and the rest random,
    58 significant digits in all."""
    u = rng.uniform(low, high)
    e = math.floor(u)
    lead = Decimal(10) ** Decimal(repr(u - e))  # in [1, 10)
    digits = str(int(lead.scaleb(14)))[:15]
    digits += "".join(str(rng.randint(0, 9)) for _ in range(ARG_DIGITS - len(digits)))
    return Decimal(digits[0] + "." + digits[1:]).scaleb(e)


# A set: (name, function, kind, low, high, signed, fixed arguments).
#   kind "x":      the argument is +-10^u;               offset x
#   kind "1+":     x = 1 + 10^u (cut to 58 digits);     offset x - 1
#   kind "1-":     x = 1 - 10^u (cut to 58 digits);     offset 1 - x
#   kind "1+-":    x = 1 +- 10^u;                        offset x - 1
#   kind "2+-":    x = 2 +- 10^u;                        offset x - 2
def lg(v):
    return math.log10(v)


SMALL = (-70, 1)        # the small-argument sets run from 1E-70 to 10
SETS = [
    ("sinh.small", "sinh", "x", *SMALL, True, ["1e-20", "1e-60", "1e-9999", "1e-100"]),
    ("tanh.small", "tanh", "x", *SMALL, True, ["0.001", "1e-60", "1e-9999"]),
    ("csch.small", "csch", "x", *SMALL, True, ["5e-68", "1e-60", "1e-9999"]),
    ("coth.small", "coth", "x", *SMALL, True, ["5e-68", "1e-60", "1e-9999"]),
    ("asinh.small", "asinh", "x", *SMALL, True, ["1e-20", "1e-60", "1e-9999"]),
    ("atanh.small", "atanh", "x", -70, lg(0.99), True, ["1e-20", "1e-60", "1e-9999"]),
    ("acsch.large", "acsch", "x", -1, 70, True, ["1e20", "1e60", "1e9999"]),
    ("acoth.large", "acoth", "x", lg(1.01), 70, True, ["1e20", "1e60", "1e9999"]),
    ("acot.large", "acot", "x", -1, 70, False, ["1e70", "1e20", "1e57", "1e58", "1e9999"]),
    ("acosh.near1", "acosh", "1+", -57, 1, False, ["1.(0*56)1", "1.000000000001"]),
    ("asech.near1", "asech", "1-", -58, lg(0.9), False, ["0.(9*58)", "0.999999999999"]),
    ("lgamma.near1", "lgamma", "1+-", -58, lg(0.5), False, ["1", "1.(0*56)1", "0.(9*58)"]),
    ("lgamma.near2", "lgamma", "2+-", -57, lg(0.5), False, ["2", "2.(0*56)1", "1.(9*57)"]),
    # Densely around the place where the formula's error passes a few units.
    ("sinh.edge", "sinh", "x", -3, 1, True, []),
    ("tanh.edge", "tanh", "x", -3, 1, True, []),
    ("csch.edge", "csch", "x", -3, 1, True, []),
    ("coth.edge", "coth", "x", -3, 1, True, []),
    ("asinh.edge", "asinh", "x", -3, 1, True, []),
    ("atanh.edge", "atanh", "x", -3, lg(0.99), True, []),
    ("acsch.edge", "acsch", "x", -1, 3, True, []),
    ("acoth.edge", "acoth", "x", lg(1.01), 3, True, []),
    ("acot.edge", "acot", "x", -1, 3, False, []),
    ("acosh.edge", "acosh", "1+", -4, 1, False, []),
    ("asech.edge", "asech", "1-", -4, lg(0.9), False, []),
    ("lgamma.edge1", "lgamma", "1+-", -4, lg(0.5), False, []),
    ("lgamma.edge2", "lgamma", "2+-", -4, lg(0.5), False, []),
    # Away from the cancellation: where the results must keep their bytes.
    ("sinh.wide", "sinh", "x", -3, lg(23000), True, []),
    ("tanh.wide", "tanh", "x", -3, lg(23000), True, []),
    ("csch.wide", "csch", "x", -3, lg(23000), True, []),
    ("coth.wide", "coth", "x", -3, lg(23000), True, []),
    ("asinh.wide", "asinh", "x", -3, 30, True, []),
    ("atanh.wide", "atanh", "x", -3, lg(0.999), True, []),
    ("acsch.wide", "acsch", "x", -30, 3, True, []),
    ("acoth.wide", "acoth", "x", lg(1.001), 3, True, []),
    ("acot.wide", "acot", "x", -30, 3, True, []),
    ("acosh.wide", "acosh", "1+", -3, 30, False, []),
    ("asech.wide", "asech", "x", -30, lg(0.999), False, []),
    ("lgamma.wide", "lgamma", "x", -3, lg(30), False, []),
]


def expand_runs(text):
    """"1.(0*56)1" -> a run of 56 zeros (the notation of the tests' number reader)."""
    out, i = "", 0
    while i < len(text):
        if text[i] == "(":
            j = text.index(")", i)
            digit, count = text[i + 1:j].split("*")
            out += digit * int(count)
            i = j + 1
        else:
            out += text[i]
            i += 1
    return out


def offset_of(kind, x):
    if kind == "1+":
        return x - 1
    if kind == "1-":
        return 1 - x
    if kind == "1+-":
        return x - 1
    if kind == "2+-":
        return x - 2
    return x


def make_argument(rng, kind, low, high, signed):
    m = random_magnitude(rng, low, high)
    negative = signed and rng.random() < 0.5
    if kind == "x":
        return -m if negative else m
    if kind == "1+":
        return fit(1 + m)
    if kind == "1-":
        return fit(1 - m)
    centre = 1 if kind == "1+-" else 2
    return fit(centre - m) if rng.random() < 0.5 else fit(centre + m)


def arguments(rng, kind, low, high, signed, fixed, count):
    args = [Decimal(expand_runs(f)) for f in fixed]
    while len(args) < count + len(fixed):
        x = make_argument(rng, kind, low, high, signed)
        if kind in ("1+", "1-") and offset_of(kind, x) <= 0:
            continue  # 1 +- 10^u cut back to 1
        args.append(x)
    seen, unique = set(), []
    for a in args:
        if a not in seen:
            seen.add(a)
            unique.append(a)
    return unique


# --------------------------------------------------------------------------------------------
# Output.
# --------------------------------------------------------------------------------------------
def literal(value):
    """An exact value as text: "0", or d.ddd with an exponent "eN" when it is not 0."""
    if value == 0:
        return "0"
    sign, digits, exponent = value.as_tuple()
    text = "".join(map(str, digits)).rstrip("0") or "0"
    e = exponent + len(digits) - 1
    mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
    return ("-" if sign else "") + mantissa + ("e%d" % e if e else "")


def value_text(v):
    if v == 0:
        return "0"
    with localcontext() as ctx:
        ctx.prec = OUT_DIGITS
        return ("{:.%dE}" % (OUT_DIGITS - 1)).format(+v)


def lines_for(per_set, per_wide):
    lines = [
        "# generated by tools/reference_zones.py; do not edit",
        "# <set> <function> <argument> <offset> -> <true value, %d significant digits>" % OUT_DIGITS,
    ]
    for name, function, kind, low, high, signed, fixed in SETS:
        count = per_set if name.split(".")[1] in ("small", "large", "near1", "near2") else per_wide
        set_rng = random.Random("%d %s" % (SEED, name))  # each set independent of the others
        for x in arguments(set_rng, kind, low, high, signed, fixed, count):
            assert fit(x) == x
            offset = offset_of(kind, x)
            value = FUNCTIONS[function](x)
            lines.append("%s %s %s %s -> %s" % (name, function, literal(x), literal(offset),
                                                value_text(value)))
    return lines


def self_check():
    """The independent methods side by side where both apply; the largest relative
    disagreement per pair."""
    rng = random.Random(SEED + 1)

    def rel(a, b):
        return abs(a - b) / abs(b) if b != 0 else abs(a - b)

    worst = {}

    def note(name, a, b):
        worst[name] = max(worst.get(name, Decimal(0)), rel(a, b))

    for _ in range(40):
        x = random_magnitude(rng, -3, math.log10(0.5))
        note("sinh: series / exponentials", sinh(x), (x.exp() - (-x).exp()) / 2)
        note("asinh: series / logarithm", asinh(x), (x + (x * x + 1).sqrt()).ln())
        note("atanh: series / logarithm", atanh(x), ((1 + x) / (1 - x)).ln() / 2)
        note("atan: halving / pi/2 - atan(1/x)", atan(x), PI / 2 - atan(1 / x))
        d = random_magnitude(rng, -3, 1)
        note("acosh: asinh(sqrt(d(2+d))) / logarithm", acosh_of_offset(d),
             (1 + d + (d * (2 + d)).sqrt()).ln())
    for _ in range(25):
        t = random_magnitude(rng, -20, math.log10(0.6)) * (1 if rng.random() < 0.5 else -1)
        note("lgamma near 1: zeta series / Stirling", lgamma_one_plus(t), lgamma_stirling(1 + t))
        note("lgamma near 2: zeta series / Stirling", lgamma_one_plus(t) + (1 + t).ln(),
             lgamma_stirling(2 + t))
    note("pi: Machin / halving", PI, 4 * atan(ONE))
    for name, w in worst.items():
        print("%-42s %.3E" % (name, w))
    return 0 if all(w < Decimal("1e-150") for w in worst.values()) else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail if the committed file differs from what would be written")
    parser.add_argument("--count", type=int, help="arguments per set (by hand)")
    parser.add_argument("--output", help="file for --count (default: standard output)")
    parser.add_argument("--self-check", action="store_true",
                        help="compare the independent methods where they overlap")
    args = parser.parse_args()
    if args.self_check:
        return self_check()
    if args.count:
        text = "\n".join(lines_for(args.count, args.count)) + "\n"
        if args.output:
            with open(args.output, "w", encoding="utf-8") as f:
                f.write(text)
        else:
            sys.stdout.write(text)
        return 0
    text = "\n".join(lines_for(COMMITTED_PER_SET, COMMITTED_PER_WIDE)) + "\n"
    if args.check:
        try:
            with open(OUTPUT, encoding="utf-8") as f:
                if f.read() == text:
                    return 0
        except FileNotFoundError:
            pass
        print("%s differs from what tools/reference_zones.py writes" % OUTPUT)
        return 1
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
