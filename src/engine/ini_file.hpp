#pragma once
// The plain ini file: sections of "key=value" lines, numbers and texts.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class IniFile {
public:
    // A missing or unreadable file opens empty (false is returned, nothing is thrown).
    bool load(const std::string& path);
    // False when the file could not be written; the old file stays whole.
    bool save(const std::string& path) const;
    // The same from and to the file's text.
    void parse(std::string_view text);
    std::string text() const;

    double read_number(std::string_view section, std::string_view key, double def) const;
    std::string read_text(std::string_view section, std::string_view key, std::string_view def) const;
    void write_number(std::string_view section, std::string_view key, double value);
    void write_text(std::string_view section, std::string_view key, std::string_view value);
    bool has(std::string_view section, std::string_view key) const;

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
};

}  // namespace engine
