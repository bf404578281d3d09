// dialogue_fuzz.cpp -- fuzz target: arbitrary bytes as the standard input of the root
// finder's console dialogue, run in-process on string streams.
//
// Whatever the input, the dialogue must end with status 0 or 1.  The input is cut to its first
// kMaxInput bytes: the dialogue reads an order and at most 21 coefficient words, so more bytes
// only make longer words, and the cut keeps each run short however large the input is.  A run
// that does not end is caught by the fuzzer's time limit per input (see run_fuzzers.sh).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "decimal/conversion.h"
#include "rootfinder/factors/factors.h"
#include "rootfinder/program/dialogue.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxInput = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) size = kMaxInput;
    set_display_digits(BCD_DIGITS);  // as at the start of the program
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    const int status = run_dialogue(in, out);
    FUZZ_REQUIRE(status == 0 || status == 1, "run_dialogue returns 0 or 1");
    FUZZ_REQUIRE(out.str().rfind("Polynomial order (1 <= n <= 20): ", 0) == 0,
                 "the order prompt comes first");
    return 0;
}
