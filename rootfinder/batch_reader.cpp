// batch_reader.cpp -- see batch_reader.h.
#include "rootfinder/batch_reader.h"

#include <fstream>
#include <istream>
#include <string>
#include <utility>

#include "rootfinder/coefficient_word.h"
#include "rootfinder/decimal_parts.h"
#include "rootfinder/order_word.h"

namespace {

// Takes the stream's int_type, so a caller can pass what get() or peek() returned without
// converting it. The set is fixed and does not depend on the locale.
bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

PolynomialReader::PolynomialReader(std::istream& in, std::string source, long first_index,
                                   long first_line)
    : in_(in),
      source_(std::move(source)),
      next_index_(first_index),
      line_(first_line),
      word_line_(first_line) {}

// The next white-space-delimited word; false when the input ends first.  The character after
// the word is left unread, so skip_line then skips the rest of the word's own line.
bool PolynomialReader::word(std::string& out) {
    using traits = std::istream::traits_type;
    out.clear();
    traits::int_type c = in_.get();
    while (c != traits::eof() && is_space(c)) {
        if (c == '\n') {
            ++line_;
        }
        c = in_.get();
    }
    if (c == traits::eof()) {
        return false;
    }
    // Taken after the leading line ends are counted. A word holds no line end, so this is the line
    // of the whole word.
    word_line_ = line_;
    out.push_back(traits::to_char_type(c));
    while ((c = in_.peek()) != traits::eof() && !is_space(c)) {
        out.push_back(traits::to_char_type(in_.get()));
    }
    return true;
}

// Discards the input up to and including the next line end.
void PolynomialReader::skip_line() {
    using traits = std::istream::traits_type;
    traits::int_type c = in_.get();
    while (c != traits::eof() && c != '\n') {
        c = in_.get();
    }
    if (c == '\n') {
        ++line_;
    }
}

// True means a record was produced, not that it is good: the caller must look at record.error. A
// failed record may hold coefficients that are only partly filled in.
bool PolynomialReader::next(PolynomialInput& record) {
    std::string w;
    if (ended_ || !word(w)) {
        return false;
    }
    // Callers reuse one record, so an error or coefficients left from the previous polynomial must
    // be cleared first.
    record = PolynomialInput{};
    // The number is taken before any check, so a polynomial that fails still uses one up and the
    // later ones keep their place in the input.
    record.index = next_index_++;
    record.source = source_;
    // Copied now because every coefficient read below moves word_line_ on.
    record.line = word_line_;
    const OrderWord order = read_order_word(w, kMaxBatchOrder);
    if (!order.integer) {
        record.error = "invalid order: \"" + w + "\" is not an integer.";
        skip_line();
        return true;
    }
    if (!order.in_range) {
        record.error = "invalid order: n = " + order.shown + ".";
        skip_line();
        return true;
    }
    const int n = order.value;
    Polynomial& p = record.coefficients;
    p.re.assign(static_cast<std::size_t>(n) + 1, Decimal());
    p.im.assign(static_cast<std::size_t>(n) + 1, Decimal());
    for (int i = 0; i <= n; ++i) {
        // The power that coefficient i belongs to, for the messages: with n = 3, i = 0 is C[3] and
        // i = 3 is C[0].
        const int k = n - i;
        if (!word(w)) {
            record.error = "missing coefficient C[" + std::to_string(k) + "]: the input ended.";
            ended_ = true;
            return true;
        }
        const CoefficientWord c = read_coefficient_word(w);
        if (c.kind == CoefficientWord::Kind::not_a_number ||
            c.kind == CoefficientWord::Kind::out_of_range) {
            const bool complex_form = w.back() == 'i' || w.back() == 'I';
            record.error = "coefficient C[" + std::to_string(k) + "]: \"" + w + "\" " +
                           (c.kind == CoefficientWord::Kind::out_of_range
                                ? "is out of range (the exponent must lie within -9999 to +9999)."
                            : complex_form
                                ? "is not a complex number (write a+bi, a-bi, bi or i)."
                                : "is not a number.");
            // If the polynomial went on over further lines, the next word there is read as a new
            // order: after "2 1 x", a following line "5" starts a polynomial of order 5.
            skip_line();
            return true;
        }
        p.re[i] = c.re;
        p.im[i] = c.im;
    }
    // No skip_line here: all n + 1 words are consumed, so the input already stands at the next
    // order.
    if (is_zero(p.re[0]) && is_zero(p.im[0])) {
        record.error = "highest coefficient cannot be 0.";
    }
    return true;
}

// Runs the full reader rather than a quicker scan, so records with errors count too and the total
// agrees with what the batch run reads.
long long count_polynomials(const std::vector<std::string>& files, const std::atomic<bool>& stop) {
    long long count = 0;
    for (const std::string& name : files) {
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            continue;
        }
        PolynomialReader reader(file, name, 1);
        PolynomialInput record;
        while (reader.next(record)) {
            // Looked at once per record; relaxed order is enough because the flag guards no other
            // data.
            if (stop.load(std::memory_order_relaxed)) {
                return -1;
            }
            ++count;
        }
    }
    return count;
}
