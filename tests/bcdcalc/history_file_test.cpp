// history_file_test.cpp -- the history file: what is kept, what is read back, and failures
// that are reported rather than fatal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>

#include "bcdcalc/history_file.h"

namespace {

using bcdcalc::kHistoryLineLongest;
using bcdcalc::kHistoryLines;

class BcdcalcHistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "bcdcalc_history.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0700);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    std::string dir_;
};

TEST_F(BcdcalcHistoryFile, SavedLinesReadBackAndTheFileIsPrivate) {
    std::deque<std::string> lines;
    for (const char* line : {"1+1", "x = 2", "x = 2", "   ", "", "sqrt(2) * \xc3\x97"})
        bcdcalc::add_history_line(lines, line);
    const std::deque<std::string> kept = {"1+1", "x = 2", "sqrt(2) * \xc3\x97"};  // no blanks, no repeat
    EXPECT_EQ(lines, kept);
    const std::string path = dir_ + "/history";
    ASSERT_EQ(bcdcalc::save_history(path, lines), "");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::deque<std::string> read;
    EXPECT_EQ(bcdcalc::load_history(path, read), "");
    EXPECT_EQ(read, kept);
    // a file that does not exist yet is an empty history, not a problem
    read.clear();
    EXPECT_EQ(bcdcalc::load_history(dir_ + "/none", read), "");
    EXPECT_TRUE(read.empty());
}

// Only the latest lines are kept, over-long lines are left out, and a last line without its
// line end counts.
TEST_F(BcdcalcHistoryFile, ReadingKeepsTheLatestLinesOfBoundedLength) {
    const std::string path = dir_ + "/history";
    {
        std::ofstream file(path);
        for (std::size_t i = 0; i < kHistoryLines + 500; ++i) file << i << '\n';
        file << std::string(kHistoryLineLongest + 1, '7') << '\n' << "last";
    }
    std::deque<std::string> read;
    EXPECT_EQ(bcdcalc::load_history(path, read), "");
    ASSERT_EQ(read.size(), kHistoryLines);
    EXPECT_EQ(read.front(), std::to_string(501));
    EXPECT_EQ(read[read.size() - 2], std::to_string(kHistoryLines + 499));
    EXPECT_EQ(read.back(), "last");
}

TEST_F(BcdcalcHistoryFile, ProblemsAreReasonsNotFailures) {
    std::deque<std::string> lines = {"1"};
    EXPECT_EQ(bcdcalc::load_history(dir_, lines), "Is a directory");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(bcdcalc::save_history(dir_ + "/missing/history", lines), "No such file or directory");
    if (::geteuid() != 0) {  // root writes everywhere
        ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
        EXPECT_EQ(bcdcalc::save_history(dir_ + "/history", lines), "Permission denied");
    }
    // a save that fails at the last step (a folder in the file's place) leaves no temporary
    // file behind
    ::chmod(dir_.c_str(), 0700);
    ASSERT_EQ(::mkdir((dir_ + "/in_the_way").c_str(), 0700), 0);
    EXPECT_EQ(bcdcalc::save_history(dir_ + "/in_the_way", lines), "Is a directory");
    EXPECT_EQ(std::system(("test \"$(ls -A '" + dir_ + "')\" = in_the_way").c_str()), 0);
}

}  // namespace
