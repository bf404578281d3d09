// batch_fuzz.cpp -- fuzz target: arbitrary bytes as the input of the root finder's batch mode,
// run in-process on string streams, with options chosen by the first bytes.
//
// Byte 0 picks the format (text, json, csv: its value mod 3) and the flags (bit 2 --accuracy,
// bit 3 --no-polish); byte 1 picks the digits (2 + its value mod 57); the rest, cut to
// kMaxInput bytes, is the input: orders, real and complex coefficient words, white space.
// Whatever the input, run_batch must return 0 or 1, every error line must name a polynomial
// or a file, a JSON run must write only objects, and a CSV run must start with its header.
// The fuzz build caps the order at 40 (BCDMATH_BATCH_ORDER_LIMIT) so that one input stays well
// within the fuzzer's time limit; the corpus replay uses the program's limit of 1000.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "decimal/conversion.h"
#include "rootfinder/batch.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxInput = 8192;

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    BatchOptions options;
    options.format = static_cast<OutputFormat>(data[0] % 3);
    options.accuracy = (data[0] & 4) != 0;
    options.polish = (data[0] & 8) == 0;
    options.digits = 2 + data[1] % 57;
    std::size_t length = size - 2;
    if (length > kMaxInput) length = kMaxInput;
    set_display_digits(BCD_DIGITS);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 2), length));
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_batch(options, in, out, err);
    FUZZ_REQUIRE(status == 0 || status == 1, "run_batch returns 0 or 1");
    FUZZ_REQUIRE((status == 0) == err.str().empty(), "an error line exactly when it fails");
    std::istringstream errors(err.str());
    std::string line;
    while (std::getline(errors, line)) {
        FUZZ_REQUIRE(starts_with(line, "Error! Polynomial ") || starts_with(line, "Error! Cannot"),
                     "error lines name the polynomial");
    }
    std::istringstream lines(out.str());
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
    return 0;
}
