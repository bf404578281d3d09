// options.cpp -- reading the command line (see options.h): one table of the options, which
// both the reader and the usage text take their names, values and descriptions from.
#include "rootfinder/program/options.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "rootfinder/program/jobs.h"
#include "rootfinder/roots/exact_roots.h"

#ifndef BCDMATH_VERSION
// Used when the build defines no version; a build that does must give a string, as write_version
// streams it.
#define BCDMATH_VERSION "unknown"
#endif

namespace {

constexpr long kDigitsMin = 2;
// The upper limit comes from the root solver's header, while the help text of --digits spells its
// range out by hand, so the two have to be changed together.
constexpr long kDigitsMax = BCD_ROOTS_MAX_DIGITS;
constexpr long kOffsetMax = 1000000000000000;  // 10^15: far below where the numbers would wrap
// Eighteen nines stay below 2^63, so integer_in can add up a word of this length in a 64-bit long
// without overflow.
constexpr std::size_t kMostDigits = 18;
constexpr std::size_t kNameWidth = 16;  // the usage's column of names; descriptions follow it

// Ties a row of kOptions to the code that acts on it; the order here has no meaning.
enum class Id {
    batch, format, digits, accuracy, no_polish, solver, polynomial, plot, jobs, index_offset,
    line_offset, help, version
};

// One row serves both the reader and the usage. Whether value is null decides more than the usage
// text: it tells the parser whether to take a value for the option or to refuse one.
struct Option {
    Id id;
    const char* name;        // "--format"
    const char* short_name;  // "-p", or nullptr
    const char* value;       // the value's name in the usage ("FORMAT"); nullptr: a flag
    const char* help;        // the usage's description, its lines separated by '\n'
};

// The usage lists the options in this order. A new row with a value also needs handling in
// take_value, and a new flag needs a branch in parse_command_line.
const Option kOptions[] = {
    {Id::batch, "--batch", nullptr, nullptr, "no prompts: read any number of polynomials"},
    {Id::format, "--format", nullptr, "FORMAT",
     "text (the default), json (one object per line) or csv"},
    {Id::digits, "--digits", nullptr, "N", "significant digits of the roots, 2 to 10000 (default 56)"},
    {Id::accuracy, "--accuracy", nullptr, nullptr,
     "for every root an inclusion radius, the digits it guarantees\n"
     "and the size of its cluster"},
    {Id::no_polish, "--no-polish", nullptr, nullptr,
     "print the roots of real polynomials of order up to 20 as the\n"
     "dialogue finds them, without refining them on the polynomial\n"
     "(implies --solver factors)"},
    {Id::solver, "--solver", nullptr, "NAME",
     "simultaneous (the default: every polynomial by the simultaneous\n"
     "iteration, multiple roots as clusters) or factors (real\n"
     "polynomials of order up to 20 by Bairstow's method first, as\n"
     "the dialogue)"},
    {Id::polynomial, "--polynomial", "-p", "TEXT",
     "solve TEXT, read as an input of its own: a polynomial written as\n"
     "an expression (\"(x-1)^5*(x+2)\") or its order and coefficients;\n"
     "may be repeated"},
    {Id::plot, "--plot", nullptr, "FILE",
     "also draw the roots as an SVG picture in FILE, one panel per\n"
     "polynomial with the clusters of its roots (with --accuracy their\n"
     "discs too), at most 150 panels"},
    {Id::jobs, "--jobs", nullptr, "N",
     "solve N polynomials at once, 1 to 1024 (default: one per\n"
     "processor); the output is the same for every N"},
    {Id::index_offset, "--index-offset", nullptr, "N", "number the polynomials from N + 1 (default 0)"},
    {Id::line_offset, "--line-offset", nullptr, "N",
     "number the input lines from N + 1 (default 0), for a piece of\n"
     "a larger file"},
    {Id::help, "--help", nullptr, nullptr, "show this text"},
    {Id::version, "--version", nullptr, nullptr, "show the version"},
};

// Names must match in full, so "--form" is not taken for "--format". The pointer returned is into
// the static table and stays valid; nullptr means no such option.
const Option* find_option(const std::string& name) {
    for (const Option& o : kOptions) {
        if (name == o.name || (o.short_name != nullptr && name == o.short_name)) {
            return &o;
        }
    }
    return nullptr;
}

// The integer of a word of decimal digits (no sign) within lo..hi, or -1.
long integer_in(const std::string& text, long lo, long hi) {
    // The length is checked before any arithmetic, which is what rules out overflow. Leading zeros
    // count too, so a 19-character word is refused even when its value is small.
    if (text.empty() || text.size() > kMostDigits) {
        return -1;
    }
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    // Returning -1 for failure works because the ranges passed in start at 0 or above.
    return value >= lo && value <= hi ? value : -1;
}

// The message of an integer option's bad value.
std::string integer_wanted(const std::string& name, long lo, long hi, const std::string& value) {
    return name + " needs an integer from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not \"" + value + "\".";
}

// Takes the value of an option with one into the command; the error message, or "".
std::string take_value(const Option& option, const std::string& value, CommandLine& command) {
    // Repeating an option overwrites its earlier value, except for --polynomial, which adds one
    // more input each time.
    BatchOptions& batch = command.batch;
    switch (option.id) {
    case Id::format:
        if (value == "text") {
            batch.format = OutputFormat::text;
        } else if (value == "json") {
            batch.format = OutputFormat::json;
        } else if (value == "csv") {
            batch.format = OutputFormat::csv;
        } else {
            return "--format needs text, json or csv, not \"" + value + "\".";
        }
        return "";
    case Id::solver:
        if (value == "factors") {
            batch.solver = Solver::factors;
        } else if (value == "simultaneous") {
            batch.solver = Solver::simultaneous;
        } else {
            return "--solver needs factors or simultaneous, not \"" + value + "\".";
        }
        return "";
    case Id::polynomial:
        // Texts and files share one list, so the inputs keep their order on the command line.
        batch.inputs.push_back(BatchInput::text(value));
        return "";
    case Id::plot:
        if (value.empty() || value == "-") {
            return "--plot needs a file name (standard output has the results).";
        }
        batch.plot = value;
        return "";
    default:
        break;
    }
    // Only the four integer options get this far: digits, jobs and the two offsets. The last else
    // below takes whatever is left as the line offset, so a new option with a value needs its own
    // case or test.
    const bool digits = option.id == Id::digits;
    const bool jobs = option.id == Id::jobs;
    // For example, "--jobs 0" has the range 1 to 1024, so integer_in gives -1 and the message
    // names that range; "--index-offset 0" passes, as its range starts at 0.
    const long lo = digits ? kDigitsMin : jobs ? 1 : 0;
    const long hi = digits ? kDigitsMax : jobs ? kMaxJobs : kOffsetMax;
    const long number = integer_in(value, lo, hi);
    if (number < 0) {
        return integer_wanted(option.name, lo, hi, value);
    }
    if (digits) {
        // The range check above comes first, so the narrowing to int happens only on a number
        // within the option's limits.
        batch.digits = static_cast<int>(number);
    } else if (jobs) {
        batch.jobs = static_cast<int>(number);
    } else if (option.id == Id::index_offset) {
        batch.index_offset = number;
    } else {
        batch.line_offset = number;
    }
    return "";
}

}  // namespace

// Reads the words from left to right and stops at the first bad one. Checks that concern several
// options together wait until the loop is done, so the order of the options does not matter to
// them.
CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine command;
    if (args.empty()) {
        return command;
    }
    // Set before the loop so that --jobs can replace it.
    command.batch.jobs = default_job_count();
    // Help and version are only noted here, so a bad option after --help is still reported as an
    // error.
    bool help = false;
    bool version = false;
    bool solver_given = false;  // --solver on the command line (--no-polish implies factors)
    auto fail = [&command](const std::string& message) {
        command.action = CommandLine::Action::usage_error;
        command.error = "Error! " + message;
        return command;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after "--" is a file, even a word such as "--plot" that would otherwise be an
        // option.
        if (arg == "--") {
            for (std::size_t j = i + 1; j < args.size(); ++j) {
                command.batch.inputs.push_back(BatchInput::file(args[j]));
            }
            break;
        }
        // The size test also covers an empty argument, so arg[0] is read only when there is a
        // character.
        if (arg.size() < 2 || arg[0] != '-') {
            command.batch.inputs.push_back(BatchInput::file(arg));  // a file name, or "-"
            continue;
        }
        // Splits at the first '=' only: "--plot=a=b.svg" gives the name "--plot" and the value
        // "a=b.svg". Without a '=', substr runs to the end and the name is the whole word.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool has_value = equals != std::string::npos;
        const Option* option = find_option(name);
        if (option == nullptr) {
            return fail("Unknown option \"" + arg + "\".");
        }
        if (option->value == nullptr) {
            // Even an empty value is refused here: "--help=" has a '=' and fails.
            if (has_value) {
                return fail(name + " takes no value.");
            }
            // --batch matches no branch and needs none, because reaching the end of the loop
            // without help or version selects the batch mode anyway.
            if (option->id == Id::accuracy) {
                command.batch.accuracy = true;
            } else if (option->id == Id::no_polish) {
                command.batch.polish = false;
            } else if (option->id == Id::help) {
                help = true;
            } else if (option->id == Id::version) {
                version = true;
            }
            continue;
        }
        std::string value;
        if (has_value) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is the value whatever it begins with, so "-p -x+1" works; the
            // increment keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            return fail(name + " needs a value.");
        }
        solver_given = solver_given || option->id == Id::solver;
        const std::string error = take_value(*option, value, command);
        if (!error.empty()) {
            return fail(error);
        }
    }
    // Without a --solver, --no-polish picks the factor solver. This must come before the check
    // below, which then fails only when simultaneous was asked for by name.
    if (!command.batch.polish && !solver_given) {
        command.batch.solver = Solver::factors;  // the factor finder's own roots
    }
    if (!command.batch.polish && command.batch.solver == Solver::simultaneous) {
        return fail("--no-polish keeps the factor finder's roots; it does not go with --solver "
                    "simultaneous.");
    }
    // Help wins when both --help and --version are given.
    command.action = help      ? CommandLine::Action::help
                     : version ? CommandLine::Action::version
                               : CommandLine::Action::batch;
    return command;
}

void write_usage(std::ostream& out) {
    out << "Usage: rootfinder                        asks for one polynomial and prints its roots\n"
           "       rootfinder [OPTION]... [FILE]...  solves every polynomial of the FILEs\n"
           "\n"
           "Each polynomial is its order (1 to 10000) followed by its coefficients, highest\n"
           "power first, separated by white space; a coefficient is a real number (-1.5e-3) or a\n"
           "complex one (1.5-2e-3i, 2i, -i).  A line with x (or z) in it is one polynomial\n"
           "written as an expression: x^3-6*x^2+11*x-6, (x-1)^5*(x+2), 3x^2 - 2i x + 1/3.\n"
           "Without FILEs or -p, or for FILE -, standard input is read.  Any argument other than\n"
           "--help and --version selects this batch mode.\n"
           "\n"
           "Options:\n";
    for (const Option& o : kOptions) {
        std::string names = o.short_name != nullptr ? std::string(o.short_name) + ", " : "";
        names += o.name;
        if (o.value != nullptr) {
            names += std::string(" ") + o.value;
        }
        // The indent is 20: two leading spaces, the 16 of the name column and two more as a gap.
        // "--index-offset N" is exactly 16 characters and stays on one line with its description,
        // while "-p, --polynomial TEXT" has 21 and pushes the description to the next line.
        const std::string indent(kNameWidth + 4, ' ');
        out << "  " << names;
        if (names.size() <= kNameWidth) {
            out << std::string(kNameWidth + 2 - names.size(), ' ');
        } else {
            out << "\n" << indent;
        }
        // Copied one character at a time so that each line break inside a description is followed
        // by the indent and the column stays straight.
        for (const char* c = o.help; *c != '\0'; ++c) {
            out << *c;
            if (*c == '\n') {
                out << indent;
            }
        }
        out << "\n";
    }
    out << "\n"
           "On a terminal, a batch of more than 100 polynomials shows its progress on standard\n"
           "error.\n"
           "\n"
           "Exit status: 0 when every polynomial was read and solved, 1 when one could not be\n"
           "or the picture could not be written (an \"Error!\" line on standard error says\n"
           "which), 2 for a bad option or a picture file that cannot be created.\n";
}

void write_version(std::ostream& out) {
    out << "rootfinder " << BCDMATH_VERSION << "\n";
}
