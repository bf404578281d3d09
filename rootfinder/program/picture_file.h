// picture_file.h -- the file that --plot writes, replaced only when the picture is complete.
//
// For a regular file (or a name that does not exist yet) the picture is written to a new
// temporary file in the same folder, ".NAME.XXXXXX", which is renamed to NAME when the
// picture has been written in full: an older picture of that name stays as it was until
// then, and is kept whole when the run fails or is stopped (the temporary file is removed
// then, also on SIGINT, SIGTERM and SIGHUP).  The new file gets the permissions a file
// created by the program would get (0666 less the umask), whatever the older one had.  A
// symbolic link is followed: the file it leads to is replaced, and the link kept.  A file
// that this process may not write is not replaced (the error it would get opening it).  Anything
// else (a device such as /dev/null, a pipe) is opened and written directly.
#ifndef BCDMATH_ROOTFINDER_PICTURE_FILE_H
#define BCDMATH_ROOTFINDER_PICTURE_FILE_H

#include <memory>
#include <ostream>
#include <string>

#include "rootfinder/program/file_streams.h"

class PictureFile {
public:
    PictureFile() = default;
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Makes the file to write (the temporary one, or the target itself).  false, with the
    // system's reason in *reason, when that cannot be done.
    bool open(const std::string& path, std::string* reason);

    // Where the picture goes (after a successful open).
    std::ostream& stream() { return *stream_; }

    // Flushes the picture and puts it in place.  false, with the reason, when some write,
    // the flush or the renaming failed (the older file is then untouched).
    bool commit(std::string* reason);

private:
    void discard();

    std::string target_;     // the file to replace (a link followed)
    std::string temporary_;  // "" when writing to the target directly
    int fd_ = -1;
    std::unique_ptr<DescriptorOstream> stream_;
};

#endif  // BCDMATH_ROOTFINDER_PICTURE_FILE_H
