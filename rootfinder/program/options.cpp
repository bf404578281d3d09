// options.cpp -- reading the command line (see options.h).
#include "rootfinder/program/options.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "rootfinder/program/jobs.h"

#ifndef BCDMATH_VERSION
#define BCDMATH_VERSION "unknown"
#endif

namespace {

constexpr long kDigitsMin = 2;
constexpr long kDigitsMax = 58;
constexpr long kOffsetMax = 1000000000000000;  // 10^15: far below where the numbers would wrap
constexpr std::size_t kMostDigits = 18;

// The integer of a word of decimal digits (no sign) within lo..hi, or -1.
long integer_in(const std::string& text, long lo, long hi) {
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
    return value >= lo && value <= hi ? value : -1;
}

// The message of an integer option's bad value.
std::string integer_wanted(const std::string& name, long lo, long hi, const std::string& value) {
    return name + " needs an integer from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not \"" + value + "\".";
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine command;
    if (args.empty()) {
        return command;
    }
    command.batch.jobs = default_job_count();
    bool help = false;
    bool version = false;
    auto fail = [&command](const std::string& message) {
        command.action = CommandLine::Action::usage_error;
        command.error = "Error! " + message;
        return command;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            for (std::size_t j = i + 1; j < args.size(); ++j) {
                command.batch.inputs.push_back(args[j]);
            }
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            command.batch.inputs.push_back(arg);  // a file name, or "-"
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool has_value = equals != std::string::npos;
        if (name == "--batch" || name == "--accuracy" || name == "--no-polish" ||
            name == "--help" || name == "--version") {
            if (has_value) {
                return fail(name + " takes no value.");
            }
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
        if (name != "--format" && name != "--digits" && name != "--jobs" &&
            name != "--index-offset" && name != "--line-offset" && name != "--plot" &&
            name != "--solver") {
            return fail("Unknown option \"" + arg + "\".");
        }
        std::string value;
        if (has_value) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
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
        } else if (name == "--solver") {
            if (value == "factors") {
                command.batch.solver = Solver::factors;
            } else if (value == "simultaneous") {
                command.batch.solver = Solver::simultaneous;
            } else {
                return fail("--solver needs factors or simultaneous, not \"" + value + "\".");
            }
        } else if (name == "--plot") {
            if (value.empty() || value == "-") {
                return fail("--plot needs a file name (standard output has the results).");
            }
            command.batch.plot = value;
        } else {
            const bool digits = name == "--digits";
            const bool jobs = name == "--jobs";
            const long lo = digits ? kDigitsMin : jobs ? 1 : 0;
            const long hi = digits ? kDigitsMax : jobs ? kMaxJobs : kOffsetMax;
            const long number = integer_in(value, lo, hi);
            if (number < 0) {
                return fail(integer_wanted(name, lo, hi, value));
            }
            if (digits) {
                command.batch.digits = static_cast<int>(number);
            } else if (jobs) {
                command.batch.jobs = static_cast<int>(number);
            } else if (name == "--index-offset") {
                command.batch.index_offset = number;
            } else {
                command.batch.line_offset = number;
            }
        }
    }
    if (!command.batch.polish && command.batch.solver == Solver::simultaneous) {
        return fail("--no-polish keeps the factor finder's roots; it does not go with --solver "
                    "simultaneous.");
    }
    command.action = help      ? CommandLine::Action::help
                     : version ? CommandLine::Action::version
                               : CommandLine::Action::batch;
    return command;
}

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
           "  --solver NAME     factors (the default: Bairstow's method first, as the dialogue)\n"
           "                    or simultaneous (every polynomial by the simultaneous\n"
           "                    iteration: faster where Bairstow's search does not settle)\n"
           "  --plot FILE       also draw the roots as an SVG picture in FILE, one panel per\n"
           "                    polynomial (with --accuracy their discs and clusters)\n"
           "  --jobs N          solve N polynomials at once, 1 to 1024 (default: one per\n"
           "                    processor); the output is the same for every N\n"
           "  --index-offset N  number the polynomials from N + 1 (default 0)\n"
           "  --line-offset N   number the input lines from N + 1 (default 0), for a piece of\n"
           "                    a larger file\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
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
