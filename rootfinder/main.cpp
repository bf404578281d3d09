// main.cpp -- the rootfinder program: without arguments the console dialogue on standard
// input and output; with arguments the batch mode, the usage or the version (options.h).
#include <iostream>
#include <string>
#include <vector>

#include "rootfinder/batch.h"
#include "rootfinder/options.h"
#include "rootfinder/rootfinder.h"

int main(int argc, char** argv) {
    if (argc <= 1) {
        return run_dialogue(std::cin, std::cout);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine command = parse_command_line(args);
    switch (command.action) {
    case CommandLine::Action::usage_error:
        std::cerr << command.error << "\nTry 'rootfinder --help'.\n";
        return 2;
    case CommandLine::Action::help:
        write_usage(std::cout);
        return 0;
    case CommandLine::Action::version:
        write_version(std::cout);
        return 0;
    case CommandLine::Action::batch:
        return run_batch(command.batch, std::cin, std::cout, std::cerr);
    case CommandLine::Action::dialogue:
        break;
    }
    return run_dialogue(std::cin, std::cout);
}
