// file_streams.cpp -- see file_streams.h.
#include "rootfinder/program/file_streams.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// Where a piece to write should end: whole lines of at most PIPE_BUF bytes when they fit
// (the kernel writes such a piece to a pipe whole or not at all, so a process stopped while
// it waits leaves no line cut), else the end of the one longer line.
std::size_t piece_end(const std::string& data, std::size_t from) {
    // At most PIPE_BUF bytes from here on; a remainder that fits goes out as it stands, with or
    // without a newline at its end.
    const std::size_t limit = from + PIPE_BUF;
    if (data.size() <= limit) {
        return data.size();
    }
    // The search starts at limit - 1 so that the newline itself still counts within PIPE_BUF. A
    // hit before from belongs to a piece already written and must not be used, or the piece would
    // end before it starts.
    const std::size_t last = data.rfind('\n', limit - 1);
    if (last != std::string::npos && last >= from) {
        return last + 1;
    }
    const std::size_t next = data.find('\n', limit);
    return next == std::string::npos ? data.size() : next + 1;
}

}  // namespace

// When fstat fails, in_pieces_ stays false and the held bytes go out as for a regular file.
DescriptorOutput::DescriptorOutput(int fd, std::size_t hold) : fd_(fd), hold_(hold) {
    setp(area_, area_ + sizeof area_);
    struct stat info {};
    in_pieces_ = ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
}

DescriptorOutput::~DescriptorOutput() {
    sync();  // the owner flushes and checks; this only keeps nothing from being dropped
}

// Empties the put area into held_. It has to run before anything is appended to held_ directly, or
// later bytes would overtake earlier ones.
void DescriptorOutput::hold_put_area() {
    held_.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(area_, area_ + sizeof area_);
}

// A short write only moves done forward, and the next piece is worked out from there. On failure
// the unwritten rest is dropped with held_.clear(), and error_ stays set for good.
bool DescriptorOutput::write_held() {
    std::size_t done = 0;
    while (error_ == 0 && done < held_.size()) {
        const std::size_t end = in_pieces_ ? piece_end(held_, done) : held_.size();
        const ssize_t wrote = ::write(fd_, held_.data() + done, end - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            // A write that returns 0 is recorded as EIO, since trying it again could loop forever.
            error_ = wrote < 0 ? errno : EIO;
        }
    }
    held_.clear();
    return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (error_ != 0) {
        return traits_type::eof();
    }
    hold_put_area();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        held_.push_back(traits_type::to_char_type(c));
    }
    if (hold_ > 0 && held_.size() >= hold_ && !write_held()) {
        return traits_type::eof();
    }
    // Called with eof there is no character to store, and not_eof keeps that success from looking
    // like a failure.
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* s, std::streamsize n) {
    if (error_ != 0) {
        return 0;
    }
    const std::streamsize room = epptr() - pptr();
    if (n <= room) {
        traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
        // The cast cannot lose anything: n is at most the room in area_, 4096 bytes.
        pbump(static_cast<int>(n));
        return n;
    }
    hold_put_area();
    held_.append(s, static_cast<std::size_t>(n));
    if (hold_ > 0 && held_.size() >= hold_ && !write_held()) {
        return 0;
    }
    return n;
}

// The -1 is what makes the stream's flush set badbit.
int DescriptorOutput::sync() {
    if (error_ != 0) {
        return -1;
    }
    hold_put_area();
    return write_held() ? 0 : -1;
}

DescriptorInput::DescriptorInput(int fd) : fd_(fd) {
    // An empty get area sends the first read to underflow.
    setg(area_, area_, area_);
}

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (error_ != 0) {
        return traits_type::eof();
    }
    for (;;) {
        const ssize_t got = ::read(fd_, area_, sizeof area_);
        if (got > 0) {
            setg(area_, area_, area_ + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error_ = errno;
        }
        // Only an error is remembered; after an end of file a later call reads the descriptor
        // again.
        return traits_type::eof();
    }
}

int stream_error(const std::ios& stream) {
    std::streambuf* buffer = stream.rdbuf();
    if (const auto* out = dynamic_cast<const DescriptorOutput*>(buffer)) {
        return out->error();
    }
    if (const auto* in = dynamic_cast<const DescriptorInput*>(buffer)) {
        return in->error();
    }
    return 0;
}

std::string error_text(int error) {
    return std::generic_category().message(error);  // strerror's text, safe on any thread
}

std::string failure_reason(const std::ios& stream) {
    const int error = stream_error(stream);
    return error != 0 ? error_text(error) : std::string();
}
