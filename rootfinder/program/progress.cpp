// progress.cpp -- the progress line (see progress.h).
#include "rootfinder/program/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Keeps one line of batch progress on a terminal, overwriting it in place. update decides whether
// a drawing is due, text composes the line and draw writes it; clear and finish take it away
// again. They share shown_, the number of columns to blank, and redraw_now_, which lets the line
// return at once after a clear. The totals are atomics, so another thread can set them while
// update reads.
constexpr long long kLeastBatch = 100;  // the line is for batches of more than this
constexpr double kInterval = 0.2;       // seconds between two drawings, at least
constexpr int kDefaultWidth = 80;

double steady_seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// "M:SS", or "H:MM:SS" from an hour on.
std::string duration_text(double seconds) {
    // Rounding comes before the split into fields, so 59.6 s reads "1:00" and not "0:60". Negative
    // input counts as 0.
    const long long s = seconds > 0 ? static_cast<long long>(std::llround(seconds)) : 0;
    const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s >= 3600) {
        return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    }
    return std::to_string(s / 60) + ":" + two(s % 60);
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& out, bool terminal, int width, std::function<double()> now)
    : out_(out),
      terminal_(terminal),
      width_(width > 0 ? width : kDefaultWidth),
      now_(now ? std::move(now) : std::function<double()>(steady_seconds)) {
    start_ = now_();
    // Counting the start as a drawing holds the first line back for a full interval.
    last_draw_ = start_;
}

ProgressLine::~ProgressLine() {
    // Writes to out_ if a line is still shown, so the stream must outlive this object.
    finish();
}

void ProgressLine::set_total(long long total) {
    total_.store(total);
}

void ProgressLine::set_read(long long read) {
    read_.store(read);
}

std::string ProgressLine::text(long long done, long long total, double elapsed, int width) {
    std::string line = "rootfinder: " + std::to_string(done);
    if (total >= 0) {
        // The division truncates, so 1234 of 5000 is 24 and 100 appears only once done reaches
        // total. An empty batch counts as complete, which avoids dividing by zero.
        const long long percent = total > 0 ? done * 100 / total : 100;
        line += " of " + std::to_string(total) + " polynomials, " + std::to_string(percent) +
                "%, " + duration_text(elapsed) + " elapsed";
        if (done > 0) {
            // With 12 s elapsed at 1234 of 5000, 12 * 3766 / 1234 is about 36.6, shown as "0:37".
            const double left = elapsed * static_cast<double>(total - done) / static_cast<double>(done);
            line += ", " + duration_text(left) + " left";
        }
    } else {
        line += " polynomials done, " + duration_text(elapsed) + " elapsed";
    }
    const std::size_t room = width > 1 ? static_cast<std::size_t>(width - 1) : 0;
    if (line.size() > room) {
        line.resize(room);
    }
    return line;
}

void ProgressLine::update(long long done) {
    if (!terminal_ || finished_) {
        return;
    }
    const long long total = total_.load();
    const bool large = total > kLeastBatch || (total < 0 && (read_.load() > kLeastBatch || done > kLeastBatch));
    if (!large) {
        return;
    }
    const double now = now_();
    if (!redraw_now_ && now - last_draw_ < kInterval) {
        return;
    }
    redraw_now_ = false;
    last_draw_ = now;
    draw(text(done, total, now - start_, width_));
}

void ProgressLine::draw(const std::string& line) {
    std::string bytes = "\r" + line;
    if (line.size() < shown_) {
        bytes.append(shown_ - line.size(), ' ');  // blank what the longer line before left
    }
    out_ << bytes;
    out_.flush();
    // Stays at the widest line since the last clear, because the padding has filled the row that
    // far.
    shown_ = line.size() > shown_ ? line.size() : shown_;
}

void ProgressLine::clear() {
    // With nothing drawn, redraw_now_ stays unset, so an early clear does not bring the first
    // drawing forward.
    if (shown_ == 0) {
        return;
    }
    out_ << '\r' << std::string(shown_, ' ') << '\r';
    out_.flush();
    shown_ = 0;
    redraw_now_ = true;
}

void ProgressLine::finish() {
    // The erasing goes first; finished_ then blocks update, even though clear has just asked for a
    // redraw.
    clear();
    finished_ = true;
}

bool is_terminal(int fd) {
    return isatty(fd) == 1;
}

int terminal_width(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    // The ProgressLine constructor turns this 0 into its default of 80 columns.
    return 0;
}
