// parser.cpp -- recursive-descent reader and evaluator of one calculator line (see parser.h).
#include "bcdcalc/parser.h"

#include <string>
#include <utility>
#include <vector>

#include "bcdcalc/evaluate.h"
#include "bcdcalc/lexer.h"
#include "bcdcalc/power.h"
#include "bcdcalc/suggest.h"
#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "decimal/quoted_word.h"

namespace bcdcalc {

namespace {

// What may follow a complete operand, by where the operand stands; used in messages.
constexpr const char* kAfterTopLevel = "an operator or the end of the expression";
constexpr const char* kAfterGroup = "an operator or ')'";
constexpr const char* kAfterArgument = "an operator, ',' or ')'";

constexpr const char* kBlanks = " \t\r\n\f\v";

class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::size_t start, const Session& session)
        : tokens_(tokens), pos_(start), session_(session) {}

    // Reads the whole rest of the line as one expression into *out.
    bool line(BcdNumber* out) {
        if (!expression(out)) return false;
        if (peek().kind != TokenKind::End) return expected(kAfterTopLevel);
        return true;
    }

    int error_column() const { return error_column_; }
    std::string take_message() { return std::move(message_); }

    // The line's sticky status: whether some value met on the way carried the error flag
    // (and where that first happened) or the overflow marker.
    bool flagged() const { return !flag_message_.empty(); }
    int flag_column() const { return flag_column_; }
    std::string take_flag_message() { return std::move(flag_message_); }
    bool overflowed() const { return overflowed_; }

private:
    const Token& peek() const { return tokens_[pos_]; }
    void advance() {
        if (tokens_[pos_].kind != TokenKind::End) ++pos_;
    }

    bool fail(int column, std::string message) {
        error_column_ = column;
        message_ = std::move(message);
        return false;
    }
    bool expected(const char* what) {
        return fail(peek().column, std::string("expected ") + what + ", found " + describe(peek()));
    }

    // Records the flags of a value just computed by what (an operator or a function, at
    // column): the first value with the error flag names the error and where it arose; any
    // value with the overflow marker marks the line's result.  Evaluation goes on, as a
    // decimal context's status flags stay set while the computation continues.
    // kind and name say what computed it: "operator" '/', "function" 'ln'.
    void note(const BcdNumber& value, int column, const char* kind, std::string_view name) {
        if ((value.flags & BCD_FLAG_ERROR) && flag_message_.empty()) {
            flag_column_ = column;
            flag_message_ = std::string((value.flags & BCD_FLAG_OVERFLOW) ? "division by zero"
                                                                           : "invalid operation") +
                            " in " + kind + " " + quoted_word(name);
        } else if (value.flags & BCD_FLAG_OVERFLOW) {
            overflowed_ = true;
        }
    }
    void note_operator(const BcdNumber& value, const Token& op) {
        note(value, op.column, "operator", op.text);
    }

    // expression := term { ('+' | '-') term }
    bool expression(BcdNumber* out) {
        if (!term(out)) return false;
        for (;;) {
            const Token op = peek();
            if (op.kind != TokenKind::Plus && op.kind != TokenKind::Minus) return true;
            advance();
            BcdNumber rhs;
            if (!term(&rhs)) return false;
            if (op.kind == TokenKind::Plus)
                bcd_add(out, &rhs, out);
            else
                bcd_sub(out, &rhs, out);
            note_operator(*out, op);
        }
    }

    // term := unary { ('*' | '/') unary }
    bool term(BcdNumber* out) {
        if (!unary(out)) return false;
        for (;;) {
            const Token op = peek();
            if (op.kind != TokenKind::Star && op.kind != TokenKind::Slash) return true;
            advance();
            BcdNumber rhs;
            if (!unary(&rhs)) return false;
            if (op.kind == TokenKind::Star)
                bcd_mul(out, &rhs, out);
            else
                bcd_div(out, &rhs, out);
            note_operator(*out, op);
        }
    }

    // unary := ('-' | '+') unary | power.  Every nesting of the grammar passes through here,
    // so this is where the depth is counted.
    bool unary(BcdNumber* out) {
        if (depth_ >= kMaxNesting)
            return fail(peek().column,
                        "expression nested more than " + std::to_string(kMaxNesting) + " levels deep");
        ++depth_;
        const bool ok = unary_body(out);
        --depth_;
        return ok;
    }

    bool unary_body(BcdNumber* out) {
        if (peek().kind == TokenKind::Minus) {
            const int column = peek().column;
            advance();
            if (!unary(out)) return false;
            bcd_neg(out, out);
            note(*out, column, "operator", "-");
            return true;
        }
        if (peek().kind == TokenKind::Plus) {
            advance();
            return unary(out);
        }
        return power(out);
    }

    // power := primary [ '^' unary ]
    bool power(BcdNumber* out) {
        if (!primary(out)) return false;
        const Token caret = peek();
        if (caret.kind != TokenKind::Caret) return true;
        advance();
        BcdNumber exponent;
        if (!unary(&exponent)) return false;
        raise_power(out, &exponent, out);
        note_operator(*out, caret);
        return true;
    }

    // primary := number | name | name '(' arguments ')' | '(' expression ')'
    bool primary(BcdNumber* out) {
        const Token token = peek();
        switch (token.kind) {
            case TokenKind::Number:
                advance();
                return number(token, out);
            case TokenKind::Name:
                advance();
                if (peek().kind == TokenKind::LParen) return call(token, out);
                if (!name_value(token, out)) return false;
                note(*out, token.column, "name", token.text);
                return true;
            case TokenKind::LParen:
                advance();
                if (!expression(out)) return false;
                if (peek().kind != TokenKind::RParen) return expected(kAfterGroup);
                advance();
                return true;
            default:
                return expected("an expression");
        }
    }

    // A number token read strictly: the whole token one number, its exponent in range.
    bool number(const Token& token, BcdNumber* out) {
        const DecimalScan scan = Decimal::scan(token.text);
        if (scan.status == DecimalScan::Status::number && scan.end == token.text.size()) {
            *out = scan.value.bcd();
            return true;
        }
        if (scan.status == DecimalScan::Status::out_of_range && scan.end == token.text.size())
            return fail(token.column, "number " + quoted_word(token.text) +
                                          " is out of range (exponents -9999 to +9999)");
        return fail(token.column, "malformed number " + quoted_word(token.text));
    }

    bool name_value(const Token& name, BcdNumber* out) {
        if (auto it = session_.variables.find(name.text); it != session_.variables.end()) {
            *out = it->second;
            return true;
        }
        if (const BcdNumber* constant = find_constant(name.text)) {
            *out = *constant;
            return true;
        }
        if (name.text == "ans") {
            if (!session_.has_ans) return fail(name.column, "'ans' has no value yet");
            *out = session_.ans;
            return true;
        }
        if (find_function(name.text))
            return fail(peek().column, "expected '(' after the function name " +
                                           quoted_word(name.text) + ", found " + describe(peek()));
        return fail(name.column, "unknown name " + quoted_word(name.text));
    }

    // name '(' arguments ')', with the current token the '('.
    bool call(const Token& name, BcdNumber* out) {
        const Function* f = find_function(name.text);
        if (!f) {
            if (name.text == "ans" || find_constant(name.text) ||
                session_.variables.find(name.text) != session_.variables.end())
                return fail(name.column, quoted_word(name.text) + " is not a function");
            return fail(name.column, "unknown function " + quoted_word(name.text) +
                                         did_you_mean(nearest_functions(name.text)));
        }
        advance();  // '('
        std::vector<BcdNumber> args;
        std::vector<int> columns;
        if (peek().kind != TokenKind::RParen) {
            for (;;) {
                columns.push_back(peek().column);
                BcdNumber arg;
                if (!expression(&arg)) return false;
                args.push_back(arg);
                if (peek().kind == TokenKind::Comma) {
                    advance();
                    continue;
                }
                if (peek().kind == TokenKind::RParen) break;
                return expected(kAfterArgument);
            }
        }
        advance();  // ')'
        const int wanted = argument_count(*f);
        if (static_cast<int>(args.size()) != wanted)
            return fail(name.column, "'" + std::string(f->name) + "' takes " + std::to_string(wanted) +
                                         (wanted == 1 ? " argument" : " arguments") + ", got " +
                                         std::to_string(args.size()));
        int bad = 0;
        std::string problem = apply_function(*f, args.data(), out, &bad);
        if (!problem.empty()) return fail(columns[static_cast<std::size_t>(bad)], std::move(problem));
        note(*out, name.column, "function", f->name);
        return true;
    }

    const std::vector<Token>& tokens_;
    std::size_t pos_;
    const Session& session_;
    int depth_ = 0;
    int error_column_ = 0;
    std::string message_;
    int flag_column_ = 0;
    std::string flag_message_;  // empty until a value with the error flag is met
    bool overflowed_ = false;
};

}  // namespace

bool ends_input(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    const std::string_view word = line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
    return word == "quit" || word == "exit";
}

bool assignable(std::string_view name) { return find_name(name) == nullptr; }

LineResult evaluate_line(std::string_view line, Session& session) {
    const std::vector<Token> tokens = tokenize(line);
    LineResult result;
    std::size_t start = 0;
    const bool assignment = tokens.size() >= 3 && tokens[0].kind == TokenKind::Name &&
                            tokens[1].kind == TokenKind::Assign;
    if (assignment) {
        const std::string_view name = tokens[0].text;
        if (!assignable(name)) {
            result.column = tokens[0].column;
            result.message = "cannot assign to '" + std::string(name) + "': " +
                             (name == "ans"                     ? "it holds the last result"
                              : find_constant(name)             ? "it is a constant"
                              : find_function(name)             ? "it is a function"
                              : name == "quit" || name == "exit" ? "it ends the input"
                                                                : "it is a statement");
            return result;
        }
        start = 2;
    }
    Parser parser(tokens, start, session);
    if (!parser.line(&result.value)) {
        result.column = parser.error_column();
        result.message = parser.take_message();
        return result;
    }
    // A value with the error flag anywhere on the way fails the line, wherever the flag went
    // later (0 * (1/0) is 0 without it): +MAX with it is what a division by zero gives, zero
    // with it a domain error.
    if (parser.flagged()) {
        result.column = parser.flag_column();
        result.message = parser.take_flag_message();
        return result;
    }
    result.ok = true;
    result.overflowed = parser.overflowed() || (result.value.flags & BCD_FLAG_OVERFLOW) != 0;
    if (assignment) session.variables.insert_or_assign(std::string(tokens[0].text), result.value);
    session.ans = result.value;
    session.has_ans = true;
    return result;
}

}  // namespace bcdcalc
