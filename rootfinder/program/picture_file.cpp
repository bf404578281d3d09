// picture_file.cpp -- see picture_file.h.
#include "rootfinder/program/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Writes a picture so that an older file of the same name survives until the new one is complete.
// open() chooses between a temporary file next to the target and, for a device or pipe, the target
// itself; an empty temporary_ marks the direct case. The caller writes to stream(), then commit()
// flushes, closes and renames. Leaving out commit(), or failing in it, ends in discard(), which
// removes the temporary file. pending and pending_name share its name with the signal handler.
constexpr std::size_t kPictureHold = 1 << 16;  // written out in pieces of about this size

// The temporary file's name for the signal handler (one picture per process).
char pending_name[PATH_MAX + 32];
volatile std::sig_atomic_t pending = 0;

extern "C" void remove_pending_and_stop(int signal) {
    if (pending != 0) {
        ::unlink(pending_name);
    }
    // With the default action restored, raising the signal again ends the process as that signal
    // would, so the parent sees the true cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watch_signals() {
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal that is ignored (a run under nohup) stays ignored.
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
            std::signal(s, remove_pending_and_stop);
        }
    }
}

mode_t new_file_mode() {
    // The umask can be read only by setting it, so it is set to 0 and put back at once; with mask
    // 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folder part of a path, with its slash ("" for a bare name), and the name part.
void split_path(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PictureFile::~PictureFile() {
    discard();
}

void PictureFile::discard() {
    stream_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        pending = 0;
        temporary_.clear();
    }
}

bool PictureFile::open(const std::string& path, std::string* reason) {
    discard();
    target_ = path;
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            *reason = error_text(errno);
            return false;
        }
        stream_ = std::make_unique<DescriptorOstream>(fd_, kPictureHold);
        return true;
    }
    if (exists && ::access(path.c_str(), W_OK) != 0) {
        *reason = error_text(errno);  // a file we may not write is not replaced either
        return false;
    }
    struct stat link {};
    if (exists && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved != nullptr) {
            target_ = resolved;
            std::free(resolved);
        }
    }
    std::string folder;
    std::string name;
    split_path(target_, folder, name);
    // The same folder keeps the rename within one file system, which rename() requires; mkostemp
    // fills in the X's.
    std::string temporary = folder + "." + name + ".XXXXXX";
    if (temporary.size() >= sizeof pending_name) {
        *reason = error_text(ENAMETOOLONG);
        return false;
    }
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) {
        *reason = error_text(errno);
        return false;
    }
    temporary_ = temporary;
    // The name is copied before pending is set, so that the handler finds a whole name.
    std::memcpy(pending_name, temporary_.c_str(), temporary_.size() + 1);
    pending = 1;
    watch_signals();
    // mkostemp creates the file with mode 0600, so the usual permissions are given here.
    if (::fchmod(fd_, new_file_mode()) != 0) {
        *reason = error_text(errno);
        discard();
        return false;
    }
    stream_ = std::make_unique<DescriptorOstream>(fd_, kPictureHold);
    return true;
}

bool PictureFile::commit(std::string* reason) {
    if (!stream_) {
        *reason = error_text(EBADF);
        return false;
    }
    stream_->flush();
    if (!*stream_) {
        const std::string why = failure_reason(*stream_);
        *reason = why.empty() ? error_text(EIO) : why;
        discard();
        return false;
    }
    stream_.reset();
    const int fd = fd_;
    // The descriptor counts as gone even when close fails, so discard() must not close it again.
    fd_ = -1;
    if (::close(fd) != 0) {
        *reason = error_text(errno);
        discard();
        return false;
    }
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            *reason = error_text(errno);
            discard();
            return false;
        }
        pending = 0;
        temporary_.clear();
    }
    return true;
}
