// checked_output.cpp -- CheckedOutput: buffered writes to a file descriptor, each checked
// (see checked_output.h).
#include "bcdcalc/checked_output.h"

#include <unistd.h>

#include <cerrno>

namespace bcdcalc {

bool CheckedOutput::drain() {
    const char* p = pbase();
    const char* const end = pptr();
    while (error_ == 0 && p < end) {
        const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(end - p));
        if (n > 0) {
            p += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error_ = n < 0 ? errno : EIO;  // a write of nothing would repeat for ever
        }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int CheckedOutput::sync() { return drain() ? 0 : -1; }

}  // namespace bcdcalc
