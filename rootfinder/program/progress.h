// progress.h -- the batch mode's progress line on a terminal: polynomials done (of how many,
// once that is known), time elapsed and, with a total, the time left, redrawn in place at
// most five times a second and erased at the end.  Nothing at all when the stream is not a
// terminal.
//
// The line appears only for a batch of more than 100 polynomials: once the total is known to
// be above 100, or, while it is unknown, once more than 100 have been read or done.  It is
// first drawn 0.2 s after the start (a batch that is over sooner shows nothing) and then at
// most every 0.2 s.  With a known total it reads
//   "rootfinder: 1234 of 5000 polynomials, 24%, 0:12 elapsed, 0:37 left"
// (the time left is the time elapsed per polynomial done, times the polynomials left), and
// without one "rootfinder: 1234 polynomials done, 0:12 elapsed".  The line is cut to the
// terminal's width less one column, so it never wraps.  It is drawn with a carriage return
// and blanks: no escape sequences.
//
// Threads: set_total and set_read may be called from any thread (the reader's); update,
// clear and finish from one thread at a time (the one that writes the results), and the
// caller writes nothing else to the stream without clear() first.
#ifndef BCDMATH_ROOTFINDER_PROGRESS_H
#define BCDMATH_ROOTFINDER_PROGRESS_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

class ProgressLine {
public:
    // out: where the line goes (standard error); terminal: whether out is a terminal (no
    // line otherwise); width: the terminal's columns (0 or less: unknown, taken as 80);
    // now: the time in seconds on a steady clock (default: std::chrono::steady_clock), the
    // start being the time of construction.
    ProgressLine(std::ostream& out, bool terminal, int width = 0,
                 std::function<double()> now = {});
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The number of polynomials of the batch, once it is known.
    void set_total(long long total);
    // The number of polynomials read so far.
    void set_read(long long read);
    // done polynomials have been written: redraws the line when it is due.
    void update(long long done);
    // Erases the line, if it is shown, so that other text may be written; the next update
    // draws it again.
    void clear();
    // Erases the line for good; later calls draw nothing.
    void finish();

    // The text of the line for done polynomials at elapsed seconds (total < 0: unknown), cut
    // to width - 1 characters.
    static std::string text(long long done, long long total, double elapsed, int width);

private:
    void draw(const std::string& line);

    std::ostream& out_;
    bool terminal_;
    int width_;
    std::function<double()> now_;
    double start_ = 0;
    double last_draw_ = 0;
    std::atomic<long long> total_{-1};
    std::atomic<long long> read_{0};
    std::size_t shown_ = 0;  // the length of the line on the terminal, 0 when none
    bool redraw_now_ = false;
    bool finished_ = false;
};

// Whether the file descriptor is a terminal, and its width in columns (0 when unknown).
bool is_terminal(int fd);
int terminal_width(int fd);

#endif  // BCDMATH_ROOTFINDER_PROGRESS_H
