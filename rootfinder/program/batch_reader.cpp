// batch_reader.cpp -- see batch_reader.h.
#include "rootfinder/program/batch_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <istream>
#include <string>
#include <utility>

#include "decimal/quoted_word.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/program/coefficient_word.h"
#include "rootfinder/program/file_streams.h"
#include "rootfinder/program/order_word.h"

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
                                   long first_line)
    : in_(in),
      source_(std::move(source)),
      next_index_(first_index),
      line_(first_line),
      word_line_(first_line) {}

int PolynomialReader::peek() {
    if (!back_.empty()) {
        return traits::to_int_type(back_.back());
    }
    return in_.peek();
}

int PolynomialReader::get() {
    if (!back_.empty()) {
        const int c = traits::to_int_type(back_.back());
        back_.pop_back();
        return c;
    }
    return in_.get();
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
    std::string w;
    if (ended_ || !word(w)) {
        return false;
    }
    record = PolynomialInput{};
    record.index = next_index_++;
    record.source = source_;
    record.line = word_line_;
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

long long count_polynomials(const std::vector<std::string>& files, const std::atomic<bool>& stop) {
    long long count = 0;
    for (const std::string& name : files) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        {
            DescriptorIstream file(fd);
            PolynomialReader reader(file, name, 1);
            PolynomialInput record;
            while (reader.next(record)) {
                if (stop.load(std::memory_order_relaxed)) {
                    ::close(fd);
                    return -1;
                }
                ++count;
            }
        }
        ::close(fd);
    }
    return count;
}
