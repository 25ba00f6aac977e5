#pragma once
// File operations that report failure instead of throwing.
#include <string>

namespace engine {

bool read_file(const std::string& path, std::string& out);
// Writes to a temporary file beside `path`, flushes it and renames it over `path`, so a crash or a
// full disk leaves either the old file or the new one, never a torn one.
bool write_file_atomic(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool remove_file(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

}  // namespace engine
