#!/usr/bin/env python3
"""The shared library from Python through ctypes: the square root of a number to 58 digits.

    python3 sqrt_ctypes.py /path/to/libbcdmath.so 2
    +1.414213562373095048801688724209698078569671875376948073176E+0000
"""
import ctypes
import sys


class BcdNumber(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_ubyte),
                ("exponent", ctypes.c_ubyte * 2),
                ("mantissa", ctypes.c_ubyte * 29)]


def main():
    if len(sys.argv) != 3:
        print("usage: sqrt_ctypes.py LIBRARY NUMBER", file=sys.stderr)
        return 2
    lib = ctypes.CDLL(sys.argv[1])
    number_ptr = ctypes.POINTER(BcdNumber)
    lib.parse_number.argtypes = [ctypes.c_char_p, number_ptr]
    lib.bcd_sqrt.argtypes = [number_ptr, number_ptr]
    lib.format_scientific.argtypes = [number_ptr, ctypes.c_int, ctypes.c_char_p]

    x = BcdNumber()
    root = BcdNumber()
    lib.parse_number(sys.argv[2].encode("ascii"), ctypes.byref(x))
    lib.bcd_sqrt(ctypes.byref(x), ctypes.byref(root))
    if root.flags & 0x02:
        print("error: square root of a negative number")
        return 1
    text = ctypes.create_string_buffer(80)
    lib.format_scientific(ctypes.byref(root), 58, text)
    print(text.value.decode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
