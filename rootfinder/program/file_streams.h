// file_streams.h -- the program's own stream buffers on file descriptors: every write and
// every read checked, the first failure kept with its reason.
//
// Output is held until the stream is flushed (or, when asked for, until a given amount is
// held) and then written to the end with write(2), so a caller that flushes after whole
// records never leaves a record cut at a buffer boundary, even when the process is stopped
// between two writes.  To a regular file the held bytes go in one write; to anything else (a
// pipe, a terminal) in pieces of whole lines of at most PIPE_BUF bytes, which a pipe takes
// whole or not at all, so a process stopped while it waits for the reader leaves no line cut
// either (only a single line longer than PIPE_BUF can still be cut there).  After a failure
// nothing more is written, and the stream reports it (its badbit is set at the flush that
// failed).
//
// Input is read with read(2) in blocks; a failed read ends the input like an end of file, and
// its reason is kept (stream_error tells the two apart).
#ifndef BCDMATH_ROOTFINDER_FILE_STREAMS_H
#define BCDMATH_ROOTFINDER_FILE_STREAMS_H

#include <cstddef>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

class DescriptorOutput : public std::streambuf {
public:
    // fd: where to write (not closed here).  hold: 0 to write only when flushed, else write
    // out whenever at least that many bytes are held (for a stream that is not made of
    // records, such as a picture going to a file that is renamed at the end).
    explicit DescriptorOutput(int fd, std::size_t hold = 0);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first write that failed, 0 while none did.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void hold_put_area();
    bool write_held();

    int fd_;
    std::size_t hold_;
    bool in_pieces_ = false;  // not a regular file: whole lines of at most PIPE_BUF a write
    std::string held_;
    char area_[4096];
    int error_ = 0;
};

class DescriptorInput : public std::streambuf {
public:
    explicit DescriptorInput(int fd);
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

    // The errno of the read that failed, 0 while none did.
    int error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int fd_;
    char area_[1 << 16];
    int error_ = 0;
};

// An output stream on a descriptor (see DescriptorOutput).
class DescriptorOstream : public std::ostream {
public:
    explicit DescriptorOstream(int fd, std::size_t hold = 0) : std::ostream(nullptr), buffer_(fd, hold) {
        rdbuf(&buffer_);
    }

private:
    DescriptorOutput buffer_;
};

// An input stream on a descriptor (see DescriptorInput).
class DescriptorIstream : public std::istream {
public:
    explicit DescriptorIstream(int fd) : std::istream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

private:
    DescriptorInput buffer_;
};

// The errno of the failed write or read of a stream on a descriptor buffer; 0 when none
// failed or the stream is on another buffer.
int stream_error(const std::ios& stream);

// Why the stream failed: the system's text for stream_error ("No space left on device"), or
// "" when it is not known.
std::string failure_reason(const std::ios& stream);

// The system's text for an errno value.
std::string error_text(int error);

#endif  // BCDMATH_ROOTFINDER_FILE_STREAMS_H
