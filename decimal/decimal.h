// decimal.h -- Decimal: a 58-digit decimal number with value semantics.
//
// A Decimal holds one BcdNumber (32 bytes) and nothing else; copying copies the 32 bytes and
// destruction does nothing.  Every operation is one engine call: the operands are copied to
// the entry point, the result comes back in a fresh Decimal (or in the left operand for the
// assigning forms, which return a copy of the new value, not a reference).  Doubles take part
// through their "%lg" text (from_double), so x == 0.1 compares with exactly one tenth and
// x != 1.0 tests for anything but exactly one.  The engine's rounding and flags pass through
// unchanged: x / 0 is +MAX with the error flag, sqrt of a negative number zero with the error
// flag.  The engine's working registers are per thread, so separate threads may compute
// with Decimals at once.
//
// The operations are exactly these: no -=, no <=, >=, and two Decimals compare only with >.
#ifndef BCDMATH_DECIMAL_DECIMAL_H
#define BCDMATH_DECIMAL_DECIMAL_H

#include <iosfwd>

#include "engine/bcd_number.h"

class Decimal {
public:
    Decimal();                          // zero (a copy of the zero constant)
    Decimal(const Decimal& source);     // bcd_copy
    Decimal(double d);                  // from_double: the value of d's "%lg" text
    explicit Decimal(const BcdNumber& x);  // bcd_copy of a record

    Decimal operator=(Decimal right);   // bcd_copy into this; returns a copy
    Decimal operator=(double d);        // from_double into this; returns a copy

    Decimal operator-() const;          // bcd_neg: zero stays zero with a plus sign

    Decimal operator+=(Decimal right);  // this = bcd_add(right, this)
    Decimal operator*=(double d);       // this = bcd_mul(from_double(d), this)
    Decimal operator/=(Decimal right);  // this = bcd_div(this, right)

    bool operator>(Decimal right) const;  // bcd_cmp(this, right) > 0
    bool operator>(double d) const;       // bcd_cmp(this, from_double(d)) > 0
    bool operator<(double d) const;       // ... < 0
    bool operator==(double d) const;      // ... == 0
    bool operator!=(double d) const;      // ... != 0

    const BcdNumber& bcd() const { return value_; }
    BcdNumber& bcd() { return value_; }

private:
    BcdNumber value_;
};

static_assert(sizeof(Decimal) == 32, "a Decimal is exactly one 32-byte number");

Decimal operator+(Decimal left, Decimal right);  // bcd_add(left, right)
Decimal operator-(Decimal left, Decimal right);  // bcd_sub(left, right)
Decimal operator*(Decimal left, Decimal right);  // bcd_mul(left, right)
Decimal operator*(double d, Decimal x);          // bcd_mul(x, from_double(d))
Decimal operator/(Decimal left, Decimal right);  // bcd_div(left, right)

Decimal abs(Decimal x);   // bcd_abs: the sign bit cleared
Decimal sqrt(Decimal x);  // bcd_sqrt, truncated

// Writes x rounded to the display digits in scientific form ("+1.5000...E+0000"), no line end.
std::ostream& operator<<(std::ostream& out, Decimal x);
// Reads one white-space-delimited word of any length and stores the value of its leading run
// of number characters ("1.5abc" is 1.5, "1x2" is 1).  When no word can be read (end of
// input, or the stream already failed), x is left unchanged and the stream is failed.
std::istream& operator>>(std::istream& in, Decimal& x);

#endif  // BCDMATH_DECIMAL_DECIMAL_H
