// expression_syntax.cpp -- tokens, numbers and the grammar of a polynomial expression (see
// expression_syntax.h).
#include "rootfinder/polynomial/expression_syntax.h"

#include <string>
#include <utility>

#include "decimal/quoted_word.h"

namespace {

// Turns the text of a polynomial expression into a list of steps in postfix order, without
// computing any value. Parser is a recursive descent with one token of lookahead: sum calls
// product, then factor, power and primary, and primary returns to sum inside parentheses. Each of
// these leaves token_ on the first token it did not consume and reports whether its operand
// contains the variable, which is how such divisors and exponents are refused. A fault is thrown
// as a SyntaxError and caught in parse_polynomial_expression.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Text of the expression in a message: between double quotes, escaped and cut short, as batch
// mode shows a word (the grammar's own tokens are named between single quotes).
std::string quoted(std::string_view text) {
    return quoted_word(text, '"');
}

// The end of the run of number characters from start: digits and points, and e or E with a
// sign after it.
std::size_t number_run(std::string_view text, std::size_t start) {
    std::size_t i = start;
    while (i < text.size()) {
        const char c = text[i];
        if (is_digit(c) || c == '.') {
            ++i;
        } else if (c == 'e' || c == 'E') {
            ++i;
            // A sign belongs to the run only directly after the exponent letter: 1e+5 is one run,
            // while 1+5 stops at the plus.
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
                ++i;
            }
        } else {
            break;
        }
    }
    return i;
}

// A parse error on its way out of the recursive descent.
struct SyntaxError {
    ExpressionFault fault;
};

// Refers to the caller's text and program, so both must outlive it. Steps go into the program as
// they are recognised, and a fault leaves the earlier ones there.
class Parser {
public:
    Parser(std::string_view text, int max_depth, ExpressionProgram& program)
        : text_(text), max_depth_(max_depth), program_(program) {}

    void parse() {
        advance();
        if (token_.kind == Token::end) {
            // Column 0 marks a fault of the whole text, since real columns count from 1. Text of
            // blanks or only a '#' remark also ends here.
            throw SyntaxError{{0, "the expression is empty"}};
        }
        sum(0, "at the start");
        // A matched ')' is consumed in primary, so one seen here has no partner: "x)" fails at
        // column 2.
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
        // Takes a byte offset from 0 and reports a column from 1. The throw unwinds the whole
        // descent, so callers need no return after it.
        throw SyntaxError{expression_fault(static_cast<int>(at) + 1, what)};
    }

    std::string found() const {
        if (token_.kind == Token::end) {
            return "the end of the expression";
        }
        const std::string_view token = text_.substr(token_.start, token_.end - token_.start);
        if (token_.kind == Token::number) {
            return quoted(token);
        }
        return "'" + std::string(token) + "'";  // a letter or an operator of the grammar
    }

    // The next token into token_.
    void advance() {
        std::size_t i = token_.end;
        while (i < text_.size() && is_blank(text_[i])) {
            ++i;
        }
        token_.start = i;
        token_.end = i + 1;
        // '#' ends the expression, and whatever follows it is ignored, later lines included.
        // Setting end back to i makes a further advance give the end token again.
        if (i >= text_.size() || text_[i] == '#') {
            token_.kind = Token::end;
            token_.end = i;
            return;
        }
        const char c = text_[i];
        if (is_digit(c) || c == '.') {
            // The number, and the run of number characters it should fill: digits, points,
            // and an exponent letter with the sign after it ("1.2.3" and "2e" are one
            // malformed word, not a number and more).
            const DecimalScan number = Decimal::scan(text_.substr(i));
            const std::size_t run = number_run(text_, i);
            token_.end = run;
            const std::string_view written = text_.substr(i, run - i);
            // number.end counts from i, because scan was given the text from there on. A scan that
            // stops before the end of the run leaves characters over, and that makes the whole
            // word malformed.
            if (number.status == DecimalScan::Status::not_a_number || i + number.end != run) {
                fail(i, "malformed number " + quoted(written));
            }
            if (number.status == DecimalScan::Status::out_of_range) {
                fail(i, "number out of range " + quoted(written) +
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
            fail(i, "unexpected character " + quoted(text_.substr(i, 1)));
        }
    }

    // Callers emit an operator after the steps of its operands, so x+1 becomes variable, number,
    // add. The offset is the operator's own, which lets a later fault point at it.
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
        // The loop groups to the left: 1-2-3 emits 1, 2, subtract, 3, subtract, that is (1-2)-3.
        while (token_.kind == Token::plus || token_.kind == Token::minus) {
            const bool minus = token_.kind == Token::minus;
            const std::size_t at = token_.start;
            advance();
            // |= evaluates its right side even when has is already true, so the operand is always
            // parsed; || would skip it.
            has |= product(depth, minus ? "after '-'" : "after '+'");
            emit(minus ? ExpressionStep::Kind::subtract : ExpressionStep::Kind::add, at);
        }
        return has;
    }

    // A product without a sign ranks equal to '*' and '/' and groups to the left, so 1/2x is
    // (1/2)*x.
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
                // The test is for the letter, not the value: 1/(x-x+2) is refused too.
                if (factor(depth, "after '/'")) {
                    fail(at, "cannot divide by an expression in " + letter());
                }
                emit(ExpressionStep::Kind::divide, at);
                break;
            case Token::variable:
            case Token::imaginary:
            case Token::open:
                // The token already starts a primary, so the empty context never reaches a
                // message. The implied multiply takes the column of its right operand: column 2 in
                // 2x.
                has |= power(depth, "");
                emit(ExpressionStep::Kind::multiply, at);
                break;
            case Token::number:
                // A number can only be the left side of an implied product: 2x passes, while x2
                // and "2 3" stop here.
                fail(at, "expected an operator before the number " + found());
            default: return has;
            }
        }
    }

    bool factor(int depth, const char* context) {
        bool negative = false;
        std::size_t at = token_.start;
        // A run of signs folds into at most one negate: --x emits none, ---x one, at the column of
        // the last minus.
        while (token_.kind == Token::plus || token_.kind == Token::minus) {
            if (token_.kind == Token::minus) {
                negative = !negative;
                at = token_.start;
            }
            context = token_.kind == Token::minus ? "after '-'" : "after '+'";
            advance();
        }
        // The signs apply to the whole power, so -x^2 emits x, 2, power, negate, that is -(x^2).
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
        // A caret counts as a level like a parenthesis, because the exponent is parsed by
        // recursion. With max_depth_ 2, 2^2^2 passes and a third caret fails.
        if (depth + 1 > max_depth_) {
            fail(at, "nesting deeper than " + std::to_string(max_depth_) + " levels");
        }
        advance();
        // Catches only a minus directly after the caret; x^(-2) parses, its exponent becoming
        // ordinary steps.
        if (token_.kind == Token::minus) {
            fail(token_.start, "the exponent must be a non-negative integer");
        }
        const std::size_t exponent_at = token_.start;
        // Recursing into power groups to the right: 2^3^2 is 2^(3^2) = 512.
        if (power(depth + 1, "after '^'")) {
            fail(exponent_at, "the exponent cannot contain " + letter());
        }
        emit(ExpressionStep::Kind::power, at);
        // back() is the power step just emitted. In x^3 its column is 2 and its operand_column 3.
        program_.steps.back().operand_column = static_cast<int>(exponent_at) + 1;
        return has;
    }

    bool primary(int depth, const char* context) {
        const std::size_t at = token_.start;
        switch (token_.kind) {
        case Token::number:
            emit(ExpressionStep::Kind::number, at);
            // The step records where the number stands, not its value, so running the program
            // needs the same text again. The length must be taken before advance moves token_.
            program_.steps.back().length = static_cast<int>(token_.end - at);
            advance();
            return false;
        case Token::variable:
            // The letter is recorded before advance, which checks the next token against it: in
            // "xz" the z is refused at column 2.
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
        // An operator, ')' or the end stands where an operand should. For "2*" the message says
        // "after '*', found the end of the expression".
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

ExpressionFault expression_fault(int column, const std::string& what) {
    return {column, "column " + std::to_string(column) + ": " + what};
}

bool parse_polynomial_expression(std::string_view text, int max_depth, ExpressionProgram& program,
                                 ExpressionFault& fault) {
    // Cleared even when the text is refused for its length. After a syntax fault the program holds
    // a partial list, so it is usable only when true is returned; fault is written only on false.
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
