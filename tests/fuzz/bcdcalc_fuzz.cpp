// bcdcalc_fuzz.cpp -- fuzz target: arbitrary bytes as one calculator expression line.
//
// Built by tests/fuzz/CMakeLists.txt: replayed over corpus/bcdcalc/ as a test, and as the
// libFuzzer program fuzz_bcdcalc with BCDMATH_BUILD_FUZZERS=ON (scripts/run_fuzzers.sh).
// The line is evaluated in a fresh session and, when it succeeds, its result is formatted
// in the shortest, the record and the fixed-point forms, and the shortest text must read
// back to the value's sign, exponent and digits; a failure names its column and, for an
// error flag, the operator or function where it arose; a line roots(...) has its listing printed
// in the three forms.  The line is also run as a statement (help, format, precision, rounding).
// The line is evaluated again with a precision of 1 to 100 digits and a rounding taken from its
// first byte, and a result's shortest text must read back to its value exactly.  Any input
// must end in a result or an error message: no crash, no out-of-bounds access, no hang.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "bcdcalc/parser.h"
#include "bcdcalc/result_text.h"
#include "bcdcalc/statements.h"
#include "bcdcalc/wide_text.h"
#include "decimal/decimal.h"

namespace {

// Whether text reads back, strictly and wholly, to x's sign, exponent and digits.
bool reads_back(const std::string& text, const BcdNumber& x) {
    const DecimalScan scan = Decimal::scan(text);
    if (scan.status != DecimalScan::Status::number || scan.end != text.size()) return false;
    BcdNumber expected = x;
    expected.flags &= BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN;
    if (expected.mantissa[0] == 0) std::memset(&expected, 0, sizeof expected);
    return std::memcmp(&scan.value.bcd(), &expected, sizeof expected) == 0;
}

// The size of the lines a roots(...) line prints, in the three forms.
std::size_t printed_roots(const bcdcalc::RootListing& listing, const bcdcalc::Precision& precision) {
    return bcdcalc::format_roots(listing, bcdcalc::OutputFormat{}, precision).size() +
           bcdcalc::format_roots(listing, bcdcalc::OutputFormat{2, -1, true}, precision).size() +
           bcdcalc::format_roots(listing, bcdcalc::OutputFormat{58, 7, false}, precision).size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    bcdcalc::Session session;
    const bcdcalc::LineResult result = bcdcalc::evaluate_line(line, session);
    if (result.roots) {
        if (!result.ok && (result.message.empty() || result.column < 1)) __builtin_trap();
        volatile std::size_t length = printed_roots(*result.roots, bcdcalc::Precision{});
        (void)length;
    } else if (result.ok) {
        if (!reads_back(bcdcalc::shortest_text(result.value), result.value)) __builtin_trap();
        volatile std::size_t length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{}, result.overflowed).size();
        length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{2, -1, false}, false).size();
        length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{2, -1, true}, false).size();
        length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{58, 7, false}, true).size();
        (void)length;
    } else if (result.message.empty() || result.column < 1 ||
               static_cast<std::size_t>(result.column) > size + 1) {
        __builtin_trap();  // every failure names a message and a column within the line
    } else if (result.message.find("division by zero") == 0 ||
               result.message.find("invalid operation") == 0) {
        // the sticky status names where the error flag arose
        if (result.message.find(" in operator '") == std::string::npos &&
            result.message.find(" in function '") == std::string::npos)
            __builtin_trap();
    }
    std::ostringstream printed;
    bcdcalc::OutputFormat format;
    if (const auto statement = bcdcalc::run_statement(line, format, printed))
        if (!statement->ok && (statement->message.empty() || statement->column < 1 ||
                               static_cast<std::size_t>(statement->column) > size + 1))
            __builtin_trap();

    bcdcalc::Session wide;
    wide.precision.digits = size > 0 ? 1 + data[0] % 100 : 58;
    wide.precision.rounding = static_cast<BigRounding>(size > 0 ? data[0] % 5 : 0);
    const bcdcalc::LineResult at_precision = bcdcalc::evaluate_line(line, wide);
    if (at_precision.roots) {
        if (!at_precision.ok && (at_precision.message.empty() || at_precision.column < 1)) __builtin_trap();
        volatile std::size_t length = printed_roots(*at_precision.roots, wide.precision);
        (void)length;
    } else if (at_precision.ok) {
        if (!at_precision.wide || at_precision.wide_value.digits() > wide.precision.digits) __builtin_trap();
        const std::string text = bcdcalc::format_wide_result(at_precision.wide_value, bcdcalc::OutputFormat{},
                                                             wide.precision.digits, false);
        const std::optional<BigDecimal> back = BigDecimal::parse(text);
        if (!back || *back != at_precision.wide_value) __builtin_trap();
        volatile std::size_t length =
            bcdcalc::format_wide_result(at_precision.wide_value, bcdcalc::OutputFormat{58, 7, false},
                                        wide.precision.digits, true)
                .size();
        length = bcdcalc::format_wide_result(at_precision.wide_value, bcdcalc::OutputFormat{2, -1, true, true},
                                             wide.precision.digits, false)
                     .size();
        (void)length;
    } else if (at_precision.message.empty() || at_precision.column < 1 ||
               static_cast<std::size_t>(at_precision.column) > size + 1) {
        __builtin_trap();
    }
    if (const auto statement = bcdcalc::run_statement(line, format, wide.precision, printed))
        if (!statement->ok && (statement->message.empty() || statement->column < 1 ||
                               static_cast<std::size_t>(statement->column) > size + 1))
            __builtin_trap();
    return 0;
}
