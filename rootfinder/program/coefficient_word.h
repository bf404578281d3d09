// coefficient_word.h -- a coefficient of the batch mode as a word of input: a real number or
// a complex one.
//
// A real coefficient is one complete number word as the strict scanner reads it
// (Decimal::scan, decimal.h): an optional sign, digits with at most one point (at least one
// digit), and an optional exponent (e or E, an optional sign, digits), nothing else.  Its
// value must lie within the range: the exponent of its first significant digit (the written
// exponent plus the digits before the point, 1e99999 has 99999, 0.001e-9997 has -10000),
// compared by value however long the word, lies within -9999 to +9999, or the number is
// zero.  re and im keep at most 58 significant digits (the rest is cut off, as everywhere);
// exact_re and exact_im every digit written, for the refinement of the roots.
//
// A complex coefficient is one word a+bi or a-bi (a and b numbers as above, the sign before
// b its own: 1.5-2e-3i), bi (a number, with or without a sign, followed by i), or i, +i, -i;
// a+i and a-i stand for b = 1.  The letter may also be written I.  The sign that starts b is
// the last + or - of the word that does not follow an exponent letter and is not its first
// character.
#ifndef BCDMATH_ROOTFINDER_COEFFICIENT_WORD_H
#define BCDMATH_ROOTFINDER_COEFFICIENT_WORD_H

#include <string>

#include "bigdecimal/bigdecimal.h"
#include "decimal/decimal.h"

struct CoefficientWord {
    enum class Kind {
        real,          // re holds the value, im is zero
        complex,       // a word with the letter i: re + i im
        not_a_number,  // neither form
        out_of_range,  // a well-formed number beyond the exponent range
    };
    Kind kind = Kind::not_a_number;
    Decimal re;
    Decimal im;
    BigDecimal exact_re;  // the value as written, every digit
    BigDecimal exact_im;
    bool long_word = false;  // a part has more than 58 significant digits: exact differs
};

CoefficientWord read_coefficient_word(const std::string& word);

#endif  // BCDMATH_ROOTFINDER_COEFFICIENT_WORD_H
