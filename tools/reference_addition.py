#!/usr/bin/env python3
"""A slow, independent model of the engine's addition, subtraction and comparison, and the
writer of the random vector files tests/vectors/random_add.txt and random_cmp.txt.

Usage:
    python3 tools/reference_addition.py            write both files (seed 20240601)
    python3 tools/reference_addition.py --seed N   another seed, for exploring; the committed
                                                   files come from the default seed

The model works on Python integers and never on packed bytes, so it shares nothing with the
C++ code but the rules:

- A number is (flags, exponent, mantissa): the flags byte as in the record, the signed
  exponent -9999..9999 and the 58 mantissa digits d1..d58 as one integer below 10^58 (d1 is
  the highest digit).  It is zero when d1 and d2 are both zero.
- The operand with the larger exponent goes to A (the exchange rules follow the exponent
  signs; for two negative exponents of equal magnitude the operands are exchanged).  With d
  the exponent difference, d >= 58 returns A unchanged.
- The window holds 62 digit positions counted from A's units digit: A's 58 digits and B's
  digits from position 1 + d on; B's digits beyond position 62 are dropped.
- Equal signs: the window sum; a carry into a new digit moves the digits one place right and
  raises the exponent by one.  The first 58 digits are kept (truncation).
- Different signs: the window difference; when B's window is the larger (equal exponents
  only) the operands are exchanged and the difference taken again.  Normalisation shifts the
  digits left at most 58 times; a first non-zero digit at position 59 or later gives zero.
  The exponent is lowered by the shift count.
- The result takes the whole flags byte of the operand in A (after any exchange); a zero
  result is 32 zero bytes.
- Out of range: a sum whose exponent would pass +9999 gives +MAX or -MAX (the saturated
  constants, overflow marker set) with the result's sign; a difference whose exponent would
  pass -9999 gives 1E-9999 with the flags byte it would have had (the difference's sign).
- Subtraction inverts the sign bit of a non-zero subtrahend; the comparison inverts it always
  and answers 0 for a zero difference, else the difference's sign.
"""
import argparse
import sys
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SEED = 20240601

DIGITS = 58
WINDOW = 62
SIGN = 0x80
EXP_SIGN = 0x40
OVERFLOW = 0x20
ERROR = 0x02
TOP = 10 ** (DIGITS - 1)          # d1 = 1, the rest 0
ALL_NINES = 10 ** DIGITS - 1
MAX_EXPONENT = 9999


class Number:
    """flags byte, signed exponent, 58-digit mantissa integer."""

    __slots__ = ("flags", "exponent", "mantissa")

    def __init__(self, flags, exponent, mantissa):
        assert 0 <= mantissa <= ALL_NINES and -MAX_EXPONENT <= exponent <= MAX_EXPONENT
        self.flags = flags
        self.exponent = exponent
        self.mantissa = mantissa

    def copy(self):
        return Number(self.flags, self.exponent, self.mantissa)

    def is_zero(self):
        return self.mantissa // 10 ** (DIGITS - 2) == 0

    def negative(self):
        return bool(self.flags & SIGN)


def zero():
    return Number(0, 0, 0)


def make(negative, exponent, mantissa, extra=0):
    """A normalised number; the exponent sign follows the exponent (0000 is unsigned)."""
    flags = (SIGN if negative else 0) | (EXP_SIGN if exponent < 0 else 0) | extra
    return Number(flags, exponent, mantissa)


def saturated(negative):
    return Number(OVERFLOW | (SIGN if negative else 0), MAX_EXPONENT, ALL_NINES)


def with_exponent(flags, exponent, mantissa):
    """flags with the exponent sign set for a negative exponent and cleared otherwise."""
    flags = (flags & ~EXP_SIGN) | (EXP_SIGN if exponent < 0 else 0)
    return Number(flags, exponent, mantissa)


def order_operands(a, b):
    """(A, B, d): the operand with the larger exponent first, d the exponent difference."""
    a_neg = bool(a.flags & EXP_SIGN)
    b_neg = bool(b.flags & EXP_SIGN)
    ea, eb = abs(a.exponent), abs(b.exponent)
    if not a_neg and not b_neg:
        if ea < eb:
            a, b = b, a
        return a, b, abs(ea - eb)
    if a_neg and b_neg:
        if ea >= eb:
            a, b = b, a
        return a, b, abs(ea - eb)
    if not a_neg:
        return a, b, ea + eb
    return b, a, ea + eb


def window_of(b, d):
    """B's digits from position 1 + d to position 62 as a 62-digit window integer."""
    return (b.mantissa * 10 ** (WINDOW - DIGITS)) // 10 ** d


def core_add(a, b):
    """R = A + B."""
    if a.is_zero():
        return b.copy()
    if b.is_zero():
        return a.copy()
    a, b, d = order_operands(a, b)
    if d >= DIGITS:
        return a.copy()
    wa = a.mantissa * 10 ** (WINDOW - DIGITS)
    if a.negative() == b.negative():
        total = wa + window_of(b, d)
        if total >= 10 ** WINDOW:  # a carry into a new digit
            mantissa = total // 10 ** (WINDOW - DIGITS + 1)
            exponent = a.exponent + 1
            if exponent > MAX_EXPONENT:
                return saturated(a.negative())
        else:
            mantissa = total // 10 ** (WINDOW - DIGITS)
            exponent = a.exponent
        result = with_exponent(a.flags, exponent, mantissa)
    else:
        diff = wa - window_of(b, d)
        if diff < 0:  # B's magnitude is the larger one: exchange and subtract again
            assert d == 0
            a, b = b, a
            diff = a.mantissa * 10 ** (WINDOW - DIGITS) - window_of(b, d)
        if diff == 0:
            return zero()
        leading = WINDOW - len(str(diff))  # zero positions before the first non-zero digit
        if leading >= DIGITS:
            return zero()
        mantissa = (diff * 10 ** leading) // 10 ** (WINDOW - DIGITS)
        exponent = a.exponent - leading
        if exponent < -MAX_EXPONENT:
            return with_exponent(a.flags, -MAX_EXPONENT, TOP)
        result = with_exponent(a.flags, exponent, mantissa)
    if result.is_zero():
        return zero()
    return result


def negated_operand(y, always):
    b = y.copy()
    if always or not b.is_zero():
        b.flags ^= SIGN
    return b


def model_add(x, y):
    return core_add(x, y)


def model_sub(x, y):
    return core_add(x, negated_operand(y, always=False))


def model_cmp(x, y):
    r = core_add(x, negated_operand(y, always=True))
    if r.is_zero():
        return 0
    return -1 if r.negative() else 1


# ----------------------------------------------------------------------------------------------
# The tests' literal syntax (tests/support/number_text.h)
# ----------------------------------------------------------------------------------------------
def compress_runs(digits):
    """Writes runs of 6 or more equal digits as (d*n)."""
    out = []
    i = 0
    while i < len(digits):
        j = i
        while j < len(digits) and digits[j] == digits[i]:
            j += 1
        if j - i >= 6:
            out.append("(%s*%d)" % (digits[i], j - i))
        else:
            out.append(digits[i:j])
        i = j
    return "".join(out)


def literal(x):
    sign = "-" if x.negative() else ""
    extra = x.flags & (OVERFLOW | ERROR)
    suffix = "@%02x" % extra if extra else ""
    if x.is_zero():
        assert x.mantissa == 0 and x.exponent == 0
        return sign + "0" + suffix
    digits = ("%058d" % x.mantissa).rstrip("0")
    text = digits[0]
    if len(digits) > 1:
        text += "." + compress_runs(digits[1:])
    if x.exponent:
        text += "e%d" % x.exponent
    return sign + text + suffix


# ----------------------------------------------------------------------------------------------
# Random operands
# ----------------------------------------------------------------------------------------------
class Maker:
    def __init__(self, rng):
        self.rng = rng

    def full(self):
        """A random mantissa of 58 significant digits."""
        return self.rng.randrange(TOP, ALL_NINES + 1)

    def short(self):
        n = self.rng.randint(1, 8)
        return self.rng.randrange(10 ** (n - 1), 10 ** n) * 10 ** (DIGITS - n)

    def nines(self):
        """A run of nines, possibly after a leading digit and before a tail."""
        lead = self.rng.choice(["", "1", "4", "9"])
        tail = self.rng.choice(["", "5", "8", "0"])
        run = self.rng.randint(1, DIGITS - len(lead) - len(tail))
        text = (lead + "9" * run + tail)[:DIGITS]
        return int(text.ljust(DIGITS, "0"))

    def mantissa(self):
        kind = self.rng.random()
        if kind < 0.5:
            return self.full()
        if kind < 0.75:
            return self.short()
        return self.nines()

    def sign(self):
        return self.rng.random() < 0.5

    def flags(self):
        """Occasionally the error flag or the overflow marker, to follow the flags byte."""
        r = self.rng.random()
        if r < 0.06:
            return ERROR
        if r < 0.10:
            return OVERFLOW
        return 0

    def number(self, exponent, mantissa=None):
        if mantissa is None:
            mantissa = self.mantissa()
        return make(self.sign(), exponent, mantissa, self.flags())

    def nearby(self, x):
        """x moved by a few units in the last digits, or x itself; exponent kept."""
        step = self.rng.choice([0, 1, -1, 5, -7, 10 ** self.rng.randint(1, 5), -(10 ** 3)])
        m = min(max(x.mantissa + step, TOP), ALL_NINES)
        return make(self.sign(), x.exponent, m, self.flags())


def pairs(rng, count):
    """Operand pairs covering the shapes that stress the window, the carries and the range.

    Each pair comes with its aim: "cancel" when x - y is meant to cancel (equal and nearly
    equal magnitudes of the same sign), "sum" when x + y is meant to add magnitudes (same
    signs, to carry into a new digit), None otherwise."""
    mk = Maker(rng)
    out = []

    def add(x, y, why, aim=None):
        out.append((x, y, why, aim))

    for _ in range(count):
        shape = rng.randrange(11)
        if shape == 0:  # general: small exponents
            add(mk.number(rng.randint(-20, 20)), mk.number(rng.randint(-20, 20)), "general")
        elif shape == 1:  # exponent difference around the window's edge
            e = rng.randint(-40, 40)
            d = rng.randint(55, 63)
            f = e - d if rng.random() < 0.5 else e + d
            x, y = mk.number(e), mk.number(f)
            add(x, y, "difference %d" % d)
        elif shape == 2:  # exponent difference around the four-digit limit of the sum
            d = rng.randint(9996, 10001)
            e = rng.randint(d - 9999, 9999)
            x, y = mk.number(e), mk.number(e - d)
            if rng.random() < 0.5:
                x, y = y, x
            add(x, y, "difference %d" % d)
        elif shape == 3:  # equal and nearly equal operands, opposite signs mostly
            x = mk.number(rng.randint(-30, 30), mk.full())
            y = mk.nearby(x)
            if rng.random() < 0.8:
                y.flags = (y.flags & ~SIGN) | (x.flags & SIGN)
            if rng.random() < 0.5:
                x, y = y, x
            add(x, y, "nearly equal", aim="cancel")
        elif shape == 4:  # nearly equal across an exponent step: 1 and 0.99..9
            e = rng.randint(-30, 30)
            x = make(False, e, TOP + rng.choice([0, 1, 2, 10 ** 4]))
            y = make(False, e - 1, ALL_NINES - rng.choice([0, 1, 10, 9 * 10 ** 3]))
            x.flags |= mk.flags()
            if rng.random() < 0.5:
                x.flags ^= SIGN
                y.flags ^= SIGN
            if rng.random() < 0.5:
                x, y = y, x
            add(x, y, "across an exponent step", aim="cancel")
        elif shape == 5:  # near the top of the range: carries into a fifth digit
            e = rng.choice([9999, 9999, 9998, rng.randint(9990, 9997)])
            f = e - rng.choice([0, 0, 1, 2, 57, 58])
            x = mk.number(e, rng.choice([mk.full(), mk.nines(), ALL_NINES]))
            y = mk.number(f)
            if rng.random() < 0.7:
                y.flags = (y.flags & ~SIGN) | (x.flags & SIGN)
                add(x, y, "near +9999", aim="sum")
            else:
                add(x, y, "near +9999")
        elif shape == 6:  # near the bottom: cancellation below -9999
            e = -rng.randint(9990, 9999)
            x = mk.number(e, mk.full())
            if rng.random() < 0.7:
                y = mk.nearby(x)
                y.flags = (y.flags & ~SIGN) | (x.flags & SIGN)
                add(x, y, "near -9999", aim="cancel")
            else:
                add(x, mk.number(-rng.randint(9990, 9999)), "near -9999")
        elif shape == 7:  # runs of nines against short carries
            e = rng.randint(-10, 10)
            x = mk.number(e, mk.nines())
            y = mk.number(e - rng.randint(0, 60), rng.choice([TOP, 5 * 10 ** 57, mk.short()]))
            if rng.random() < 0.5:
                x, y = y, x
            add(x, y, "nines")
        elif shape == 9:  # equal exponents, flags on one side: which operand stays in A
            e = rng.randint(-30, 30)
            x = mk.number(e)
            y = mk.number(e)
            (x if rng.random() < 0.5 else y).flags |= rng.choice([ERROR, OVERFLOW])
            add(x, y, "equal exponents", aim=rng.choice(["sum", "cancel"]))
        elif shape == 8:  # B's last digits fall past the window, where a borrow would show
            d = rng.randint(2, 9)
            e = rng.randint(-20, 20)
            x = mk.number(e)
            head = rng.randrange(10 ** 52, 10 ** 53)
            tail = rng.randint(1, 9)
            y = mk.number(e - d, head * 10 ** 5 + tail)  # digits 54..57 zero, d58 = tail
            y.flags = (y.flags & ~SIGN) | (x.flags & SIGN)
            add(x, y, "past the window, difference %d" % d, aim="cancel")
        else:  # zeros, signed zeros and the saturated constants
            special = rng.choice([zero(), Number(SIGN, 0, 0), saturated(False), saturated(True)])
            other = mk.number(rng.randint(-9999, 9999))
            if rng.random() < 0.5:
                add(special, other, "special")
            else:
                add(other, special, "special")
    return out


CHECK_ONLY = False
STALE = []


def write(path, header, lines):
    text = header + "".join(line + "\n" for line in lines)
    if CHECK_ONLY:
        try:
            with open(path, encoding="ascii") as f:
                if f.read() == text:
                    return
        except FileNotFoundError:
            pass
        STALE.append(path)
        return
    with open(path, "w", encoding="ascii") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--check", action="store_true",
                        help="fail if a committed vector file differs from what would be written")
    args = parser.parse_args()
    global CHECK_ONLY
    CHECK_ONLY = args.check
    rng = random.Random(args.seed)

    stamp = "# generated by tools/reference_addition.py (seed %d); do not edit\n" % args.seed
    add_lines = []
    for x, y, why, aim in pairs(rng, 500):
        op = rng.choice(["add", "sub"])
        if (aim, op) in (("cancel", "add"), ("sum", "sub")) and not y.is_zero():
            y.flags ^= SIGN  # keep the aim: x + (-y) cancels, x - (-y) adds magnitudes
        r = model_add(x, y) if op == "add" else model_sub(x, y)
        add_lines.append("%s %s %s -> %s  # %s" % (op, literal(x), literal(y), literal(r), why))
    cmp_lines = []
    for x, y, why, _ in pairs(rng, 400):
        cmp_lines.append("cmp %s %s -> %d  # %s" % (literal(x), literal(y), model_cmp(x, y), why))

    vectors = os.path.join(ROOT, "tests", "vectors")
    write(os.path.join(vectors, "random_add.txt"),
          stamp + "# Random additions and subtractions against an independent integer model.\n",
          add_lines)
    write(os.path.join(vectors, "random_cmp.txt"),
          stamp + "# Random comparisons against an independent integer model.\n", cmp_lines)
    if STALE:
        print("vector files differ from what the model writes: " + ", ".join(STALE))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
