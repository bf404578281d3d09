// calculator_run.h -- runs the calculator in-process and builds expected result texts.
#ifndef BCDCALC_TESTS_CALCULATOR_RUN_H
#define BCDCALC_TESTS_CALCULATOR_RUN_H

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bcdcalc/calculator.h"

struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

inline CalcRun calc(const std::vector<std::string>& args, const std::string& input = "",
                    bool terminal = false) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = bcdcalc::run_calculator(args, in, out, err, terminal);
    return {status, out.str(), err.str()};
}

// The single result line of one expression (the line end removed); empty if it failed.
inline std::string result_of(const std::string& expression, std::vector<std::string> options = {}) {
    options.push_back("--");
    options.push_back(expression);
    CalcRun run = calc(options);
    if (run.status != 0 || run.out.empty() || run.out.back() != '\n') return "";
    run.out.pop_back();
    return run.out;
}

// The same in the record form (--sci), which most arithmetic tests compare with sci().
inline std::string record_of(const std::string& expression, std::vector<std::string> options = {}) {
    options.insert(options.begin(), "--sci");
    return result_of(expression, std::move(options));
}

// Scientific text written out independently of the library: signed_digits is the sign and
// the significant digits ("-75" for -7.5), padded with zeros to n digits; exponent e.
inline std::string sci(std::string_view signed_digits, int e, int n = 58) {
    std::string digits(signed_digits.substr(1));
    digits.resize(static_cast<std::size_t>(n), '0');
    std::string text(1, signed_digits[0]);
    text += digits[0];
    text += '.';
    text += digits.substr(1);
    const int m = e < 0 ? -e : e;
    text += e < 0 ? "E-" : "E+";
    text += std::to_string(m / 1000) + std::to_string(m / 100 % 10) + std::to_string(m / 10 % 10) +
            std::to_string(m % 10);
    return text;
}

// n copies of the digit d, after a sign ("+999..." for sci()).
inline std::string run_of(char sign, char d, int n) {
    return std::string(1, sign) + std::string(static_cast<std::size_t>(n), d);
}

#endif  // BCDCALC_TESTS_CALCULATOR_RUN_H
