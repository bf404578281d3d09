// differential_tool.cpp -- BigDecimal operations from standard input, one per line, results to
// standard output, for tests/bigdecimal/differential.py to compare with Python's decimal.
//
// Input lines:   OP PRECISION ROUNDING OPERAND...
//   OP: add sub mul div fma sqrt pow minus abs plus integral quantize compare tobcd frombcd
//       text int64 toint64
//   ROUNDING: E (half-even), U (half-up), D (down), C (ceiling), F (floor)
//   OPERANDS: number texts; for quantize the second is the exponent, for pow the power, for
//   frombcd a 66-character canonical text, for int64 a decimal integer.
// Output lines:  RESULT FLAGS, the result's text (scientific; for text also the fixed form,
// for tobcd the canonical text of the record) and the decimal value of the status flags;
// "error" for an operand the library refuses.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bcdmath.h"

namespace {

bool rounding_of(const std::string& word, BigRounding& rounding) {
    if (word == "E") rounding = BigRounding::half_even;
    else if (word == "U") rounding = BigRounding::half_up;
    else if (word == "D") rounding = BigRounding::down;
    else if (word == "C") rounding = BigRounding::ceiling;
    else if (word == "F") rounding = BigRounding::floor;
    else return false;
    return true;
}

std::string run(const std::string& line) {
    std::istringstream in(line);
    std::string op, rounding_word;
    std::int64_t precision = 0;
    in >> op >> precision >> rounding_word;
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    BigRounding rounding;
    if (!rounding_of(rounding_word, rounding)) return "error rounding";
    BigContext ctx(precision, rounding);
    auto number = [&](std::size_t i) { return BigDecimal(words.at(i)); };
    auto done = [&](const BigDecimal& r) { return to_string(r) + " " + std::to_string(ctx.flags()); };
    try {
        if (op == "add") return done(add(number(0), number(1), ctx));
        if (op == "sub") return done(subtract(number(0), number(1), ctx));
        if (op == "mul") return done(multiply(number(0), number(1), ctx));
        if (op == "div") return done(divide(number(0), number(1), ctx));
        if (op == "fma") return done(fma(number(0), number(1), number(2), ctx));
        if (op == "sqrt") return done(sqrt(number(0), ctx));
        if (op == "pow") return done(pow(number(0), std::stoll(words.at(1)), ctx));
        if (op == "minus") return done(negate(number(0), ctx));
        if (op == "abs") return done(abs(number(0), ctx));
        if (op == "plus") return done(plus(number(0), ctx));
        if (op == "integral") return done(round_to_integer(number(0), ctx));
        if (op == "quantize") return done(quantize(number(0), std::stoll(words.at(1)), ctx));
        if (op == "compare") return std::to_string(compare(number(0), number(1))) + " 0";
        if (op == "text") {
            const BigDecimal x = number(0);
            return to_string(x) + " " + to_fixed_string(x);
        }
        if (op == "int64") return done(BigDecimal(std::stoll(words.at(0))));
        if (op == "toint64") {
            const std::optional<std::int64_t> v = number(0).to_int64();
            return (v ? std::to_string(*v) : std::string("none")) + " 0";
        }
        if (op == "tobcd") {
            const BcdNumber record = number(0).to_bcd(ctx);
            char text[BCD_TEXT_LENGTH + 1];
            unpack_number_text(&record, text);
            return std::string(text) + " " + std::to_string(ctx.flags());
        }
        if (op == "frombcd") {
            BcdNumber record;
            pack_number_text(words.at(0).c_str(), &record);
            return done(BigDecimal::from_bcd(record, ctx));
        }
    } catch (const std::invalid_argument&) {
        return "error";
    }
    return "error op";
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::cout << run(line) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
