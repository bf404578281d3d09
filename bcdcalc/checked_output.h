// checked_output.h -- an output stream buffer over a file descriptor that remembers why a
// write failed.
//
// The program writes its results through it, so that a full disk (/dev/full), a closed pipe
// (with SIGPIPE ignored) or any other failed write is seen, with its reason, instead of
// being lost with a success status.  After the first failure nothing more is written and
// every further write fails, so the stream that uses the buffer goes bad and stays bad.
#ifndef BCDCALC_CHECKED_OUTPUT_H
#define BCDCALC_CHECKED_OUTPUT_H

#include <array>
#include <streambuf>

namespace bcdcalc {

class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;
    ~CheckedOutput() override { sync(); }

    // errno of the first failed write, 0 while every write succeeded.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();  // writes the buffered bytes; false on a failure (error_ set)

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace bcdcalc

#endif  // BCDCALC_CHECKED_OUTPUT_H
