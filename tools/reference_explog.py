#!/usr/bin/env python3
"""Writes the reference values of the exponential and logarithmic functions.

Usage:
    tools/reference_explog.py            rewrite tests/functions/explog/reference_values.txt
    tools/reference_explog.py --check    fail if the committed file differs

Each line reads
    <function> <argument> [<second argument>] -> <value>
with the arguments as exact decimal literals of at most 58 significant digits and the true
value of the function rounded to 70 significant digits ("0" for an exact zero).  The lines
"ln_step k -> ln(1 + 10^-k)" and "stirling k -> B(2k+2) / ((2k+2)(2k+1))" give the values of
the two generated tables of the functions.

Only the standard library is used, and nothing is shared with the generator of the tables:
every value is computed here at 160 digits with decimal's own ln, exp and sqrt, pi by the
Gauss-Legendre iteration, the sine by its Taylor series, the Bernoulli numbers by the
Akiyama-Tanigawa algorithm, and ln Gamma by Stirling's series after moving the argument above
200 (and the reflection formula for negative arguments).  The arguments come from a fixed
seed, so the output is the same on every run.
"""
import argparse
import os
import random
import sys
from decimal import Decimal, Context, localcontext, setcontext, ROUND_DOWN, ROUND_HALF_EVEN
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tests", "functions", "explog", "reference_values.txt")
SEED = 5_2024_0607
PREC = 160
OUT_DIGITS = 70
ARG_DIGITS = 58

CTX = Context(prec=PREC, Emax=10**6, Emin=-10**6)
setcontext(CTX)


# --------------------------------------------------------------------------------------------
# High-precision functions
# --------------------------------------------------------------------------------------------
def compute_pi():
    """pi by the Gauss-Legendre iteration."""
    with localcontext(CTX) as ctx:
        ctx.prec = PREC + 20
        a, b, t, p = Decimal(1), 1 / Decimal(2).sqrt(), Decimal(1) / 4, Decimal(1)
        for _ in range(12):
            a_next = (a + b) / 2
            b = (a * b).sqrt()
            t -= p * (a - a_next) ** 2
            a = a_next
            p *= 2
        return (a + b) ** 2 / (4 * t)


PI = compute_pi()


def sin_small(x):
    """sin x by its Taylor series, |x| <= 2."""
    with localcontext(CTX) as ctx:
        ctx.prec = PREC + 20
        term, total, k = x, Decimal(0), 1
        limit = Decimal(10) ** -(PREC + 15)
        while abs(term) > limit:
            total += term
            term = -term * x * x / ((k + 1) * (k + 2))
            k += 2
        return total


def bernoulli(n):
    """B(0)..B(n) (B(1) = +1/2) by the Akiyama-Tanigawa algorithm."""
    result = []
    a = [Fraction(0)] * (n + 1)
    for m in range(n + 1):
        a[m] = Fraction(1, m + 1)
        for j in range(m, 0, -1):
            a[j - 1] = j * (a[j - 1] - a[j])
        result.append(a[0])
    return result


BERNOULLI = bernoulli(160)


def stirling_fraction(k):
    j = 2 * k + 2
    return BERNOULLI[j] / (j * (j - 1))


def lgamma(x):
    """ln |Gamma(x)| for a non-integer or positive x."""
    with localcontext(CTX) as ctx:
        ctx.prec = PREC + 20
        if x < 0:
            # ln|Gamma(x)| = ln(pi / |sin(pi x)|) - ln Gamma(1 - x); sin(pi x) = +-sin(pi g)
            f = -x - int(-x)
            g = min(f, 1 - f)
            return (PI / sin_small(PI * g)).ln() - lgamma(1 - x)
        log_product = Decimal(0)
        while x < 200:
            log_product += x.ln()
            x += 1
        total = (x - Decimal("0.5")) * x.ln() - x + (2 * PI).sqrt().ln()
        power = x
        x2 = x * x
        for k in range(70):
            fr = stirling_fraction(k)
            term = Decimal(fr.numerator) / Decimal(fr.denominator) / power
            total += term
            power *= x2
        return total - log_product


def ln(x):
    with localcontext(CTX):
        return x.ln()


def exp(x):
    with localcontext(CTX):
        return x.exp()


def sinh(x):
    with localcontext(CTX):
        return (x.exp() - (-x).exp()) / 2


def cosh(x):
    with localcontext(CTX):
        return (x.exp() + (-x).exp()) / 2


def tanh(x):
    with localcontext(CTX):
        return sinh(x) / cosh(x)


def asinh(x):
    with localcontext(CTX):
        if x < 0:
            return -asinh(-x)
        return (x + (x * x + 1).sqrt()).ln()


def acosh(x):
    with localcontext(CTX):
        return (x + ((x - 1) * (x + 1)).sqrt()).ln()


def atanh(x):
    with localcontext(CTX):
        return ((1 + x) / (1 - x)).ln() / 2


FUNCTIONS = {
    "ln": ln,
    "exp": exp,
    "log10": lambda x: ln(x) / ln(Decimal(10)),
    "pow10": lambda x: exp(x * ln(Decimal(10))),
    "sinh": sinh,
    "cosh": cosh,
    "tanh": tanh,
    "coth": lambda x: 1 / tanh(x),
    "csch": lambda x: 1 / sinh(x),
    "sech": lambda x: 1 / cosh(x),
    "asinh": asinh,
    "acosh": acosh,
    "atanh": atanh,
    "acoth": lambda x: atanh(1 / x),
    "asech": lambda x: acosh(1 / x),
    "acsch": lambda x: asinh(1 / x),
    "lgamma": lgamma,
}


def power(x, y):
    with localcontext(CTX):
        if x < 0:
            magnitude = (y * (-x).ln()).exp()
            return -magnitude if int(y) % 2 else magnitude
        return (y * x.ln()).exp()


# --------------------------------------------------------------------------------------------
# Arguments
# --------------------------------------------------------------------------------------------
def fit(value):
    """value cut to 58 significant digits, so that it is an exact argument."""
    value = Decimal(value)
    if value == 0:
        return value
    with localcontext(CTX) as ctx:
        ctx.prec = ARG_DIGITS
        ctx.rounding = ROUND_DOWN
        return +value


def literal(value):
    """An exact argument as text; at most 58 significant digits."""
    value = fit(value)
    if value == 0:
        return "0"
    sign, digits, exponent = value.as_tuple()
    text = "".join(map(str, digits)).rstrip("0") or "0"
    assert len(text) <= ARG_DIGITS, value
    e = exponent + len(digits) - 1
    mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
    return ("-" if sign else "") + mantissa + ("e%d" % e if e else "")


def mantissa(rng, digits=None):
    """A random mantissa in [1, 10) of `digits` significant digits (random count if None)."""
    if digits is None:
        digits = rng.choice([1, 2, 3, 5, 8, 12, 20, 30, 45, 58, 58, 58, 58])
    first = str(rng.randint(1, 9))
    rest = "".join(str(rng.randint(0, 9)) for _ in range(digits - 1))
    return Decimal(first + "." + rest) if rest else Decimal(first)


def scaled(rng, low_exp, high_exp, digits=None, signed=False):
    m = mantissa(rng, digits).scaleb(rng.randint(low_exp, high_exp))
    return -m if signed and rng.random() < 0.5 else m


def near_one(k, above):
    """1 + 10^-k or 1 - 10^-k (k <= 57 and k <= 58)."""
    d = Decimal(10) ** -k
    return Decimal(1) + d if above else Decimal(1) - d


def ln_arguments(rng):
    args = []
    for m in ["1.1", "1." + "0" + "9" * 56, "9.9", "9.8" + "9" * 56, "9." + "9" * 57,
              "1." + "0" * 56 + "1", "1.05", "1.07", "1.09", "1.09999", "1.01", "1.001",
              "9.95", "9.99", "2", "3", "5", "7", "1.5", "1.1000000000001", "9.899999"]:
        for e in (0, 5, -7):
            args.append(Decimal(m).scaleb(e))
    for k in (1, 2, 3, 5, 10, 20, 30, 45, 57):
        args.append(near_one(k, True))
        args.append(near_one(k, False))
    for _ in range(60):  # each path at exponent 0
        args.append(mantissa(rng, 58))
    for _ in range(40):
        args.append(Decimal("1") + mantissa(rng).scaleb(-rng.randint(2, 40)))
    for _ in range(40):
        args.append(Decimal("9.9") + mantissa(rng) * Decimal("0.01"))
    for _ in range(80):
        args.append(scaled(rng, -9999, 9999))
    args += [Decimal(10) ** 9999 * Decimal("9." + "9" * 57), Decimal("1e-9999")]
    return args


def exp_arguments(rng):
    args = [Decimal(1), Decimal(-1), Decimal(1000), Decimal("12345.678"), Decimal("-12345.678"),
            Decimal("1e-30"), Decimal("1e-60"), Decimal(23025), Decimal(-23000), Decimal("0.5"),
            Decimal("2.302585092994045684017991454684364207601101488628772976033")]
    for _ in range(70):  # |x| < ln 10
        args.append(scaled(rng, -30, 0, signed=True) / 5)
    for _ in range(60):
        args.append(scaled(rng, 0, 2, signed=True))
    for _ in range(60):
        v = scaled(rng, 2, 4, signed=True)
        if abs(v) < 23020:
            args.append(v)
    for _ in range(30):
        args.append(Decimal(rng.randint(-200, 200)))
    return [a for a in args if a != 0]


def pow10_arguments(rng):
    args = [Decimal("3.5"), Decimal("-9990.5"), Decimal("0.001"), Decimal("-0.5")]
    for _ in range(60):
        args.append(scaled(rng, -20, 0, signed=True))
    for _ in range(60):
        args.append(scaled(rng, 0, 2, signed=True))
    for _ in range(40):
        v = scaled(rng, 2, 3, signed=True)
        if abs(v) < 9990:
            args.append(v)
    return args


def pow_arguments(rng):
    pairs = [(Decimal(2), Decimal(10)), (Decimal(-2), Decimal(3)), (Decimal(-2), Decimal(4)),
             (Decimal("-1.5"), Decimal(2)), (Decimal(10), Decimal(-3)), (Decimal(2), Decimal("0.5")),
             (Decimal("1.0000001"), Decimal("1e10")), (Decimal(3), Decimal("-2.5"))]
    while len(pairs) < 200:
        x = scaled(rng, -20, 20)
        y = scaled(rng, -3, 2, digits=rng.choice([1, 3, 10, 20]), signed=True)
        with localcontext(CTX):
            t = abs(y * x.ln())
        if 0 < t < 20000:
            pairs.append((x, y))
    while len(pairs) < 260:
        x = -scaled(rng, -3, 3)
        y = Decimal(rng.randint(-40, 40))
        with localcontext(CTX):
            t = abs(y * (-x).ln())
        if y != 0 and 0 < t < 20000:
            pairs.append((x, y))
    return pairs


def hyperbolic_arguments(rng):
    args = [Decimal(1), Decimal(-1), Decimal("0.001"), Decimal("1e-20"), Decimal(100),
            Decimal(20000), Decimal(-20000), Decimal("0.5")]
    for _ in range(60):
        args.append(scaled(rng, -20, 0, signed=True))
    for _ in range(50):
        args.append(scaled(rng, 0, 2, signed=True))
    for _ in range(30):
        v = scaled(rng, 2, 4, signed=True)
        if abs(v) < 23000:
            args.append(v)
    return args


def inverse_arguments(name, rng):
    args = []
    if name in ("asinh", "acsch"):
        args = [Decimal(1), Decimal(-1), Decimal(2), Decimal("1e30"), Decimal("-1e30"),
                Decimal("1e-20"), Decimal("-1e20")]
        for _ in range(140):
            args.append(scaled(rng, -20, 30, signed=True))
    elif name == "acosh":
        args = [Decimal(2), Decimal("1e30"), Decimal("1.5")]
        for k in (2, 5, 10, 20, 30, 40, 50, 57):
            args.append(near_one(k, True))
        for _ in range(60):
            args.append(1 + mantissa(rng).scaleb(-rng.randint(1, 40)))
        for _ in range(80):
            v = scaled(rng, 0, 30)
            if v > 1:
                args.append(v)
    elif name == "atanh":
        args = [Decimal("0.5"), Decimal("-0.5"), Decimal("0.9"), Decimal("1e-20")]
        for k in (2, 5, 10, 20, 30, 40, 50, 57):
            args.append(near_one(k, False))
            args.append(-near_one(k, False))
        for _ in range(130):
            args.append(scaled(rng, -20, -1, signed=True))
    elif name == "acoth":
        args = [Decimal(2), Decimal(-2), Decimal(10), Decimal("1e20")]
        for k in (2, 5, 10, 20, 30, 40, 50, 57):
            args.append(near_one(k, True))
            args.append(-near_one(k, True))
        for _ in range(130):
            args.append(scaled(rng, 0, 20, signed=True))
        args = [a for a in args if abs(a) > 1]
    elif name == "asech":
        args = [Decimal("0.5"), Decimal("0.9"), Decimal("1e-20"), Decimal("1e-30")]
        for k in (2, 5, 10, 20, 30, 40, 50, 58):
            args.append(near_one(k, False))
        for _ in range(130):
            args.append(scaled(rng, -30, -1))
    return args


def lgamma_arguments(rng):
    args = [Decimal(v) for v in ("0.5", "1.5", "2.5", "3", "10", "20", "29.999", "30", "100",
                                 "1000", "1e-10", "1e-30", "0.999", "1.001", "2.001", "1.9999",
                                 "-0.5", "-1.5", "-2.5", "-0.001", "-2.999", "-10.25")]
    for _ in range(120):
        args.append(mantissa(rng) * 3)  # 0 < x < 30
    for _ in range(30):
        args.append(mantissa(rng).scaleb(-rng.randint(1, 20)))
    for _ in range(60):
        args.append(30 + scaled(rng, 0, 6))
    for _ in range(60):
        v = -mantissa(rng) * 6
        if v != int(v):
            args.append(v)
    return [a for a in args if a != 0]


# --------------------------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------------------------
def value_text(v):
    if v == 0:
        return "0"
    with localcontext(CTX) as ctx:
        ctx.rounding = ROUND_HALF_EVEN
        return ("{:.%dE}" % (OUT_DIGITS - 1)).format(+v)


def all_lines():
    rng = random.Random(SEED)
    lines = [
        "# generated by tools/reference_explog.py; do not edit",
        "# <function> <argument> [<second argument>] -> <true value, 70 significant digits>",
    ]
    with localcontext(CTX):
        for k in range(65):
            lines.append("ln_step %d -> %s" % (k, value_text((1 + Decimal(10) ** -k).ln())))
        for k in range(39):
            fr = stirling_fraction(k)
            lines.append("stirling %d -> %s" % (k, value_text(Decimal(fr.numerator) / Decimal(fr.denominator))))

    def emit(name, args):
        seen = set()
        for a in args:
            if fit(a) == 0:
                continue
            text = literal(a)
            if text in seen:
                continue
            seen.add(text)
            lines.append("%s %s -> %s" % (name, text, value_text(FUNCTIONS[name](Decimal(text)))))

    emit("ln", ln_arguments(rng))
    emit("log10", [a for a in ln_arguments(rng)][::2])
    emit("exp", exp_arguments(rng))
    emit("pow10", pow10_arguments(rng))
    for x, y in pow_arguments(rng):
        x, y = fit(x), fit(y)
        lines.append("pow %s %s -> %s" % (literal(x), literal(y), value_text(power(x, y))))
    for name in ("sinh", "cosh", "tanh", "coth", "csch", "sech"):
        emit(name, [a for a in hyperbolic_arguments(rng) if a != 0])
    for name in ("asinh", "acosh", "atanh", "acoth", "asech", "acsch"):
        emit(name, inverse_arguments(name, rng))
    emit("lgamma", lgamma_arguments(rng))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail if the committed file differs from what would be written")
    args = parser.parse_args()
    text = all_lines()
    if args.check:
        try:
            with open(OUTPUT, encoding="utf-8") as f:
                if f.read() == text:
                    return 0
        except FileNotFoundError:
            pass
        print("%s differs from what tools/reference_explog.py writes" % OUTPUT)
        return 1
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
