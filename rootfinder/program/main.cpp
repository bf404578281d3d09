// main.cpp -- the rootfinder program: without arguments the console dialogue on standard
// input and output; with arguments the batch mode, the usage or the version (options.h).
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "rootfinder/program/batch.h"
#include "rootfinder/program/dialogue.h"
#include "rootfinder/program/file_streams.h"
#include "rootfinder/program/options.h"
#include "rootfinder/program/picture_file.h"
#include "rootfinder/program/progress.h"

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
    for (const BatchInput& input : options.inputs) {
        struct stat s;
        if (input.kind == BatchInput::Kind::standard_input) {
            reads_standard_input = true;
        } else if (input.kind == BatchInput::Kind::file && stat(input.value.c_str(), &s) == 0 &&
                   same(s)) {
            return true;
        }
    }
    struct stat s;
    return reads_standard_input && fstat(STDIN_FILENO, &s) == 0 && same(s);
}

// Flushes out; a failure gives one line on standard error and status 1.
int finish_output(std::ostream& out, int status) {
    out.flush();
    if (out) {
        return status;
    }
    const std::string reason = failure_reason(out);
    std::cerr << "Error! Cannot write to standard output" << (reason.empty() ? "" : ": " + reason)
              << ".\n";
    return 1;
}

// The batch mode: the picture's file is made before any work (beside the file it is to
// replace, picture_file.h), so that a file that cannot be written is a usage error; it takes
// the picture's place when the run has written it whole.
int batch(const BatchOptions& options) {
    PictureFile picture;
    if (!options.plot.empty()) {
        if (names_an_input(options.plot, options)) {
            return usage_error("Error! --plot names the input file \"" + options.plot +
                               "\"; the picture would overwrite it.");
        }
        std::string reason;
        if (!picture.open(options.plot, &reason)) {
            return usage_error("Error! --plot cannot write the file \"" + options.plot + "\": " +
                               reason + ".");
        }
    }
    BatchTerminal terminal;
    terminal.err = is_terminal(STDERR_FILENO);
    terminal.out = is_terminal(STDOUT_FILENO);
    terminal.width = terminal_width(STDERR_FILENO);
    DescriptorIstream in(STDIN_FILENO);
    DescriptorOstream out(STDOUT_FILENO);
    int status = run_batch(options, in, out, std::cerr,
                           options.plot.empty() ? nullptr : &picture.stream(), terminal);
    if (!options.plot.empty() && picture.stream()) {  // run_batch has said so when it was not
        std::string reason;
        if (!picture.commit(&reason)) {
            std::cerr << "Error! Cannot write the picture \"" << options.plot << "\": " << reason
                      << ".\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output is written through a buffer of the program's own, which tells when a
    // write fails and why; std::cout is not used.
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine command;  // no arguments: the dialogue
    if (argc > 1) {
        command = parse_command_line(args);
    }
    switch (command.action) {
    case CommandLine::Action::usage_error:
        return usage_error(command.error);
    case CommandLine::Action::help: {
        DescriptorOstream out(STDOUT_FILENO);
        write_usage(out);
        return finish_output(out, 0);
    }
    case CommandLine::Action::version: {
        DescriptorOstream out(STDOUT_FILENO);
        write_version(out);
        return finish_output(out, 0);
    }
    case CommandLine::Action::batch:
        return batch(command.batch);
    case CommandLine::Action::dialogue:
        break;
    }
    DescriptorOstream out(STDOUT_FILENO);
    const int status = run_dialogue(std::cin, out);
    return finish_output(out, status);
}
