// expression_syntax.cpp -- tokens, numbers and the grammar of a polynomial expression (see
// expression_syntax.h).
#include "rootfinder/polynomial/expression_syntax.h"

#include <string>
#include <utility>

namespace {

constexpr long kExponentLimit = 9999;
constexpr long kExponentCap = 1000000;  // a written exponent saturates here while it is read
constexpr std::size_t kQuotedBytes = 32;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A parse error on its way out of the recursive descent.
struct SyntaxError {
    ExpressionFault fault;
};

class Parser {
public:
    Parser(std::string_view text, int max_depth, ExpressionProgram& program)
        : text_(text), max_depth_(max_depth), program_(program) {}

    void parse() {
        advance();
        if (token_.kind == Token::end) {
            throw SyntaxError{{0, "the expression is empty"}};
        }
        sum(0, "at the start");
        if (token_.kind == Token::close) {
            fail(token_.start, "')' without a matching '('");
        }
        // Every other token continues the sum or is consumed below it.
    }

private:
    enum class Token { end, number, variable, imaginary, plus, minus, star, slash, caret, open,
                       close };
    struct Current {
        Token kind = Token::end;
        std::size_t start = 0;
        std::size_t end = 0;
    };

    [[noreturn]] void fail(std::size_t at, const std::string& what) const {
        throw SyntaxError{expression_fault(static_cast<int>(at) + 1, what)};
    }

    std::string found() const {
        if (token_.kind == Token::end) {
            return "the end of the expression";
        }
        return quote_expression_text(text_.substr(token_.start, token_.end - token_.start));
    }

    // The next token into token_.
    void advance() {
        std::size_t i = token_.end;
        while (i < text_.size() && is_blank(text_[i])) {
            ++i;
        }
        token_.start = i;
        token_.end = i + 1;
        if (i >= text_.size() || text_[i] == '#') {
            token_.kind = Token::end;
            token_.end = i;
            return;
        }
        const char c = text_[i];
        if (is_digit(c) || c == '.') {
            const NumberReading number = read_expression_number(text_, i);
            token_.end = number.end;
            const std::string_view written = text_.substr(i, number.end - i);
            if (number.status == NumberReading::Status::malformed) {
                fail(i, "malformed number " + quote_expression_text(written));
            }
            if (number.status == NumberReading::Status::out_of_range) {
                fail(i, "number out of range " + quote_expression_text(written) +
                            " (its exponent must lie within -9999 to +9999)");
            }
            token_.kind = Token::number;
            return;
        }
        switch (c) {
        case 'x':
        case 'z':
            if (program_.has_variable && c != program_.variable) {
                fail(i, std::string("'") + c + "' in an expression in " + program_.variable +
                            ": use one variable");
            }
            token_.kind = Token::variable;
            return;
        case 'i':
        case 'I': token_.kind = Token::imaginary; return;
        case '+': token_.kind = Token::plus; return;
        case '-': token_.kind = Token::minus; return;
        case '*': token_.kind = Token::star; return;
        case '/': token_.kind = Token::slash; return;
        case '^': token_.kind = Token::caret; return;
        case '(': token_.kind = Token::open; return;
        case ')': token_.kind = Token::close; return;
        default:
            fail(i, "unexpected character " + quote_expression_text(text_.substr(i, 1)));
        }
    }

    void emit(ExpressionStep::Kind kind, std::size_t at) {
        ExpressionStep step;
        step.kind = kind;
        step.column = static_cast<int>(at) + 1;
        program_.steps.push_back(step);
    }

    std::string letter() const { return std::string(1, program_.variable); }

    // Each returns whether its operand contains the variable.
    bool sum(int depth, const char* context) {
        bool has = product(depth, context);
        while (token_.kind == Token::plus || token_.kind == Token::minus) {
            const bool minus = token_.kind == Token::minus;
            const std::size_t at = token_.start;
            advance();
            has |= product(depth, minus ? "after '-'" : "after '+'");
            emit(minus ? ExpressionStep::Kind::subtract : ExpressionStep::Kind::add, at);
        }
        return has;
    }

    bool product(int depth, const char* context) {
        bool has = factor(depth, context);
        for (;;) {
            const std::size_t at = token_.start;
            switch (token_.kind) {
            case Token::star:
                advance();
                has |= factor(depth, "after '*'");
                emit(ExpressionStep::Kind::multiply, at);
                break;
            case Token::slash:
                advance();
                if (factor(depth, "after '/'")) {
                    fail(at, "cannot divide by an expression in " + letter());
                }
                emit(ExpressionStep::Kind::divide, at);
                break;
            case Token::variable:
            case Token::imaginary:
            case Token::open:
                has |= power(depth, "");
                emit(ExpressionStep::Kind::multiply, at);
                break;
            case Token::number:
                fail(at, "expected an operator before the number " + found());
            default: return has;
            }
        }
    }

    bool factor(int depth, const char* context) {
        bool negative = false;
        std::size_t at = token_.start;
        while (token_.kind == Token::plus || token_.kind == Token::minus) {
            if (token_.kind == Token::minus) {
                negative = !negative;
                at = token_.start;
            }
            context = token_.kind == Token::minus ? "after '-'" : "after '+'";
            advance();
        }
        const bool has = power(depth, context);
        if (negative) {
            emit(ExpressionStep::Kind::negate, at);
        }
        return has;
    }

    bool power(int depth, const char* context) {
        const bool has = primary(depth, context);
        if (token_.kind != Token::caret) {
            return has;
        }
        const std::size_t at = token_.start;
        if (depth + 1 > max_depth_) {
            fail(at, "nesting deeper than " + std::to_string(max_depth_) + " levels");
        }
        advance();
        if (token_.kind == Token::minus) {
            fail(token_.start, "the exponent must be a non-negative integer");
        }
        const std::size_t exponent_at = token_.start;
        if (power(depth + 1, "after '^'")) {
            fail(exponent_at, "the exponent cannot contain " + letter());
        }
        emit(ExpressionStep::Kind::power, at);
        program_.steps.back().operand_column = static_cast<int>(exponent_at) + 1;
        return has;
    }

    bool primary(int depth, const char* context) {
        const std::size_t at = token_.start;
        switch (token_.kind) {
        case Token::number:
            emit(ExpressionStep::Kind::number, at);
            program_.steps.back().length = static_cast<int>(token_.end - at);
            advance();
            return false;
        case Token::variable:
            program_.variable = text_[at];
            program_.has_variable = true;
            emit(ExpressionStep::Kind::variable, at);
            advance();
            return true;
        case Token::imaginary:
            emit(ExpressionStep::Kind::imaginary, at);
            advance();
            return false;
        case Token::open: {
            if (depth + 1 > max_depth_) {
                fail(at, "nesting deeper than " + std::to_string(max_depth_) + " levels");
            }
            advance();
            const bool has = sum(depth + 1, "after '('");
            if (token_.kind != Token::close) {
                fail(token_.start, "expected ')' for the '(' at column " + std::to_string(at + 1) +
                                       ", found " + found());
            }
            advance();
            return has;
        }
        default: {
            std::string what = "expected a number, " + letter() + ", i or '('";
            if (*context != '\0') {
                what += std::string(" ") + context;
            }
            fail(at, what + ", found " + found());
        }
        }
    }

    std::string_view text_;
    int max_depth_;
    ExpressionProgram& program_;
    Current token_;
};

}  // namespace

NumberReading read_expression_number(std::string_view text, std::size_t start) {
    NumberReading reading;
    // The run of digits and points; a digit before the point at k has the exponent
    // point - k - 1, one after it point - k.
    std::size_t i = start;
    std::size_t point = std::string_view::npos;
    bool malformed = false;
    for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            malformed |= point != std::string_view::npos;
            point = i;
        }
    }
    const std::size_t run_end = i;
    if (point == std::string_view::npos) {
        point = run_end;
    }
    std::string digits;  // the significant digits kept, at most 58
    long lead = 0;       // the exponent of the first of them, before the written exponent
    bool any_digit = false;
    for (std::size_t k = start; k < run_end; ++k) {
        if (text[k] == '.') {
            continue;
        }
        any_digit = true;
        if (digits.empty() && text[k] != '0') {
            lead = k < point ? static_cast<long>(point - k) - 1 : -static_cast<long>(k - point);
        }
        if ((!digits.empty() || text[k] != '0') && digits.size() < BCD_DIGITS) {
            digits += text[k];
        }
    }
    malformed |= !any_digit;
    long written = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        const std::size_t first = i;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            if (written < kExponentCap) {
                written = written * 10 + (text[i] - '0');
            }
        }
        malformed |= i == first;
        if (negative) {
            written = -written;
        }
    }
    reading.end = i;
    if (malformed) {
        return reading;
    }
    reading.status = NumberReading::Status::number;
    if (digits.empty()) {  // zero, whatever its exponent
        return reading;
    }
    const long exponent = lead + written;
    if (exponent < -kExponentLimit || exponent > kExponentLimit) {
        reading.status = NumberReading::Status::out_of_range;
        return reading;
    }
    // d.ddd...e<exponent>: a short text of the value for the engine's reading.
    std::string shown = digits.substr(0, 1);
    if (digits.size() > 1) {
        shown += "." + digits.substr(1);
    }
    shown += "e" + std::to_string(exponent);
    reading.value = Decimal(std::string_view(shown));
    return reading;
}

std::string quote_expression_text(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
    const std::size_t shown = text.size() > kQuotedBytes ? kQuotedBytes : text.size();
    for (std::size_t k = 0; k < shown; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out += "'";
    if (shown < text.size()) {
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

ExpressionFault expression_fault(int column, const std::string& what) {
    return {column, "column " + std::to_string(column) + ": " + what};
}

bool parse_polynomial_expression(std::string_view text, int max_depth, ExpressionProgram& program,
                                 ExpressionFault& fault) {
    program = ExpressionProgram{};
    if (text.size() > kMaxExpressionBytes) {
        fault = {0, "the expression is longer than " + std::to_string(kMaxExpressionBytes) +
                        " bytes"};
        return false;
    }
    try {
        Parser(text, max_depth, program).parse();
    } catch (SyntaxError& error) {
        fault = std::move(error.fault);
        return false;
    }
    return true;
}
