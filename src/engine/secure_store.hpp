#pragma once
// An encrypted key-value store over one file: JSON + SHA-1 digest, RC4 over the character codes,
// bound to the device that wrote it. At most one store is open at a time.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SecureStore {
public:
    using Value = std::variant<double, std::string>;

    // The device binding text that every write embeds and every load compares.
    void set_device_id(std::string id) { device_id_ = std::move(id); }
    const std::string& device_id() const { return device_id_; }

    // Loads `path` into the open store. 1 ok (or no file), -1 unreadable, -2 digest mismatch,
    // -3 written on another device. On a negative result the store is open with empty data.
    int open(const std::string& path, const std::string& key);
    // Writes the whole data and closes. False on a failed write (the old file stays whole) or
    // when no store is open (logged as a non-fatal error).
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

    const std::map<std::string, Value>& data() const { return data_; }

    // The file layer on its own, for tools and tests.
    static std::string encode(const std::map<std::string, Value>& data, const std::string& device_id,
                              const std::string& key, std::string_view salt);
    static int decode(const std::string& bytes, const std::string& key, const std::string& device_id,
                      std::map<std::string, Value>& out, std::string* json_out = nullptr);

private:
    std::map<std::string, Value> data_;
    std::string path_, key_, device_id_;
    bool open_ = false;
};

}  // namespace engine
