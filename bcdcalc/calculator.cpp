// calculator.cpp -- options, help, the argument and standard-input modes (see calculator.h).
#include "bcdcalc/calculator.h"

#include <charconv>
#include <cstdlib>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "bcdcalc/line_editor.h"
#include "bcdcalc/names.h"
#include "bcdcalc/parser.h"
#include "bcdcalc/precision.h"
#include "bcdcalc/statements.h"
#include "bcdcalc/wide_text.h"
#include "decimal/quoted_word.h"

#ifndef BCDMATH_VERSION
// Stands in when the build defines no version, so that --version and the banner still have a word
// to print.
#define BCDMATH_VERSION "unknown"
#endif

namespace bcdcalc {

namespace {

// Status 1 covers both a failed expression and output that could not be written; a usage error has
// a status of its own, so a calling script can tell a mistyped option from a failed calculation.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The messages in read_options and the help text spell these limits out as digits ("2 to 58", "0
// to 58"), so a change here has to be made there as well.
constexpr int kDigitsMin = 2;
constexpr int kFixedMax = BCD_DIGITS;

// Only the list of functions is built from the name table, so a new function appears in it by
// itself; the text before and after it is fixed and must be kept in step by hand.
void write_help(std::ostream& out) {
    out << "usage: bcdcalc [--precision N [--rounding MODE]] [--digits N | --fixed A] [--sci]\n"
           "               [--no-history] [--] [EXPRESSION ...]\n"
           "\n"
           "Evaluates each EXPRESSION with 58 significant decimal digits (N with --precision N)\n"
           "and prints one result per line; without expressions, reads one expression per line\n"
           "from standard input, up to its end or a line quit or exit.  At a terminal it shows a\n"
           "banner and a prompt, edits lines and keeps a history in ~/.bcdcalc_history (where\n"
           "built with libedit).\n"
           "\n"
           "A result prints as the shortest text that reads back to the same 58-digit value:\n"
           "2, 0.1, 0.25, 1e-30; plain for exponents from -6 to 20 (0.000001 up to below 1e21),\n"
           "scientific beyond (1e-7, 1.5e21).\n"
           "\n"
           "options:\n"
           "  --digits N    round results to N significant digits (2 to 58, default 58)\n"
           "  --sci         print the full record, +2.000...0E+0000, with 58 or N digits\n"
           "  --fixed A     print fixed-point text with A decimals (0 to 58); a number below\n"
           "                10^(1-A) or from 10^(59-A) on in size prints in scientific form\n"
           "  --precision N compute with N digits (1 to 1000000) instead of the library's 58-digit\n"
           "                arithmetic: numbers are read exactly, and + - * /, unary minus, ^ with\n"
           "                a whole exponent, sqrt, abs, int, frac, round, max, min and exponent\n"
           "                are correctly rounded to N digits; results print with up to N digits.\n"
           "                The other functions, pi and e keep 58 digits: with N above 58 they\n"
           "                compute on values rounded to 58 digits, and a note on standard error\n"
           "                names them\n"
           "  --rounding MODE  with --precision: half-even (the default), half-up, down (toward\n"
           "                zero), ceiling (toward +infinity) or floor (toward -infinity)\n"
           "  --no-history  keep no history file\n"
           "  --help        show this text\n"
           "  --version     show the version\n"
           "\n"
           "expressions: numbers (12, 1.5, .5, 1e-20), + - * / ^ (power, right-associative),\n"
           "unary minus, parentheses, pi, e, ans (the last result), name = expression.\n"
           "x ^ n for a whole n from -1000000 to 1000000 multiplies x out, exact whenever the\n"
           "power has at most 58 digits (2^10 = 1024, 2^-2 = 0.25).  A longer power whose\n"
           "roundings could add up, every other power, and pow(x, y) always, go through the\n"
           "logarithm (pow(2, 10) = 1024.000...0004).\n"
           "functions:";
    // The column reached so far: "functions:" ends the text above without a newline and is 10
    // characters long.
    int width = 10;
    for (const Name& f : names()) {
        if (f.kind != NameKind::Function) continue;
        // A name takes a space plus its letters and must end by column 88. At width 84 a name of 3
        // letters still fits (88), one of 4 (89) moves to the next line. The break writes one
        // space, hence width 1, and the name's own space makes the indent two.
        if (width + 1 + static_cast<int>(f.name.size()) > 88) {
            out << "\n ";
            width = 1;
        }
        out << ' ' << f.name;
        width += 1 + static_cast<int>(f.name.size());
    }
    out << "\natan2(y, x) takes the ordinate first, as C and the library's C++ atan2 do (earlier\n"
           "versions of bcdcalc took the abscissa first); its angle lies in [0, 2pi).\n"
           "round(x, n) rounds to n digits.\n"
           "roots(POLY) prints the roots of a polynomial, one per line (complex ones as a + bi),\n"
           "roots(POLY, accuracy) with their inclusion radii, and root(k, POLY) gives root k as a\n"
           "value when it is real.  POLY is the coefficients, highest power first, each an\n"
           "expression (roots(1, -6, 11, -6)), or one expression in x or z in the grammar of\n"
           "rootfinder -p (roots(x^3 - 6x^2 + 11x - 6)); the roots are 58-digit values; help\n"
           "roots tells more.\n"
           "statements: help (every name, one line each), help NAME, format short, format sci,\n"
           "format fixed A (how the next results print), precision(N), precision(default),\n"
           "rounding(MODE) (as the options, for the next lines), quit, exit.\n"
           "\n"
           "A result beyond the range prints as +-9.99...9e9999 (overflow), and a result that\n"
           "passed through such a value on the way is marked (overflow) too.  A division by\n"
           "zero or an invalid operation (sqrt(-1), ln(-2), asin(2)) anywhere in an expression\n"
           "is an error naming its operator or function, even where a later step hides it\n"
           "(0*(1/0)); so is a number beyond the exponents -9999 to +9999 (1e10000).\n"
           "\n"
           "Exit status: 0 when every expression gave a result, 1 when one failed or the\n"
           "results could not be written (a message on standard error), 2 for a bad option.\n";
}

// Accepts a whole decimal number within lo to hi and nothing around it. from_chars takes a leading
// '-' but no '+' and no spaces, and it stops at the first foreign character, so "12x" leaves ptr
// short of end and is refused; a number too large for int comes back as an error code, not as a
// wrapped value.
std::optional<int> integer_option(std::string_view text, int lo, int hi) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// What the command line asked for. A precision.digits of 0 means that no precision was given and
// the 58-digit engine computes; run_calculator copies format and precision out, as statements may
// change them during the run.
struct Options {
    OutputFormat format;
    Precision precision;
    std::vector<std::string> expressions;
    bool help = false;
    bool version = false;
    bool history = true;
};

// Reads the options; returns an error message, empty when the arguments are fine.  Options
// may stand anywhere before "--"; every other argument is an expression, also one that
// begins with '-' such as "-2^2".
std::string read_options(const std::vector<std::string>& args, Options& options) {
    // These remember which options were seen, so that conflicts can be judged after the loop,
    // whatever order the options came in.
    bool digits_given = false;
    bool fixed_given = false;
    bool rounding_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The marker itself is dropped and everything after it becomes an expression, even a word
        // such as "--help".
        if (arg == "--") {
            options.expressions.insert(options.expressions.end(), args.begin() + static_cast<long>(i) + 1,
                                       args.end());
            break;
        }
        // A lone character, or a '-' not followed by a second '-', is an expression, with -h as
        // the one exception. So "-2^2" is computed, while "--2" is taken for an option and refused
        // as unknown unless "--" stands before it.
        if (arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg != "-h")) {
            options.expressions.push_back(arg);
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            // Reading goes on after this, so a bad option later on the command line is still
            // reported as a usage error instead of the help being shown.
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--sci") {
            options.format.sci = true;
            continue;
        }
        if (arg == "--no-history") {
            options.history = false;
            continue;
        }
        // Both "--digits 5" and "--digits=5" are accepted. Without a '=' find gives npos and
        // substr returns the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // The name is checked before a value is fetched, so an unknown option does not swallow the
        // argument after it. It also leaves --fixed as the only name that can reach the last
        // branch below.
        if (name != "--digits" && name != "--fixed" && name != "--precision" && name != "--rounding")
            return "unknown option " + quoted_word(arg);
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is consumed whatever it looks like: in "--fixed --sci" the value
            // is "--sci", which is then refused as not being an integer.
            value = args[++i];
        } else {
            return name + " needs a value";
        }
        if (name == "--digits") {
            auto n = integer_option(value, kDigitsMin, BCD_DIGITS);
            if (!n) return "--digits needs an integer from 2 to 58, not " + quoted_word(value);
            options.format.digits = *n;
            // The count alone cannot show that it was asked for when it is 58, the default, so the
            // format records that too.
            options.format.digits_given = true;
            digits_given = true;
        } else if (name == "--precision") {
            auto n = precision_from_text(value);
            if (!n)
                return "--precision needs a whole number of digits from 1 to " +
                       std::to_string(kPrecisionMax) + ", not " + quoted_word(value);
            options.precision.digits = *n;
        } else if (name == "--rounding") {
            auto mode = rounding_from_name(value);
            if (!mode)
                return "--rounding needs " + std::string(rounding_choices()) + ", not " + quoted_word(value);
            options.precision.rounding = *mode;
            rounding_given = true;
        } else {
            auto a = integer_option(value, 0, kFixedMax);
            if (!a) return "--fixed needs an integer from 0 to 58, not " + quoted_word(value);
            options.format.fixed = *a;
            fixed_given = true;
        }
    }
    // --digits may be combined with --sci, where it sets the length of the record; only --fixed
    // excludes the other two.
    if (digits_given && fixed_given) return "--digits and --fixed cannot be used together";
    if (options.format.sci && fixed_given) return "--sci and --fixed cannot be used together";
    // Tested here and not at the option itself, so that --rounding may come before --precision.
    if (rounding_given && options.precision.digits == 0)
        return "--rounding needs --precision N (the default 58-digit arithmetic rounds as the library does)";
    return {};
}

// Writes "bcdcalc: WHERE INDEX[, column C]: MESSAGE" to err, after what out holds so far
// (which keeps the order of results and messages when both go to one file).
void report(const char* where, long index, int column, std::string_view message, std::ostream& out,
            std::ostream& err) {
    out.flush();
    err << "bcdcalc: " << where << ' ' << index;
    // Column 0 means that the message belongs to no single place in the line, as with the notes
    // about 58-digit functions.
    if (column > 0) err << ", column " << column;
    err << ": " << message << '\n';
}

// The note of a line whose result used names that computed with 58 digits only.
std::string narrowed_note(const std::vector<std::string>& names, std::int64_t precision) {
    std::string note = "note: ";
    for (std::size_t i = 0; i < names.size(); ++i) note += (i ? ", " : "") + quoted_word(names[i]);
    return note + " computed with 58 digits, not " + std::to_string(precision);
}

// Runs one line (a statement or an expression) and writes its result or its error; returns
// whether it succeeded.
bool run_one(std::string_view text, const char* where, long index, Session& session,
             OutputFormat& format, std::ostream& out, std::ostream& err) {
    int column = 0;
    std::string message;
    // Statements are tried first; an empty optional means that the text is not one and goes to the
    // parser as an expression. format and session.precision are handed over for a statement to
    // change, which is how "format sci" or "precision(N)" affects the lines after it.
    if (std::optional<StatementResult> statement = run_statement(text, format, session.precision, out)) {
        if (statement->ok) return true;
        column = statement->column;
        message = std::move(statement->message);
    } else {
        LineResult result = evaluate_line(text, session);
        // The roots are printed even when result.ok is false; such a line then falls through to
        // the error report below, so it gives both output and a failure.
        if (result.roots) {
            out << format_roots(*result.roots, format, session.precision);
            if (!result.narrowed.empty())
                report(where, index, 0, narrowed_note(result.narrowed, session.precision.digits), out, err);
            if (result.ok) return true;
        } else if (result.ok) {
            // An engine value needs no note about 58 digits, as that is the precision of the whole
            // line.
            if (!result.wide) {
                out << format_result(result.value, format, result.overflowed) << '\n';
                return true;
            }
            out << format_wide_result(result.wide_value, format, session.precision.digits, result.overflowed)
                << '\n';
            if (!result.narrowed.empty())
                report(where, index, 0, narrowed_note(result.narrowed, session.precision.digits), out, err);
            return true;
        }
        // Reached by a plain failure and by a roots line whose result is not ok.
        column = result.column;
        message = std::move(result.message);
    }
    report(where, index, column, message, out, err);
    return false;
}

// The history file: ~/.bcdcalc_history, none with --no-history or without a home folder.
std::string history_file(const Options& options) {
    if (!options.history) return {};
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives an empty path, meaning no history; going on with an empty
    // string would name a file in the root directory.
    if (!home || !*home) return {};
    std::string path = home;
    // "/home/u" and "/home/u/" thus lead to the same file.
    if (path.back() != '/') path += '/';
    return path + ".bcdcalc_history";
}

bool blank(std::string_view line) {
    // An empty line counts as blank too, and '\r' is in the set so that an empty line of a file
    // with CRLF line ends is skipped rather than parsed.
    return line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

int run_calculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool stdin_is_terminal) {
    return run_calculator(args, in, out, err, Console{stdin_is_terminal, false});
}

int run_calculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, Console console) {
    Options options;
    if (std::string problem = read_options(args, options); !problem.empty()) {
        err << "bcdcalc: " << problem << "\nTry 'bcdcalc --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        write_help(out);
        // The stream may hold its text back, so a failed write can show only at the flush; testing
        // out before it could return 0 for text that was never written.
        out.flush();
        return out ? 0 : kExitFailure;
    }
    if (options.version) {
        out << "bcdcalc " << BCDMATH_VERSION << '\n';
        out.flush();
        return out ? 0 : kExitFailure;
    }

    // One session and one format serve the whole run, so a name assigned in one argument or line,
    // ans, and a format or precision statement carry over to the next.
    Session session;
    session.precision = options.precision;
    OutputFormat format = options.format;
    // With at least one expression on the command line, standard input is never read. The
    // arguments run in order and stop at the first failure or the first failed write; their index
    // in messages counts from 1.
    if (!options.expressions.empty()) {
        for (std::size_t i = 0; i < options.expressions.size(); ++i)
            if (!run_one(options.expressions[i], "argument", static_cast<long>(i) + 1, session,
                         format, out, err) ||
                !out)
                return kExitFailure;
        out.flush();
        return out ? 0 : kExitFailure;
    }

    const bool terminal = console.stdin_is_terminal;
    if (terminal) {
        out << "bcdcalc " << BCDMATH_VERSION << ", ";
        if (session.precision.digits == 0)
            out << "58-digit decimal calculator";
        else
            out << "decimal calculator with " << session.precision.digits << " digits (rounding "
                << rounding_name(session.precision.rounding) << ")";
        out << ": type help for the names, quit to leave\n";
    }
    // Stays null when line editing was not asked for or the build lacks it; the loop then writes
    // its own prompt and reads with getline.
    std::unique_ptr<LineEditor> editor;
    if (console.line_editing && LineEditor::available())
        editor = std::make_unique<LineEditor>(history_file(options), err);
    // Once set it stays set: a failing line does not end the loop, but it decides the exit status.
    bool failed = false;
    bool at_end = false;  // the input ended (not by quit or exit)
    long line_number = 0;
    std::string line;
    for (;;) {
        if (editor) {
            out.flush();  // the editor writes the prompt to the terminal itself
            if (!out) return kExitFailure;
            at_end = !editor->read(line);
        } else {
            if (terminal) out << "> " << std::flush;
            // A last line without a newline is still delivered; getline fails only when there was
            // nothing left to read.
            at_end = !std::getline(in, line);
        }
        if (at_end) break;
        // Counted before the blank test, so that "line K" in a message matches the line's position
        // in the input, blank lines included.
        ++line_number;
        if (blank(line)) continue;
        // Remembered before the line is run or tested for quit, so failing lines and quit itself
        // can be recalled, while blank ones were skipped above.
        if (editor) editor->remember(line);
        // Leaves at_end false, so no extra newline follows: the user has already ended the
        // prompt's line.
        if (ends_input(line)) break;
        if (!run_one(line, "line", line_number, session, format, out, err)) failed = true;
        // Only a terminal needs each result at once; for piped input the stream may gather them,
        // and report flushes before a message.
        if (terminal) out.flush();
        if (!out) return kExitFailure;  // the results can no longer be written: stop reading
    }
    if (terminal && at_end) out << '\n';  // after the prompt at the end of the input
    out.flush();
    return failed || !out ? kExitFailure : 0;
}

}  // namespace bcdcalc
