// batch.cpp -- reading many polynomials, solving them, writing text, JSON Lines or CSV
// (see batch.h for the formats and the error lines).
#include "rootfinder/batch.h"

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "rootfinder/complex.h"
#include "rootfinder/inclusion.h"
#include "rootfinder/order_word.h"
#include "rootfinder/rootfinder.h"

namespace {

constexpr int kCoefficientDigits = 58;  // coefficients are written with every digit
constexpr int kRadiusDigits = 3;

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// White-space-delimited words with the number of the line each begins on.
class WordReader {
public:
    explicit WordReader(std::istream& in) : in_(in) {}

    // The next word; false when the input ends first.  The character after the word is left
    // unread, so skip_line then skips the rest of the word's own line.
    bool next(std::string& word) {
        using traits = std::istream::traits_type;
        word.clear();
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
        word_line_ = line_;
        word.push_back(traits::to_char_type(c));
        while ((c = in_.peek()) != traits::eof() && !is_space(c)) {
            word.push_back(traits::to_char_type(in_.get()));
        }
        return true;
    }

    // Discards the input up to and including the next line end.
    void skip_line() {
        using traits = std::istream::traits_type;
        traits::int_type c = in_.get();
        while (c != traits::eof() && c != '\n') {
            c = in_.get();
        }
        if (c == '\n') {
            ++line_;
        }
    }

    long word_line() const { return word_line_; }

private:
    std::istream& in_;
    long line_ = 1;
    long word_line_ = 1;
};

Decimal from_text(const std::string& text) {
    std::istringstream in(text);
    Decimal x;
    in >> x;
    return x;
}

std::string to_text(const Decimal& x, int digits) {
    set_display_digits(digits);
    std::ostringstream out;
    out << x;
    return out.str();
}

// One polynomial as read and what the run made of it; texts are ready to write.
struct Solution {
    long index = 0;
    int order = 0;
    std::vector<std::string> coefficients;
    bool reliable = false;
    std::vector<std::string> re;
    std::vector<std::string> im;
    std::vector<std::string> radius;
    std::vector<RootInclusion> inclusion;
};

Solution solve(long index, int n, const std::vector<Decimal>& coef, const BatchOptions& options) {
    Solution s;
    s.index = index;
    s.order = n;
    for (int i = 0; i <= n; ++i) {
        s.coefficients.push_back(to_text(coef[i], kCoefficientDigits));
    }
    std::vector<Decimal> work = coef;
    std::vector<Decimal> factors(kMaxOrder + 1);
    std::vector<Decimal> re(kMaxOrder);
    std::vector<Decimal> im(kMaxOrder);
    FactorPair pair;
    pair.q = 0.271828;
    pair.p = 0.314159;
    s.reliable = find_factors(work, n, pair, factors);
    solve_factors(factors, n, re, im);

    // The roots as printed; the radii are measured from these values.
    std::vector<Complex> printed;
    for (int j = 0; j < n; ++j) {
        s.re.push_back(to_text(re[j], options.digits));
        s.im.push_back(to_text(im[j], options.digits));
        printed.push_back(Complex{from_text(s.re.back()), from_text(s.im.back())});
    }
    if (options.accuracy) {
        s.inclusion = inclusion_radii(coef, n, printed, options.digits);
        for (const RootInclusion& r : s.inclusion) {
            s.radius.push_back(r.bounded ? to_text(r.radius, kRadiusDigits) : "inf");
        }
    }
    return s;
}

void write_text(std::ostream& out, const Solution& s, bool accuracy) {
    out << "Polynomial " << s.index << " (order " << s.order << "):\n";
    for (int j = 0; j < s.order; ++j) {
        out << s.re[j] << "\n " << s.im[j] << "I\n";
        if (!accuracy) {
            continue;
        }
        const RootInclusion& r = s.inclusion[j];
        out << " radius " << s.radius[j] << ", " << r.digits << (r.digits == 1 ? " digit" : " digits");
        if (r.cluster_size > 1) {
            out << ", cluster of " << r.cluster_size << ": roots ";
            bool first = true;
            for (int i = 0; i < s.order; ++i) {
                if (s.inclusion[i].cluster == r.cluster) {
                    out << (first ? "" : ", ") << i + 1;
                    first = false;
                }
            }
        }
        out << "\n";
    }
}

void write_json(std::ostream& out, const Solution& s, bool accuracy) {
    out << "{\"index\":" << s.index << ",\"order\":" << s.order << ",\"coefficients\":[";
    for (std::size_t i = 0; i < s.coefficients.size(); ++i) {
        out << (i ? "," : "") << '"' << s.coefficients[i] << '"';
    }
    out << "],\"reliable\":" << (s.reliable ? "true" : "false") << ",\"roots\":[";
    for (int j = 0; j < s.order; ++j) {
        out << (j ? "," : "") << "{\"re\":\"" << s.re[j] << "\",\"im\":\"" << s.im[j] << '"';
        if (accuracy) {
            const RootInclusion& r = s.inclusion[j];
            out << ",\"radius\":\"" << s.radius[j] << "\",\"digits\":" << r.digits
                << ",\"cluster\":" << r.cluster + 1 << ",\"cluster_size\":" << r.cluster_size;
        }
        out << '}';
    }
    out << "]}\n";
}

void write_csv_header(std::ostream& out, bool accuracy) {
    out << "polynomial,root,re,im" << (accuracy ? ",radius,digits,cluster,cluster_size" : "")
        << "\n";
}

void write_csv(std::ostream& out, const Solution& s, bool accuracy) {
    for (int j = 0; j < s.order; ++j) {
        out << s.index << ',' << j + 1 << ',' << s.re[j] << ',' << s.im[j];
        if (accuracy) {
            const RootInclusion& r = s.inclusion[j];
            out << ',' << s.radius[j] << ',' << r.digits << ',' << r.cluster + 1 << ','
                << r.cluster_size;
        }
        out << "\n";
    }
}

class BatchRun {
public:
    BatchRun(const BatchOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err) {}

    bool failed() const { return failed_; }

    void error_line(const std::string& message) {
        out_.flush();
        err_ << "Error! " << message << "\n";
        err_.flush();
        failed_ = true;
    }

    // Reads and solves every polynomial of one input; source names it in the messages.
    void read_input(std::istream& in, const std::string& source) {
        WordReader reader(in);
        std::string word;
        while (reader.next(word)) {
            const long index = ++count_;
            const std::string where = "Polynomial " + std::to_string(index) + " (" + source +
                                      ", line " + std::to_string(reader.word_line()) + "): ";
            const OrderWord order = read_order_word(word);
            if (!order.integer) {
                error_line(where + "invalid order: \"" + word + "\" is not an integer.");
                reader.skip_line();
                continue;
            }
            if (!order.in_range) {
                error_line(where + "invalid order: n = " + order.shown + ".");
                reader.skip_line();
                continue;
            }
            const int n = order.value;
            std::vector<Decimal> coef(kMaxOrder + 1);
            std::string problem;
            for (int i = 0; i <= n; ++i) {
                const int k = n - i;
                if (!reader.next(word)) {
                    error_line(where + "missing coefficient C[" + std::to_string(k) +
                               "]: the input ended.");
                    return;
                }
                const std::optional<Decimal> value = Decimal::parse(word);  // a whole number word
                if (!value) {
                    if (problem.empty()) {
                        problem = "coefficient C[" + std::to_string(k) + "]: \"" + word +
                                  "\" is not a number.";
                    }
                    continue;
                }
                coef[i] = *value;
            }
            if (problem.empty() && coef[0] == 0.0) {
                problem = "highest coefficient cannot be 0.";
            }
            if (!problem.empty()) {
                error_line(where + problem);
                continue;
            }
            const Solution s = solve(index, n, coef, options_);
            switch (options_.format) {
            case OutputFormat::text:
                write_text(out_, s, options_.accuracy);
                break;
            case OutputFormat::json:
                write_json(out_, s, options_.accuracy);
                break;
            case OutputFormat::csv:
                write_csv(out_, s, options_.accuracy);
                break;
            }
            if (!s.reliable) {
                error_line(where +
                           "the factor finder did not converge; these roots are not reliable.");
            }
        }
    }

private:
    const BatchOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    long count_ = 0;
    bool failed_ = false;
};

}  // namespace

int run_batch(const BatchOptions& options, std::istream& standard_input, std::ostream& out,
              std::ostream& err) {
    BatchRun run(options, out, err);
    if (options.format == OutputFormat::csv) {
        write_csv_header(out, options.accuracy);
    }
    std::vector<std::string> inputs = options.inputs;
    if (inputs.empty()) {
        inputs.push_back("-");
    }
    for (const std::string& name : inputs) {
        if (name == "-") {
            run.read_input(standard_input, "standard input");
            continue;
        }
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            run.error_line("Cannot open the file \"" + name + "\".");
            continue;
        }
        run.read_input(file, name);
    }
    out.flush();
    return run.failed() ? 1 : 0;
}
