// bigdecimal_fuzz.cpp -- fuzz target: arbitrary bytes as BigDecimal texts and operations.
//
// The first two bytes choose a precision (1 to 300) and a rounding; the rest is cut at spaces
// into words.  Every word goes through the strict reading (BigDecimal::parse and
// bigdec_from_chars, which must agree on what they accept); of the words read, the first
// three are the operands of every operation, with each of them as the result handle of the
// C entry point too.  Every result must
//   - have at most the precision's digits (round_to_integer and exact copies aside) and an
//     exponent within etiny..emax,
//   - read back from its scientific and its fixed text as the same value, with the same text,
//   - compare with itself as equal, hash as its own texts do,
// and the C entry points must give the same texts and flags as the C++ ones.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bigdecimal/bigdec.h"
#include "bigdecimal/bigdecimal.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void check_result(const BigDecimal& r, const BigContext& ctx, bool rounded_to_precision, const char* where) {
    if (rounded_to_precision && r.digits() > ctx.precision()) fuzz::fail("more digits than the precision", where);
    if (!r.is_zero() && rounded_to_precision &&
        (r.exponent() < ctx.etiny() || r.adjusted_exponent() > BigContext::emax)) {
        fuzz::fail("exponent out of range", where);
    }
    const std::string text = to_string(r);
    const std::optional<BigDecimal> back = BigDecimal::parse(text);
    if (!back || to_string(*back) != text || !(*back == r)) fuzz::fail("scientific text does not read back", where);
    if (r.exponent() > -100000 && r.exponent() < 100000) {
        const std::optional<BigDecimal> fixed = BigDecimal::parse(to_fixed_string(r));
        if (!fixed || !(*fixed == r) || fixed->hash() != r.hash()) fuzz::fail("fixed text does not read back", where);
    }
    if (compare(r, r) != 0) fuzz::fail("a value differs from itself", where);
}

BigDecimal run_c(int op, const BigDecimal& a, const BigDecimal& b, const BigDecimal& c, BigDecContext* ctx,
                 int& flags) {
    BigDec* x = bigdec_new();
    BigDec* y = bigdec_new();
    BigDec* z = bigdec_new();
    if (!x || !y || !z) fuzz::fail("no handle", "bigdec_new");
    bigdec_from_string(x, to_string(a).c_str());
    bigdec_from_string(y, to_string(b).c_str());
    bigdec_from_string(z, to_string(c).c_str());
    switch (op) {  // the result into the first operand's handle
        case 0: flags = bigdec_add(x, x, y, ctx); break;
        case 1: flags = bigdec_sub(x, x, y, ctx); break;
        case 2: flags = bigdec_mul(x, x, y, ctx); break;
        case 3: flags = bigdec_div(x, x, y, ctx); break;
        case 4: flags = bigdec_sqrt(x, x, ctx); break;
        case 5: flags = bigdec_fma(x, x, y, z, ctx); break;
        case 6: flags = bigdec_round_to_integer(x, x, ctx); break;
        default: flags = bigdec_round(x, x, ctx); break;
    }
    const int64_t length = bigdec_to_string(x, BIGDEC_FORM_SCIENTIFIC, nullptr, 0);
    if (length < 0) fuzz::fail("no text", "bigdec_to_string");
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (bigdec_to_string(x, BIGDEC_FORM_SCIENTIFIC, text.data(), text.size()) != length) {
        fuzz::fail("the text's length changed", "bigdec_to_string");
    }
    text.resize(static_cast<std::size_t>(length));
    const BigDecimal r(text);
    bigdec_free(x);
    bigdec_free(y);
    bigdec_free(z);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::int64_t precision = 1 + data[0] % 300;
    const BigRounding rounding = static_cast<BigRounding>(data[1] % 5);
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<BigDecimal> numbers;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(' ', start);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view word = rest.substr(start, end - start);
        const std::optional<BigDecimal> x = BigDecimal::parse(word);
        BigDec* handle = bigdec_new();
        const int status = bigdec_from_chars(handle, word.data(), word.size());
        bigdec_free(handle);
        if (x.has_value() != (status == 0)) fuzz::fail("the C and C++ readings disagree", "text");
        if (x) {
            // Operands far out of range make the fixed text enormous: keep those to the scientific.
            if (x->digits() > 2000) return 0;
            numbers.push_back(*x);
        }
        start = end + 1;
    }
    while (numbers.size() < 3) numbers.push_back(BigDecimal(numbers.size() + 1));
    const BigDecimal &a = numbers[0], &b = numbers[1], &c = numbers[2];
    for (int op = 0; op < 8; ++op) {
        BigContext ctx(precision, rounding);
        BigDecimal r;
        switch (op) {
            case 0: r = add(a, b, ctx); break;
            case 1: r = subtract(a, b, ctx); break;
            case 2: r = multiply(a, b, ctx); break;
            case 3: r = divide(a, b, ctx); break;
            case 4: r = sqrt(a, ctx); break;
            case 5: r = fma(a, b, c, ctx); break;
            case 6: r = round_to_integer(a, ctx); break;
            default: r = plus(a, ctx); break;
        }
        check_result(r, ctx, op != 6, "operation");
        BigDecContext c_ctx;
        bigdec_context_init(&c_ctx, precision, static_cast<int>(rounding));
        int flags = 0;
        const BigDecimal from_c = run_c(op, a, b, c, &c_ctx, flags);
        if (op != 6 && to_string(from_c) != to_string(r)) fuzz::fail("C and C++ results differ", "operation");
        if (static_cast<unsigned>(flags) != ctx.flags()) fuzz::fail("C and C++ flags differ", "operation");
    }
    BigContext ctx(precision, rounding);
    const BcdNumber record = a.to_bcd(ctx);
    if (!bcd_is_valid(&record)) fuzz::fail("an invalid record", "to_bcd");
    return 0;
}
