// main.cpp -- the bcdcalc program: a 58-digit decimal calculator (see calculator.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "bcdcalc/calculator.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const int status = bcdcalc::run_calculator(args, std::cin, std::cout, std::cerr, isatty(0) != 0);
    std::cout.flush();
    return status;
}
