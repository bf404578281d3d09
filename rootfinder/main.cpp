// main.cpp -- the rootfinder program: without arguments the console dialogue on standard
// input and output; with arguments the batch mode, the usage or the version (options.h).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "rootfinder/batch.h"
#include "rootfinder/options.h"
#include "rootfinder/progress.h"
#include "rootfinder/rootfinder.h"

namespace {

int usage_error(const std::string& message) {
    std::cerr << message << "\nTry 'rootfinder --help'.\n";
    return 2;
}

// True when the existing file `path` is the file that an input reads: an input FILE, or
// standard input (for no FILE or "-") redirected from it.  Opening it for the picture would
// empty it before it is read.
bool names_an_input(const std::string& path, const BatchOptions& options) {
    struct stat target;
    if (stat(path.c_str(), &target) != 0) {
        return false;  // not there yet: nothing to lose
    }
    auto same = [&](const struct stat& s) {
        return s.st_dev == target.st_dev && s.st_ino == target.st_ino;
    };
    bool reads_standard_input = options.inputs.empty();
    for (const std::string& input : options.inputs) {
        struct stat s;
        if (input == "-") {
            reads_standard_input = true;
        } else if (stat(input.c_str(), &s) == 0 && same(s)) {
            return true;
        }
    }
    struct stat s;
    return reads_standard_input && fstat(STDIN_FILENO, &s) == 0 && same(s);
}

// The batch mode: the picture's file is opened (and so created) before any work, so that a
// file that cannot be written is a usage error; after the run it is closed and checked.
int batch(const BatchOptions& options) {
    std::ofstream picture;
    if (!options.plot.empty()) {
        if (names_an_input(options.plot, options)) {
            return usage_error("Error! --plot names the input file \"" + options.plot +
                               "\"; the picture would overwrite it.");
        }
        errno = 0;
        picture.open(options.plot, std::ios::binary | std::ios::trunc);
        if (!picture) {
            const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
            return usage_error("Error! --plot cannot write the file \"" + options.plot + "\"" +
                               reason + ".");
        }
    }
    BatchTerminal terminal;
    terminal.err = is_terminal(STDERR_FILENO);
    terminal.out = is_terminal(STDOUT_FILENO);
    terminal.width = terminal_width(STDERR_FILENO);
    int status = run_batch(options, std::cin, std::cout, std::cerr,
                           options.plot.empty() ? nullptr : &picture, terminal);
    if (picture.is_open()) {
        const bool written = picture.good();
        picture.close();
        if (written && picture.fail()) {  // run_batch has said so when it was not written
            std::cerr << "Error! Cannot write the picture \"" << options.plot << "\".\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc <= 1) {
        return run_dialogue(std::cin, std::cout);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine command = parse_command_line(args);
    switch (command.action) {
    case CommandLine::Action::usage_error:
        return usage_error(command.error);
    case CommandLine::Action::help:
        write_usage(std::cout);
        return 0;
    case CommandLine::Action::version:
        write_version(std::cout);
        return 0;
    case CommandLine::Action::batch:
        return batch(command.batch);
    case CommandLine::Action::dialogue:
        break;
    }
    return run_dialogue(std::cin, std::cout);
}
