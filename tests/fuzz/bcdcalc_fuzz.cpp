// bcdcalc_fuzz.cpp -- fuzz target: arbitrary bytes as one calculator expression line.
//
// Built by tests/fuzz/CMakeLists.txt: replayed over corpus/bcdcalc/ as a test, and as the
// libFuzzer program fuzz_bcdcalc with BCDMATH_BUILD_FUZZERS=ON (scripts/run_fuzzers.sh).
// The line is evaluated in a fresh session and, when it succeeds, its result is formatted
// in the scientific and the fixed-point forms; a failure names its column and, for an error
// flag, the operator or function where it arose.  Any input must end in a result or an error
// message: no crash, no out-of-bounds access, no hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bcdcalc/calculator.h"
#include "bcdcalc/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    bcdcalc::Session session;
    const bcdcalc::LineResult result = bcdcalc::evaluate_line(line, session);
    if (result.ok) {
        volatile std::size_t length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{}, result.overflowed).size();
        length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{2, -1}, false).size();
        length = bcdcalc::format_result(result.value, bcdcalc::OutputFormat{58, 7}, true).size();
        (void)length;
    } else if (result.message.empty() || result.column < 1 ||
               static_cast<std::size_t>(result.column) > size + 1) {
        __builtin_trap();  // every failure names a message and a column within the line
    } else if (result.message.find("division by zero") == 0 ||
               result.message.find("invalid operation") == 0) {
        // the sticky status names where the error flag arose
        if (result.message.find(" in operator '") == std::string::npos &&
            result.message.find(" in function '") == std::string::npos)
            __builtin_trap();
    }
    return 0;
}
