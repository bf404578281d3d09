// parser.cpp -- recursive-descent reader and evaluator of one calculator line (see parser.h).
#include "bcdcalc/parser.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bcdcalc/arithmetic.h"
#include "bcdcalc/evaluate.h"
#include "bcdcalc/lexer.h"
#include "bcdcalc/number_parts.h"
#include "bcdcalc/polynomial_argument.h"
#include "bcdcalc/result_text.h"
#include "bcdcalc/suggest.h"
#include "decimal/quoted_word.h"

namespace bcdcalc {

namespace {

// What may follow a complete operand, by where the operand stands; used in messages.
constexpr const char* kAfterTopLevel = "an operator or the end of the expression";
constexpr const char* kAfterGroup = "an operator or ')'";
constexpr const char* kAfterArgument = "an operator, ',' or ')'";

// The same six characters that the lexer's is_space skips, so ends_input and tokenize agree on
// what surrounds a word.
constexpr const char* kBlanks = " \t\r\n\f\v";

constexpr const char* kBeyondFunctions = "value beyond the 58-digit functions' range (exponents -9999 to +9999)";

template <class Arithmetic>
class Parser {
public:
    using Number = typename Arithmetic::Number;

    Parser(const std::vector<Token>& tokens, std::size_t start, std::string_view line,
           const Session& session, Arithmetic& arithmetic)
        : tokens_(tokens), pos_(start), line_(line), session_(session), arith_(arithmetic) {}

    // Reads the whole rest of the line as one expression into *out.
    bool line(Number* out) {
        if (!expression(out)) return false;
        if (peek().kind != TokenKind::End) return expected(kAfterTopLevel);
        return true;
    }

    // Reads the whole line as roots '(' POLY [',' accuracy] ')', the current token the word
    // roots, into *listing: its roots, unless some coefficient carried the error flag (then
    // *solved stays false and the line fails with its status).
    bool roots_line(RootListing* listing, bool* solved) {
        const Token name = peek();
        advance();
        if (peek().kind != TokenKind::LParen)
            return fail(peek().column, "expected '(' after 'roots', found " + describe(peek()));
        Arguments args;
        if (!arguments_of(name, &args)) return false;
        if (args.spans.size() >= 2 && is_accuracy(args.spans.back())) {
            listing->accuracy = true;
            args.spans.pop_back();
        }
        PolynomialReading coefficients;
        if (!polynomial(name, args, 0, &coefficients)) return false;
        pos_ = args.close;
        advance();
        if (peek().kind != TokenKind::End)
            return expected("the end of the line (roots prints the roots and gives no value)");
        if (flagged()) return true;
        RootsSolve solve = solve_polynomial(coefficients, listing->accuracy);
        if (!solve.ok) return fail(name.column, std::move(solve.message));
        listing->report = std::move(solve.report);
        *solved = true;
        return true;
    }

    int error_column() const { return error_column_; }
    // Moves the text out, so it can be taken only once.
    std::string take_message() { return std::move(message_); }

    // The line's sticky status: whether some value met on the way carried the error flag
    // (and where that first happened) or the overflow marker.
    bool flagged() const { return !flag_message_.empty(); }
    int flag_column() const { return flag_column_; }
    std::string take_flag_message() { return std::move(flag_message_); }
    bool overflowed() const { return overflowed_; }

    // Records the status of a value just computed by what (an operator or a function, at
    // column): the first error names the error and where it arose; any overflow marks the
    // line's result.  Evaluation goes on, as a decimal context's status flags stay set while
    // the computation continues.  kind and name say what computed it: "operator" '/',
    // "function" 'ln'.
    void note(Status status, int column, const char* kind, std::string_view name) {
        if (status == Status::overflow) {
            overflowed_ = true;
            return;
        }
        if (status == Status::fine || !flag_message_.empty()) return;
        flag_column_ = column;
        flag_message_ = std::string(status == Status::division_by_zero    ? "division by zero"
                                    : status == Status::invalid_operation ? "invalid operation"
                                                                          : kBeyondFunctions) +
                        " in " + kind + " " + quoted_word(name);
    }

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

    void note_operator(Status status, const Token& op) { note(status, op.column, "operator", op.text); }

    // expression := term { ('+' | '-') term }
    bool expression(Number* out) {
        if (!term(out)) return false;
        for (;;) {
            const Token op = peek();
            if (op.kind != TokenKind::Plus && op.kind != TokenKind::Minus) return true;
            advance();
            Number rhs;
            if (!term(&rhs)) return false;
            note_operator(op.kind == TokenKind::Plus ? arith_.add(*out, rhs) : arith_.subtract(*out, rhs), op);
        }
    }

    // term := unary { ('*' | '/') unary }
    bool term(Number* out) {
        if (!unary(out)) return false;
        for (;;) {
            const Token op = peek();
            if (op.kind != TokenKind::Star && op.kind != TokenKind::Slash) return true;
            advance();
            Number rhs;
            if (!unary(&rhs)) return false;
            note_operator(op.kind == TokenKind::Star ? arith_.multiply(*out, rhs) : arith_.divide(*out, rhs), op);
        }
    }

    // unary := ('-' | '+') unary | power.  Every nesting of the grammar passes through here,
    // so this is where the depth is counted.
    bool unary(Number* out) {
        if (depth_ >= kMaxNesting)
            return fail(peek().column,
                        "expression nested more than " + std::to_string(kMaxNesting) + " levels deep");
        ++depth_;
        const bool ok = unary_body(out);
        --depth_;
        return ok;
    }

    bool unary_body(Number* out) {
        if (peek().kind == TokenKind::Minus) {
            const int column = peek().column;
            advance();
            if (!unary(out)) return false;
            note(arith_.negate(*out), column, "operator", "-");
            return true;
        }
        if (peek().kind == TokenKind::Plus) {
            advance();
            return unary(out);
        }
        return power(out);
    }

    // power := primary [ '^' unary ]
    bool power(Number* out) {
        if (!primary(out)) return false;
        const Token caret = peek();
        if (caret.kind != TokenKind::Caret) return true;
        advance();
        Number exponent;
        if (!unary(&exponent)) return false;
        note_operator(arith_.power(*out, exponent), caret);
        return true;
    }

    // primary := number | name | name '(' arguments ')' | '(' expression ')'
    bool primary(Number* out) {
        const Token token = peek();
        switch (token.kind) {
            case TokenKind::Number: {
                advance();
                std::string problem = arith_.number(token.text, *out);
                return problem.empty() || fail(token.column, std::move(problem));
            }
            case TokenKind::Name:
                advance();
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

    bool name_value(const Token& name, Number* out) {
        Status status = Status::fine;
        const Name* constant = find_name(name.text);
        if (auto it = session_.variables.find(name.text); it != session_.variables.end()) {
            status = arith_.stored(it->second, *out);
        } else if (constant && constant->kind == NameKind::Constant && constant->constant) {
            status = arith_.constant(*constant, *out);
        } else if (name.text == "ans") {
            if (!session_.has_ans) return fail(name.column, "'ans' has no value yet");
            status = arith_.stored(session_.ans, *out);
        } else if (find_function(name.text)) {
            return fail(peek().column, "expected '(' after the function name " +
                                           quoted_word(name.text) + ", found " + describe(peek()));
        } else {
            return fail(name.column, "unknown name " + quoted_word(name.text));
        }
        note(status, name.column, "name", name.text);
        return true;
    }

    // name '(' arguments ')', with the current token the '('.
    bool call(const Token& name, Number* out) {
        const Function* f = find_function(name.text);
        if (f && f->shape == Shape::PolynomialRoot) return polynomial_root(name, out);
        if (!f && name.text == "roots")
            return fail(name.column, "'roots' prints the roots on lines of their own and gives no value: "
                                     "write it alone on its line, or use root(k, POLY) for one root");
        if (!f) {
            if (name.text == "ans" || find_constant(name.text) ||
                session_.variables.find(name.text) != session_.variables.end())
                return fail(name.column, quoted_word(name.text) + " is not a function");
            return fail(name.column, "unknown function " + quoted_word(name.text) +
                                         did_you_mean(nearest_functions(name.text)));
        }
        advance();  // '('
        std::vector<Number> args;
        std::vector<int> columns;
        if (peek().kind != TokenKind::RParen) {
            for (;;) {
                columns.push_back(peek().column);
                Number arg;
                if (!expression(&arg)) return false;
                args.push_back(std::move(arg));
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
        Status status = Status::fine;
        std::string problem = arith_.call(*f, args.data(), *out, &bad, &status);
        if (!problem.empty()) return fail(columns[static_cast<std::size_t>(bad)], std::move(problem));
        note(status, name.column, "function", f->name);
        return true;
    }

    // The arguments of a call of roots or root: the token range [begin, end) of each argument
    // at the call's own level (end is its ',' or ')') and the position of the ')'.  They are
    // found before any is read, since one that is a polynomial in x is not the calculator's
    // to read.
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    struct Arguments {
        std::vector<Span> spans;
        std::size_t close = 0;
    };

    // The arguments of the call of name, the current token its '('.
    bool arguments_of(const Token& name, Arguments* args) {
        std::size_t depth = 0;
        std::size_t begin = pos_ + 1;
        for (std::size_t i = begin;; ++i) {
            const Token& t = tokens_[i];
            if (t.kind == TokenKind::End)
                return fail(t.column, "expected ')' to close the arguments of " + quoted_word(name.text) +
                                          ", found " + describe(t));
            if (t.kind == TokenKind::LParen) {
                ++depth;
            } else if (t.kind == TokenKind::RParen && depth > 0) {
                --depth;
            } else if (depth == 0 && (t.kind == TokenKind::Comma || t.kind == TokenKind::RParen)) {
                args->spans.push_back({begin, i});
                begin = i + 1;
                if (t.kind == TokenKind::RParen) {
                    args->close = i;
                    return true;
                }
            }
        }
    }

    // Whether the argument is the word accuracy alone: roots' request for the radii.
    bool is_accuracy(const Span& span) const {
        return span.end == span.begin + 1 && tokens_[span.begin].kind == TokenKind::Name &&
               tokens_[span.begin].text == "accuracy";
    }

    // The text of the line the argument covers, up to its ',' or ')'.
    std::string_view text_of(const Span& span) const {
        const auto from = static_cast<std::size_t>(tokens_[span.begin].column - 1);
        const auto to = static_cast<std::size_t>(tokens_[span.end].column - 1);
        return line_.substr(from, to - from);
    }

    // The polynomial of the call of name (roots or root) from its argument first on: one
    // argument in x or z read by the library's polynomial reader, or two or more coefficients,
    // each an expression of the line, rounded to 58 digits.
    bool polynomial(const Token& name, const Arguments& args, std::size_t first,
                    PolynomialReading* coefficients) {
        const std::string example = name.text == "roots" ? "roots(x^2 - 2) or roots(1, 0, -2)"
                                                         : "root(1, x^2 - 2) or root(1, 1, 0, -2)";
        if (args.spans.size() - first == 1) {
            const Span& only = args.spans[first];
            const int column = tokens_[only.begin].column;
            if (only.begin == only.end)
                return fail(column, "expected a polynomial (" + example + "), found " + describe(tokens_[only.begin]));
            const std::string_view text = text_of(only);
            if (!is_polynomial_text(text))
                return fail(column, "a polynomial is one expression in x or z, or two or more coefficients, "
                                    "highest power first: " + example);
            PolynomialReading reading = read_polynomial_argument(text, column);
            if (!reading.ok) return fail(reading.column, std::move(reading.message));
            *coefficients = std::move(reading);
            return true;
        }
        for (std::size_t i = first; i < args.spans.size(); ++i) {
            const Span& span = args.spans[i];
            for (std::size_t j = span.begin; j < span.end; ++j) {
                const Token& t = tokens_[j];
                if (t.kind == TokenKind::Name && (t.text == "x" || t.text == "z") &&
                    tokens_[j + 1].kind != TokenKind::LParen && !session_.variables.contains(t.text))
                    return fail(t.column, "unknown name " + quoted_word(t.text) +
                                              ": a list holds the coefficients as values; a polynomial in " +
                                              std::string(t.text) + " is one argument: " + example);
            }
            pos_ = span.begin;
            Number value;
            if (!expression(&value)) return false;
            if (pos_ != span.end) return expected(kAfterArgument);
            BcdNumber coefficient;
            note(arith_.to_engine_value(value, coefficient), tokens_[span.begin].column, "function", name.text);
            coefficients->coefficients.push_back({Decimal(coefficient), Decimal()});
        }
        return true;
    }

    // root '(' k ',' POLY ')', with the current token the '(': root k of the polynomial as a
    // value, when it is real and the solve reliable.
    bool polynomial_root(const Token& name, Number* out) {
        Arguments args;
        if (!arguments_of(name, &args)) return false;
        if (args.spans.size() < 2)
            return fail(name.column, "'root' takes k and a polynomial: root(1, x^2 - 2) or root(1, 1, 0, -2)");
        if (is_accuracy(args.spans.back()))
            return fail(tokens_[args.spans.back().begin].column,
                        "root(k, POLY) gives one value: accuracy is for roots(POLY, accuracy)");
        const Span& k_span = args.spans[0];
        pos_ = k_span.begin;
        Number k_value;
        if (!expression(&k_value)) return false;
        if (pos_ != k_span.end) return expected(kAfterArgument);
        PolynomialReading coefficients;
        if (!polynomial(name, args, 1, &coefficients)) return false;
        pos_ = args.close;
        advance();
        *out = Number{};
        if (flagged()) return true;  // the line fails with its status
        RootsSolve solve = solve_polynomial(coefficients, false);
        if (!solve.ok) return fail(name.column, std::move(solve.message));
        const std::vector<Root>& roots = solve.report.roots;
        const std::string count = std::to_string(roots.size());
        BcdNumber k_engine;
        long k = 0;
        arith_.to_engine_value(k_value, k_engine);
        if (!integer_value(k_engine, static_cast<long>(roots.size()), &k) || k < 1)
            return fail(tokens_[k_span.begin].column, "root's k must be a whole number from 1 to " + count +
                                                          " (the order), not " + shortest_text(k_engine));
        const Root& root = roots[static_cast<std::size_t>(k - 1)];
        const std::string which = "root " + std::to_string(k) + " of " + count;
        if (!solve.report.reliable())
            return fail(name.column, which + " is unreliable: " + root_fault_text(solve.report.fault));
        if (root.im.bcd().mantissa[0] != 0)
            return fail(name.column, which + " is complex: imaginary part " + shortest_text(root.im.bcd()));
        note(arith_.from_engine(root.re.bcd(), "root", *out), name.column, "function", "root");
        return true;
    }

    const std::vector<Token>& tokens_;
    std::size_t pos_;
    std::string_view line_;
    const Session& session_;
    Arithmetic& arith_;
    int depth_ = 0;
    int error_column_ = 0;
    std::string message_;
    int flag_column_ = 0;
    std::string flag_message_;  // empty until a value with the error flag is met
    bool overflowed_ = false;
};

// Evaluates the line's tokens from start on in arithmetic into result; on success the value
// becomes session.ans.
template <class Arithmetic>
bool evaluate(const std::vector<Token>& tokens, std::size_t start, std::string_view line,
              Session& session, Arithmetic&& arithmetic, LineResult& result) {
    using Number = typename std::remove_reference_t<Arithmetic>::Number;
    constexpr bool wide = std::is_same_v<Number, BigDecimal>;
    Number value{};
    Parser parser(tokens, start, line, session, arithmetic);
    if (!parser.line(&value)) {
        result.column = parser.error_column();
        result.message = parser.take_message();
        return false;
    }
    bool rounded_over = false;  // the rounding to the precision overflowed
    if constexpr (wide) rounded_over = arithmetic.finish(value) == Status::overflow;
    // A value with the error flag anywhere on the way fails the line, wherever the flag went
    // later (0 * (1/0) is 0 without it): +MAX with it is what a division by zero gives, zero
    // with it a domain error.
    if (parser.flagged()) {
        result.column = parser.flag_column();
        result.message = parser.take_flag_message();
        return false;
    }
    result.ok = true;
    result.overflowed = parser.overflowed() || rounded_over;
    if constexpr (wide) {
        result.wide = true;
        result.narrowed = arithmetic.narrowed();
        result.wide_value = value;
    } else {
        result.overflowed = result.overflowed || (value.flags & BCD_FLAG_OVERFLOW) != 0;
        result.value = value;
    }
    session.ans = arithmetic.keep(value, result.overflowed);
    session.has_ans = true;
    return true;
}

// Evaluates the line roots(...) in arithmetic into result: its listing (also when the solve is
// unreliable, which fails the line) or its error.  Neither ans nor a variable changes.
template <class Arithmetic>
void evaluate_roots(const std::vector<Token>& tokens, std::string_view line, const Session& session,
                    Arithmetic&& arithmetic, LineResult& result) {
    using Number = typename std::remove_reference_t<Arithmetic>::Number;
    Parser parser(tokens, 0, line, session, arithmetic);
    RootListing listing;
    bool solved = false;
    if (!parser.roots_line(&listing, &solved)) {
        result.column = parser.error_column();
        result.message = parser.take_message();
        return;
    }
    if (parser.flagged() || !solved) {
        result.column = parser.flag_column();
        result.message = parser.take_flag_message();
        return;
    }
    if constexpr (std::is_same_v<Number, BigDecimal>) {
        result.narrowed = arithmetic.narrowed();
        const std::string roots(tokens[0].text);
        if (session.precision.digits > kEngineDigits &&
            std::find(result.narrowed.begin(), result.narrowed.end(), roots) == result.narrowed.end())
            result.narrowed.push_back(roots);
    }
    if (listing.report.reliable()) {
        result.ok = true;
    } else {
        result.column = tokens[0].column;
        result.message = "the roots are unreliable: " + root_fault_text(listing.report.fault);
    }
    result.roots = std::move(listing);
}

}  // namespace

bool ends_input(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    // A character that is not blank is known to exist here, so the search from the end succeeds. "
    // quit " matches, "quit 1" does not.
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
    if (!assignment && tokens[0].kind == TokenKind::Name && tokens[0].text == "roots") {
        if (session.precision.digits == 0)
            evaluate_roots(tokens, line, session, EngineArithmetic{}, result);
        else
            evaluate_roots(tokens, line, session, WideArithmetic(session.precision), result);
        return result;
    }
    const bool evaluated = session.precision.digits == 0
                               ? evaluate(tokens, start, line, session, EngineArithmetic{}, result)
                               : evaluate(tokens, start, line, session, WideArithmetic(session.precision), result);
    if (!evaluated) return result;
    if (assignment) session.variables.insert_or_assign(std::string(tokens[0].text), session.ans);
    return result;
}

}  // namespace bcdcalc
