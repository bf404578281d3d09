// options.h -- the rootfinder program's command line.
//
// No arguments: the console dialogue.  Otherwise the arguments are options and input file
// names, in any order ("--" ends the options; "-" names standard input):
//   --batch              solve the polynomials of the inputs without prompts (batch.h)
//   --format FORMAT      text, json or csv
//   --digits N           significant digits of the roots, 2 to 10000
//   --accuracy           inclusion radii, guaranteed digits and clusters
//   --no-polish          the dialogue's roots, not refined on the polynomial (implies
//                        --solver factors)
//   --solver NAME        simultaneous (the default) or factors: which solver takes the real
//                        polynomials of order up to 20 (batch.h)
//   -p, --polynomial TEXT  solve TEXT, an input of its own (an expression, or an order and
//                        its coefficients); repeatable, in order with the FILEs
//   --plot FILE          the picture of the roots, an SVG file (plot.h)
//   --jobs N             polynomials solved at once, 1 to 1024 (default: every processor
//                        this process may use, default_job_count())
//   --index-offset N     polynomials numbered from N + 1, N from 0 to 10^15
//   --line-offset N      input lines numbered from N + 1, likewise
//   --help, --version
// Any argument other than --help and --version selects the batch mode, --batch only makes
// that explicit.  An option given twice takes its last value.  Every option with a value
// also takes the form --name=VALUE.  The options are one table in options.cpp, from which the
// usage text is written too.
#ifndef BCDMATH_ROOTFINDER_OPTIONS_H
#define BCDMATH_ROOTFINDER_OPTIONS_H

#include <iosfwd>
#include <string>
#include <vector>

#include "rootfinder/program/batch.h"

struct CommandLine {
    enum class Action { dialogue, batch, help, version, usage_error };
    Action action = Action::dialogue;
    BatchOptions batch;
    std::string error;  // usage_error: the message line, without its line end
};

// The action the arguments (without the program name) ask for.  An error anywhere wins over
// --help, which wins over --version.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The usage text, ending with a line end.
void write_usage(std::ostream& out);

// "rootfinder VERSION" and a line end.
void write_version(std::ostream& out);

#endif  // BCDMATH_ROOTFINDER_OPTIONS_H
