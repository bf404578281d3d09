// batch.cpp -- the batch run: every input in turn, each polynomial read, solved and written in
// the order read (see batch.h for the formats and the error lines).
#include "rootfinder/batch.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "rootfinder/batch_reader.h"
#include "rootfinder/batch_result.h"

namespace {

class BatchRun {
public:
    BatchRun(const BatchOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err) {}

    bool failed() const { return failed_; }

    void error_line(const std::string& line) {
        out_.flush();
        err_ << line;
        err_.flush();
        failed_ = true;
    }

    // Reads, solves and writes every polynomial of one input; source names it in the messages.
    void read_input(std::istream& in, const std::string& source) {
        PolynomialReader reader(in, source, next_index_);
        PolynomialInput input;
        while (reader.next(input)) {
            const PolynomialResult result = solve_polynomial(input, options_);
            out_ << render_result(result, options_);
            const std::string error = render_error(result);
            if (!error.empty()) {
                error_line(error);
            }
        }
        next_index_ = reader.next_index();
    }

private:
    const BatchOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    long next_index_ = 1;
    bool failed_ = false;
};

}  // namespace

int run_batch(const BatchOptions& options, std::istream& standard_input, std::ostream& out,
              std::ostream& err) {
    BatchRun run(options, out, err);
    if (options.format == OutputFormat::csv) {
        out << csv_header(options.accuracy);
    }
    std::vector<std::string> inputs = options.inputs;
    if (inputs.empty()) {
        inputs.push_back("-");
    }
    for (const std::string& name : inputs) {
        if (name == "-") {
            run.read_input(standard_input, "standard input");
            continue;
        }
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            run.error_line("Error! Cannot open the file \"" + name + "\".\n");
            continue;
        }
        run.read_input(file, name);
    }
    out.flush();
    return run.failed() ? 1 : 0;
}
