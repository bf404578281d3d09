#!/usr/bin/env python3
"""BigDecimal against Python's decimal module (libmpdec) on random cases.

Usage: differential.py TOOL [--cases N] [--seed S] [--max-precision P] [--long-operands K]

TOOL is the differential tool (tests/bigdecimal/tool/differential_tool.cpp): it reads one
operation per line and prints the result's text and status flags.  For each case this script
computes the expected result with a decimal context of the same precision and rounding,
Emax = 999999999, Emin = -999999999, clamp 0 and no traps, and compares texts and the flags
inexact, rounded, overflow, underflow, division by zero and invalid operation.

Where the oracle has no finite result the library's documented value is expected instead: the
largest finite magnitude of the precision for Infinity (with the same flags), zero with
invalid operation for NaN.  The library has no negative zero, so a zero is compared without
its sign.  The oracle's square root rounds half-even whatever the context: the square root
under the other roundings, and powers, are checked against exact integer arithmetic.

Cases: precisions 1 to --max-precision (2000), weighted toward small ones; operands of random
digits and of long runs of 0s and 9s, of very different lengths, exponents near Emax, Emin and
the subnormal limit and beyond the range; exact halves for every rounding; cancellations.
--long-operands K adds K cases per operation with operands of 100,000 digits.
Prints the counts per operation; exit status 1 when any case differs.
"""
import argparse
import decimal
import math
import random
import subprocess
import sys
from decimal import Decimal

EMAX = 999999999
EMIN = -999999999
EXPONENT_LIMIT = 999999999999999999
MODES = {
    "E": decimal.ROUND_HALF_EVEN,
    "U": decimal.ROUND_HALF_UP,
    "D": decimal.ROUND_DOWN,
    "C": decimal.ROUND_CEILING,
    "F": decimal.ROUND_FLOOR,
}
INEXACT, ROUNDED, OVERFLOW, UNDERFLOW, DIVISION_BY_ZERO, INVALID = 1, 2, 4, 8, 16, 32
FLAG_BITS = [(decimal.Inexact, INEXACT), (decimal.Rounded, ROUNDED), (decimal.Overflow, OVERFLOW),
             (decimal.Underflow, UNDERFLOW), (decimal.DivisionByZero, DIVISION_BY_ZERO),
             (decimal.InvalidOperation, INVALID)]
BAD_WORDS = ["", ".", "+", "-", "e5", "1e", "1e+", "1.2.3", "1..2", "--1", "+-1", "1x", "x1",
             "1,5", "0x10", "Inf", "NaN", "infinity", "1_000", "1e5.5", ".e1", "1e--5", "١"]

sys.set_int_max_str_digits(0)
decimal.getcontext().prec = 10**6
decimal.getcontext().Emax = decimal.MAX_EMAX
decimal.getcontext().Emin = decimal.MIN_EMIN


def context(precision, mode):
    return decimal.Context(prec=precision, rounding=MODES[mode], Emax=EMAX, Emin=EMIN, clamp=0,
                           traps=[])


def flags_of(ctx):
    return sum(bit for signal, bit in FLAG_BITS if ctx.flags[signal])


def largest(precision, negative):
    digits = "9" if precision == 1 else "9." + "9" * (precision - 1)
    return ("-" if negative else "") + digits + "E+" + str(EMAX)


def text_of(r, precision):
    """The text the library gives for the oracle's result r."""
    if r.is_nan():
        return "0"
    if r.is_infinite():
        return largest(precision, r.is_signed())
    text = str(r)
    return text.lstrip("-") if r.is_zero() else text


def unsigned_zero(x):
    return x.copy_abs() if x.is_zero() else x


# ---- the library's results computed independently: exact integer arithmetic -------------

def round_integer(c, e, negative, precision, mode, sticky=False):
    """(c, e, flags): the integer c (with sticky: a value just above c) at exponent e rounded to
    precision digits with mode, no range limits."""
    flags = 0
    digits = len(str(c)) if c else 0
    if digits > precision or sticky:
        drop = max(digits - precision, 0)
        assert drop > 0 or not sticky
        q, rest = divmod(c, 10 ** drop)
        half = 5 * 10 ** (drop - 1)
        flags |= ROUNDED
        if rest or sticky:
            flags |= INEXACT
        above = rest > half or (rest == half and sticky)
        tie = rest == half and not sticky
        nonzero = rest or sticky
        up = {"E": above or (tie and q % 2 == 1), "U": above or tie, "D": False,
              "C": bool(nonzero) and not negative, "F": bool(nonzero) and negative}[mode]
        c, e = q + (1 if up else 0), e + drop
        if len(str(c)) > precision:
            c, e = c // 10, e + 1
    return c, e, flags


def decimal_text(negative, c, e):
    return text_of(Decimal((1 if negative else 0, tuple(int(d) for d in str(c)), e)), 0)


def reference_sqrt(x, precision, mode):
    if x.is_signed() and not x.is_zero():
        return "0", INVALID
    sign, digit_tuple, e = x.as_tuple()
    ideal = e // 2
    if x.is_zero():
        return decimal_text(False, 0, max(min(ideal, EMAX), EMIN - precision + 1)), 0
    c = int("".join(map(str, digit_tuple)))
    if e % 2:
        c, e = c * 10, e - 1
    shift = 2 * precision + 2 - len(str(c))
    if shift > 0:
        shift += shift % 2
        c, e = c * 10 ** shift, e - shift
    root = math.isqrt(c)
    exact = root * root == c
    e //= 2
    if exact:
        while e < ideal and root % 10 == 0:
            root, e = root // 10, e + 1
    root, e, flags = round_integer(root, e, False, precision, mode, sticky=not exact)
    return decimal_text(False, root, e), flags


def reference_pow(x, n, precision, mode):
    ctx = context(precision, mode)
    if n == 0:
        return "1", 0
    if x.is_zero():
        if n < 0:
            return largest(precision, False), DIVISION_BY_ZERO
        r = ctx.plus(Decimal((0, (0,), x.as_tuple().exponent * n)))
        return text_of(r, precision), flags_of(ctx)
    sign, digit_tuple, e = x.as_tuple()
    c = int("".join(map(str, digit_tuple)))
    while c % 10 == 0:
        c, e = c // 10, e + 1
    negative = bool(sign) and n % 2 == 1
    m = abs(n)
    p = Decimal((1 if negative else 0, tuple(int(d) for d in str(c ** m)), e * m))
    r = ctx.plus(p) if n > 0 else ctx.divide(Decimal(1), p)
    return text_of(r, precision), flags_of(ctx)


def canonical(r):
    """The 66-character text of a BcdNumber holding the Decimal r (58 digits at most)."""
    if r.is_zero():
        return "+0." + "0" * 57 + "E+0000"
    sign, digit_tuple, e = r.as_tuple()
    digits = "".join(map(str, digit_tuple)).ljust(58, "0")
    adjusted = r.adjusted()
    return ("-" if sign else "+") + digits[0] + "." + digits[1:] + "E" + ("-" if adjusted < 0 else "+") \
        + "%04d" % abs(adjusted)


def reference_to_bcd(x, mode):
    if x.is_zero():
        return canonical(Decimal(0)), 0
    if x.adjusted() < -9999:
        q = decimal.Context(prec=5, rounding=MODES[mode], Emax=EMAX, Emin=-10**17, traps=[]).quantize(
            x, Decimal("1E-9999"))
        return canonical(q), UNDERFLOW | INEXACT | ROUNDED
    ctx = decimal.Context(prec=58, rounding=MODES[mode], Emax=9999, Emin=-9999, clamp=0, traps=[])
    r = ctx.plus(x)
    flags = flags_of(ctx) & (INEXACT | ROUNDED | OVERFLOW)
    if r.is_infinite() or flags & OVERFLOW:
        return ("-" if x.is_signed() else "+") + "9." + "9" * 57 + "E+9999", OVERFLOW | INEXACT | ROUNDED
    return canonical(r), flags


# ---- the expected line for each operation --------------------------------------------------

STATISTICS = {"overflow": 0, "underflow": 0, "division by zero": 0, "invalid": 0, "inexact": 0,
              "exact halves": 0}


def count(flags, tie):
    for name, bit in (("overflow", OVERFLOW), ("underflow", UNDERFLOW),
                      ("division by zero", DIVISION_BY_ZERO), ("invalid", INVALID), ("inexact", INEXACT)):
        if flags & bit:
            STATISTICS[name] += 1
    if tie:
        STATISTICS["exact halves"] += 1


def is_tie(op, precision, args):
    """Whether the exact result lies halfway between two results of the precision: rounding half
    up and half down differ there and only there."""
    if op not in ("add", "sub", "mul", "div", "fma", "plus", "integral", "quantize"):
        return False
    results = []
    for rounding in (decimal.ROUND_HALF_UP, decimal.ROUND_HALF_DOWN):
        ctx = decimal.Context(prec=precision, rounding=rounding, Emax=EMAX, Emin=EMIN, clamp=0, traps=[])
        if op == "quantize":
            results.append(ctx.quantize(args[0], Decimal((0, (1,), int(args[1])))))
        elif op == "integral":
            results.append(ctx.to_integral_exact(args[0]))
        else:
            operation = {"add": ctx.add, "sub": ctx.subtract, "mul": ctx.multiply, "div": ctx.divide,
                         "fma": ctx.fma, "plus": ctx.plus}[op]
            results.append(operation(*args))
    return not results[0].is_nan() and results[0] != results[1]


def expected(op, precision, mode, words):
    want, flags = expected_with_flags(op, precision, mode, words)
    if flags is not None:
        count(flags, is_tie(op, precision, [unsigned_zero(Decimal(w)) for w in words[:1]] +
                            ([words[1]] if op == "quantize" else
                             [unsigned_zero(Decimal(w)) for w in words[1:]])))
    return want


def expected_with_flags(op, precision, mode, words):
    """The expected line, and the oracle's flags (None for the conversions)."""
    want = expected_line(op, precision, mode, words)
    if op in ("text", "int64", "toint64", "frombcd", "compare", "tobcd", "pow") or want == "error":
        return want, None
    return want, int(want.rsplit(" ", 1)[1])


def expected_line(op, precision, mode, words):
    ctx = context(precision, mode)
    if op == "text":
        t = words[0]
        if t in BAD_WORDS:
            return "error"
        try:
            x = Decimal(t)
        except decimal.InvalidOperation:
            return "error"
        if x.is_nan() or x.is_infinite():
            return "error"
        written = int(t.lower().split("e", 1)[1]) if "e" in t.lower() else 0
        if abs(written) > EXPONENT_LIMIT or x.as_tuple().exponent < -EXPONENT_LIMIT:
            return "error"
        fixed = format(x, "f")
        return text_of(x, 0) + " " + (fixed.lstrip("-") if x.is_zero() else fixed)
    if op == "int64":
        return str(Decimal(int(words[0]))) + " 0"
    if op == "toint64":
        x = Decimal(words[0])
        if x.is_zero() or (x.adjusted() < 20 and x == x.to_integral_value() and -2**63 <= int(x) < 2**63):
            return str(int(x)) + " 0"
        return "none 0"
    if op == "frombcd":
        x = Decimal(words[0])
        r = x.normalize(decimal.Context(prec=100)) if not x.is_zero() else Decimal(0)
        return text_of(r, 0) + " 0"
    args = [unsigned_zero(Decimal(w)) for w in words]
    if op == "sqrt" and mode != "E":
        text, flags = reference_sqrt(args[0], precision, mode)
        return text + " " + str(flags)
    if op == "pow":
        text, flags = reference_pow(args[0], int(words[1]), precision, mode)
        return text + " " + str(flags)
    if op == "tobcd":
        text, flags = reference_to_bcd(args[0], mode)
        return text + " " + str(flags)
    if op == "compare":
        return str(int(ctx.compare(args[0], args[1]))) + " 0"
    if op == "quantize":
        r = ctx.quantize(args[0], Decimal((0, (1,), int(words[1]))))
    elif op == "integral":
        r = ctx.to_integral_exact(args[0])
    else:
        operation = {"add": ctx.add, "sub": ctx.subtract, "mul": ctx.multiply, "div": ctx.divide,
                     "fma": ctx.fma, "sqrt": ctx.sqrt, "minus": ctx.minus, "abs": ctx.abs,
                     "plus": ctx.plus}[op]
        r = operation(*args)
    return text_of(r, precision) + " " + str(flags_of(ctx))


# ---- random cases --------------------------------------------------------------------------

class Cases:
    def __init__(self, rng, max_precision):
        self.rng = rng
        self.max_precision = max_precision

    def precision(self):
        r = self.rng.random()
        if r < 0.45:
            return self.rng.randint(1, 30)
        if r < 0.75:
            return self.rng.randint(31, 120)
        if r < 0.93:
            return self.rng.randint(121, min(600, self.max_precision))
        return self.rng.randint(1, self.max_precision)

    def mode(self):
        return self.rng.choice("EUDCF")

    def length(self, p):
        r, rng = self.rng.random(), self.rng
        if r < 0.3:
            return rng.randint(1, p + 2)
        if r < 0.45:
            return rng.randint(1, 3)
        if r < 0.7:
            return max(1, p + rng.randint(-2, 3))
        if r < 0.85:
            return rng.randint(p, 3 * p + 5)
        return rng.randint(1, 45)

    def digits(self, n):
        rng = self.rng
        kind = rng.random()
        if kind < 0.55:
            return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(n - 1))
        if kind < 0.65:
            return "9" * n
        if kind < 0.75:
            return "1" + "0" * (n - 1) if n > 1 else "1"
        if kind < 0.82:
            return ("1" + "0" * (n - 2) + "1") if n > 1 else "1"
        if kind < 0.9:  # a run of 9s or 0s after a random head
            head = rng.randint(1, max(1, n // 3))
            prefix = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(head - 1))
            return prefix + rng.choice("09") * (n - head)
        if kind < 0.95:
            return "5" + "0" * (n - 1)
        return ("4" + "9" * (n - 1)) if n > 1 else "4"

    def exponent(self, p, n):
        rng = self.rng
        r = rng.random()
        if r < 0.7:
            return rng.randint(-n - 8, 8)
        if r < 0.78:  # adjusted exponent near Emax
            return EMAX - n + 1 + rng.randint(-4, 2)
        if r < 0.86:  # adjusted exponent near Emin
            return EMIN - n + 1 + rng.randint(-3, 3)
        if r < 0.94:  # near the subnormal limit
            return EMIN - p + 1 + rng.randint(-4, 4)
        return rng.choice([-1, 1]) * rng.randint(EMAX, 2 * EMAX)

    def number(self, p, allow_zero=True):
        rng = self.rng
        if allow_zero and rng.random() < 0.04:
            return "0E%d" % self.exponent(p, 1)
        n = self.length(p)
        text = self.digits(n) + "E%d" % self.exponent(p, n)
        return ("-" if rng.random() < 0.5 else "") + text

    def near(self, text, p):
        """A number close to text: its digits with the last few changed, or a cancelling one."""
        x = Decimal(text)
        sign, digit_tuple, e = x.as_tuple()
        digits = list(digit_tuple)
        for _ in range(self.rng.randint(0, 2)):
            i = self.rng.randrange(len(digits))
            digits[i] = self.rng.randint(0, 9)
        if digits[0] == 0:
            digits[0] = 1
        extra = self.rng.randint(0, 3)
        digits += [self.rng.randint(0, 9) for _ in range(extra)]
        return str(Decimal((sign if self.rng.random() < 0.5 else 1 - sign, tuple(digits), e - extra)))

    def half_of_last(self, text, p):
        """5 units of the digit after text's last kept digit at precision p, either sign: a tie."""
        x = Decimal(text)
        if x.is_zero():
            return "5E%d" % (x.as_tuple().exponent - 1)
        position = x.adjusted() - p  # the first digit below the precision
        return ("-" if self.rng.random() < 0.5 else "") + "5E%d" % position

    def case(self, op):
        rng = self.rng
        p, m = self.precision(), self.mode()
        a = self.number(p)
        if op in ("add", "sub"):
            r = rng.random()
            if r < 0.5:
                b = self.number(p)
            elif r < 0.75:
                b = self.near(a, p)
            else:
                a = self.digits(p) + "E%d" % self.exponent(p, p)
                b = self.half_of_last(a, p)
            return op, p, m, [a, b]
        if op == "mul":
            r = rng.random()
            if r < 0.7:
                b = self.number(p)
            else:  # 5 times an odd p-digit number: a tie when the product has p + 1 digits
                a = self.digits(p - 1) + rng.choice("13579") + "E%d" % rng.randint(-p, 5) if p > 1 else "7"
                b = rng.choice(["5", "0.5", "-5E+3", "25", "125"])
            return op, p, m, [a, b]
        if op == "div":
            r = rng.random()
            if r < 0.65:
                b = self.number(p)
            elif r < 0.85:
                a = self.digits(p) + "E%d" % rng.randint(-2 * p, p)
                b = rng.choice(["2", "4", "8", "-16", "0.5", "3", "7", "1E+5", "0", "1"])
            else:  # exact quotients: a product divided by one factor
                b = self.number(p, allow_zero=False)
                a = str(Decimal(self.number(p, allow_zero=False)) * Decimal(b))
            return op, p, m, [a, b]
        if op == "fma":
            b = self.number(p)
            r = rng.random()
            if r < 0.5:
                c = self.number(p)
            else:  # near -a*b: cancellation
                product = Decimal(a) * Decimal(b)
                c = self.near(str(-product), p) if not product.is_zero() else self.number(p)
            return op, p, m, [a, b, c]
        if op == "sqrt":
            r = rng.random()
            if r < 0.4:
                x = Decimal(self.number(p))
                a = str(x.copy_abs()) if rng.random() < 0.9 else str(x)
            else:  # squares, exact or nearly
                root = Decimal(self.digits(rng.randint(1, p + 3)) + "E%d" % rng.randint(-p - 5, 5))
                square = root * root
                if rng.random() < 0.3:  # a unit more or less in the last place
                    ulp = Decimal((0, (1,), square.as_tuple().exponent))
                    square = square + ulp if rng.random() < 0.5 else square - ulp
                a = str(abs(square))
            return op, p, m, [a]
        if op == "pow":
            p = rng.randint(1, 80)
            n = rng.choice([rng.randint(-12, 12), rng.randint(-60, 60)])
            a = self.digits(rng.randint(1, 8)) + "E%d" % rng.randint(-12, 12)
            if rng.random() < 0.5:
                a = "-" + a
            if rng.random() < 0.1:
                a = rng.choice(["2", "5", "0.5", "1E+3", "0", "-1", "1"])
            return op, p, m, [a, str(n)]
        if op == "quantize":
            x = Decimal(a)
            r = rng.random()
            if r < 0.6:
                e = (x.as_tuple().exponent if not x.is_zero() else 0) + rng.randint(-p - 3, p + 3)
            elif r < 0.8:
                e = rng.choice([EMAX, EMAX - rng.randint(0, 3), EMIN - p + 1, EMIN - p + rng.randint(0, 4),
                                EMIN - p - 1, EMAX + 1])
            else:
                e = rng.randint(-40, 40)
            return op, p, m, [a, str(e)]
        if op == "integral":
            if rng.random() < 0.5:
                a = rng.choice(["-", ""]) + self.digits(rng.randint(1, 30)) + "E%d" % rng.randint(-32, 3)
            return op, p, m, [a]
        if op in ("minus", "abs", "plus"):
            return op, p, m, [a]
        if op == "compare":
            b = self.near(a, p) if rng.random() < 0.5 else self.number(p)
            return op, p, m, [a, b]
        if op == "tobcd":
            r = rng.random()
            if r < 0.6:
                n = rng.randint(1, 80)
                a = rng.choice(["-", ""]) + self.digits(n) + "E%d" % (rng.randint(-9999, 9999) - n + 1)
            elif r < 0.8:
                n = rng.randint(50, 70)
                a = rng.choice(["-", ""]) + self.digits(n) + "E%d" % (rng.choice([9999, 9998, 10000, -9999, -10000, -10001, -10058]) - n + 1)
            return op, p, m, [a]
        if op == "frombcd":
            if rng.random() < 0.05:
                return op, p, m, ["+0." + "0" * 57 + "E+0000"]
            digits = self.digits(58)
            e = rng.randint(0, 9999)
            return op, p, m, [rng.choice("+-") + digits[0] + "." + digits[1:] + "E" + rng.choice("+-") + "%04d" % e
                              if e else "+" + digits[0] + "." + digits[1:] + "E+0000"]
        if op == "text":
            r = rng.random()
            if r < 0.15:
                return op, p, m, [rng.choice(BAD_WORDS[1:])]
            if r < 0.2:
                return op, p, m, [rng.choice(["1E+", "1E-"]) + str(EXPONENT_LIMIT + rng.randint(1, 10**6))]
            n = rng.randint(1, 60)
            digits = self.digits(n) if rng.random() < 0.9 else "0" * n
            point = rng.randint(0, n)
            body = digits[:point] + "." + digits[point:] if rng.random() < 0.7 else digits
            if body == ".":
                body = "0"
            exponent = "" if rng.random() < 0.5 else rng.choice("eE") + rng.choice(["", "+", "-"]) + str(
                rng.choice([rng.randint(0, 20), rng.randint(0, 3000)]))  # the fixed text has them all
            return op, p, m, [rng.choice(["", "+", "-"]) + body + exponent]
        if op == "int64":
            return op, p, m, [str(rng.choice([rng.randint(-2**63, 2**63 - 1), rng.randint(-1000, 1000),
                                               -2**63, 2**63 - 1, 0]))]
        if op == "toint64":
            choices = [str(rng.randint(-2**63, 2**63 - 1)), str(2**63), str(-2**63), str(-2**63 - 1),
                       "1.5", "100E-2", "1E+18", "1E+19", "-9.223372036854775808E+18", self.number(5)]
            return op, p, m, [rng.choice(choices)]
        raise ValueError(op)


def long_cases(rng, count):
    """Operands of 100,000 digits."""
    cases = []
    n = 100000
    for _ in range(count):
        for op in ("add", "sub", "mul", "div", "sqrt", "fma"):
            p = rng.choice([n, n // 2, 1000, 30000])
            mode = rng.choice("EUDCF")
            def big(length):
                return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(length - 1))
            a = big(n) + "E-%d" % rng.randint(0, n)
            b = big(rng.choice([n, n // 3, 50])) + "E-%d" % rng.randint(0, n)
            words = {"sqrt": [a], "fma": [a, b, big(n)]}.get(op, [a, b])
            cases.append((op, p, mode, words))
    return cases


OPERATIONS = ["add", "sub", "mul", "div", "fma", "sqrt", "pow", "minus", "abs", "plus", "integral",
              "quantize", "compare", "tobcd", "frombcd", "text", "int64", "toint64"]
WEIGHTS = [16, 10, 14, 14, 8, 10, 3, 2, 2, 3, 4, 7, 2, 2, 1, 2, 1, 1]


def run_tool(tool, cases):
    text = "".join("%s %d %s %s\n" % (op, p, m, " ".join(words)) for op, p, m, words in cases)
    result = subprocess.run([tool], input=text, capture_output=True, text=True, check=True)
    lines = result.stdout.split("\n")
    return lines[:len(cases)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tool")
    parser.add_argument("--cases", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=20241)
    parser.add_argument("--max-precision", type=int, default=2000)
    parser.add_argument("--long-operands", type=int, default=0)
    parser.add_argument("--batch", type=int, default=20000)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    generator = Cases(rng, args.max_precision)
    counts, failures = {}, []
    remaining = args.cases
    batches = []
    while remaining > 0:
        size = min(args.batch, remaining)
        batches.append([generator.case(op) for op in rng.choices(OPERATIONS, WEIGHTS, k=size)])
        remaining -= size
    if args.long_operands:
        batches.append(long_cases(rng, args.long_operands))
    for cases in batches:
        for case, got in zip(cases, run_tool(args.tool, cases)):
            op, p, m, words = case
            want = expected(op, p, m, words)
            counts[op] = counts.get(op, 0) + 1
            if got != want:
                failures.append((case, got, want))
    total = sum(counts.values())
    print("bigdecimal differential: %d cases (seed %d): %s" % (
        total, args.seed, ", ".join("%s %d" % (op, counts[op]) for op in OPERATIONS if op in counts)))
    print("  results: %s" % ", ".join("%s %d" % item for item in STATISTICS.items()))
    for (op, p, m, words), got, want in failures[:20]:
        shown = [w if len(w) < 120 else w[:60] + "...(%d chars)" % len(w) for w in words]
        print("DIFFERS: %s %d %s %s\n   got  %s\n   want %s" % (op, p, m, " ".join(shown), got[:300], want[:300]))
    if failures:
        print("%d of %d cases differ" % (len(failures), total))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
