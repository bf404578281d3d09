// main.cpp -- the bcdcalc program: a 58-digit decimal calculator (see calculator.h).
//
// Results go to standard output through a checked buffer: when a write or the final flush
// fails (a full disk, a closed pipe with SIGPIPE ignored), one line on standard error says
// so and why, and the status is 1.  Lines are edited (line_editor.h) when both standard input
// and standard output are terminals.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "bcdcalc/calculator.h"
#include "bcdcalc/checked_output.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    bcdcalc::CheckedOutput results(STDOUT_FILENO);
    std::ostream out(&results);
    std::cin.tie(nullptr);  // the terminal mode flushes the prompt itself
    bcdcalc::Console console;
    console.stdin_is_terminal = isatty(STDIN_FILENO) != 0;
    console.line_editing = console.stdin_is_terminal && isatty(STDOUT_FILENO) != 0;
    int status = bcdcalc::run_calculator(args, std::cin, out, std::cerr, console);
    out.flush();
    if (results.error() != 0 || !out) {
        std::cerr << "bcdcalc: cannot write the results to standard output: "
                  << std::strerror(results.error() != 0 ? results.error() : EIO) << std::endl;
        status = 1;
    }
    return status;
}
