// stream_test.cpp -- stream insertion and extraction of Decimal, and the standard-input readers.
//
// Standard input is redirected to temporary files, never left on a terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "tests/support/number_text.h"

namespace {

// Points standard input at a file holding content; at the end at an empty file.
class StandardInput : public ::testing::Test {
protected:
    // The ASSERT macros need a void function and leave only this one, not the test that called it.
    // Binary mode keeps the line ends exactly as given.
    void feed(const std::string& content) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        // Reopening stdin drops unread input and the end-of-file state, so each feed starts
        // afresh.
        ASSERT_NE(std::freopen(path_.c_str(), "rb", stdin), nullptr);
    }
    // The order matters: stdin is first moved to an empty file, so that later reads find no
    // leftover words, and only then is the name removed.
    void TearDown() override {
        feed("");
        std::remove(path_.c_str());
    }

private:
    // The running test's name is part of the path, so tests of this fixture run in parallel
    // processes do not overwrite each other's input.
    std::string path_ = ::testing::TempDir() + "decimal_stdin_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
};

const std::string kZeroText = "+0.000000000000000000000000000000000000000000000000000000000E+0000";

// One table serves both readers, so each row shows where their rules part: "2,5" is 25 when the
// comma is skipped and 2 when the word is cut there. Both expectations are literals for num().
struct ReaderCase {
    std::string word;
    const char* by_read_number;  // the word scanned whole
    const char* by_extraction;   // the word cut to its leading number characters
};

// A character that the whole-word scan skips takes no place among the digits: 1x2 reads as 12.
const ReaderCase kReaderCases[] = {
    {"1x2", "12", "1"},
    {"2,5", "25", "2"},
    {"x1.5", "1.5", "0"},
    {"x-1", "-1", "0"},
    {"1.5abc", "1.5", "1.5"},
    {"abc", "0", "0"},
    {"-0", "0", "0"},
    {"1e5x3", "1e5", "1e5"},
    {"1e-x3", "1", "1"},
    {"1" + std::string(100, '0'), "1e100", "1e100"},
    {"1" + std::string(100, '0') + "q7", "1e101", "1e100"},
    {"1e000000000000000005", "1e5", "1e5"},
    {"1e99999999999999999999", "1e9999", "1e9999"},
    {"-" + std::string(300, '7') + "e-200", "-7.(7*57)e99", "-7.(7*57)e99"},
};

TEST_F(StandardInput, ReadNumberScansTheWholeWord) {
    // Leading blanks and mixed separators make the reader skip white space before a word.
    std::string content = "  \n";
    for (const auto& c : kReaderCases) content += c.word + " \t\n";
    feed(content);
    for (const auto& c : kReaderCases) {
        SCOPED_TRACE("word '" + c.word.substr(0, 40) + "'");
        BcdNumber x;
        ASSERT_EQ(1, read_number(&x));
        // For the row of 1, a hundred zeros and "q7", the 7 counts as another digit, raising the
        // exponent from 100 to 101, but it lies beyond the 58 digits kept.
        EXPECT_BYTES(num(c.by_read_number), x);
    }
    // At the end of input nothing is written.
    BcdNumber x = num("7");
    EXPECT_EQ(0, read_number(&x));
    EXPECT_BYTES(num("7"), x);
    // Asking again after the end must still give 0.
    EXPECT_EQ(0, read_number(&x));
}

TEST_F(StandardInput, ReadNumberTextGivesTheCanonicalText) {
    feed("-12.5e-3 0\n0.000 1e7");  // the last word ends at the end of input
    char canonical[BCD_TEXT_LENGTH + 1];
    ASSERT_EQ(1, read_number_text(canonical));
    EXPECT_STREQ("-1.250000000000000000000000000000000000000000000000000000000E-0002", canonical);
    ASSERT_EQ(1, read_number_text(canonical));
    EXPECT_EQ(kZeroText, canonical);
    ASSERT_EQ(1, read_number_text(canonical));
    EXPECT_EQ(kZeroText, canonical);
    ASSERT_EQ(1, read_number_text(canonical));
    EXPECT_STREQ("+1.000000000000000000000000000000000000000000000000000000000E+0007", canonical);
    // The filler would show any write made by the failing call.
    std::memset(canonical, 'Z', BCD_TEXT_LENGTH);
    canonical[BCD_TEXT_LENGTH] = '\0';
    EXPECT_EQ(0, read_number_text(canonical));
    EXPECT_EQ(std::string(BCD_TEXT_LENGTH, 'Z'), canonical);
}

TEST_F(StandardInput, OnlyWhiteSpaceIsTheEndOfInput) {
    feed(" \n\t \n");
    BcdNumber x = num("-2");
    EXPECT_EQ(0, read_number(&x));
    EXPECT_BYTES(num("-2"), x);
}

TEST_F(StandardInput, TheWordsDelimiterStaysInTheInput) {
    feed("1.5\n2.5");
    BcdNumber x;
    ASSERT_EQ(1, read_number(&x));
    // The reader must leave the newline for the next stdio call; getchar takes it, and the second
    // number then starts directly at the 2.
    EXPECT_EQ('\n', std::getchar());
    ASSERT_EQ(1, read_number(&x));
    EXPECT_BYTES(num("2.5"), x);
}

TEST(StreamExtraction, CutsEachWordToItsNumberCharacters) {
    std::string content;
    for (const auto& c : kReaderCases) content += "\n " + c.word;
    std::istringstream in(content);
    for (const auto& c : kReaderCases) {
        SCOPED_TRACE("word '" + c.word.substr(0, 40) + "'");
        // The starting 7 proves that a word without a number, such as "abc", really stores zero.
        Decimal x(num("7"));
        // Such a word does not fail the stream. The last word runs into the end of input, which
        // sets eofbit but not failbit, so the condition still holds.
        ASSERT_TRUE(in >> x);
        EXPECT_BYTES(num(c.by_extraction), x.bcd());
    }
}

TEST(StreamExtraction, AtTheEndOfInputLeavesTheTargetAndFailsTheStream) {
    std::istringstream in("2.5   \n");
    Decimal x, y(num("-7"));
    in >> x >> y;  // the second word is missing
    EXPECT_BYTES(num("2.5"), x.bcd());
    EXPECT_BYTES(num("-7"), y.bcd());
    EXPECT_TRUE(in.fail());

    std::istringstream empty("");
    Decimal z(num("3"));
    empty >> z;
    EXPECT_TRUE(empty.fail());
    EXPECT_BYTES(num("3"), z.bcd());
}

TEST(StreamExtraction, OnAFailedStreamReadsNothing) {
    std::istringstream in("5 6");
    // With failbit already set, the extraction must neither store nor consume; after clear() the 5
    // is therefore still the first word.
    in.setstate(std::ios::failbit);
    Decimal x(num("1"));
    in >> x;
    EXPECT_BYTES(num("1"), x.bcd());
    in.clear();
    in >> x;
    EXPECT_BYTES(num("5"), x.bcd());
}

// set_display_digits changes state that outlives a test, so the fixture puts 58 back even when a
// test fails. The round trip below relies on it.
class StreamInsertion : public ::testing::Test {
protected:
    void TearDown() override { set_display_digits(58); }
};

TEST_F(StreamInsertion, WritesTheDisplayTextWithoutLineEnd) {
    std::ostringstream out;
    // This line expects 58 digits to be in force before the switch to 56.
    out << Decimal(num("-1.5e-3")) << "|" << Decimal() << "|";
    set_display_digits(56);
    out << Decimal(num("9.(9*57)")) << "|" << Decimal(num("MAX")) << "|" << -Decimal();
    EXPECT_EQ("-1.500000000000000000000000000000000000000000000000000000000E-0003|" + kZeroText + "|" +
                  "+1." + std::string(55, '0') + "E+0001|" +  // 58 nines rounded to 56 digits
                  "+9." + std::string(55, '9') + "E+9999|" +  // the overflow marker: not rounded
                  "+0." + std::string(55, '0') + "E+0000",    // the negation of zero
              out.str());
}

TEST(StreamRoundTrip, TheCanonicalTextReadsBackExactly) {
    // The literals use all 58 digits and both ends of the exponent range, where a lost digit or a
    // clamped exponent would show.
    const char* literals[] = {"1.(0*56)1", "-9.(9*57)e-9999", "3.(3*57)e4321", "1e9999", "-2.5"};
    for (const char* literal : literals) {
        SCOPED_TRACE(literal);
        std::stringstream s;
        // At 58 display digits insertion has nothing to round; with fewer, 1.(0*56)1 would come
        // back as 1.
        s << Decimal(num(literal));
        Decimal back;
        ASSERT_TRUE(s >> back);
        EXPECT_BYTES(num(literal), back.bcd());
    }
}

}  // namespace
