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

namespace bcdcalc {

namespace {

// What may follow a complete operand, by where the operand stands; used in messages.
constexpr const char* kAfterTopLevel = "an operator or the end of the expression";
constexpr const char* kAfterGroup = "an operator or ')'";
constexpr const char* kAfterArgument = "an operator, ',' or ')'";

// The same six characters that the lexer's is_space skips, so ends_input and tokenize agree on
// what surrounds a word.
constexpr const char* kBlanks = " \t\r\n\f\v";

// Evaluates while it reads, without building a tree: each grammar method consumes its tokens and
// leaves its value in *out. Precedence comes from the call order, expression to term to unary to
// power to primary, where a deeper method binds tighter. A method returns false after fail has
// stored the message, and each caller then returns at once, so the first error found is the one
// reported. The session is only read here; evaluate_line stores results.
class Parser {
public:
    // Tokens and session are kept as references and must outlive the parser. The token list must
    // end with an End token, and start must lie within it.
    Parser(const std::vector<Token>& tokens, std::size_t start, const Session& session)
        : tokens_(tokens), pos_(start), session_(session) {}

    // Reads the whole rest of the line as one expression into *out.
    bool line(BcdNumber* out) {
        if (!expression(out)) return false;
        // A complete expression may leave tokens over: "2 3" stops here with the number '3' as the
        // one found.
        if (peek().kind != TokenKind::End) return expected(kAfterTopLevel);
        return true;
    }

    int error_column() const { return error_column_; }
    // Moves the text out, so it can be taken only once.
    std::string take_message() { return std::move(message_); }

private:
    const Token& peek() const { return tokens_[pos_]; }
    void advance() {
        // Staying on the End token keeps every later peek inside the list.
        if (tokens_[pos_].kind != TokenKind::End) ++pos_;
    }

    // Returns false so that a caller can report and give up in one return statement.
    bool fail(int column, std::string message) {
        error_column_ = column;
        message_ = std::move(message);
        return false;
    }
    bool expected(const char* what) {
        return fail(peek().column, std::string("expected ") + what + ", found " + describe(peek()));
    }

    // expression := term { ('+' | '-') term }
    bool expression(BcdNumber* out) {
        // *out holds the running result, and each further term is applied to it at once, which
        // groups from the left: 10 - 4 - 3 gives 6, then 3.
        if (!term(out)) return false;
        for (;;) {
            const TokenKind op = peek().kind;
            if (op != TokenKind::Plus && op != TokenKind::Minus) return true;
            advance();
            BcdNumber rhs;
            if (!term(&rhs)) return false;
            if (op == TokenKind::Plus)
                bcd_add(out, &rhs, out);
            else
                bcd_sub(out, &rhs, out);
        }
    }

    // term := unary { ('*' | '/') unary }
    bool term(BcdNumber* out) {
        // Works like expression one level down. As both operands are read by unary, a sign may
        // follow the operator, as in 2 * -3.
        if (!unary(out)) return false;
        for (;;) {
            const TokenKind op = peek().kind;
            if (op != TokenKind::Star && op != TokenKind::Slash) return true;
            advance();
            BcdNumber rhs;
            if (!unary(&rhs)) return false;
            if (op == TokenKind::Star)
                bcd_mul(out, &rhs, out);
            else
                bcd_div(out, &rhs, out);
        }
    }

    // unary := ('-' | '+') unary | power.  Every nesting of the grammar passes through here,
    // so this is where the depth is counted.
    bool unary(BcdNumber* out) {
        // The limit bounds the recursion, and with it the use of the call stack, for input such as
        // a long run of '(' or '-'.
        if (depth_ >= kMaxNesting)
            return fail(peek().column,
                        "expression nested more than " + std::to_string(kMaxNesting) + " levels deep");
        ++depth_;
        const bool ok = unary_body(out);
        // Lowered on failure and success alike, so operands that stand side by side do not add up:
        // a long sum is not deep.
        --depth_;
        return ok;
    }

    bool unary_body(BcdNumber* out) {
        if (peek().kind == TokenKind::Minus) {
            advance();
            // The operand is read in full, powers included, before it is negated: -2^2 computes
            // 2^2 = 4 and gives -4.
            if (!unary(out)) return false;
            bcd_neg(out, out);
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
        if (peek().kind != TokenKind::Caret) return true;
        advance();
        BcdNumber exponent;
        // Reading the exponent through unary allows a sign, as in 2^-2, and leads back to power,
        // so it groups from the right: 2^3^2 is 2^9 = 512.
        if (!unary(&exponent)) return false;
        raise_power(out, &exponent, out);
        return true;
    }

    // primary := number | name | name '(' arguments ')' | '(' expression ')'
    bool primary(BcdNumber* out) {
        const Token token = peek();
        switch (token.kind) {
            case TokenKind::Number: {
                // parse_number is given a C string, but the token is a view into the line with no
                // terminator of its own, hence the copy.
                const std::string text(token.text);
                parse_number(text.c_str(), out);
                advance();
                return true;
            }
            case TokenKind::Name:
                advance();
                // The next token alone decides between a call and a value; whether the name exists
                // is settled in the method chosen.
                if (peek().kind == TokenKind::LParen) return call(token, out);
                return name_value(token, out);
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

    bool name_value(const Token& name, BcdNumber* out) {
        // Variables are looked up first, yet they cannot hide a constant, a function or ans,
        // because evaluate_line stores none under a name that assignable refuses.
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
        // A function name without parentheses gets its own message, placed at the token after it:
        // for "sin 2" that is column 5.
        if (find_function(name.text))
            return fail(peek().column, "expected '(' after the function name '" +
                                           std::string(name.text) + "', found " + describe(peek()));
        return fail(name.column, "unknown name '" + std::string(name.text) + "'");
    }

    // name '(' arguments ')', with the current token the '('.
    bool call(const Token& name, BcdNumber* out) {
        // The name is resolved before the arguments are read, so an unknown function is reported
        // ahead of errors inside its parentheses.
        const Function* f = find_function(name.text);
        if (!f) {
            // For a name that exists but cannot be called, such as pi(2), similar function names
            // would be of no help.
            if (name.text == "ans" || find_constant(name.text) ||
                session_.variables.find(name.text) != session_.variables.end())
                return fail(name.column, "'" + std::string(name.text) + "' is not a function");
            return fail(name.column, "unknown function '" + std::string(name.text) + "'" +
                                         did_you_mean(nearest_functions(name.text)));
        }
        advance();  // '('
        std::vector<BcdNumber> args;
        std::vector<int> columns;
        // Empty parentheses skip the loop, so sin() is reported as having got 0 arguments and not
        // as a missing expression.
        if (peek().kind != TokenKind::RParen) {
            for (;;) {
                // Kept in step with args, so that a complaint about one argument can point to
                // where it starts.
                columns.push_back(peek().column);
                BcdNumber arg;
                if (!expression(&arg)) return false;
                args.push_back(arg);
                // After a comma the loop reads another expression without fail, so "max(1,)" is an
                // error at the ')'.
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
        // Must come before apply_function, which indexes args by the function's shape and is not
        // told how many there are.
        if (static_cast<int>(args.size()) != wanted)
            return fail(name.column, "'" + std::string(f->name) + "' takes " + std::to_string(wanted) +
                                         (wanted == 1 ? " argument" : " arguments") + ", got " +
                                         std::to_string(args.size()));
        int bad = 0;
        std::string problem = apply_function(*f, args.data(), out, &bad);
        // In "round(2, 99)" bad is 1, and columns[1] is 10, where 99 begins.
        if (!problem.empty()) return fail(columns[static_cast<std::size_t>(bad)], std::move(problem));
        return true;
    }

    const std::vector<Token>& tokens_;
    std::size_t pos_;
    const Session& session_;
    int depth_ = 0;
    int error_column_ = 0;
    std::string message_;
};

}  // namespace

bool ends_input(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    // A character that is not blank is known to exist here, so the search from the end succeeds. "
    // quit " matches, "quit 1" does not.
    const std::string_view word = line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
    return word == "quit" || word == "exit";
}

bool assignable(std::string_view name) {
    return name != "ans" && name != "quit" && name != "exit" && !find_constant(name) &&
           !find_function(name);
}

LineResult evaluate_line(std::string_view line, Session& session) {
    const std::vector<Token> tokens = tokenize(line);
    LineResult result;
    std::size_t start = 0;
    // The End token counts among the three, so "x =" is an assignment too and then fails for want
    // of an expression.
    const bool assignment = tokens.size() >= 3 && tokens[0].kind == TokenKind::Name &&
                            tokens[1].kind == TokenKind::Assign;
    if (assignment) {
        const std::string_view name = tokens[0].text;
        // Refused before the right side is evaluated, so this message comes ahead of errors in the
        // expression.
        if (!assignable(name)) {
            result.column = tokens[0].column;
            result.message = "cannot assign to '" + std::string(name) + "': " +
                             (name == "ans"             ? "it holds the last result"
                              : find_constant(name)     ? "it is a constant"
                              : find_function(name)     ? "it is a function"
                                                        : "it ends the input");
            return result;
        }
        // Skips the name and one '='. A second one is not part of the grammar, so "a = b = 2"
        // fails even when b has a value.
        start = 2;
    }
    Parser parser(tokens, start, session);
    if (!parser.line(&result.value)) {
        result.column = parser.error_column();
        result.message = parser.take_message();
        return result;
    }
    // A result with the error flag fails like a syntax error: +MAX with it is what a division
    // by zero gives, zero with it a domain error.
    if (result.value.flags & BCD_FLAG_ERROR) {
        // Column 0 makes run_one leave the column out of the message.
        result.column = 0;
        result.message = (result.value.flags & BCD_FLAG_OVERFLOW) ? "division by zero" : "invalid operation";
        return result;
    }
    result.ok = true;
    // Reached only on success, so a failed line changes neither variables nor ans. As storing
    // comes after evaluation, "x = x + 1" reads the old x. The name is copied because the token is
    // only a view into the line.
    if (assignment) session.variables.insert_or_assign(std::string(tokens[0].text), result.value);
    session.ans = result.value;
    session.has_ans = true;
    return result;
}

}  // namespace bcdcalc
