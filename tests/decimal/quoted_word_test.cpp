// quoted_word_test.cpp -- a word as error messages show it: escaped and cut short.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "decimal/quoted_word.h"

namespace {

TEST(QuotedWord, EscapesEveryByteOutsidePrintableAscii) {
    const struct {
        std::string_view word;
        char quote;
        const char* shown;
    } cases[] = {
        {"1.5", '\'', "'1.5'"},
        {"", '"', "\"\""},
        {"\xEF\xBB\xBF" "2", '"', "\"\\xEF\\xBB\\xBF2\""},    // byte-order mark
        {std::string_view("1\0" "2", 3), '\'', "'1\\x002'"},   // NUL inside the word
        {"\x1B[31mred", '\'', "'\\x1B[31mred'"},              // terminal escape sequence
        {"a\tb\r\n\x7F", '\'', "'a\\x09b\\x0D\\x0A\\x7F'"},
        {"c:\\x41", '\'', "'c:\\\\x41'"},                      // a backslash is doubled
        {" ~", '\'', "' ~'"},                                  // the printable ends stay
    };
    for (const auto& c : cases) EXPECT_EQ(quoted_word(c.word, c.quote), c.shown) << c.shown;
}

TEST(QuotedWord, ALongWordIsCutAndGivesItsSize) {
    const std::string exact(kQuotedWordLongest, '7');
    EXPECT_EQ(quoted_word(exact), "'" + exact + "'");
    const std::string huge(10'000'000, '9');
    EXPECT_EQ(quoted_word(huge), "'" + std::string(kQuotedWordLongest, '9') + "...' (10000000 bytes)");
    // Escapes are counted in bytes of the word, not of the text shown.
    const std::string bytes(kQuotedWordLongest + 1, '\x01');
    std::string shown;
    for (std::size_t i = 0; i < kQuotedWordLongest; ++i) shown += "\\x01";
    EXPECT_EQ(quoted_word(bytes), "'" + shown + "...' (65 bytes)");
}

}  // namespace
