/*
 * Holds settings in memory as a map of sections, each a map of keys to text, and turns them into
 * ini text and back. Loading reads the whole file and hands it to the parser, while saving builds
 * the text from the maps and writes it in one go. Numbers are kept as text too and are converted
 * on reading. Changes stay in memory until save is called, and what the parser skips, such as
 * comment lines, does not come back when the file is saved.
 */
#include "engine/ini_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"

namespace engine {

namespace {

// Cuts blanks at both ends without copying, so the result points into the caller's text. A
// carriage return is cut only at the end, which takes care of CRLF lines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool IniFile::load(const std::string& path) {
    // Cleared before the read, so a failed load leaves no values from an earlier file.
    sections_.clear();
    std::string text;
    if (!read_file(path, text)) return false;
    parse(text);
    return true;
}

void IniFile::parse(std::string_view text) {
    sections_.clear();
    std::string section;
    size_t pos = 0;
    // The <= gives a last line without a line break its turn; at pos == size the line is empty and
    // the loop then ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // A repeated header continues the same section. Keys before the first header go under
            // the empty name.
            if (close != std::string_view::npos) section = std::string(trim(line.substr(1, close - 1)));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        // Strips one pair of quotes, so text() and parse() agree: a value "x" with its own quotes
        // is written as ""x"" and read back as "x". Blanks inside the quotes survive.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // A key given twice keeps its last value.
        sections_[section][std::string(key)] = std::string(value);
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& [name, keys] : sections_) {
        out += "[" + name + "]\n";
        for (const auto& [k, v] : keys) out += k + "=\"" + v + "\"\n";
        out += "\n";
    }
    return out;
}

bool IniFile::save(const std::string& path) const {
    if (!write_file_atomic(path, text())) {
        log_error("could not write " + path + "; the previous file is kept");
        return false;
    }
    return true;
}

double IniFile::read_number(std::string_view section, std::string_view key, double def) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return def;
    auto k = s->second.find(key);
    if (k == s->second.end()) return def;
    const std::string& v = k->second;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // The whole value must be a number: "12" gives 12, while "12px" or an empty value gives def.
    return !v.empty() && end == v.c_str() + v.size() ? d : def;
}

std::string IniFile::read_text(std::string_view section, std::string_view key, std::string_view def) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return std::string(def);
    auto k = s->second.find(key);
    return k == s->second.end() ? std::string(def) : k->second;
}

void IniFile::write_number(std::string_view section, std::string_view key, double value) {
    write_text(section, key, number_text(value));
}

void IniFile::write_text(std::string_view section, std::string_view key, std::string_view value) {
    // One line per key: a line break in a value would split it.
    std::string v(value);
    for (char& c : v)
        if (c == '\n' || c == '\r') c = ' ';
    auto s = sections_.find(section);
    // The section is created on its first write; the lookup by string_view needs no temporary
    // string.
    if (s == sections_.end()) s = sections_.emplace(std::string(section), decltype(s->second){}).first;
    s->second[std::string(key)] = std::move(v);
}

bool IniFile::has(std::string_view section, std::string_view key) const {
    auto s = sections_.find(section);
    return s != sections_.end() && s->second.count(key) != 0;
}

}  // namespace engine
