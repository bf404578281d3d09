// decimal.cpp -- the operations of Decimal, each one engine entry point (see decimal.h).
//
// The operations with a double operand; the others are inline in decimal.h.  Each makes a zero
// temporary, lets the entry point write the result into it and returns it by value; the
// assigning forms let the entry point write into the left operand itself, which the engine
// allows because it reads its operands before writing the result.
#include "decimal/decimal.h"

#include "decimal/conversion.h"

Decimal::Decimal(double d) { from_double(d, &value_); }

Decimal::Decimal(const BcdNumber& x) { bcd_copy(&x, &value_); }

Decimal Decimal::operator=(double d) {
    from_double(d, &value_);
    return *this;
}

Decimal Decimal::operator*=(double d) {
    Decimal converted(d);
    bcd_mul(&converted.value_, &value_, &value_);
    return *this;
}

bool Decimal::operator>(double d) const {
    Decimal converted(d);
    return bcd_cmp(&value_, &converted.value_) > 0;
}

bool Decimal::operator<(double d) const {
    Decimal converted(d);
    return bcd_cmp(&value_, &converted.value_) < 0;
}

bool Decimal::operator==(double d) const {
    Decimal converted(d);
    return bcd_cmp(&value_, &converted.value_) == 0;
}

bool Decimal::operator!=(double d) const {
    Decimal converted(d);
    return bcd_cmp(&value_, &converted.value_) != 0;
}

Decimal operator*(double d, Decimal x) {
    Decimal converted(d);
    Decimal result;
    bcd_mul(&x.bcd(), &converted.bcd(), &result.bcd());
    return result;
}

