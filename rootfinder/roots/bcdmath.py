"""bcdmath: every root of a polynomial in 58-digit decimal arithmetic, from Python.

The module calls the bcdmath shared library through ctypes (its C entry point bcd_find_roots,
roots.h) and is installed beside it (PREFIX/lib/bcdmath.py next to libbcdmath.so), where it
finds the library by itself; the environment variable BCDMATH_LIBRARY may name another copy.

    >>> import bcdmath
    >>> bcdmath.roots([1, -6, 11, -6], digits=20)          # x^3 - 6x^2 + 11x - 6
    [(Decimal('3'), Decimal('0')), (Decimal('2'), Decimal('0')), (Decimal('1'), Decimal('0'))]

Coefficients come highest power first.  Each is an int, a decimal.Decimal, a str holding a
number ("1.5e-3"), a float (taken as its shortest repr: 0.1 is one tenth), a complex, or a
pair (re, im) of those.  Every one must be finite and within the library's range (its exponent
within -9999 to +9999); at most 58 significant digits of each are kept.

roots(coefficients, accuracy=False, solver="simultaneous", digits=58) returns a list of
(re, im) pairs of decimal.Decimal, in the solver's order (see roots.h), or with accuracy of
(re, im, radius) triples, radius an honest upper bound on the distance to a true root
(Decimal('Infinity') where none could be certified).  The list's attribute `reliable` is False
when the solve failed (the roots are then the solver's best).  Bad input raises ValueError.

exact_roots(coefficients, accuracy=False, solver="simultaneous", digits=58) takes every digit
of each coefficient (a str or a Decimal of any length, an int of any size) and returns the
roots refined on them to `digits` significant digits, 2 to 10000 (the C entry point
bcd_find_roots_text, exact_roots.h), every digit guaranteed when the list's `reliable` is
True: a list of dicts with the strings "re" and "im" (as rootfinder prints them,
"+1.4142E+0000"), "radius" (with accuracy, a string, or None when not certified), "digits"
(those guaranteed), "cluster" (the index of its cluster's first root) and "cluster_size".

    >>> [r["re"] for r in bcdmath.exact_roots(["1", "0", "-2"], digits=70)][0]
    '+1.414213562373095048801688724209698078569671875376948073176679737990732E+0000'
"""
import ctypes
import decimal
import os

__all__ = ["roots", "exact_roots", "Roots", "MAX_ORDER", "MAX_DIGITS"]

MAX_ORDER = 10000
MAX_DIGITS = 10000  # exact_roots
_DIGITS = 58
_EXPONENT_LIMIT = 9999


class _BcdNumber(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_ubyte),
                ("exponent", ctypes.c_ubyte * 2),
                ("mantissa", ctypes.c_ubyte * 29)]


class _BcdRootOptions(ctypes.Structure):
    _fields_ = [("accuracy", ctypes.c_int), ("solver", ctypes.c_int),
                ("no_polish", ctypes.c_int), ("digits", ctypes.c_int)]


class _BcdRootText(ctypes.Structure):
    _fields_ = [("re", ctypes.c_void_p), ("im", ctypes.c_void_p), ("radius", ctypes.c_void_p),
                ("digits", ctypes.c_int), ("cluster", ctypes.c_int),
                ("cluster_size", ctypes.c_int), ("reliable", ctypes.c_int)]


class _BcdRootInfo(ctypes.Structure):
    _fields_ = [("radius", _BcdNumber), ("has_radius", ctypes.c_int), ("digits", ctypes.c_int),
                ("cluster", ctypes.c_int), ("cluster_size", ctypes.c_int),
                ("reliable", ctypes.c_int)]


_SOLVERS = {"simultaneous": 0, "factors": 1}
_STATUS = {2: "the order must lie within 1 to %d" % MAX_ORDER,
           3: "the leading coefficient is zero",
           4: "a coefficient is not a number in the range",
           5: "an argument is out of its range"}


def _load():
    here = os.path.dirname(os.path.abspath(__file__))
    names = [os.environ["BCDMATH_LIBRARY"]] if os.environ.get("BCDMATH_LIBRARY") else [
        os.path.join(here, "libbcdmath.so.0"), os.path.join(here, "libbcdmath.so")]
    for name in names:
        if os.path.exists(name):
            lib = ctypes.CDLL(name)
            number = ctypes.POINTER(_BcdNumber)
            lib.parse_number.argtypes = [ctypes.c_char_p, number]
            lib.format_scientific.argtypes = [number, ctypes.c_int, ctypes.c_char_p]
            lib.bcd_find_roots.argtypes = [ctypes.c_int, number, number,
                                           ctypes.POINTER(_BcdRootOptions), number, number,
                                           ctypes.POINTER(_BcdRootInfo)]
            lib.bcd_find_roots.restype = ctypes.c_int
            texts = ctypes.POINTER(ctypes.c_char_p)
            lib.bcd_find_roots_text.argtypes = [ctypes.c_int, texts, texts,
                                                ctypes.POINTER(_BcdRootOptions),
                                                ctypes.POINTER(_BcdRootText)]
            lib.bcd_find_roots_text.restype = ctypes.c_int
            lib.bcd_free_root_texts.argtypes = [ctypes.c_int, ctypes.POINTER(_BcdRootText)]
            lib.bcd_free_root_texts.restype = None
            return lib
    raise OSError("bcdmath: the shared library is not there (looked for %s)" % ", ".join(names))


_lib = _load()
# Enough digits for every conversion below to be exact.
_exact = decimal.Context(prec=_DIGITS + 10, Emax=10 * _EXPONENT_LIMIT, Emin=-10 * _EXPONENT_LIMIT)


def _decimal(value, where):
    """A real value as an exact decimal.Decimal, checked."""
    if isinstance(value, bool) or not isinstance(value, (int, float, str, decimal.Decimal)):
        raise ValueError("%s: %r is not a number" % (where, value))
    try:
        d = decimal.Decimal(repr(value) if isinstance(value, float) else
                            value.strip() if isinstance(value, str) else value)
    except decimal.InvalidOperation:
        raise ValueError("%s: %r is not a number" % (where, value)) from None
    if not d.is_finite():
        raise ValueError("%s: %r is not finite" % (where, value))
    if d and abs(d.adjusted()) > _EXPONENT_LIMIT:
        raise ValueError("%s: %r is out of range (the exponent must lie within -9999 to +9999)"
                         % (where, value))
    return d


def _number(d):
    x = _BcdNumber()
    _lib.parse_number(format(d, "E").encode("ascii"), ctypes.byref(x))
    return x


def _value(x):
    text = ctypes.create_string_buffer(80)
    _lib.format_scientific(ctypes.byref(x), _DIGITS, text)
    return decimal.Decimal(text.value.decode("ascii")).normalize(_exact)


class Roots(list):
    """The roots, with `reliable`: False when the solve failed."""
    reliable = True


def roots(coefficients, accuracy=False, solver="simultaneous", digits=58):
    """The roots of the polynomial with these coefficients, highest power first."""
    coefficients = list(coefficients)
    order = len(coefficients) - 1
    if order < 1 or order > MAX_ORDER:
        raise ValueError("bcdmath.roots: %s" % _STATUS[2])
    if solver not in _SOLVERS:
        raise ValueError("bcdmath.roots: the solver is simultaneous or factors, not %r" % solver)
    if isinstance(digits, bool) or not isinstance(digits, int) or not 2 <= digits <= _DIGITS:
        raise ValueError("bcdmath.roots: digits must lie within 2 to 58, not %r" % (digits,))
    re = (_BcdNumber * (order + 1))()
    im = (_BcdNumber * (order + 1))()
    for k, c in enumerate(coefficients):
        where = "bcdmath.roots: the coefficient of x^%d" % (order - k)
        if isinstance(c, complex):
            c = (c.real, c.imag)
        parts = c if isinstance(c, tuple) else (c, 0)
        if len(parts) != 2:
            raise ValueError("%s: %r is not a pair (re, im)" % (where, c))
        re[k] = _number(_decimal(parts[0], where))
        im[k] = _number(_decimal(parts[1], where))
    options = _BcdRootOptions(1 if accuracy else 0, _SOLVERS[solver], 0, digits)
    roots_re = (_BcdNumber * order)()
    roots_im = (_BcdNumber * order)()
    info = (_BcdRootInfo * order)()
    status = _lib.bcd_find_roots(order, re, im, ctypes.byref(options), roots_re, roots_im, info)
    if status == 6:
        raise MemoryError("bcdmath.roots: the work space could not be allocated")
    if status not in (0, 1):
        raise ValueError("bcdmath.roots: %s" % _STATUS.get(status, "status %d" % status))
    result = Roots()
    result.reliable = status == 0
    for k in range(order):
        z = (_value(roots_re[k]), _value(roots_im[k]))
        if accuracy:
            z += (_value(info[k].radius) if info[k].has_radius else decimal.Decimal("Infinity"),)
        result.append(z)
    return result


def _pairs(coefficients, name):
    """Each coefficient as its exact (re, im) decimal.Decimal parts, checked."""
    out = []
    order = len(coefficients) - 1
    for k, c in enumerate(coefficients):
        where = "bcdmath.%s: the coefficient of x^%d" % (name, order - k)
        if isinstance(c, complex):
            c = (c.real, c.imag)
        parts = c if isinstance(c, tuple) else (c, 0)
        if len(parts) != 2:
            raise ValueError("%s: %r is not a pair (re, im)" % (where, c))
        out.append((_decimal(parts[0], where), _decimal(parts[1], where)))
    return out


def exact_roots(coefficients, accuracy=False, solver="simultaneous", digits=58):
    """The roots of the polynomial with these exact coefficients, highest power first, every
    printed digit guaranteed (see the module's text)."""
    coefficients = list(coefficients)
    order = len(coefficients) - 1
    if order < 1 or order > MAX_ORDER:
        raise ValueError("bcdmath.exact_roots: %s" % _STATUS[2])
    if solver not in _SOLVERS:
        raise ValueError("bcdmath.exact_roots: the solver is simultaneous or factors, not %r"
                         % solver)
    if isinstance(digits, bool) or not isinstance(digits, int) or not 2 <= digits <= MAX_DIGITS:
        raise ValueError("bcdmath.exact_roots: digits must lie within 2 to %d, not %r"
                         % (MAX_DIGITS, digits))
    pairs = _pairs(coefficients, "exact_roots")
    re = (ctypes.c_char_p * (order + 1))(*[format(p[0], "E").encode("ascii") for p in pairs])
    im = (ctypes.c_char_p * (order + 1))(*[format(p[1], "E").encode("ascii") for p in pairs])
    options = _BcdRootOptions(1 if accuracy else 0, _SOLVERS[solver], 0, digits)
    found = (_BcdRootText * order)()
    status = _lib.bcd_find_roots_text(order, re, im, ctypes.byref(options), found)
    if status == 6:
        raise MemoryError("bcdmath.exact_roots: the work space could not be allocated")
    if status not in (0, 1):
        raise ValueError("bcdmath.exact_roots: %s" % _STATUS.get(status, "status %d" % status))
    try:
        result = Roots()
        result.reliable = status == 0
        text = lambda p: ctypes.string_at(p).decode("ascii") if p else None
        for r in found:
            result.append({"re": text(r.re), "im": text(r.im), "radius": text(r.radius),
                           "digits": r.digits, "cluster": r.cluster,
                           "cluster_size": r.cluster_size})
        return result
    finally:
        _lib.bcd_free_root_texts(order, found)
