// The progress line with a clock of the test's own: nothing off a terminal or for small
// batches, at most five drawings a second, the counts and times it shows, cut to the width,
// and a screen left blank at the end.  (tests/rootfinder/progress/check_progress.py runs it on
// a real pseudo-terminal and on a pipe.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rootfinder/program/progress.h"

namespace {

// What a terminal shows after bytes: a carriage return goes back to column 0, a line end to
// a new line, any other character overwrites the column it is at.
std::vector<std::string> screen(const std::string& bytes) {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (char c : bytes) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            std::string& line = lines.back();
            if (line.size() <= column) {
                line.resize(column + 1, ' ');
            }
            line[column++] = c;
        }
    }
    return lines;
}

bool blank(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

std::size_t count(const std::string& text, char c) {
    std::size_t n = 0;
    for (char d : text) n += d == c;
    return n;
}

struct Terminal {
    double time = 0;
    std::ostringstream out;
};

TEST(Progress, NothingWhenNotATerminalOrTheBatchIsSmall) {
    for (bool terminal : {false, true}) {
        for (long long total : {-1LL, 5LL, 100LL, 100000LL}) {
            if (terminal && total > 100) {
                continue;  // the case that draws
            }
            Terminal run;
            {
                ProgressLine line(run.out, terminal, 80, [&run] { return run.time; });
                if (total >= 0) line.set_total(total);
                for (long long done = 1; done <= (total > 0 ? total : 100); ++done) {
                    run.time += 0.05;
                    line.set_read(done);
                    line.update(done);
                }
                line.finish();
            }
            EXPECT_EQ("", run.out.str()) << "terminal " << terminal << ", total " << total;
        }
    }
}

TEST(Progress, ALargeBatchShowsOneLineAtMostFiveTimesASecondAndErasesIt) {
    Terminal run;
    ProgressLine line(run.out, true, 80, [&run] { return run.time; });
    line.set_total(500);
    // Steps of 1/128 s (exact in binary): the interval of 0.2 s takes 26 of them, so the
    // line is drawn when 26, 52, ..., 494 polynomials are done: 19 times.
    for (long long done = 1; done <= 500; ++done) {
        run.time += 1.0 / 128;
        line.update(done);
        if (done == 25) {
            EXPECT_EQ("", run.out.str()) << "drawn before 0.2 s";
        }
        if (done == 260) {
            const std::vector<std::string> now = screen(run.out.str());
            ASSERT_EQ(1u, now.size());
            // 2.03 s for 260: 1.875 s for the other 240.
            EXPECT_EQ("rootfinder: 260 of 500 polynomials, 52%, 0:02 elapsed, 0:02 left", now[0]);
        }
    }
    const std::string drawn = run.out.str();
    EXPECT_EQ(19u, count(drawn, '\r'));  // each drawing begins with a carriage return
    EXPECT_EQ(0u, count(drawn, '\n'));
    EXPECT_EQ(std::string::npos, drawn.find('\x1b'));
    line.finish();
    const std::vector<std::string> end = screen(run.out.str());
    ASSERT_EQ(1u, end.size());
    EXPECT_TRUE(blank(end[0])) << end[0];
    const std::size_t length = run.out.str().size();
    line.update(500);
    line.finish();
    EXPECT_EQ(length, run.out.str().size()) << "drawn after finish";
}

TEST(Progress, AnUnknownTotalShowsTheCountUntilItIsKnown) {
    Terminal run;
    ProgressLine line(run.out, true, 80, [&run] { return run.time; });
    line.set_read(150);  // more than 100 read: a large batch
    run.time = 0.5;
    line.update(20);
    EXPECT_EQ("rootfinder: 20 polynomials done, 0:01 elapsed", screen(run.out.str()).back());
    line.set_total(300);
    run.time = 75;
    line.update(150);
    EXPECT_EQ("rootfinder: 150 of 300 polynomials, 50%, 1:15 elapsed, 1:15 left",
              screen(run.out.str()).back());
}

TEST(Progress, ClearingMakesRoomForOtherLines) {
    Terminal run;
    ProgressLine line(run.out, true, 80, [&run] { return run.time; });
    line.set_total(1000);
    run.time = 1;
    line.update(100);
    line.clear();
    run.out << "Error! Polynomial 101 (standard input, line 101): ...\n";
    run.time = 1.01;  // sooner than the interval: drawn again all the same
    line.update(101);
    line.finish();
    const std::vector<std::string> lines = screen(run.out.str());
    ASSERT_EQ(2u, lines.size());
    // The error line over the blanks that erased the progress line.
    EXPECT_EQ("Error! Polynomial 101 (standard input, line 101): ...",
              lines[0].substr(0, lines[0].find_last_not_of(' ') + 1));
    EXPECT_TRUE(blank(lines[1]));
    EXPECT_NE(std::string::npos, run.out.str().find("101 of 1000"));
}

TEST(Progress, TheLineFitsTheTerminal) {
    for (int width : {20, 40, 1}) {
        const std::string text = ProgressLine::text(123456, 1000000, 7325, width);
        EXPECT_LE(text.size(), static_cast<std::size_t>(width > 1 ? width - 1 : 0));
    }
    // 7325 s for 123456 polynomials: 52008 s for the other 876544.
    EXPECT_EQ("rootfinder: 123456 of 1000000 polynomials, 12%, 2:02:05 elapsed, 14:26:48 left",
              ProgressLine::text(123456, 1000000, 7325, 200));
    EXPECT_EQ("rootfinder: 0 of 200 polynomials, 0%, 0:00 elapsed", ProgressLine::text(0, 200, 0, 80));
    EXPECT_EQ("rootfinder: 12", ProgressLine::text(12, -1, 3, 15));

    // A shorter line after a longer one blanks the rest.
    Terminal run;
    ProgressLine line(run.out, true, 80, [&run] { return run.time; });
    line.set_read(1000);
    run.time = 3600;
    line.update(150);
    run.time = 3601;
    line.set_total(5000);
    line.update(160);
    run.time = 3602;
    line.set_total(-1);
    line.update(170);
    const std::string shown = screen(run.out.str()).back();
    EXPECT_EQ("rootfinder: 170 polynomials done, 1:00:02 elapsed", shown.substr(0, 49));
    EXPECT_GT(shown.size(), 49u);  // the longer line with the total was there
    EXPECT_TRUE(blank(shown.substr(49)));
}

}  // namespace
