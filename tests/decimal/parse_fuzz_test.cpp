// parse_fuzz_test.cpp -- random words into the parser: the result is always a valid,
// normalised record and the canonical text always has the canonical layout.
//
// The seed is fixed (BCDMATH_SEED in the environment changes it) and printed on failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "decimal/conversion.h"
#include "tests/support/number_text.h"

namespace {

// Random words are driven through the conversion routines in two ways. Arbitrary bytes are checked
// for structure only: a valid record, the canonical layout, no write beyond the text, and a pack
// and unpack that give the same text back. Well-formed number words are checked for value, byte
// for byte against num(). Each test builds its own generator from seed(), so neither depends on
// the other having run. Within a test the rounds share that generator, so a failing round is
// reached again only by replaying the ones before it.
unsigned seed() {
    const char* s = std::getenv("BCDMATH_SEED");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 20240605u;
}

// Byte strings of 0..300 bytes, mostly number characters, some of any value (NUL included).
std::string random_bytes(std::mt19937& rng) {
    // The extra zeros and nines make long runs of them likelier; x, comma and space lie outside
    // the number set, where parse_number stops but scan_number_text skips.
    static const char kBiased[] = "+-.0123456789eE0000999 x,";
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> any(0, 255);
    // The range is inclusive and sizeof counts the closing NUL: 26 bytes give a last index of 24.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kBiased) - 2);
    std::bernoulli_distribution biased(0.8);
    std::string s(static_cast<std::size_t>(length(rng)), '\0');
    for (char& c : s) c = biased(rng) ? kBiased[pick(rng)] : static_cast<char>(any(rng));
    return s;
}

::testing::AssertionResult canonical_layout(const char* text) {
    // The length comes first so that the loop below cannot index past the terminator.
    if (std::strlen(text) != BCD_TEXT_LENGTH) return ::testing::AssertionFailure() << "length " << std::strlen(text);
    for (int k = 0; k < BCD_TEXT_LENGTH; ++k) {
        char c = text[k];
        // Index 1 and 3 to 59 are the 58 digits, and 62 to 65 the four exponent digits.
        bool ok = (k == 0 || k == 61) ? (c == '+' || c == '-')
                  : k == 2            ? c == '.'
                  : k == 60           ? c == 'E'
                                      : (c >= '0' && c <= '9');
        if (!ok) return ::testing::AssertionFailure() << "position " << k << " holds '" << c << "' in " << text;
    }
    return ::testing::AssertionSuccess();
}

TEST(ParseFuzz, RandomBytesGiveValidRecordsAndCanonicalTexts) {
    const unsigned s = seed();
    SCOPED_TRACE("seed " + std::to_string(s) + " (set BCDMATH_SEED to repeat)");
    std::mt19937 rng(s);
    for (int round = 0; round < 4000; ++round) {
        const std::string word = random_bytes(rng);
        SCOPED_TRACE("round " + std::to_string(round));

        BcdNumber x;
        // c_str() ends at the first embedded NUL while the scan below gets the full size, so the
        // two may read different words and their results are not compared.
        parse_number(word.c_str(), &x);
        ASSERT_TRUE(valid_record(x)) << show(x);

        char canonical[BCD_TEXT_LENGTH + 8];
        std::memset(canonical, '#', sizeof canonical);
        scan_number_text(word.data(), word.size(), canonical);
        ASSERT_TRUE(canonical_layout(canonical));
        // The seven bytes after the terminator must still hold the filler, which shows that
        // nothing was written beyond the text.
        for (std::size_t k = BCD_TEXT_LENGTH + 1; k < sizeof canonical; ++k) ASSERT_EQ('#', canonical[k]);

        BcdNumber y;
        pack_number_text(canonical, &y);
        ASSERT_TRUE(valid_record(y)) << show(y);
        char back[BCD_TEXT_LENGTH + 1];
        unpack_number_text(&y, back);
        ASSERT_STREQ(canonical, back);
    }
}

// Random well-formed words against the tests' own literal reader.
TEST(ParseFuzz, WellFormedWordsMatchTheLiteralReader) {
    const unsigned s = seed();
    SCOPED_TRACE("seed " + std::to_string(s) + " (set BCDMATH_SEED to repeat)");
    std::mt19937 rng(s);
    std::uniform_int_distribution<int> count(0, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    // The range reaches past 9999 on both sides, so some words fall outside what num() accepts.
    std::uniform_int_distribution<int> exponent(-12000, 12000);
    std::bernoulli_distribution coin(0.5);
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string word;
        if (coin(rng)) word += coin(rng) ? "-" : "+";
        int zeros = count(rng) / 4;
        word.append(static_cast<std::size_t>(zeros), '0');
        // Here -1 means no point at all, while 0 still writes one, as in "12."; together the two
        // runs can exceed 58 digits.
        int before = count(rng), after = coin(rng) ? count(rng) : -1;
        for (int k = 0; k < before; ++k) word += static_cast<char>('0' + digit(rng));
        if (after >= 0) {
            word += '.';
            for (int k = 0; k < after; ++k) word += static_cast<char>('0' + digit(rng));
        }
        // Dividing by 1000 leaves -12 to 12, so that about half the exponents are small.
        if (coin(rng)) word += (coin(rng) ? "e" : "E") + std::to_string(exponent(rng) / (coin(rng) ? 1 : 1000));
        SCOPED_TRACE("word '" + word + "'");

        BcdNumber expected;
        try {
            expected = num(word);
        } catch (const std::exception&) {
            continue;  // more than 58 digits or out of range: not the literal reader's business
        }
        // The parser gives one zero whatever the word's sign or exponent, so "-0.00e5" must be
        // compared with an all-zero record.
        if (expected.mantissa[0] == 0) std::memset(&expected, 0, sizeof expected);  // "+" zero
        BcdNumber x;
        parse_number(word.c_str(), &x);
        ASSERT_TRUE(same_bytes(expected, x)) << show(x) << "\n  expected " << show(expected);
        ++checked;
    }
    // The catch above skips rounds silently; this bound makes sure that over a third of them were
    // really compared.
    EXPECT_GT(checked, 1000);
}

}  // namespace
