#pragma once
// Makes a file that even root cannot write: mode 0444 and, where the file system allows it, the
// immutable flag (which root's permission override does not bypass). Undone when it goes.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace bx::test {

class UnwritableFile {
public:
    explicit UnwritableFile(std::string path) : _path(std::move(path)) {
        ::chmod(_path.c_str(), 0444);
        if (::geteuid() == 0) _immutable = SetImmutable(true);
        int fd = ::open(_path.c_str(), O_WRONLY);
        _ok = fd < 0;
        if (fd >= 0) ::close(fd);
    }
    ~UnwritableFile() {
        if (_immutable) SetImmutable(false);
        ::chmod(_path.c_str(), 0600);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // False where neither way works (a test then skips).
    bool ok() const { return _ok; }

private:
    bool SetImmutable(bool on) {
        int fd = ::open(_path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string _path;
    bool _immutable = false;
    bool _ok = false;
};

}  // namespace bx::test
