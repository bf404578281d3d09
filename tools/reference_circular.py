#!/usr/bin/env python3
"""Reference values for the accuracy test of the circular functions.

Writes tests/functions/circular/reference_values.txt: for a fixed set of 58-digit arguments
spread over each function's ranges and over every series band, the function value to 70
significant digits, computed here with Python's decimal module at 100 digits from series
(pi by Machin's formula, sine and cosine by Taylor series, the arctangent by argument halving
and its Taylor series, square roots by Decimal.sqrt).  Standard library only; the output is
deterministic and committed.  `--check` compares instead of writing.

Tangent, sine and their relatives are measured after the argument reduction: the reduction
is modelled here step by step with the engine's rounding rules (division: half up when the
mantissa quotient is 1 or more, else truncated; multiplication: half up; addition: truncated
within a 62-digit window; exact fraction part), and the value written is the exact function of
the reduced argument as the evaluation sees it: tan y or sin y, and cot z or cos z of the
complement z = pi/2 - y formed with the 58-digit pi/2.  So the test measures the series and
the pseudo-rotation band by band; the reduction's own error is the conditioning of the
function and is not counted.  The other functions are measured against their exact values.

Each line:  function band argument... -> value sens series
  band     the evaluation path the argument takes: the series of each term count (tan2..tan7,
           cot2..cot6, sin2..sin6, cos2..cos6, series), the pseudo-rotation (rotation), the
           vectoring loop (vector), their reciprocal forms (recip_series, recip_vector), the
           argument returned as it is (direct);
  sens     units of the 58th digit of the value per 1E-58 of absolute error in the path's
           sensitive quantity: the reduced angle y for the pseudo-rotation (|d value / dy|),
           the arctangent's angle for the vectoring loop (1), and w = 1 - u^2 for the inverse
           sine family, u being x or 1/x (|d asin u / dw| = |u| / (2 sqrt w));
  series   the first omitted term of the path's series at this argument, in units of the 58th
           digit of the value (0 outside the series bands).
`--reduce X...` prints the reduced arguments of the tangent and the sine of X, as the model
gives them.
"""
import argparse
import os
import sys
from decimal import Decimal, getcontext, localcontext, ROUND_DOWN, ROUND_HALF_UP
from fractions import Fraction

WORK = 100      # working precision of the references
DIGITS = 58     # engine precision
OUT_DIGITS = 70
getcontext().prec = WORK + 40  # exact for every operation on 58-digit numbers made here

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tests", "functions", "circular", "reference_values.txt")


def D(x):
    return Decimal(x)


# ----------------------------------------------------------------------------------------------
# Functions at WORK digits.
# ----------------------------------------------------------------------------------------------
def atan_taylor(x):
    with localcontext() as c:
        c.prec = WORK + 10
        total, power, k = D(0), x, 0
        x2 = x * x
        limit = D(10) ** -(WORK + 8)
        while abs(power) > limit:
            total += power / (2 * k + 1) if k % 2 == 0 else -power / (2 * k + 1)
            power *= x2
            k += 1
        return +total


def compute_pi():
    with localcontext() as c:
        c.prec = WORK + 10
        return +(16 * atan_taylor(D(1) / 5) - 4 * atan_taylor(D(1) / 239))


PI = compute_pi()


def sin_cos_small(x):
    """sin x and cos x by Taylor series for |x| <= 2."""
    with localcontext() as c:
        c.prec = WORK + 10
        s, co = D(0), D(0)
        term = D(1)
        k = 0
        limit = D(10) ** -(WORK + 8)
        while True:
            # term = x^k / k!
            if k % 2 == 0:
                co += term if (k // 2) % 2 == 0 else -term
            else:
                s += term if (k // 2) % 2 == 0 else -term
            k += 1
            term = term * x / k
            if abs(term) < limit and k > 2:
                break
        return +s, +co


def sin_cos(x):
    with localcontext() as c:
        c.prec = WORK + 20
        two_pi = 2 * PI
        n = (x / two_pi).to_integral_value(rounding=ROUND_HALF_UP)
        r = x - n * two_pi
        # halve twice to keep the series short, then double back
        h = r / 4
        s, co = sin_cos_small(h)
        for _ in range(2):
            s, co = 2 * s * co, co * co - s * s
        return +s, +co


def tan_exact(x):
    s, co = sin_cos(x)
    with localcontext() as c:
        c.prec = WORK
        return s / co


def cot_exact(x):
    s, co = sin_cos(x)
    with localcontext() as c:
        c.prec = WORK
        return co / s


def atan_exact(a):
    with localcontext() as c:
        c.prec = WORK + 20
        if a == 0:
            return D(0)
        if a < 0:
            return -atan_exact(-a)
        if a > 1:
            return PI / 2 - atan_exact(1 / a)
        x = a
        for _ in range(4):  # atan x = 2 atan(x / (1 + sqrt(1 + x^2)))
            x = x / (1 + (1 + x * x).sqrt())
        return 16 * atan_taylor(x)


def asin_exact(x):
    with localcontext() as c:
        c.prec = WORK + 20
        if abs(x) == 1:
            return PI / 2 if x > 0 else -PI / 2
        return atan_exact(x / (1 - x * x).sqrt())


# ----------------------------------------------------------------------------------------------
# The engine's basic operations at 58 digits, modelled exactly (for the argument reductions).
# ----------------------------------------------------------------------------------------------
def ulp_exponent(v):
    """Exponent of the 58th significant digit of v (v != 0)."""
    return v.adjusted() - (DIGITS - 1)


def round58(v, rounding):
    if v == 0:
        return D(0)
    with localcontext() as c:
        c.prec = WORK + 40
        return v.quantize(D(10) ** ulp_exponent(v), rounding=rounding)


def exact_decimal(fr):
    """A Fraction as a decimal to WORK + 40 digits."""
    with localcontext() as c:
        c.prec = WORK + 40
        return D(fr.numerator) / D(fr.denominator)


def div58(b, a):
    """b / a: half up when b's mantissa >= a's, else truncated (58 digits)."""
    if b == 0:
        return D(0)
    mb = abs(b).scaleb(-abs(b).adjusted())
    ma = abs(a).scaleb(-abs(a).adjusted())
    q = Fraction(b) / Fraction(a)
    # the exact quotient's leading digits, truncated, then rounded on the 59th digit alone
    with localcontext() as c:
        c.prec = WORK + 40
        c.rounding = ROUND_DOWN
        qd = D(q.numerator) / D(q.denominator)
    if mb >= ma:
        t59 = qd.quantize(D(10) ** (qd.adjusted() - DIGITS), rounding=ROUND_DOWN)
        return round58(t59, ROUND_HALF_UP)
    return round58(qd, ROUND_DOWN)


def mul58(a, b):
    with localcontext() as c:
        c.prec = WORK + 40
        p = a * b
    return round58(p, ROUND_HALF_UP)


def frac(v):
    return v - int(v)


def add58(a, b):
    """a + b as the addition does it: the operand of smaller exponent cut 62 places below
    the larger one's first digit, the sum truncated to 58 digits; a difference whose first
    digit lies beyond the 58th place is zero."""
    if a == 0:
        return b
    if b == 0:
        return a
    if a.adjusted() < b.adjusted():
        a, b = b, a
    d = a.adjusted() - b.adjusted()
    if d >= DIGITS:
        return a
    with localcontext() as c:
        c.prec = WORK + 40
        cut = D(10) ** (a.adjusted() - 61)
        b = b.quantize(cut, rounding=ROUND_DOWN) if b.adjusted() - 57 < a.adjusted() - 61 else b
        s = a + b
        if s == 0:
            return D(0)
        if s.adjusted() < a.adjusted() - 57:
            return D(0)
        return round58(s, ROUND_DOWN)


def engine_constant(v):
    return round58(v, ROUND_HALF_UP)


PI58 = engine_constant(PI)
TWO_PI58 = engine_constant(2 * PI)
HALF_PI58 = engine_constant(PI / 2)


def tan_reduce(x):
    """(y, negative) as the tangent's reduction gives them."""
    q = div58(x, PI58)
    f = frac(q) if abs(q) < D(10) ** 57 else D(0)
    t = mul58(PI58, f)
    if t < 0:
        t = abs(add58(t, PI58))
    d = add58(t, -HALF_PI58)
    if d < 0:
        return t, False
    return add58(PI58, -t), True


def sin_reduce(x):
    q = div58(x, TWO_PI58)
    f = frac(q) if abs(q) < D(10) ** 57 else D(0)
    u = mul58(TWO_PI58, f)
    negative = u < 0
    u = abs(u)
    d = add58(u, -PI58)
    if d < 0:
        a = u
    else:
        negative = not negative
        a = d
    d = add58(a, -HALF_PI58)
    y = a if d < 0 else add58(PI58, -a)
    return y, negative


def neg_exp(v):
    """e of v = m x 10^-e for 0 < v < 1, else 0."""
    return -v.adjusted() if v != 0 and v.adjusted() < 0 else 0


# ----------------------------------------------------------------------------------------------
# Bands and references of the reduced functions.
# ----------------------------------------------------------------------------------------------
TAN_COEFF = [Fraction(1), Fraction(1, 3), Fraction(2, 15), Fraction(17, 315), Fraction(62, 2835),
             Fraction(1382, 155925), Fraction(21844, 6081075), Fraction(929569, 638512875)]
COT_COEFF = [Fraction(1, 3), Fraction(1, 45), Fraction(2, 945), Fraction(1, 4725),
             Fraction(2, 93555), Fraction(1382, 638512875), Fraction(4, 18243225)]


def factorial(n):
    r = 1
    for k in range(2, n + 1):
        r *= k
    return r


def tan_terms(e):
    for low, n in ((15, 2), (10, 3), (8, 4), (6, 5), (5, 6), (4, 7)):
        if e >= low:
            return n
    return 0


def cot_terms(z):
    if z == 0:
        return 2
    e = neg_exp(abs(z))
    for low, n in ((20, 2), (15, 3), (10, 4), (6, 5), (4, 6)):
        if e >= low:
            return n
    return 0


def sin_terms(e):
    for low, n in ((20, 2), (16, 3), (10, 4), (7, 5), (4, 6)):
        if e >= low:
            return n
    return 0


def cos_terms(z):
    if z == 0:
        return 2
    e = neg_exp(abs(z))
    for low, n in ((15, 2), (10, 3), (8, 4), (6, 5), (4, 6)):
        if e >= low:
            return n
    return 0


def mul(a, b):
    with localcontext() as c:
        c.prec = WORK
        return a * b


class Case:
    """One reference line: the value, the path, and the error factors of the path."""

    def __init__(self, band, value, dvalue=D(0), omitted=D(0)):
        self.band = band          # evaluation path
        self.value = value        # exact value the path approximates
        self.dvalue = dvalue      # |d value / d (sensitive quantity)|
        self.omitted = omitted    # first omitted series term (absolute)


def tan_path(x):
    """The tangent of x as the evaluation sees it: (band, value, |d/dy|, omitted term)."""
    if x == 0:
        return Case("zero", D(0))
    y, negative = tan_reduce(x)
    sign = -1 if negative else 1
    if y == 0:
        return Case("zero", D(0))
    e = neg_exp(y)
    if e >= 30:
        v = tan_exact(y)
        return Case("direct", sign * v, omitted=abs(v - y))
    n = tan_terms(e)
    if n:
        v = tan_exact(y)
        om = exact_decimal(TAN_COEFF[n]) * y ** (2 * n + 1)
        return Case("tan%d" % n, sign * v, omitted=om)
    z = add58(-y, HALF_PI58)
    if z == 0:
        return Case("pole", None)
    if neg_exp(abs(z)) >= 4:
        n = cot_terms(z)
        v = cot_exact(z)
        om = exact_decimal(COT_COEFF[n]) * abs(z) ** (2 * n + 1)
        return Case("cot%d" % n, sign * v, omitted=om)
    v = tan_exact(y)
    with localcontext() as c:
        c.prec = WORK
        sec2 = 1 + v * v
    return Case("rotation", sign * v, dvalue=sec2)


def sin_path(x):
    if x == 0:
        return Case("zero", D(0))
    y, negative = sin_reduce(x)
    sign = -1 if negative else 1
    if y == 0:
        return Case("zero", D(0))
    e = neg_exp(y)
    if e >= 100:
        return Case("direct", sign * sin_cos(y)[0])
    n = sin_terms(e)
    if n:
        om = y ** (2 * n + 1) / factorial(2 * n + 1)
        return Case("sin%d" % n, sign * sin_cos(y)[0], omitted=om)
    z = add58(-y, HALF_PI58)
    if z == 0 or neg_exp(abs(z)) >= 4:
        n = cos_terms(z)
        om = z ** (2 * n) / factorial(2 * n)
        return Case("cos%d" % n, sign * sin_cos(z)[1], omitted=om)
    s, co = sin_cos(y)
    return Case("rotation", sign * s, dvalue=abs(co))


def reciprocal_case(case):
    """1 / value along the same path (the derivative and the omitted term scale by 1/v^2)."""
    v = case.value
    with localcontext() as c:
        c.prec = WORK
        inv = 1 / v
        k = inv * inv
        return Case(case.band, inv, dvalue=case.dvalue * k, omitted=case.omitted * k)


# ----------------------------------------------------------------------------------------------
# Argument sets.
# ----------------------------------------------------------------------------------------------
class Lcg:
    """A small deterministic generator of mantissa digits."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return self.state >> 11

    def mantissa(self):
        digits = "".join(str(self.next() % 10) for _ in range(DIGITS - 1))
        return str(1 + self.next() % 9) + digits

    def number(self, exponent, lead=None):
        m = self.mantissa()
        if lead is not None:
            m = str(lead) + m[1:]
        return D(m[0] + "." + m[1:] + "E" + str(exponent))

    def between(self, low, high):
        """A 58-digit number in [low, high)."""
        with localcontext() as c:
            c.prec = WORK
            r = D(self.next() % 10 ** 15) / D(10 ** 15)
            return round58(low + (high - low) * r, ROUND_DOWN)


def n58(v):
    return round58(D(v), ROUND_DOWN)


def band_edges(g, edges):
    """Numbers on both sides of each power of ten 10^-e in edges: 1.00..01 x 10^-e,
    9.99..9 x 10^-(e+1), and a random value inside each decade."""
    out = []
    for e in edges:
        out.append(D("1." + "0" * 56 + "1") * D(10) ** -e)
        out.append(D("9." + "9" * 57) * D(10) ** -(e + 1))
        out.append(g.number(-e))
        out.append(g.number(-e - 1))
    return out


def tan_arguments(g):
    args = band_edges(g, [29, 14, 9, 7, 5, 4, 3])
    args += [g.number(-35), g.number(-31), g.number(-20), g.number(-12), g.number(-8), g.number(-6)]
    for _ in range(16):  # the pseudo-rotation range
        args.append(g.between(D("1E-3"), HALF_PI58 - D("1E-3")))
    args += [n58("0.001"), n58("0.5"), n58("1"), engine_constant(PI / 4), engine_constant(PI / 3),
             n58("1.5"), n58("1.57")]
    for e in (3, 4, 5, 7, 9, 12, 16, 22):  # near pi/2: the cotangent bands
        for lead in (1, 5, 9):
            z = g.number(-e, lead)
            args.append(add58(HALF_PI58, -z))
    args += [n58("2"), n58("3"), n58("3.1"), n58("4"), n58("-0.5"), n58("-1.2"), n58("-3"),
             n58("10"), n58("100"), n58("12345.678")]
    return args


def sin_arguments(g):
    args = band_edges(g, [99, 19, 15, 9, 6, 3])
    args += [g.number(-150), g.number(-40), g.number(-17), g.number(-12), g.number(-8),
             g.number(-5), n58("-1E-30"), -g.number(-5)]
    for _ in range(16):
        args.append(g.between(D("1E-3"), HALF_PI58 - D("1E-3")))
    args += [engine_constant(PI / 6), n58("0.5"), n58("1"), n58("1.5")]
    for e in (3, 4, 5, 6, 7, 8, 9, 11, 14, 15, 20):  # near pi/2: the cosine bands
        for lead in (1, 9):
            args.append(add58(HALF_PI58, -g.number(-e, lead)))
    args += [n58("2"), n58("3"), n58("4"), n58("5"), n58("6"), n58("-0.75"), n58("-2"),
             n58("-4"), n58("7"), n58("10"), n58("100")]
    return args


def cos_arguments(g):
    args = [n58("0.5"), n58("1"), n58("-1"), n58("1.5"), n58("2"), n58("3"), n58("-3"), n58("5"),
            n58("10"), engine_constant(PI / 3)]
    for e in (2, 4, 5, 7, 9, 12, 16, 25):
        args.append(g.number(-e))
    for _ in range(6):
        args.append(g.between(D("-1.5"), D("1.5")))
    return args


def atan_arguments(g):
    args = [g.number(-60), g.number(-58), n58("1E-57"), g.number(-57), g.number(-30),
            g.number(-10), g.number(-5), g.number(-4), g.number(-3), n58("9." + "9" * 57 + "E-3"),
            n58("1E-2"), n58("1." + "0" * 56 + "1E-2"), g.number(-2), n58("0.05"), n58("0.1"),
            n58("0.5"), n58("1"), n58("2"), n58("5"), n58("9." + "9" * 57), n58("10"),
            n58("11"), n58("99"), n58("100"), n58("101"), n58("1E5"), g.number(8), n58("1E20"),
            g.number(40), n58("1E57"), n58("1E58"), n58("-0.3"), n58("-7"), n58("-2E3"),
            n58("-4E-3")]
    for _ in range(18):
        args.append(g.between(D("0.01"), D("10")))
    for e in (1, 2, 3):
        args.append(g.number(e))
    return args


def acot_arguments(g):
    return [n58("-1"), n58("1"), n58("0.25"), n58("-0.25"), n58("3"), n58("-3"), n58("20"),
            n58("-20"), g.number(-4), g.number(-1), g.number(0), n58("-9.5")]


def atan2_arguments(g):
    pts = [("1", "0.5"), ("2", "3"), ("-1", "0.5"), ("-2", "-3"), ("1", "-0.5"), ("3", "-7"),
           ("-5", "1E-3"), ("5", "-1E-3"), ("1E-3", "5"), ("-1E-3", "-5"), ("7", "7"),
           ("-7", "7"), ("0.3", "-0.4"), ("-0.3", "0.4"), ("1E10", "1"), ("1", "1E10")]
    out = [(n58(a), n58(b)) for a, b in pts]
    for _ in range(4):
        out.append((g.between(D("-10"), D("10")), g.between(D("-10"), D("10"))))
    return out


def asin_arguments(g):
    args = [n58("0.5"), n58("-0.5"), n58("0.1"), n58("0.25"), n58("0.75"), n58("0.9"),
            n58("0.99"), n58("0.999999"), n58("-0.999"), g.number(-2), g.number(-3), g.number(-5),
            g.number(-20), g.number(-29), g.number(-30), g.number(-40), n58("1E-57"),
            n58("-3E-10")]
    for k in (10, 20, 30, 40, 50, 57):  # 1 - 10^-k
        args.append(add58(D(1), -D(10) ** -k))
    for _ in range(14):
        args.append(g.between(D("-1"), D("1")))
    return args


def acos_arguments(g):
    args = [n58("0.5"), n58("-0.5"), n58("0.2"), n58("0.999"), n58("-0.999"), g.number(-3),
            g.number(-40), n58("0.7071")]
    for _ in range(8):
        args.append(g.between(D("-1"), D("1")))
    return args


def reciprocal_inverse_arguments(g):
    args = [n58("2"), n58("-2"), n58("1.5"), n58("3"), n58("10"), n58("-10"), n58("1E5"),
            n58("1.000001"), n58("-1.0001"), g.number(3), g.number(30)]
    for _ in range(6):
        args.append(g.between(D("1"), D("20")))
    return args


def hypot_arguments(g):
    pts = [("3", "4"), ("0", "-7"), ("5", "12"), ("1", "1"), ("-2", "3"), ("1E-20", "1"),
           ("1", "1E-20"), ("1E30", "2E30"), ("1E-30", "-3E-30"), ("0.1", "0.2")]
    out = [(n58(a), n58(b)) for a, b in pts]
    for _ in range(8):
        out.append((g.number(int(g.next() % 7) - 3), g.number(int(g.next() % 7) - 3)))
    return out


# ----------------------------------------------------------------------------------------------
# Cases.
# ----------------------------------------------------------------------------------------------
def atan_case(a):
    """The arctangent's path: series, vectoring loop, or the reciprocal forms of them."""
    v = atan_exact(a)
    if a == 0:
        return Case("zero", v)
    m = abs(a)
    recip = m >= 10
    if recip:
        m = div58(D(1), m)
    if m == 0 or neg_exp(m) >= 58:
        return Case("pole" if recip else "direct", v)
    if neg_exp(m) >= 3:
        om = m ** 29 / 29
        return Case("recip_series" if recip else "series", v, omitted=om)
    return Case("recip_vector" if recip else "vector", v, dvalue=D(1))


def asin_case(x, value, recip=False):
    """The inverse sine's path: the band of the arctangent it calls, or the constants.
    dvalue is |d asin u / d w| with w = 1 - u^2."""
    u = div58(D(1), x) if recip else x
    if u == 0:
        return Case("zero", value)
    with localcontext() as c:
        c.prec = WORK
        w = 1 - u * u
        if w <= 0:
            return Case("one", value)
        q = u / w.sqrt()
        dw = abs(u) / (2 * w.sqrt())
    a = abs(q)
    if neg_exp(a) >= 58:
        band = "direct"
    elif neg_exp(a) >= 3:
        band = "series"
    elif a < 10:
        band = "vector"
    else:
        band = "recip_vector" if div58(D(1), a) >= D("1E-2") else "recip_series"
    return Case(band, value, dvalue=dw)


def lines():
    out = []
    g = Lcg(20240601)

    def emit(name, args, case, extra_sens=None):
        if case.value is None:
            return
        v = case.value
        if v == 0:
            sens, series = D(0), D(0)
        else:
            unit = D(10) ** ulp_exponent(v)
            with localcontext() as c:
                c.prec = 20
                sens = case.dvalue * D("1E-58") / unit
                series = case.omitted / unit
        with localcontext() as c:
            c.prec = OUT_DIGITS
            text = "%s" % (+v) if v != 0 else "0"
        out.append("%s %s %s -> %s %.3e %.3e" % (name, case.band, " ".join(fmt(a) for a in args),
                                                  text, sens, series))

    tan_args = tan_arguments(g)
    for x in tan_args:
        emit("tan", [x], tan_path(x))
    for x in tan_args[::3]:
        c = tan_path(x)
        if c.value not in (None, D(0)):
            emit("cot", [x], reciprocal_case(c))
    sin_args = sin_arguments(g)
    for x in sin_args:
        emit("sin", [x], sin_path(x))
    for x in sin_args[1::3]:
        c = sin_path(x)
        if c.value != 0:
            emit("csc", [x], reciprocal_case(c))
    for x in sin_args[2::4] + tan_args[1::5] + [n58("-1"), n58("-2.5")]:
        c = tan_path(x)
        if c.value is None:
            continue
        with localcontext() as ctx:
            ctx.prec = WORK
            t = c.value
            v = abs(t) / (1 + t * t).sqrt() if t != 0 else D(0)
            # d|sin|/dt = 1 / (1 + t^2)^(3/2); the omitted term of t carries over likewise
            k = 1 / (1 + t * t) ** D("1.5")
        emit("abs_sin", [x], Case(c.band, v, dvalue=c.dvalue * k, omitted=c.omitted * k))
    cos_args = cos_arguments(g)
    for x in cos_args:
        c = sin_path(add58(x, HALF_PI58))
        emit("cos", [x], c)
    for x in cos_args[::2]:
        c = sin_path(add58(x, HALF_PI58))
        if c.value != 0:
            emit("sec", [x], reciprocal_case(c))

    for a in atan_arguments(g):
        emit("atan", [a], atan_case(a))
    for a in acot_arguments(g):
        c = atan_case(a)
        with localcontext() as ctx:
            ctx.prec = WORK + 10
            c.value = +(PI / 2 - c.value)
        emit("acot", [a], c)
    for x, y in atan2_arguments(g):
        with localcontext() as ctx:
            ctx.prec = WORK + 10
            q = div58(y, x)
            c = atan_case(q)
            v = atan_exact(y / x)
            if x < 0:
                v += PI
            elif y < 0:
                v += 2 * PI
            c.value = +v
        emit("atan2", [x, y], c)

    for x in asin_arguments(g):
        emit("asin", [x], asin_case(x, asin_exact(x)))
    for x in acos_arguments(g):
        with localcontext() as ctx:
            ctx.prec = WORK + 10
            v = +(PI / 2 - asin_exact(x))
        emit("acos", [x], asin_case(x, v))
    for x in reciprocal_inverse_arguments(g):
        with localcontext() as ctx:
            ctx.prec = WORK + 10
            s = asin_exact(1 / x)
            emit("acsc", [x], asin_case(x, +s, recip=True))
            emit("asec", [x], asin_case(x, +(PI / 2 - s), recip=True))
    for x, y in hypot_arguments(g):
        with localcontext() as ctx:
            ctx.prec = WORK
            v = (x * x + y * y).sqrt()
        emit("hypot", [x, y], Case("hypot", v))
    return out


def fmt(v):
    """A 58-digit argument in the tests' literal syntax."""
    if v == 0:
        return "0"
    sign, digits, exp = v.as_tuple()
    ds = "".join(map(str, digits)).rstrip("0") or "0"
    e = v.adjusted()
    return ("-" if sign else "") + ds[0] + ("." + ds[1:] if len(ds) > 1 else "") + "e" + str(e)


HEADER = """\
# generated by tools/reference_circular.py; do not edit
# function band argument... -> value(70 digits) sens series   (see the script's notes)
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed file")
    parser.add_argument("--reduce", metavar="X", nargs="+",
                        help="print the reduced arguments of the tangent and the sine of X")
    args = parser.parse_args()
    if args.reduce:
        for text in args.reduce:
            x = D(text)
            y, negative = tan_reduce(x)
            z = add58(-y, HALF_PI58) if y != 0 else None
            print("tan %s: y = %s, reduction sign %s, pi/2 - y = %s" % (text, y, "-" if negative else "+", z))
            y, negative = sin_reduce(x)
            print("sin %s: y = %s, reduction sign %s" % (text, y, "-" if negative else "+"))
        return 0
    text = HEADER + "\n".join(lines()) + "\n"
    if args.check:
        with open(OUTPUT) as f:
            if f.read() != text:
                print("reference_values.txt is not what the script writes", file=sys.stderr)
                return 1
        return 0
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with open(OUTPUT, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
