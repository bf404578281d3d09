// batch_fuzz.cpp -- fuzz target: arbitrary bytes as the input of the root finder's batch mode,
// run in-process on string streams, with options chosen by the first bytes.
//
// Byte 0 picks the format (text, json, csv: its value mod 3) and the flags (bit 2 --accuracy,
// bit 3 --no-polish, bit 4 a second run on 2 jobs, bit 5 the picture, bit 6 the largest index
// and line offsets, bit 7 --solver simultaneous when bit 3 is clear); byte 1 picks the digits (2 + its value mod 57); the rest, cut to
// kMaxInput bytes, is the input: orders, real and complex coefficient words, white space.
// Whatever the input, run_batch must return 0 or 1, every error line must name a polynomial
// or a file, a JSON run must write only objects, a CSV run must start with its header, the
// picture must be one whole SVG document, and the run on 2 jobs must write the bytes of the
// run on one (results, error lines and picture).
// The fuzz build caps the order at 40 (BCDMATH_BATCH_ORDER_LIMIT) so that one input stays well
// within the fuzzer's time limit; the corpus replay uses the program's limit of 1000.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "decimal/conversion.h"
#include "rootfinder/program/batch.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxInput = 8192;
constexpr long kLargestOffset = 1000000000000000;  // the command line's largest --index-offset

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

struct Run {
    int status = 0;
    std::string out;
    std::string err;
    std::string picture;
};

Run run(const BatchOptions& options, const std::string& input, bool plot) {
    set_display_digits(BCD_DIGITS);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    std::ostringstream picture;
    Run r;
    r.status = run_batch(options, in, out, err, plot ? &picture : nullptr);
    r.out = out.str();
    r.err = err.str();
    r.picture = picture.str();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    BatchOptions options;
    options.format = static_cast<OutputFormat>(data[0] % 3);
    options.accuracy = (data[0] & 4) != 0;
    options.polish = (data[0] & 8) == 0;
    if (options.polish && (data[0] & 128) != 0) options.solver = Solver::simultaneous;
    const bool two_jobs = (data[0] & 16) != 0;
    const bool plot = (data[0] & 32) != 0;
    if ((data[0] & 64) != 0) {
        options.index_offset = kLargestOffset;
        options.line_offset = kLargestOffset;
    }
    options.digits = 2 + data[1] % 57;
    options.jobs = 1;
    if (plot) options.plot = "memory";
    std::size_t length = size - 2;
    if (length > kMaxInput) length = kMaxInput;
    const std::string input(reinterpret_cast<const char*>(data + 2), length);
    const Run one = run(options, input, plot);
    FUZZ_REQUIRE(one.status == 0 || one.status == 1, "run_batch returns 0 or 1");
    FUZZ_REQUIRE((one.status == 0) == one.err.empty(), "an error line exactly when it fails");
    std::istringstream errors(one.err);
    std::string line;
    while (std::getline(errors, line)) {
        FUZZ_REQUIRE(starts_with(line, "Error! Polynomial ") || starts_with(line, "Error! Cannot"),
                     "error lines name the polynomial");
    }
    std::istringstream lines(one.out);
    bool first = true;
    while (std::getline(lines, line)) {
        if (options.format == OutputFormat::json) {
            FUZZ_REQUIRE(!line.empty() && line.front() == '{' && line.back() == '}',
                         "JSON Lines hold one object each");
        }
        if (options.format == OutputFormat::csv && first) {
            FUZZ_REQUIRE(starts_with(line, "polynomial,root,re,im"), "the CSV header comes first");
        }
        first = false;
    }
    if (plot) {
        FUZZ_REQUIRE(starts_with(one.picture, "<?xml ") && one.picture.size() >= 7 &&
                         one.picture.compare(one.picture.size() - 7, 7, "</svg>\n") == 0,
                     "the picture is one whole SVG document");
    }
    if (two_jobs) {
        options.jobs = 2;
        const Run two = run(options, input, plot);
        FUZZ_REQUIRE(two.status == one.status && two.out == one.out && two.err == one.err &&
                         two.picture == one.picture,
                     "two jobs write what one job writes");
    }
    return 0;
}
