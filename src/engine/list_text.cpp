/*
 * Packs a list of strings into one printable ASCII text and reads it back. Writing puts the item
 * count in a header and passes each item through the escaper; reading checks the header, cuts the
 * rest at line ends and undoes the escapes. A newline inside an item is written as an escape, so a
 * raw line end can only close an item. The escapes of both directions must change together, since
 * the reader refuses one it does not know.
 */
#include "engine/list_text.hpp"

#include <charconv>

namespace engine {

namespace {
constexpr char kHex[] = "0123456789abcdef";

// Gives -1 for anything but a hex digit, which the caller tests before combining two digits. Upper
// case is read too, though the writer uses lower case.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void escape_into(std::string& out, std::string_view s) {
    for (char ch : s) {
        // Where char is signed, byte 0xE9 would be negative and the shift below would index before
        // kHex. As unsigned it splits into 14 and 9 and is written as \xe9.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c >= 0x20 && c < 0x7F) {
                    out += ch;
                } else {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                }
        }
    }
}

bool unescape_line(std::string_view line, std::string& out) {
    out.clear();
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c != '\\') {
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x7F) return false;  // the writer never leaves these bare
            out += c;
            continue;
        }
        if (++i >= line.size()) return false;
        switch (line[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // Here i stands on the 'x', so both digits must still lie within the line. Moving
                // i by 2 leaves it on the second digit, and the loop steps past that.
                if (i + 2 >= line.size()) return false;
                int hi = hex_value(line[i + 1]), lo = hex_value(line[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}
}  // namespace

std::string list_to_text(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string out = "L";
    out += std::to_string(items.size());
    out += '\n';
    for (const auto& s : items) {
        escape_into(out, s);
        out += '\n';
    }
    return out;
}

bool list_from_text(std::string_view text, std::vector<std::string>& out) {
    out.clear();
    if (text.empty()) return true;
    auto fail = [&out] {
        out.clear();
        return false;
    };
    if (text[0] != 'L') return fail();
    size_t nl = text.find('\n');
    // A line end at position 1 would leave no digits after the 'L'.
    if (nl == std::string_view::npos || nl < 2) return fail();
    size_t count = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + nl, count);
    // The number must fill the header up to its line end, so "L2x" fails. Zero is refused because
    // an empty list is written as empty text.
    if (ec != std::errc() || end != text.data() + nl || count == 0) return fail();
    // Every item takes at least its line end, so a count beyond that is damage, not a reason to reserve.
    if (count > text.size() - nl - 1) return fail();
    out.reserve(count);
    size_t pos = nl + 1;
    std::string item;
    for (size_t n = 0; n < count; ++n) {
        size_t e = text.find('\n', pos);
        if (e == std::string_view::npos) return fail();
        if (!unescape_line(text.substr(pos, e - pos), item)) return fail();
        out.push_back(item);
        pos = e + 1;
    }
    // Text beyond the counted items fails as well: "L1\na\nb\n" stops at position 5 of 7.
    if (pos != text.size()) return fail();
    return true;
}

}  // namespace engine
