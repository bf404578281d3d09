// decimal.cpp -- the operations of Decimal, each one engine entry point (see decimal.h).
//
// Each operation makes a zero temporary, lets the entry point write the result into it and
// returns it by value; the assigning forms let the entry point write into the left operand
// itself, which the engine allows because it copies its operands before writing the result.
#include "decimal/decimal.h"

#include "decimal/conversion.h"

Decimal::Decimal() { bcd_copy(&bcd_constants.zero, &value_); }

Decimal::Decimal(const Decimal& source) { bcd_copy(&source.value_, &value_); }

Decimal::Decimal(double d) { from_double(d, &value_); }

Decimal::Decimal(const BcdNumber& x) { bcd_copy(&x, &value_); }

Decimal Decimal::operator=(Decimal right) {
    bcd_copy(&right.value_, &value_);
    return *this;
}

Decimal Decimal::operator=(double d) {
    from_double(d, &value_);
    return *this;
}

Decimal Decimal::operator-() const {
    Decimal result;
    bcd_neg(&value_, &result.value_);
    return result;
}

Decimal Decimal::operator+() const {
    Decimal result;
    bcd_copy(&value_, &result.value_);
    return result;
}

Decimal Decimal::operator+=(Decimal right) {
    bcd_add(&right.value_, &value_, &value_);
    return *this;
}

Decimal Decimal::operator-=(Decimal right) {
    bcd_sub(&value_, &right.value_, &value_);
    return *this;
}

Decimal Decimal::operator*=(Decimal right) {
    bcd_mul(&right.value_, &value_, &value_);
    return *this;
}

Decimal Decimal::operator*=(double d) {
    Decimal converted(d);
    bcd_mul(&converted.value_, &value_, &value_);
    return *this;
}

Decimal Decimal::operator/=(Decimal right) {
    bcd_div(&value_, &right.value_, &value_);
    return *this;
}

bool Decimal::operator>(Decimal right) const { return bcd_cmp(&value_, &right.value_) > 0; }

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

Decimal operator+(Decimal left, Decimal right) {
    Decimal result;
    bcd_add(&left.bcd(), &right.bcd(), &result.bcd());
    return result;
}

Decimal operator-(Decimal left, Decimal right) {
    Decimal result;
    bcd_sub(&left.bcd(), &right.bcd(), &result.bcd());
    return result;
}

Decimal operator*(Decimal left, Decimal right) {
    Decimal result;
    bcd_mul(&left.bcd(), &right.bcd(), &result.bcd());
    return result;
}

Decimal operator*(double d, Decimal x) {
    Decimal converted(d);
    Decimal result;
    bcd_mul(&x.bcd(), &converted.bcd(), &result.bcd());
    return result;
}

Decimal operator/(Decimal left, Decimal right) {
    Decimal result;
    bcd_div(&left.bcd(), &right.bcd(), &result.bcd());
    return result;
}

Decimal abs(Decimal x) {
    Decimal result;
    bcd_abs(&x.bcd(), &result.bcd());
    return result;
}

Decimal sqrt(Decimal x) {
    Decimal result;
    bcd_sqrt(&x.bcd(), &result.bcd());
    return result;
}
