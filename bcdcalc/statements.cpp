// statements.cpp -- help and format lines (see statements.h).
#include "bcdcalc/statements.h"

#include <charconv>
#include <ostream>
#include <vector>

#include "bcdcalc/help.h"
#include "bcdcalc/lexer.h"
#include "bcdcalc/names.h"
#include "bcdcalc/suggest.h"
#include "decimal/quoted_word.h"

namespace bcdcalc {

namespace {

// Recognizes and runs the lines that are statements instead of expressions. run_statement looks up
// the first token, then hands the rest of the line to one handler, either split into words or as
// raw text when the value stands in parentheses. Handlers print to out or change the caller's
// format or precision, and they check the whole line before changing a setting, so a refused line
// leaves both as they were. An empty optional tells the caller that the line is not handled here.
constexpr std::string_view kBlanks = " \t\r\n\f\v";

// The text is a view into the line, so a Word must not outlive it.
struct Word {
    std::string_view text;
    int column;  // 1-based
};

// The blank-separated words of line from byte offset start on.
std::vector<Word> words_from(std::string_view line, std::size_t start) {
    std::vector<Word> words;
    std::size_t i = start;
    for (;;) {
        i = line.find_first_not_of(kBlanks, i);
        if (i == std::string_view::npos) return words;
        // The last word has no blank after it: find_first_of then gives npos, and min turns that
        // into the end of the line.
        const std::size_t end = std::min(line.find_first_of(kBlanks, i), line.size());
        words.push_back({line.substr(i, end - i), static_cast<int>(i) + 1});
        i = end;
    }
}

StatementResult failure(int column, std::string message) {
    return StatementResult{false, column, std::move(message)};
}

StatementResult help(const std::vector<Word>& args, const Precision& precision, std::ostream& out) {
    if (args.empty()) {
        out << help_text(precision);
        return {};
    }
    if (args.size() > 1)
        return failure(args[1].column, "help takes one name, found also " + quoted_word(args[1].text));
    const Name* name = find_name(args[0].text);
    if (!name)
        return failure(args[0].column, "no help for " + quoted_word(args[0].text) +
                                           did_you_mean(nearest_names(args[0].text)));
    out << help_entry(*name);
    return {};
}

std::string describe_format(const OutputFormat& format) {
    // fixed is tested before sci because it takes precedence: "format fixed" leaves sci as it was,
    // so both can be set at once.
    if (format.fixed >= 0) return "format fixed " + std::to_string(format.fixed);
    return format.sci ? "format sci" : "format short";
}

StatementResult format_statement(const std::vector<Word>& args, OutputFormat& format,
                                 std::ostream& out) {
    constexpr const char* kForms = "short, sci or fixed A";
    if (args.empty()) {
        out << describe_format(format) << '\n';
        return {};
    }
    const std::string_view form = args[0].text;
    // Counts the form word itself, so args[wanted] is the first surplus word: in "format sci 3" it
    // is args[1], the 3.
    const std::size_t wanted = form == "fixed" ? 2 : 1;
    if (form != "short" && form != "sci" && form != "fixed")
        return failure(args[0].column, std::string("format takes ") + kForms + ", not " + quoted_word(form));
    if (args.size() < wanted) return failure(args[0].column, "format fixed needs a count of decimals, 0 to 58");
    if (args.size() > wanted)
        return failure(args[wanted].column, "expected the end of the line, found " + quoted_word(args[wanted].text));
    if (form == "fixed") {
        const std::string_view text = args[1].text;
        int decimals = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), decimals);
        // from_chars stops at the first character that does not fit, so "12x" gives 12 without an
        // error and only the end pointer shows the rest. It also reads "-3", which the range check
        // refuses.
        if (error != std::errc() || end != text.data() + text.size() || decimals < 0 || decimals > BCD_DIGITS)
            return failure(args[1].column, "format fixed needs a count of decimals from 0 to 58, not " +
                                               quoted_word(text));
        format.fixed = decimals;
        return {};
    }
    // Both short and sci must clear fixed, since a count of 0 or more would still win over them.
    format.fixed = -1;
    format.sci = form == "sci";
    return {};
}

// The value of a statement written word(VALUE): VALUE without the blanks around it, and its
// column; or the failure of a line that is not of that form.
struct Parenthesized {
    std::string_view text;
    int column = 0;
    bool given = false;  // false: the word stands alone
};

// The result is a failure or nothing, so an empty optional means success here, with value filled
// in. When the word stands alone it is also empty, and value.given stays false.
std::optional<StatementResult> parenthesized(std::string_view line, std::size_t after,
                                             std::string_view word, Parenthesized& value) {
    const std::size_t open = line.find_first_not_of(kBlanks, after);
    if (open == std::string_view::npos) return std::nullopt;
    const auto column_of = [](std::size_t i) { return static_cast<int>(i) + 1; };
    const std::string form = std::string(word) + (word == "precision" ? "(N)" : "(MODE)");
    if (line[open] != '(')
        return failure(column_of(open), std::string(word) + " takes its value in parentheses, " + form +
                                            ", found " + quoted_word(words_from(line, open)[0].text));
    // The first ')' closes the value, so parentheses do not nest: in "precision((5))" the second
    // ')' is reported as text after the end of the statement.
    const std::size_t close = line.find(')', open);
    if (close == std::string_view::npos)
        return failure(column_of(line.size()), "expected ')' after " + std::string(word) + "'s value");
    if (const std::size_t rest = line.find_first_not_of(kBlanks, close + 1); rest != std::string_view::npos)
        return failure(column_of(rest), "expected the end of the line, found " +
                                            quoted_word(words_from(line, rest)[0].text));
    const std::size_t first = line.find_first_not_of(kBlanks, open + 1);
    const std::size_t last = line.find_last_not_of(kBlanks, close - 1);
    value.given = true;
    // The ')' is not a blank, so first is at most close and never npos. It equals close when
    // nothing stands between the parentheses: "precision()" gives an empty text at column 11, the
    // column of the ')', and the caller then refuses the empty value.
    value.column = column_of(first < close ? first : close);
    value.text = first < close ? line.substr(first, last + 1 - first) : std::string_view();
    return std::nullopt;
}

// precision(N), precision(default), and precision alone, which prints the setting.
StatementResult precision_statement(std::string_view line, std::size_t after, Precision& precision,
                                    std::ostream& out) {
    Parenthesized value;
    if (auto problem = parenthesized(line, after, "precision", value)) return *problem;
    if (!value.given) {
        out << describe_precision(precision) << '\n';
        return {};
    }
    if (value.text == "default") {
        // Only the digits are reset. The rounding mode stays stored and applies again after a
        // later precision(N).
        precision.digits = 0;
        return {};
    }
    const std::optional<std::int64_t> digits = precision_from_text(value.text);
    if (!digits)
        return failure(value.column, "precision takes a whole number of digits from 1 to " +
                                         std::to_string(kPrecisionMax) + ", or default, not " +
                                         quoted_word(value.text));
    precision.digits = *digits;
    return {};
}

// rounding(MODE), and rounding alone, which prints the setting.
StatementResult rounding_statement(std::string_view line, std::size_t after, Precision& precision,
                                   std::ostream& out) {
    Parenthesized value;
    if (auto problem = parenthesized(line, after, "rounding", value)) return *problem;
    if (!value.given) {
        out << describe_precision(precision) << '\n';
        return {};
    }
    const std::optional<BigRounding> rounding = rounding_from_name(value.text);
    if (!rounding)
        return failure(value.column, "rounding takes " + std::string(rounding_choices()) + ", not " +
                                         quoted_word(value.text));
    // Checked after the mode, so a misspelt mode is reported as such even under the default
    // arithmetic, which has digits 0.
    if (precision.digits == 0) return failure(1, std::string(kRoundingNeedsPrecision));
    precision.rounding = *rounding;
    return {};
}

}  // namespace

std::optional<StatementResult> run_statement(std::string_view line, OutputFormat& format,
                                             std::ostream& out) {
    // This overload works on a default Precision that ends with the call: "precision" alone prints
    // the default, and a setting made by the line does not reach the caller.
    Precision precision;
    return run_statement(line, format, precision, out);
}

std::optional<StatementResult> run_statement(std::string_view line, OutputFormat& format,
                                             Precision& precision, std::ostream& out) {
    const std::vector<Token> tokens = tokenize(line);
    if (tokens[0].kind != TokenKind::Name) return std::nullopt;
    const Name* statement = find_statement(tokens[0].text);
    if (!statement) return std::nullopt;
    // "format = 3" goes back to the caller, while "format =" with nothing after it stays here and
    // is refused with '=' as an unknown form.
    if (tokens[1].kind == TokenKind::Assign && tokens[2].kind != TokenKind::End)
        return std::nullopt;  // an assignment, which the parser refuses
    // Token columns count from 1 and offsets from 0. In "  format sci" the word is at column 3
    // with 6 characters, so after is 8, the blank that follows it.
    const auto after = static_cast<std::size_t>(tokens[0].column - 1) + tokens[0].text.size();
    const std::vector<Word> args = words_from(line, after);
    switch (statement->statement) {
        case StatementId::Help: return help(args, precision, out);
        case StatementId::Format: return format_statement(args, format, out);
        // precision and rounding take the raw line, not args, because blanks may stand inside the
        // parentheses: "precision( 100 )" would be split into several words.
        case StatementId::Precision: return precision_statement(line, after, precision, out);
        case StatementId::Rounding: return rounding_statement(line, after, precision, out);
        case StatementId::Roots: return std::nullopt;  // the parser's: its arguments are expressions
        case StatementId::Quit: return std::nullopt;  // ends_input's, as a line of its own
    }
    return std::nullopt;
}

}  // namespace bcdcalc
