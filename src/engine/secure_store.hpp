#pragma once
// An encrypted key-value store over one file: JSON + SHA-1 digest, RC4 over the character codes,
// bound to the device that wrote it. At most one store is open at a time.
//
// The store keeps what it last read or wrote: an open of an unchanged file costs one stat, and a
// close writes only when the data changed since.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/files.hpp"

namespace engine {

class SecureStore {
public:
    using Value = std::variant<double, std::string>;

    // Whether a file's device binding (first argument) belongs to this device (second).
    using DeviceMatch = std::function<bool(std::string_view saved, std::string_view ours)>;
    // Files larger than this read as unreadable rather than fill the memory.
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;

    // The device binding text that every write embeds and every load compares; `match` decides
    // which other bindings still count as this device (by default only the same text).
    void set_device_id(std::string id, DeviceMatch match = {}) {
        device_id_ = std::move(id);
        match_ = std::move(match);
    }
    const std::string& device_id() const { return device_id_; }

    // Loads `path` into the open store. 1 ok (or no file), -1 unreadable, -2 digest mismatch,
    // -3 written on another device. On a negative result the store is open with empty data.
    int open(const std::string& path, const std::string& key);
    // Closes; writes the whole data first if it changed since the open. False on a failed write
    // (the old file stays whole) or when no store is open (logged as a non-fatal error).
    bool close();
    bool is_open() const { return open_; }

    double read_number(std::string_view section, std::string_view key, double def) const;
    std::string read_text(std::string_view section, std::string_view key, std::string_view def) const;
    // A section or key holding "_" is a programming error: fatal.
    void write_number(std::string_view section, std::string_view key, double value);
    void write_text(std::string_view section, std::string_view key, std::string_view value);
    bool key_exists(std::string_view section, std::string_view key) const;
    void key_delete(std::string_view section, std::string_view key);
    bool section_exists(std::string_view section) const;
    // Empties the data (written at the close like any change).
    void clear();

    const std::map<std::string, Value>& data() const { return data_; }

    // The file layer on its own, for tools and tests.
    static std::string encode(const std::map<std::string, Value>& data, const std::string& device_id,
                              const std::string& key, std::string_view salt);
    static int decode(const std::string& bytes, const std::string& key, const std::string& device_id,
                      std::map<std::string, Value>& out, std::string* json_out = nullptr,
                      const DeviceMatch& match = {});
    // The stage after the digest check: the JSON text J (UTF-8) to data. 1, -1 or -3 as decode.
    static int decode_json(const std::string& json, const std::string& device_id, std::map<std::string, Value>& out,
                           const DeviceMatch& match = {});

private:
    void set(std::string stored, Value v);
    // data_ is now what the file at path_ holds (or that there is none).
    void remember(bool file_there, const FileStamp& stamp);

    std::map<std::string, Value> data_;
    std::string path_, key_, device_id_;
    DeviceMatch match_;
    bool open_ = false;
    bool dirty_ = false;  // the data differs from the file
    // data_ is what the file held at stamp_ (or that there was no file), under these names.
    bool known_ = false, file_there_ = false;
    FileStamp stamp_;
    std::string known_path_, known_key_, known_device_;
};

}  // namespace engine
