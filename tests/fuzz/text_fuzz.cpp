// text_fuzz.cpp -- fuzz target: arbitrary bytes as number text.
//
// The bytes go, as they are, into parse_number (as a terminated text, so up to the first NUL),
// scan_number_text (over their whole length, NULs included) and the stream extraction of
// Decimal (word after word); the first eight bytes also go to from_double as a double.  Every
// number that comes out must be valid, and
//   - printing it with unpack_number_text and parsing that text gives back the same 32 bytes,
//   - format_scientific with 58 digits gives that same text, and the shorter texts of
//     format_scientific, format_display and format_fixed have their stated lengths,
//   - parse_number equals pack_number_text of scan_number_text over the leading run of
//     number characters, and each extracted word equals parse_number of that word,
//   - the canonical text of scan_number_text has the canonical layout,
//   - Decimal::scan of the bytes reads as parse_number reads the characters it took, and
//     Decimal's constructor from text throws exactly where Decimal::parse gives nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "engine/bcd_number.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxWords = 64;  // stream words looked at per input

bool canonical_layout(const char* t) {
    if (std::strlen(t) != BCD_TEXT_LENGTH) return false;
    for (int k = 0; k < BCD_TEXT_LENGTH; ++k) {
        const char c = t[k];
        const bool ok = (k == 0 || k == 61) ? (c == '+' || c == '-')
                        : k == 2            ? c == '.'
                        : k == 60           ? c == 'E'
                                            : (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

// Checks one number that a parser produced, and its output texts; n and a come from the input.
void check_parsed(const BcdNumber& x, int n, int a, const char* where) {
    fuzz::require_valid(x, where);
    FUZZ_REQUIRE((x.flags & (BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR)) == 0, where);

    char canonical[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&x, canonical);
    FUZZ_REQUIRE(canonical_layout(canonical), where);
    BcdNumber again;
    parse_number(canonical, &again);
    if (!fuzz::same_bytes(x, again)) {
        fuzz::print_record("parsed", x);
        fuzz::print_record("reparsed", again);
        fuzz::fail("parse(unpack(x)) differs from x", where);
    }

    char text[BCD_OUTPUT_BUFFER];
    format_scientific(&x, BCD_DIGITS, text);
    FUZZ_REQUIRE(std::strcmp(text, canonical) == 0, where);

    const int digits = n < 1 ? 1 : n > BCD_DIGITS ? BCD_DIGITS : n;
    format_scientific(&x, n, text);
    FUZZ_REQUIRE(std::strlen(text) == static_cast<std::size_t>(digits) + 8, where);

    set_display_digits(n);
    format_display(&x, text);
    const std::size_t shown = (n >= 2 && n <= BCD_DIGITS) ? static_cast<std::size_t>(n) : BCD_DIGITS;
    FUZZ_REQUIRE(std::strlen(text) == shown + 8, where);
    set_display_digits(BCD_DIGITS);

    format_fixed(&x, a, text);
    FUZZ_REQUIRE(std::strlen(text) < BCD_OUTPUT_BUFFER, where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Digit counts for the output texts, from the last two bytes: -8..119 and -8..63.
    const int n = size ? static_cast<int>(data[size - 1] % 128) - 8 : 58;
    const int a = size > 1 ? static_cast<int>(data[size - 2] % 72) - 8 : 2;
    set_display_digits(BCD_DIGITS);

    // parse_number: up to the first NUL, cut to the leading run of number characters.
    BcdNumber parsed;
    parse_number(bytes.c_str(), &parsed);
    check_parsed(parsed, n, a, "parse_number");
    char canonical[BCD_TEXT_LENGTH + 1];
    scan_number_text(bytes.c_str(), std::strspn(bytes.c_str(), BCD_NUMBER_CHARACTERS), canonical);
    BcdNumber packed;
    pack_number_text(canonical, &packed);
    FUZZ_REQUIRE(fuzz::same_bytes(parsed, packed), "parse_number = pack(scan(leading run))");

    // scan_number_text over every byte.
    std::memset(canonical, '#', sizeof canonical);
    scan_number_text(bytes.data(), bytes.size(), canonical);
    FUZZ_REQUIRE(canonical_layout(canonical), "scan_number_text layout");
    pack_number_text(canonical, &packed);
    check_parsed(packed, n, a, "pack_number_text(scan_number_text)");

    // Stream extraction, word by word, next to an independent reading of the same words.
    std::istringstream in(bytes);
    std::istringstream words(bytes);
    Decimal x;
    std::string word;
    for (std::size_t k = 0; k < kMaxWords && in >> x; ++k) {
        check_parsed(x.bcd(), n, a, "stream extraction");
        FUZZ_REQUIRE(static_cast<bool>(words >> word), "stream extraction: word count");
        BcdNumber direct;
        parse_number(word.c_str(), &direct);
        FUZZ_REQUIRE(fuzz::same_bytes(direct, x.bcd()), "stream extraction = parse_number(word)");
    }

    // The strict scanner: a number at the start reads as parse_number reads its characters,
    // one out of range is a number whose lenient reading was clamped to an exponent of 9999,
    // and the constructor throws exactly where parse gives nothing.
    const std::string_view view(bytes);
    const DecimalScan scan = Decimal::scan(view);
    FUZZ_REQUIRE(scan.end <= size, "scan: end within the text");
    FUZZ_REQUIRE((scan.status == DecimalScan::Status::not_a_number) == (scan.end == 0),
                 "scan: no number exactly when it ends at 0");
    if (scan.status != DecimalScan::Status::not_a_number) {
        const std::string prefix(view.substr(0, scan.end));
        FUZZ_REQUIRE(std::strspn(prefix.c_str(), BCD_NUMBER_CHARACTERS) == prefix.size(),
                     "scan: only number characters");
        BcdNumber lenient;
        parse_number(prefix.c_str(), &lenient);
        if (scan.status == DecimalScan::Status::number) {
            check_parsed(scan.value.bcd(), n, a, "Decimal::scan");
            FUZZ_REQUIRE(fuzz::same_bytes(lenient, scan.value.bcd()), "scan = parse_number(prefix)");
        } else {
            FUZZ_REQUIRE(lenient.mantissa[0] != 0 && lenient.exponent[0] == 0x99 &&
                             lenient.exponent[1] == 0x99,
                         "out of range: clamped by the lenient reading");
        }
    }
    const std::optional<Decimal> strict = Decimal::parse(view);
    bool thrown = false;
    try {
        const Decimal y(view);
        FUZZ_REQUIRE(strict && fuzz::same_bytes(strict->bcd(), y.bcd()), "constructor = parse");
    } catch (const std::invalid_argument&) {
        thrown = true;
    }
    FUZZ_REQUIRE(thrown == !strict, "the constructor throws where parse gives nothing");

    // from_double of the first eight bytes, and back.
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        BcdNumber from;
        from_double(d, &from);
        check_parsed(from, n, a, "from_double");
        volatile double back = to_double(&from);
        (void)back;
    }
    return 0;
}
