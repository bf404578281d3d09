// format_check.cpp -- std::format with Decimal, where the standard library has <format>.
// Built without GoogleTest, whose system library belongs to another standard library.
// Expected texts are written out from the numbers' digits.  Exit status 0 when every case
// holds, 1 otherwise or when there is no <format> to check.
#include <cstdio>
#include <string>
#include <version>

#include "decimal/decimal.h"

#if defined(__cpp_lib_format)
#include <format>

namespace {

int failures = 0;

void expect(const std::string& got, const std::string& expected, const char* what) {
    if (got == expected) return;
    std::printf("%s: got \"%s\", expected \"%s\"\n", what, got.c_str(), expected.c_str());
    ++failures;
}

// Every text that a format string should reject at run time (std::vformat).
void expect_rejected(const char* format_text) {
    try {
        const Decimal x(1.5);
        (void)std::vformat(format_text, std::make_format_args(x));
        std::printf("%s: accepted, expected a format_error\n", format_text);
        ++failures;
    } catch (const std::format_error&) {
    }
}

}  // namespace

int main() {
    const Decimal third = Decimal(std::string_view("1")) / Decimal(std::string_view("3"));
    expect(std::format("{}", third), "+3." + std::string(57, '3') + "E-0001", "{}");
    expect(std::format("{:.20}", third), "+3.3333333333333333333E-0001", "{:.20}");
    expect(std::format("{:.5e}", Decimal(std::string_view("-9.99995"))), "-1.0000E+0001", "{:.5e}");
    expect(std::format("{:.1}", Decimal(std::string_view("1.4"))), "+1.E+0000", "{:.1}");
    expect(std::format("{:.2f}", Decimal(std::string_view("123.456"))), "+123.46", "{:.2f}");
    expect(std::format("{:f}", Decimal(std::string_view("2.5"))), "+2.500000", "{:f}");
    expect(std::format("{:.0f}", Decimal(std::string_view("12345"))), "+12345", "{:.0f}");
    expect(std::format("x = {:.3} and y = {:.4f}", Decimal::pi(), Decimal::e()),
           "x = +3.14E+0000 and y = +2.7183", "two arguments");
    expect(std::format("{}", Decimal()), "+0." + std::string(57, '0') + "E+0000", "zero");
    expect(std::format("{:.20}", third), to_string(third, 20), "the text of to_string");
    for (const char* format_text : {"{:.0}", "{:.59}", "{:.59f}", "{:10}", "{:<}", "{:g}", "{:.}", "{:.2x}"})
        expect_rejected(format_text);
    if (failures == 0) std::printf("std::format with Decimal: every case holds\n");
    return failures == 0 ? 0 : 1;
}

#else

int main() {
    std::printf("this standard library has no <format>: nothing to check\n");
    return 1;
}

#endif
