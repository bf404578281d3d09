// The batch mode against the dialogue and against itself: --no-polish prints exactly the
// dialogue's roots (whether every factor passed its check or the simultaneous iteration took
// over), solving a polynomial gives the same record every time and on every thread, and a
// run on several jobs writes the bytes of one job (this one also runs under ThreadSanitizer,
// scripts/thread_check.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "rootfinder/program/batch.h"
#include "rootfinder/program/batch_reader.h"
#include "rootfinder/program/batch_result.h"
#include "rootfinder/program/dialogue.h"

namespace {

// The root lines of a dialogue or text-batch output: the lines that are a number or a blank
// and a number with "I"; zero roots (both lines zero) dropped, as the dialogue drops them.
std::vector<std::string> nonzero_roots(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find("E");
        if (at != std::string::npos && (line[0] == '+' || line[0] == '-' || line[0] == ' ')) {
            lines.push_back(line);
        }
    }
    std::vector<std::string> out;
    const std::string zero = "0.0000000000000000000000000000000000000000000000000000000E+0000";
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
        if (lines[k].substr(1) == zero && lines[k + 1].substr(2, zero.size()) == zero) continue;
        out.push_back(lines[k]);
        out.push_back(lines[k + 1]);
    }
    return out;
}

TEST(Batch, WithoutPolishThePrintedRootsAreTheDialogues) {
    const std::vector<std::string> inputs = {
        "3 1 -6 11 -6",                 // every factor passes
        "4 1 0 5 0 4",                  // two quadratic factors
        "4 1 0 0 0 1e9000",             // the first factor fails: the simultaneous iteration
        "5 2 -3 1 7 -8 1",              // an odd order
        "7 1 -7 20 -32 35 -29 16 -4",   // multiple roots
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        std::istringstream dialogue_in(input);
        std::ostringstream dialogue_out;
        run_dialogue(dialogue_in, dialogue_out);
        BatchOptions options;
        options.polish = false;
        std::istringstream batch_in(input);
        std::ostringstream batch_out, batch_err;
        run_batch(options, batch_in, batch_out, batch_err);
        const std::vector<std::string> a = nonzero_roots(dialogue_out.str());
        const std::vector<std::string> b = nonzero_roots(batch_out.str());
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, b);
    }
}

TEST(Batch, SolvingIsTheSameEveryTimeAndOnEveryThread) {
    std::istringstream in("9 1 2 3 4 5 6 7 8 9 10\n3 1+i 0 2-i -i\n25 " +
                          std::string("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -3"));
    PolynomialReader reader(in, "test", 1);
    std::vector<PolynomialInput> polys;
    PolynomialInput p;
    while (reader.next(p)) polys.push_back(p);
    ASSERT_EQ(3u, polys.size());
    BatchOptions options;
    options.accuracy = true;
    options.format = OutputFormat::json;
    std::vector<std::string> once;
    for (const PolynomialInput& q : polys) once.push_back(render_result(solve_polynomial(q, options), options));
    std::vector<std::vector<std::string>> threaded(3, std::vector<std::string>(polys.size()));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threaded.size(); ++t) {
        threads.emplace_back([&, t] {
            // Each thread in its own order, so that no thread copies another's state.
            for (std::size_t k = 0; k < polys.size(); ++k) {
                const std::size_t i = (k + t) % polys.size();
                threaded[t][i] = render_result(solve_polynomial(polys[i], options), options);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::vector<std::string>& run : threaded) EXPECT_EQ(once, run);
}

struct RunBytes {
    int status = 0;
    std::string out;
    std::string err;
    std::string picture;
};

RunBytes run_with_jobs(const std::string& input, const BatchOptions& base, int jobs) {
    BatchOptions options = base;
    options.jobs = jobs;
    options.plot = "roots.svg";
    std::istringstream in(input);
    std::ostringstream out, err, picture;
    RunBytes bytes;
    bytes.status = run_batch(options, in, out, err, &picture);
    bytes.out = out.str();
    bytes.err = err.str();
    bytes.picture = picture.str();
    return bytes;
}

TEST(Batch, JobsWriteWhatOneJobWrites) {
    // Cheap polynomials and bad ones, with the error lines between the results.
    std::string input;
    for (int k = 1; k <= 40; ++k) {
        input += k % 9 == 4   ? "0 1\n"
                 : k % 9 == 7 ? "2 1 x 1\n"
                 : k % 5 == 0 ? "2 1+i 0 " + std::to_string(k) + "i\n"
                              : "3 1 " + std::to_string(-k) + " 1 " + std::to_string(-k) + "\n";
    }
    input += "3 1 2";  // ends inside a polynomial
    for (const OutputFormat format : {OutputFormat::text, OutputFormat::json, OutputFormat::csv}) {
        for (const bool accuracy : {false, true}) {
            BatchOptions options;
            options.format = format;
            options.accuracy = accuracy;
            options.digits = 12;
            const RunBytes one = run_with_jobs(input, options, 1);
            EXPECT_EQ(1, one.status);
            EXPECT_NE(std::string::npos, one.err.find("Error! Polynomial 41 (standard input, line 41)"));
            EXPECT_NE(std::string::npos, one.picture.find("Polynomial 35 (order 2)"));
            for (const int jobs : {2, 5}) {
                const RunBytes many = run_with_jobs(input, options, jobs);
                EXPECT_EQ(one.status, many.status);
                EXPECT_EQ(one.out, many.out) << jobs << " jobs";
                EXPECT_EQ(one.err, many.err) << jobs << " jobs";
                EXPECT_EQ(one.picture, many.picture) << jobs << " jobs";
            }
        }
    }
}

TEST(Batch, JobsWithTheProgressLineOfCountedFiles) {
    // On a "terminal", with every input a regular file, a thread counts the polynomials while
    // the run reads and solves them: the results are still those of one job without the line,
    // and the terminal gets nothing but the line (carriage returns, its text and blanks).
    const std::string path = ::testing::TempDir() + "batch_test_counted.txt";
    {
        std::ofstream file(path);
        for (int k = 1; k <= 150; ++k) {
            file << "3 1 " << -k << " 1 " << -k << "\n";
        }
    }
    BatchOptions options;
    options.format = OutputFormat::csv;
    options.digits = 8;
    options.inputs = {BatchInput::file(path), BatchInput::file(path)};
    std::istringstream none;
    std::ostringstream plain_out, plain_err;
    ASSERT_EQ(0, run_batch(options, none, plain_out, plain_err));
    options.jobs = 3;
    BatchTerminal terminal;
    terminal.err = true;
    terminal.width = 60;
    std::ostringstream out, err;
    EXPECT_EQ(0, run_batch(options, none, out, err, nullptr, terminal));
    EXPECT_EQ(plain_out.str(), out.str());
    EXPECT_EQ("", plain_err.str());
    for (const char c : err.str()) {
        EXPECT_TRUE(c == '\r' || (c >= ' ' && c <= '~')) << static_cast<int>(c);
    }
    EXPECT_EQ(std::string::npos, err.str().find("Error!"));
    std::remove(path.c_str());
}

}  // namespace
