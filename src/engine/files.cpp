/*
 * Reads, stamps, writes and locks files over POSIX calls. Both writers first put the whole content
 * into a flushed temporary file beside the target and then publish it in one step:
 * write_file_atomic() by a rename that replaces, write_file_new() by a hard link that refuses to.
 * A writer that fails removes its temporary; one that is killed leaves it for
 * remove_stale_temporaries(), which recognises it by the mark in its name.
 */
#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.hpp"

namespace engine {

namespace {

// Shared by the code that names temporaries and the code that sweeps them up, so both must keep
// using it: "save" becomes a name like "save.tmp-1234-0".
constexpr std::string_view kTempMark = ".tmp-";

FileStamp stamp_of(const struct stat& st) {
    FileStamp s;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<uint64_t>(st.st_size);
    s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.ctime_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

// A name beside `path` that no other process or call uses: the process id and a counter.
std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Writes `bytes` to a fresh temporary file and flushes it; its name in `tmp`, -1 on failure (logged).
int write_temporary(const std::string& path, const std::string& bytes, std::string& tmp) {
    tmp = temporary_name(path);
    // O_EXCL makes an existing name an error instead of truncating the file behind it.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_error("cannot write " + tmp + ": " + std::strerror(errno));
        return -1;
    }
    // write() may take only part of the data, so the loop goes on from what was accepted; a signal
    // before any byte was written just repeats the call.
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            log_error("cannot write " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the caller publishes the name, or a crash could leave
    // the final name on incomplete content.
    if (::fsync(fd) != 0) {
        log_error("cannot flush " + tmp + ": " + std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return -1;
    }
    return fd;
}

}  // namespace

bool read_file(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    std::string data;
    // The size is only a hint for reserving. The loop reads until end of file, so a file that
    // grows or reports size 0 is still read whole.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // `out` changes only on success; a failed read leaves the caller's string as it was.
    out = std::move(data);
    return true;
}

bool file_stamp(const std::string& path, FileStamp& out) {
    struct stat st {};
    // stat() follows links, so a link to a regular file counts as one.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = stamp_of(st);
    return true;
}

bool write_file_atomic(const std::string& path, const std::string& bytes, FileStamp* stamp) {
    std::string tmp;
    int fd = write_temporary(path, bytes, tmp);
    if (fd < 0) return false;
    struct stat st {};
    // Taken from the open descriptor, which still refers to the written file whatever happens to
    // its name.
    const bool have_stat = stamp && ::fstat(fd, &st) == 0;
    if (::close(fd) != 0) {
        log_error("cannot flush " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        log_error("cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file's stamp, if it is still the file just written (a rename may change its ctime).
    if (stamp) {
        // Another writer may replace `path` right after the rename. A different inode or device
        // shows that, and the caller then gets an empty stamp rather than the stamp of someone
        // else's content.
        struct stat now {};
        const bool ours = have_stat && ::stat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino &&
                          now.st_dev == st.st_dev;
        *stamp = ours ? stamp_of(now) : FileStamp{};
    }
    return true;
}

bool write_file_new(const std::string& path, const std::string& bytes) {
    struct stat st {};
    // lstat() does not follow links, so even a dangling one counts as taken. This early check only
    // saves writing a temporary for nothing; link() below decides.
    if (::lstat(path.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    std::string tmp;
    int fd = write_temporary(path, bytes, tmp);
    if (fd < 0) return false;
    ::close(fd);
    // A hard link never replaces what is there, even if it appeared since the check.
    const bool linked = ::link(tmp.c_str(), path.c_str()) == 0;
    // Saved at once because unlink() may overwrite errno, which callers read to tell EEXIST from
    // other failures.
    const int err = errno;
    ::unlink(tmp.c_str());
    if (!linked) {
        if (err != EEXIST) log_error("cannot write " + path + ": " + std::strerror(err));
        errno = err;
        return false;
    }
    return true;
}

void remove_stale_temporaries(const std::string& dir) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t mark = name.rfind(kTempMark);
        // A name that begins with the mark has no target name in front of it, so it is left alone.
        if (mark == std::string::npos || mark == 0) continue;
        // Separate from `ec`, so a file that cannot be removed does not end the loop.
        std::error_code rm;
        if (it->is_regular_file(rm) && !it->is_symlink(rm)) std::filesystem::remove(it->path(), rm);
    }
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool remove_file(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}

bool make_dirs(const std::string& path) {
    std::error_code ec;
    // The return value is false for a folder that already exists, so the result is tested below
    // instead.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

FolderLock::~FolderLock() {
    // Closing the descriptor releases the lock; the lock file itself stays, and its mere presence
    // locks nothing.
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::acquire(const std::string& dir, bool* busy) {
    if (busy) *busy = false;
    // One object holds one lock: once held, further calls succeed without looking at `dir`.
    if (fd_ >= 0) return true;
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "instance.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_error("cannot make the lock file " + path + ": " + std::strerror(errno));
        return false;
    }
    // LOCK_NB fails at once instead of waiting. The lock belongs to this opening of the file, so a
    // second FolderLock in the same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (busy) *busy = errno == EWOULDBLOCK;
        if (errno != EWOULDBLOCK) log_error("cannot lock " + path + ": " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace engine
