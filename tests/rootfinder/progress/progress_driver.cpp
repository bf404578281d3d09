// progress_driver.cpp -- test driver: the progress line of a batch of N pretended
// polynomials, each taking MS milliseconds, on standard error.
//
//   rootfinder_progress_driver N MS [unknown] [errors]
//
// unknown: the total is never told (the line counts without it); errors: an "Error!" line
// for every 40th polynomial, written between clearing and redrawing the line.  Writes
// "done N" to standard output at the end.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "rootfinder/program/progress.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: rootfinder_progress_driver N MS [unknown] [errors]\n";
        return 2;
    }
    const long long n = std::stoll(argv[1]);
    const int ms = std::stoi(argv[2]);
    bool unknown = false;
    bool errors = false;
    for (int i = 3; i < argc; ++i) {
        unknown = unknown || std::string(argv[i]) == "unknown";
        errors = errors || std::string(argv[i]) == "errors";
    }
    ProgressLine line(std::cerr, is_terminal(2), terminal_width(2));
    if (!unknown) {
        line.set_total(n);
    }
    for (long long k = 1; k <= n; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        line.set_read(k);
        if (errors && k % 40 == 0) {
            line.clear();
            std::cerr << "Error! Polynomial " << k << ": pretended\n";
        }
        line.update(k);
    }
    line.finish();
    std::cout << "done " << n << "\n";
    return 0;
}
