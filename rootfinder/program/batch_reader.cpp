// batch_reader.cpp -- see batch_reader.h.
#include "rootfinder/program/batch_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <istream>
#include <sstream>
#include <string>
#include <utility>

#include "decimal/quoted_word.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/program/coefficient_word.h"
#include "rootfinder/program/file_streams.h"
#include "rootfinder/program/order_word.h"
#include "rootfinder/polynomial/exact_expression.h"
#include "rootfinder/polynomial/polynomial_expression.h"

namespace {

using traits = std::istream::traits_type;

constexpr int kEnd = traits::eof();

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool ends_line(int c) {
    return c == '\n' || c == '\r' || c == '#' || c == kEnd;
}

// A word of input in an error line: in double quotes, non-printing bytes as \xNN, a long word
// cut short with its size.
std::string quoted(const std::string& word) {
    return quoted_word(word, '"');
}

}  // namespace

PolynomialReader::PolynomialReader(std::istream& in, std::string source, long first_index,
                                   long first_line, bool expand)
    : in_(in),
      source_(std::move(source)),
      next_index_(first_index),
      line_(first_line),
      word_line_(first_line),
      expand_(expand) {}

int PolynomialReader::peek() {
    if (!back_.empty()) {
        return traits::to_int_type(back_.back());
    }
    return in_.peek();
}

int PolynomialReader::get() {
    int c;
    if (!back_.empty()) {
        c = traits::to_int_type(back_.back());
        back_.pop_back();
    } else {
        c = in_.get();
    }
    if (c == '\n' || c == '\r') {
        column_ = 1;
    } else if (c != kEnd) {
        ++column_;
    }
    return c;
}

// Skips a byte-order mark (EF BB BF) at the very start of the input.
void PolynomialReader::start() {
    started_ = true;
    static const char mark[] = "\xEF\xBB\xBF";
    std::string seen;
    for (int k = 0; k < 3 && in_.peek() == traits::to_int_type(mark[k]); ++k) {
        seen.push_back(traits::to_char_type(in_.get()));
    }
    if (seen.size() < 3) {
        back_.assign(seen.rbegin(), seen.rend());
    }
}

// Skips blanks, line ends and comments up to the next word; false when the input ends first.
bool PolynomialReader::to_next_word() {
    for (;;) {
        skip_blanks();
        if (!at_line_end()) {
            return true;
        }
        if (peek() == kEnd) {
            return false;
        }
        end_line();
    }
}

// The bytes up to the end of the line (its line end not read), a comment included.
std::string PolynomialReader::rest_of_line() {
    std::string text;
    for (int c = peek(); c != '\n' && c != '\r' && c != kEnd; c = peek()) {
        text.push_back(traits::to_char_type(get()));
    }
    return text;
}

// Puts text back to be read again from the column it was read at.
void PolynomialReader::read_again(const std::string& text, long column) {
    back_.append(text.rbegin(), text.rend());
    column_ = column;
}

// An expression line (its text from the start of the line, blanks before it as spaces, so
// that the columns of its faults are the line's).
void PolynomialReader::read_expression(const std::string& line, PolynomialInput& record) {
    if (!expand_) {
        return;  // counted, not read
    }
    ExpressionLimits limits;
    limits.max_order = kMaxBatchOrder;
    const ExpressionReading reading = read_polynomial_expression(line, limits);
    if (!reading.ok) {
        record.error = reading.message;
        // A line that begins as an order and its coefficients but holds an x or z elsewhere
        // (a stray word such as "next") is read as an expression too: say why.
        std::size_t first = line.find_first_not_of(" \t\v\f");
        const std::size_t end = line.find_first_of(" \t\v\f", first);
        if (end != std::string::npos && read_order_word(line.substr(first, end - first)).integer) {
            record.error += " (the line holds x or z, so it is read as an expression)";
        }
        record.error += ".";
        return;
    }
    const PolynomialExpression& p = reading.polynomial;
    for (std::size_t k = 0; k < p.re.size(); ++k) {
        record.coefficients.push_back(ComplexDecimal{p.re[k], p.im[k]});
    }
    // The roots are refined on the exact expansion.  Where it is of another order (a term
    // that cancels exactly but not in 58 digits, or the reverse), it is the polynomial, and
    // the 58-digit coefficients are its own, rounded.
    ExactExpressionLimits exact_limits;
    exact_limits.expression = limits;
    ExactExpressionReading exact = read_exact_polynomial_expression(line, exact_limits);
    if (!exact.ok) {
        record.coefficients.clear();
        record.error = exact.message + ".";
        return;
    }
    if (exact.re.size() != record.coefficients.size()) {
        record.coefficients.clear();
        for (std::size_t k = 0; k < exact.re.size(); ++k) {
            record.coefficients.push_back(ComplexDecimal{exact.re[k].to_decimal(), exact.im[k].to_decimal()});
        }
    }
    record.exact_re = std::move(exact.re);
    record.exact_im = std::move(exact.im);
}

void PolynomialReader::skip_blanks() {
    while (is_blank(peek())) {
        get();
    }
}

// A line end, a comment or the end of the input comes next.
bool PolynomialReader::at_line_end() {
    return ends_line(peek());
}

// Reads the comment (if any) and the line end that come next.
void PolynomialReader::end_line() {
    int c = get();
    if (c == '#') {
        do {
            c = get();
        } while (c != '\n' && c != '\r' && c != kEnd);
    }
    if (c == '\r' && peek() == '\n') {
        get();
    }
    if (c != kEnd) {
        ++line_;
    }
}

// Discards the rest of the line, its line end included.
void PolynomialReader::skip_line() {
    while (!at_line_end()) {
        get();
    }
    end_line();
}

void PolynomialReader::read_word(std::string& out) {
    out.clear();
    word_line_ = line_;
    while (!is_blank(peek()) && !at_line_end()) {
        out.push_back(traits::to_char_type(get()));
    }
}

// The next word, on this line or a later one; false when the input ends first.
bool PolynomialReader::word(std::string& out) {
    for (;;) {
        skip_blanks();
        if (!at_line_end()) {
            read_word(out);
            return true;
        }
        if (peek() == kEnd) {
            return false;
        }
        end_line();
    }
}

// The next word when it stands on the current line.
bool PolynomialReader::word_on_this_line(std::string& out) {
    skip_blanks();
    if (at_line_end()) {
        return false;
    }
    read_word(out);
    return true;
}

bool PolynomialReader::next(PolynomialInput& record) {
    if (!started_) {
        start();
    }
    if (ended_ || !to_next_word()) {
        return false;
    }
    record = PolynomialInput{};
    record.index = next_index_++;
    record.source = source_;
    record.line = line_;
    const long column = column_;
    const std::string line = rest_of_line();
    if (is_polynomial_expression(line)) {
        read_expression(std::string(static_cast<std::size_t>(column - 1), ' ') + line, record);
        end_line();
        return true;
    }
    read_again(line, column);
    std::string w;
    read_word(w);
    const OrderWord order = read_order_word(w, kMaxBatchOrder);
    if (!order.integer || !order.in_range) {
        record.error = !order.integer ? "invalid order: " + quoted(w) + " is not an integer."
                                      : "invalid order: n = " + shown_order(order) + ".";
        skip_line();
        return true;
    }
    const int n = order.value;
    std::vector<ComplexDecimal>& p = record.coefficients;
    p.assign(static_cast<std::size_t>(n) + 1, ComplexDecimal{});
    for (int i = 0; i <= n; ++i) {
        const int k = n - i;
        if (!word(w)) {
            ended_ = true;
            if (stream_error(in_) != 0) {
                --next_index_;
                return false;  // cut by a failed read: the caller reports the read
            }
            record.error = "missing coefficient C[" + std::to_string(k) + "]: the input ended.";
            return true;
        }
        const CoefficientWord c = read_coefficient_word(w);
        if (c.kind == CoefficientWord::Kind::not_a_number ||
            c.kind == CoefficientWord::Kind::out_of_range) {
            const bool complex_form = w.back() == 'i' || w.back() == 'I';
            record.error = "coefficient C[" + std::to_string(k) + "]: " + quoted(w) + " " +
                           (c.kind == CoefficientWord::Kind::out_of_range
                                ? "is out of range (the exponent must lie within -9999 to +9999)."
                            : complex_form
                                ? "is not a complex number (write a+bi, a-bi, bi or i)."
                                : "is not a number.");
            skip_line();
            return true;
        }
        p[i] = ComplexDecimal{c.re, c.im};
        if (c.long_word && record.exact_re.empty()) {
            for (int j = 0; j < i; ++j) {
                record.exact_re.emplace_back(p[j].re);
                record.exact_im.emplace_back(p[j].im);
            }
        }
        if (!record.exact_re.empty()) {
            record.exact_re.push_back(c.exact_re);
            record.exact_im.push_back(c.exact_im);
        }
    }
    const long last_line = line_;
    if (word_on_this_line(w)) {
        record.error = quoted(w) + " follows the last coefficient, C[0], on line " +
                       std::to_string(last_line) + ".";
        skip_line();
        return true;
    }
    end_line();
    if (is_zero(p[0].re) && is_zero(p[0].im)) {
        record.error = "highest coefficient cannot be 0.";
    }
    return true;
}

namespace {

// The records of one input stream, or -1 when stop became true first.
long long count_records(std::istream& in, const std::atomic<bool>& stop) {
    PolynomialReader reader(in, std::string(), 1, 1, false);
    PolynomialInput record;
    long long count = 0;
    while (reader.next(record)) {
        if (stop.load(std::memory_order_relaxed)) {
            return -1;
        }
        ++count;
    }
    return count;
}

}  // namespace

long long count_polynomials(const std::vector<BatchInput>& inputs, const std::atomic<bool>& stop) {
    long long count = 0;
    for (const BatchInput& input : inputs) {
        long long records = 0;
        if (input.kind == BatchInput::Kind::text) {
            std::istringstream text(input.value);
            records = count_records(text, stop);
        } else {
            const int fd = ::open(input.value.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            {
                DescriptorIstream file(fd);
                records = count_records(file, stop);
            }
            ::close(fd);
        }
        if (records < 0) {
            return -1;
        }
        count += records;
    }
    return count;
}
