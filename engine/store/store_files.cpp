/*
 * Prepares the place on disk where a store file will live and clears a damaged one out of the way.
 * The functions keep no state of their own; what they share is the file system, and failures come
 * back as an Error with the errno text. EnsureParentDirs has to run before CreateOwnerOnly,
 * because open creates the file but not its folders.
 */
#include "engine/store/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace bx::store_files {

namespace fs = std::filesystem;

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Uses lstat, so a dangling symbolic link also counts as taken and MoveAside won't rename over it.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

}  // namespace

Result<void> EnsureParentDirs(const std::string& file) {
    fs::path parent = fs::path(file).parent_path();
    if (parent.empty()) return {};
    fs::path prefix;
    // For "/a/b/x.db" the prefix grows as "/", "/a", "/a/b"; folders already there keep their
    // mode.
    for (const fs::path& part : parent) {
        prefix /= part;
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return Error{prefix.string() + " is not a folder"};
            }
            continue;
        }
        // EEXIST is tolerated because another process may create the folder between the stat and
        // this call.
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return Error{Errno("cannot create folder " + prefix.string())};
        }
        // mkdir's mode passes through the umask; the folder is meant to be exactly owner-only.
        ::chmod(prefix.c_str(), 0700);
    }
    return {};
}

Result<void> CreateOwnerOnly(const std::string& file) {
    // O_EXCL makes the existence check and the creation one step, so an existing file keeps its
    // contents and mode.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return {};
        return Error{Errno("cannot create " + file)};
    }
    // SQLite gives its WAL and shared-memory files the mode of this file, so they stay private too.
    ::fchmod(fd, 0600);
    ::close(fd);
    return {};
}

Result<std::string> MoveAside(const std::string& file) {
    std::string base = file + ".corrupt-" + UtcStamp();
    std::string target = base;
    // The stamp has one-second resolution, so a second move within that second gets "-2", then
    // "-3". A leftover "-wal" also blocks a name, since the rename below would replace it.
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        return Error{Errno("cannot rename " + file + " to " + target)};
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::string from = file + side;
        if (Exists(from)) std::rename(from.c_str(), (target + side).c_str());
    }
    return target;
}

}  // namespace bx::store_files
