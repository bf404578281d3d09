// expression_fuzz.cpp -- fuzz target: arbitrary bytes as a polynomial expression.
//
// The bytes, cut to kMaxInput, are read by read_polynomial_expression with small bounds (order
// 60, 20000 coefficient operations), so that one input takes milliseconds.  Whatever the
// input:
//   - a polynomial has an order from 1 to the bound, order + 1 coefficients in both parts, a
//     nonzero leading coefficient, valid records without the overflow marker or the error
//     flag, and is complex exactly when some imaginary part is nonzero;
//   - a fault has a message of printable ASCII that begins "column N: " for its column N,
//     which lies within the text (or one past its end), or has column 0;
//   - when the text has no '#', "0-(text)" is its negation, coefficient for coefficient (or a
//     fault of nesting or work, the only bounds the wrapping can add to).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/polynomial_expression.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxInput = 4096;

bool zero(const Decimal& d) {
    static const unsigned char zeros[BCD_MANTISSA_BYTES] = {};
    return std::memcmp(d.bcd().mantissa, zeros, BCD_MANTISSA_BYTES) == 0;
}

void check_polynomial(const ExpressionReading& r, const ExpressionLimits& limits) {
    const PolynomialExpression& p = r.polynomial;
    FUZZ_REQUIRE(r.message.empty(), "a polynomial with a message");
    FUZZ_REQUIRE(p.order >= 1 && p.order <= limits.max_order, "order out of bounds");
    FUZZ_REQUIRE(p.re.size() == static_cast<std::size_t>(p.order) + 1 && p.im.size() == p.re.size(),
                 "coefficient count");
    FUZZ_REQUIRE(!zero(p.re[0]) || !zero(p.im[0]), "zero leading coefficient");
    bool imaginary = false;
    for (std::size_t k = 0; k < p.re.size(); ++k) {
        for (const Decimal* d : {&p.re[k], &p.im[k]}) {
            fuzz::require_valid(d->bcd(), "coefficient");
            FUZZ_REQUIRE(!d->is_overflow() && !d->is_error(), "coefficient out of range");
        }
        imaginary |= !zero(p.im[k]);
    }
    FUZZ_REQUIRE(imaginary == p.complex, "complex flag");
    FUZZ_REQUIRE(p.variable == 'x' || p.variable == 'z', "variable");
}

void check_fault(const ExpressionReading& r, std::size_t size) {
    FUZZ_REQUIRE(!r.message.empty(), "a fault without a message");
    for (const char c : r.message) {
        FUZZ_REQUIRE(c >= 0x20 && c < 0x7f, "a raw byte in the message");
    }
    FUZZ_REQUIRE(r.column >= 0 && static_cast<std::size_t>(r.column) <= size + 1, "column");
    if (r.column > 0) {
        const std::string prefix = "column " + std::to_string(r.column) + ": ";
        FUZZ_REQUIRE(r.message.compare(0, prefix.size(), prefix) == 0, "message without column");
    } else {
        FUZZ_REQUIRE(r.message.compare(0, 7, "column ") != 0, "column 0 named");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) {
        size = kMaxInput;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    ExpressionLimits limits;
    limits.max_order = 60;
    limits.max_work = 20000;
    const ExpressionReading r = read_polynomial_expression(text, limits);
    if (!r.ok) {
        check_fault(r, size);
        return 0;
    }
    check_polynomial(r, limits);
    if (text.find('#') != std::string::npos) {
        return 0;
    }
    const ExpressionReading negated = read_polynomial_expression("0-(" + text + ")", limits);
    if (!negated.ok) {
        FUZZ_REQUIRE(negated.message.find("nesting deeper") != std::string::npos ||
                         negated.message.find("too much work") != std::string::npos,
                     "0-(text) failed where text did not");
        return 0;
    }
    FUZZ_REQUIRE(negated.polynomial.order == r.polynomial.order, "0-(text): order");
    for (std::size_t k = 0; k < r.polynomial.re.size(); ++k) {
        FUZZ_REQUIRE(fuzz::same_bytes((-r.polynomial.re[k]).bcd(), negated.polynomial.re[k].bcd()) &&
                         fuzz::same_bytes((-r.polynomial.im[k]).bcd(),
                                          negated.polynomial.im[k].bcd()),
                     "0-(text): not the negation");
    }
    return 0;
}
