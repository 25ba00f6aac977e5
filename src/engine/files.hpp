#pragma once
// File operations that report failure instead of throwing.
#include <cstdint>
#include <string>

namespace engine {

bool read_file(const std::string& path, std::string& out);
// Identity of one version of a file: a rewrite through write_file_atomic always changes it.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t mtime_ns = 0, ctime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// False when there is no regular file at `path`.
bool file_stamp(const std::string& path, FileStamp& out);
// Writes to a temporary file of its own beside `path` (a name no other writer uses, never through a
// link), flushes it and renames it over `path`, so a crash or a full disk leaves either the old file
// or the new one, never a torn one. `stamp`, when given, receives the new file's stamp.
bool write_file_atomic(const std::string& path, const std::string& bytes, FileStamp* stamp = nullptr);
// Like write_file_atomic, but only where nothing at all (no file, no link) is named `path`: never
// replaces anything. False (with errno EEXIST) when something is there.
bool write_file_new(const std::string& path, const std::string& bytes);
// Removes the temporary files that writers killed mid-write left in `dir`. Only safe while the
// folder is locked (FolderLock).
void remove_stale_temporaries(const std::string& dir);
bool file_exists(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool remove_file(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

// An exclusive lock on a folder, held until destruction (or the process ends, however it ends).
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // False when another holder has it (`busy` true) or the lock file cannot be made (`busy` false).
    bool acquire(const std::string& dir, bool* busy = nullptr);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
