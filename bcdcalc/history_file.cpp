// history_file.cpp -- reading and writing the history file (see history_file.h).
#include "bcdcalc/history_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bcdcalc {

namespace {

bool blank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// An errno of 0 would read as a success message, so it is told as an input/output error.
std::string reason(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

bool add_history_line(std::deque<std::string>& lines, const std::string& line) {
    // A line with an inner line end would come back from the file as two. Only the last line is
    // compared, so a, b, a keeps all three.
    if (blank(line) || line.size() > kHistoryLineLongest || line.find('\n') != std::string::npos ||
        (!lines.empty() && lines.back() == line))
        return false;
    lines.push_back(line);
    while (lines.size() > kHistoryLines) lines.pop_front();
    return true;
}

std::string load_history(const std::string& path, std::deque<std::string>& lines) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::string() : reason(errno);
    std::vector<char> buffer(65536);
    std::string line;
    bool too_long = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return reason(error);
        }
        if (got == 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[static_cast<std::size_t>(i)];
            if (c == '\n') {
                if (!too_long) add_history_line(lines, line);
                line.clear();
                too_long = false;
            } else if (!too_long) {
                line += c;
                // From byte 4097 on the rest of the line is skipped up to its line end, which
                // keeps memory bounded.
                if (line.size() > kHistoryLineLongest) {
                    too_long = true;
                    line.clear();
                }
            }
        }
    }
    ::close(fd);
    // After a final line end the line is empty here, and add_history_line refuses it as blank.
    if (!too_long) add_history_line(lines, line);  // a last line without its line end
    return {};
}

std::string save_history(const std::string& path, const std::deque<std::string>& lines) {
    // Beside path, so that the rename stays within one file system; mkstemp fills in the X's in
    // place.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());  // created readable by its owner only
    if (fd < 0) return reason(errno);
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    int error = 0;
    for (std::size_t done = 0; done < text.size() && error == 0;) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as an error, since retrying it could loop forever; a short
        // write just advances done.
        if (wrote <= 0)
            error = wrote < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(wrote);
    }
    // Closing comes before the rename, so an error reported only at close still leaves the older
    // file in place. The first error is the one told.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return reason(error);
    }
    return {};
}

}  // namespace bcdcalc
