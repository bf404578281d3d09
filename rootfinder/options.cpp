// options.cpp -- reading the command line (see options.h).
#include "rootfinder/options.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#ifndef BCDMATH_VERSION
// A build that defines BCDMATH_VERSION itself keeps its value; otherwise write_version prints
// "rootfinder unknown".
#define BCDMATH_VERSION "unknown"
#endif

namespace {

// The --digits error message and the usage text spell out this range as plain text, so a change
// here has to be repeated in both.
constexpr int kDigitsMin = 2;
constexpr int kDigitsMax = 58;

// The integer of a word of one to two decimal digits within lo..hi, or -1.
int small_integer(const std::string& text, int lo, int hi) {
    // Two characters at most keep the value below 100, so the sum cannot overflow. A leading zero
    // passes ("07" gives 7), while a sign or a blank is refused by the digit test.
    if (text.empty() || text.size() > 2) {
        return -1;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value >= lo && value <= hi ? value : -1;
}

}  // namespace

// Reads the words once from left to right and returns at the first error. Options may stand
// before, between or after the file names, and a repeated --format or --digits overrides the
// earlier one.
CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine command;
    if (args.empty()) {
        return command;
    }
    bool help = false;
    bool version = false;
    // The lambda changes command through its reference and returns a copy, so whatever was read
    // before the error is still in the result; callers go by action.
    auto fail = [&command](const std::string& message) {
        command.action = CommandLine::Action::usage_error;
        command.error = "Error! " + message;
        return command;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Words after "--" are inputs even when they look like options: "-- --help" names a file
        // called --help.
        if (arg == "--") {
            for (std::size_t j = i + 1; j < args.size(); ++j) {
                command.batch.inputs.push_back(args[j]);
            }
            break;
        }
        // The size test comes first because arg[0] has no character to test in an empty word; an
        // empty word is therefore kept as an input too.
        if (arg.size() < 2 || arg[0] != '-') {
            command.batch.inputs.push_back(arg);  // a file name, or "-"
            continue;
        }
        // Without an equals sign find gives npos and substr then takes the whole word;
        // "--digits=20" splits into "--digits" and "20".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool has_value = equals != std::string::npos;
        if (name == "--batch" || name == "--accuracy" || name == "--no-polish" ||
            name == "--help" || name == "--version") {
            if (has_value) {
                return fail(name + " takes no value.");
            }
            // --batch needs no branch, since batch is already the action when neither help nor
            // version is asked for.
            if (name == "--accuracy") {
                command.batch.accuracy = true;
            } else if (name == "--no-polish") {
                command.batch.polish = false;
            } else if (name == "--help") {
                help = true;
            } else if (name == "--version") {
                version = true;
            }
            continue;
        }
        if (name != "--format" && name != "--digits") {
            return fail("Unknown option \"" + arg + "\".");
        }
        std::string value;
        if (has_value) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Advancing i keeps the value from being read again as a file name. The next word is
            // taken whatever it looks like, so "--digits --help" fails with "--help" as the bad
            // value.
            value = args[++i];
        } else {
            return fail(name + " needs a value.");
        }
        if (name == "--format") {
            if (value == "text") {
                command.batch.format = OutputFormat::text;
            } else if (value == "json") {
                command.batch.format = OutputFormat::json;
            } else if (value == "csv") {
                command.batch.format = OutputFormat::csv;
            } else {
                return fail("--format needs text, json or csv, not \"" + value + "\".");
            }
        } else {
            const int digits = small_integer(value, kDigitsMin, kDigitsMax);
            if (digits < 0) {
                return fail("--digits needs an integer from 2 to 58, not \"" + value + "\".");
            }
            command.batch.digits = digits;
        }
    }
    // Help wins over version, whatever their order. Both are decided only after the whole line has
    // been read, so "--help --digits 1" is still a usage error.
    command.action = help      ? CommandLine::Action::help
                     : version ? CommandLine::Action::version
                               : CommandLine::Action::batch;
    return command;
}

// The status 2 described at the end of this text is what usage_error in main.cpp returns.
void write_usage(std::ostream& out) {
    out << "Usage: rootfinder                        asks for one polynomial and prints its roots\n"
           "       rootfinder [OPTION]... [FILE]...  solves every polynomial of the FILEs\n"
           "\n"
           "Each polynomial is its order (1 to 1000) followed by its coefficients, highest\n"
           "power first, separated by white space; a coefficient is a real number (-1.5e-3) or a\n"
           "complex one (1.5-2e-3i, 2i, -i).  Without FILEs, or for FILE -, standard input is\n"
           "read.  Any argument other than --help and --version selects this batch mode.\n"
           "\n"
           "Options:\n"
           "  --batch           no prompts: read any number of polynomials\n"
           "  --format FORMAT   text (the default), json (one object per line) or csv\n"
           "  --digits N        significant digits of the roots, 2 to 58 (default 56)\n"
           "  --accuracy        for every root an inclusion radius, the digits it guarantees\n"
           "                    and the size of its cluster\n"
           "  --no-polish       print the roots of real polynomials of order up to 20 as the\n"
           "                    dialogue finds them, without refining them on the polynomial\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Exit status: 0 when every polynomial was read and solved, 1 when one could not be\n"
           "(an \"Error!\" line on standard error names it), 2 for a bad option.\n";
}

void write_version(std::ostream& out) {
    out << "rootfinder " << BCDMATH_VERSION << "\n";
}
