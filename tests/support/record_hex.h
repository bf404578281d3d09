// record_hex.h -- the 32 bytes of a record as hex, "flags | exponent | mantissa", and any
// bytes as plain hex, for the reports of failed checks.  Header only, for the tests and the fuzz targets alike.
#ifndef BCDMATH_TESTS_SUPPORT_RECORD_HEX_H
#define BCDMATH_TESTS_SUPPORT_RECORD_HEX_H

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/bcd_number.h"

inline std::string record_hex(const BcdNumber& x) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&x);
    std::string s;
    char byte[4];
    for (std::size_t i = 0; i < sizeof x; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", b[i]);
        if (i == 1 || i == 3)
            s += " | ";
        else if (i != 0)
            s += ' ';
        s += byte;
    }
    return s;
}

// n bytes as hex digits, two to a byte, no separators.
inline std::string bytes_hex(const unsigned char* b, std::size_t n) {
    std::string s;
    char byte[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", b[i]);
        s += byte;
    }
    return s;
}

#endif  // BCDMATH_TESTS_SUPPORT_RECORD_HEX_H
