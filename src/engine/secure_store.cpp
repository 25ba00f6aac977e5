/*
 * Holds values in memory as one flat map from name to number or text, and keeps them on disk as an
 * enciphered JSON file bound to a device id. open loads the map, the read and write calls touch
 * only the map, and close writes it back if something changed. encode builds the JSON, appends its
 * SHA-1 digest in hex and XORs the whole with a keystream; decode takes the same steps backwards.
 * A record of the file as last seen lets open skip reloading what memory already holds.
 */
#include "engine/secure_store.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "engine/sha1.hpp"

namespace engine {

namespace {

// Bookkeeping entries: encode adds them after the data and decode_json leaves them out, so neither
// appears as a value after loading.
constexpr std::string_view kDeviceKey = "_safeini_devID";
constexpr std::string_view kSaltKey = "_safeini_salt";
// A SHA-1 digest has 20 bytes, written as two hex digits each.
constexpr size_t kDigestChars = 40;

// Code points of a UTF-8 text; a stray byte stands for itself.
template <class F>
void each_code_point(std::string_view s, F&& f) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        size_t n = 1;
        if (c >= 0xC0 && c < 0xE0) cp = c & 0x1F, n = 2;
        else if (c >= 0xE0 && c < 0xF0) cp = c & 0x0F, n = 3;
        else if (c >= 0xF0 && c < 0xF8) cp = c & 0x07, n = 4;
        // A sequence cut off by the end of the text fails this test, and its lead byte is passed
        // on alone.
        if (n > 1 && i + n <= s.size()) {
            bool ok = true;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29,
            // which is 0xE9. One wrong byte rejects the sequence, and reading resumes just after
            // the lead byte.
            for (size_t k = 1; k < n; ++k) {
                unsigned char d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (d & 0x3F);
            }
            if (ok) {
                f(cp);
                i += n;
                continue;
            }
        }
        f(c);
        ++i;
    }
}

// The file keeps one byte per character: each byte is the character of that code.
std::string latin1_to_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Two bytes are enough up to 0xFF: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// RC4: the constructor shuffles a table of 256 bytes by the key, and each next() returns one
// keystream byte while altering the table. Bytes therefore come strictly in order, and going back
// means starting again from the key.
class Rc4 {
public:
    explicit Rc4(const std::string& key) {
        std::string k;
        // The key counts characters, not UTF-8 bytes, and keeps the low 8 bits of each: U+00E9
        // gives the single byte E9. Using the raw bytes would change the keystream for keys beyond
        // ASCII and make existing files unreadable.
        each_code_point(key, [&](unsigned cp) { k += static_cast<char>(cp & 0xFF); });
        for (int n = 0; n < 256; ++n) s_[n] = static_cast<unsigned char>(n);
        // An empty key leaves the table in order and avoids the remainder by zero below.
        if (k.empty()) return;
        unsigned j = 0;
        for (unsigned n = 0; n < 256; ++n) {
            j = (j + s_[n] + static_cast<unsigned char>(k[n % k.size()])) & 0xFF;
            std::swap(s_[n], s_[j]);
        }
    }
    unsigned char next() {
        i_ = (i_ + 1) & 0xFF;
        j_ = (j_ + s_[i_]) & 0xFF;
        std::swap(s_[i_], s_[j_]);
        return s_[(s_[i_] + s_[j_]) & 0xFF];
    }

private:
    unsigned char s_[256];
    unsigned i_ = 0, j_ = 0;
};

// The keystream depends on the key alone, so every file under one key uses the same bytes: keep
// them, grown as larger files need more.
const std::string& keystream(const std::string& key, size_t n) {
    struct Cache {
        std::string key;
        Rc4 rc4{""};
        std::string bytes;
    };
    // One cache per thread, so no lock is needed. The returned reference is to this shared string,
    // and a later call on the same thread may refill or grow it.
    thread_local Cache c;
    if (c.key != key || c.bytes.empty()) {
        c.key = key;
        c.rc4 = Rc4(key);
        c.bytes.clear();
    }
    if (c.bytes.size() < n) {
        size_t have = c.bytes.size();
        // The generator stands exactly after the bytes already stored, so new ones are appended
        // from there and nothing is recomputed. Growth at least doubles: with 300 bytes held, a
        // request for 400 makes 600.
        c.bytes.resize(std::max(n, have * 2));
        for (size_t i = have; i < c.bytes.size(); ++i) c.bytes[i] = static_cast<char>(c.rc4.next());
    }
    return c.bytes;
}

// XOR is its own inverse, so encode and decode both call this. Eight bytes go at a time, through
// memcpy because the strings need not be aligned, and the loop at the end takes the remaining 0 to
// 7.
void xor_keystream(std::string& data, const std::string& key) {
    const std::string& ks = keystream(key, data.size());
    size_t i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        uint64_t a, b;
        std::memcpy(&a, data.data() + i, 8);
        std::memcpy(&b, ks.data() + i, 8);
        a ^= b;
        std::memcpy(data.data() + i, &a, 8);
    }
    for (; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ ks[i]);
}

// Bytes that a JSON string cannot hold as they are (with everything beyond ASCII escaped).
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
    return t;
}();

// A JSON string, with everything beyond U+007F escaped, so the text is plain ASCII: one byte per
// character, and texts of any script survive the round trip. Broken UTF-8 becomes U+FFFD.
void append_json_string(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto escape_unit = [&out](unsigned u) {
        out += "\\u";
        // Four hex digits, highest first: 0xE9 is written as 00e9.
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
    };
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!kNeedsEscape[c]) {
            // The byte at i is already known to need no escape, so the scan begins after it; the
            // whole run is then appended at once.
            size_t run = i + 1;
            // Eight bytes at a time while none of them needs escaping.
            constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            while (run + 8 <= s.size()) {
                uint64_t w;
                std::memcpy(&w, s.data() + run, 8);
                // A matching byte becomes zero here, and subtracting one from it then borrows and
                // sets its high bit.
                const uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
                const uint64_t special = ((w - kOnes * 0x20) | (quote - kOnes) | (backslash - kOnes) | w) & kHigh;
                // A byte below 0x20, a quote or a backslash sets its high bit above; so does any byte
                // of 0x80 or more (also what the subtractions borrow from, which only errs to "stop").
                if (special) break;
                run += 8;
            }
            while (run < s.size() && !kNeedsEscape[static_cast<unsigned char>(s[run])]) ++run;
            out.append(s.data() + i, run - i);
            i = run;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: escape_unit(c); break;
            }
            ++i;
            continue;
        }
        // One UTF-8 sequence, strictly: no overlong forms, no surrogates, nothing past U+10FFFF.
        unsigned cp = 0, n = 0, min = 0;
        // The leads C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF.
        // They leave n at 0, as does a stray continuation byte, and so count as broken.
        if (c >= 0xC2 && c < 0xE0) cp = c & 0x1F, n = 2, min = 0x80;
        else if (c >= 0xE0 && c < 0xF0) cp = c & 0x0F, n = 3, min = 0x800;
        else if (c >= 0xF0 && c < 0xF5) cp = c & 0x07, n = 4, min = 0x10000;
        bool ok = n > 0 && i + n <= s.size();
        for (unsigned k = 1; ok && k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // min catches overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes
        // must reach.
        ok = ok && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            // Just one byte is skipped, so intact characters after the damage are still read.
            escape_unit(0xFFFD);
            ++i;
            continue;
        }
        // Characters beyond 16 bits need a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
        // gives D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            escape_unit(0xD800 + (cp >> 10));
            escape_unit(0xDC00 + (cp & 0x3FF));
        } else {
            escape_unit(cp);
        }
        i += n;
    }
    out += '"';
}

void append_json_number(std::string& out, double d) {
    char buf[32];
    std::to_chars_result r;
    if (!std::isfinite(d)) {
        out += "null";  // what JSON has for these; it reads back as no value
        return;
    }
    // Whole numbers are written as plain digits, so 100000 does not become 1e+05. The limit lies
    // below 2^53, where a double still holds every integer exactly and the cast cannot overflow.
    // Other values get the shortest text that reads back to the same double.
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
    else
        r = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, r.ptr);
}

// Makes two saves of the same data differ in their JSON and therefore in their digest. Loading
// ignores the content, and lower-case letters need no escaping.
std::string fresh_salt() {
    thread_local std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string salt(256, 'a');
    for (char& c : salt) c = static_cast<char>(letter(rng));
    return salt;
}

// Joins the two names as section_key. This is unambiguous only because check_name keeps "_" out of
// both: otherwise "a_b" with "c" and "a" with "b_c" would share one entry.
std::string stored_key(std::string_view section, std::string_view key) {
    std::string k;
    k.reserve(section.size() + key.size() + 1);
    k.append(section).append("_").append(key);
    return k;
}

// Ends the program on a bad name, so it must come before the value is stored. The write calls use
// it; the reads do not.
void check_name(std::string_view what, std::string_view name) {
    if (name.find('_') == std::string_view::npos) return;
    log_error("save store: the " + std::string(what) + " \"" + std::string(name) +
              "\" holds the forbidden character \"_\"");
    std::abort();
}

}  // namespace

// Returns 1 when the store is loaded, and also when no file exists yet, which gives an empty
// store. Otherwise it returns -1 for a file that is too large, unreadable or malformed, -2 for a
// digest that does not match and -3 for a missing or different device id. After a failure the map
// is empty.
int SecureStore::open(const std::string& path, const std::string& key) {
    open_ = true;
    FileStamp now;
    const bool there = file_stamp(path, now);
    // Memory is reused only if path, key, device id and file stamp are all as last recorded and no
    // change is pending. With a change pending the file is loaded again, and the unsaved values
    // are dropped.
    if (known_ && !dirty_ && path == known_path_ && key == known_key_ && device_id_ == known_device_ &&
        there == file_there_ && (!there || now == stamp_))
        return 1;

    data_.clear();
    dirty_ = false;
    // Set again only by remember after a success, so a failed open is tried in full the next time.
    known_ = false;
    path_ = path;
    key_ = key;
    int r = 1;
    std::string bytes;
    // Checked from the stamp, before any of the file is read into memory.
    if (there && now.size > kMaxFileBytes) {
        log_error("save store: " + path + " is " + std::to_string(now.size) + " bytes, too large to be a save");
        r = -1;
    } else if (there && !read_file(path, bytes)) {
        r = -1;
    } else if (there) {
        // Decoded into a separate map, so a refused file leaves nothing in data_.
        std::map<std::string, Value> loaded;
        r = decode(bytes, key, device_id_, loaded, nullptr, match_);
        if (r == 1) data_ = std::move(loaded);
    }
    if (r == 1) remember(there, now);
    return r;
}

bool SecureStore::close() {
    if (!open_) {
        log_error("save store: close with no store loaded; nothing written");
        return false;
    }
    open_ = false;
    if (!dirty_) return true;
    // Both flags fall before the write. If it fails, the next open reads the kept file again
    // instead of reusing values that never reached the disk.
    dirty_ = false;
    known_ = false;
    std::string bytes = encode(data_, device_id_, key_, fresh_salt());
    FileStamp written;
    if (!write_file_atomic(path_, bytes, &written)) {
        log_error("save store: could not write " + path_ + "; the previous save is kept");
        return false;
    }
    // Records the stamp of the file just written, so the next open need not decode our own output.
    remember(true, written);
    return true;
}

// Call it only when data_ matches the file, since open relies on this record to skip loading.
void SecureStore::remember(bool file_there, const FileStamp& stamp) {
    known_ = true;
    file_there_ = file_there;
    stamp_ = stamp;
    known_path_ = path_;
    known_key_ = key_;
    known_device_ = device_id_;
}

double SecureStore::read_number(std::string_view section, std::string_view key, double def) const {
    auto it = data_.find(stored_key(section, key));
    if (it == data_.end()) return def;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    const std::string& s = std::get<std::string>(it->second);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole text must be a number: "12" gives 12, while "12px" gives def. The empty text is
    // tested separately, because strtod stops at its start, which is also its end.
    return !s.empty() && end == s.c_str() + s.size() ? v : def;
}

std::string SecureStore::read_text(std::string_view section, std::string_view key, std::string_view def) const {
    auto it = data_.find(stored_key(section, key));
    if (it == data_.end()) return std::string(def);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return number_text(std::get<double>(it->second));
}

void SecureStore::set(std::string stored, Value v) {
    auto it = data_.find(stored);
    if (it != data_.end()) {
        // Same type and value: nothing changes, nothing to write (NaN never compares equal).
        const auto* a = std::get_if<double>(&it->second);
        const auto* b = std::get_if<double>(&v);
        // Replacing the number 5 with the text "5" counts as a change, since the stored type
        // differs.
        if (a && b ? *a == *b : it->second == v) return;
        it->second = std::move(v);
    } else {
        data_.emplace(std::move(stored), std::move(v));
    }
    dirty_ = true;
}

void SecureStore::write_number(std::string_view section, std::string_view key, double value) {
    check_name("section", section);
    check_name("key", key);
    set(stored_key(section, key), value);
}

void SecureStore::write_text(std::string_view section, std::string_view key, std::string_view value) {
    check_name("section", section);
    check_name("key", key);
    set(stored_key(section, key), std::string(value));
}

bool SecureStore::key_exists(std::string_view section, std::string_view key) const {
    return data_.count(stored_key(section, key)) != 0;
}

void SecureStore::key_delete(std::string_view section, std::string_view key) {
    // Deleting an absent name changes nothing, so it causes no write at close.
    if (data_.erase(stored_key(section, key)) != 0) dirty_ = true;
}

void SecureStore::clear() {
    if (data_.empty()) return;
    data_.clear();
    dirty_ = true;
}

bool SecureStore::section_exists(std::string_view section) const {
    // The separator is part of the prefix, so "lev" does not match an entry of the section
    // "level".
    std::string prefix = std::string(section) + "_";
    // The map is sorted, so if any name has this prefix, the first one not less than it does.
    auto it = data_.lower_bound(prefix);
    return it != data_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

std::string SecureStore::encode(const std::map<std::string, Value>& data, const std::string& device_id,
                                const std::string& key, std::string_view salt) {
    // Saves change little from one write to the next: start from the size of the last one.
    thread_local size_t last_size = 0;
    std::string plain;
    plain.reserve(last_size + last_size / 8 + 512);
    plain += '{';
    for (const auto& [k, v] : data) {
        append_json_string(plain, k);
        plain += ':';
        if (auto* d = std::get_if<double>(&v))
            append_json_number(plain, *d);
        else
            append_json_string(plain, std::get<std::string>(v));
        // A comma after every entry is valid because the device entry always follows, even when
        // data is empty.
        plain += ',';
    }
    append_json_string(plain, kDeviceKey);
    plain += ':';
    append_json_string(plain, device_id);
    plain += ',';
    append_json_string(plain, kSaltKey);
    plain += ':';
    append_json_string(plain, salt);
    plain += '}';
    // Plain ASCII, so its UTF-8 form is itself.
    plain += sha1_hex(plain);
    // Applied after the digest is appended, so the digest is covered by the keystream too.
    xor_keystream(plain, key);
    last_size = plain.size();
    return plain;
}

// Returns the codes described at open. json_out, if given, receives the text once the digest
// matches, even when decode_json then refuses it.
int SecureStore::decode(const std::string& bytes, const std::string& key, const std::string& device_id,
                        std::map<std::string, Value>& out, std::string* json_out, const DeviceMatch& match) {
    out.clear();
    // Too short to hold a digest; this also keeps the subtraction below from wrapping around.
    if (bytes.size() < kDigestChars) return -1;
    std::string plain = bytes;
    xor_keystream(plain, key);

    const std::string digest = plain.substr(plain.size() - kDigestChars);
    plain.resize(plain.size() - kDigestChars);
    // encode writes plain ASCII, which needs no conversion. For other files the digest is taken
    // over the UTF-8 form, so converting has to come before the comparison.
    const bool ascii = std::all_of(plain.begin(), plain.end(), [](char c) { return (c & 0x80) == 0; });
    std::string json = ascii ? std::move(plain) : latin1_to_utf8(plain);
    if (sha1_hex(json) != digest) return -2;

    const int r = decode_json(json, device_id, out, match);
    if (json_out) *json_out = std::move(json);
    return r;
}

int SecureStore::decode_json(const std::string& json, const std::string& device_id, std::map<std::string, Value>& out,
                             const DeviceMatch& match) {
    out.clear();
    // Passing false turns exceptions off: malformed text gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.contains("__failure")) return -1;
    auto dev = j.find(kDeviceKey);
    if (dev == j.end() || !dev->is_string()) return -3;
    const std::string& saved = dev->get_ref<const std::string&>();
    // An equal id passes at once; otherwise match, if one is set, may accept the saved id for this
    // device.
    if (saved != device_id && !(match && match(saved, device_id))) return -3;

    // Booleans become 1 or 0, as the map holds just numbers and text. Nulls, arrays and nested
    // objects are left out, so reading such a name returns the caller's default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == kDeviceKey || it.key() == kSaltKey) continue;
        if (it->is_number())
            out[it.key()] = it->get<double>();
        else if (it->is_string())
            out[it.key()] = it->get<std::string>();
        else if (it->is_boolean())
            out[it.key()] = it->get<bool>() ? 1.0 : 0.0;
    }
    return 1;
}

}  // namespace engine
