#include "engine/secure_store.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "engine/sha1.hpp"

namespace engine {

namespace {

constexpr std::string_view kDeviceKey = "_safeini_devID";
constexpr std::string_view kSaltKey = "_safeini_salt";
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
        if (n > 1 && i + n <= s.size()) {
            bool ok = true;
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
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class Rc4 {
public:
    explicit Rc4(const std::string& key) {
        std::string k;
        each_code_point(key, [&](unsigned cp) { k += static_cast<char>(cp & 0xFF); });
        for (int n = 0; n < 256; ++n) s_[n] = static_cast<unsigned char>(n);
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

std::string fresh_salt() {
    thread_local std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string salt(256, 'a');
    for (char& c : salt) c = static_cast<char>(letter(rng));
    return salt;
}

std::string stored_key(std::string_view section, std::string_view key) {
    std::string k;
    k.reserve(section.size() + key.size() + 1);
    k.append(section).append("_").append(key);
    return k;
}

void check_name(std::string_view what, std::string_view name) {
    if (name.find('_') == std::string_view::npos) return;
    log_error("save store: the " + std::string(what) + " \"" + std::string(name) +
              "\" holds the forbidden character \"_\"");
    std::abort();
}

}  // namespace

int SecureStore::open(const std::string& path, const std::string& key) {
    data_.clear();
    path_ = path;
    key_ = key;
    open_ = true;
    if (!file_exists(path)) return 1;
    std::string bytes;
    if (!read_file(path, bytes)) return -1;
    std::map<std::string, Value> loaded;
    int r = decode(bytes, key, device_id_, loaded);
    if (r == 1) data_ = std::move(loaded);
    return r;
}

bool SecureStore::close() {
    if (!open_) {
        log_error("save store: close with no store loaded; nothing written");
        return false;
    }
    open_ = false;
    std::string bytes = encode(data_, device_id_, key_, fresh_salt());
    if (!write_file_atomic(path_, bytes)) {
        log_error("save store: could not write " + path_ + "; the previous save is kept");
        return false;
    }
    return true;
}

double SecureStore::read_number(std::string_view section, std::string_view key, double def) const {
    auto it = data_.find(stored_key(section, key));
    if (it == data_.end()) return def;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    const std::string& s = std::get<std::string>(it->second);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() ? v : def;
}

std::string SecureStore::read_text(std::string_view section, std::string_view key, std::string_view def) const {
    auto it = data_.find(stored_key(section, key));
    if (it == data_.end()) return std::string(def);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return number_text(std::get<double>(it->second));
}

void SecureStore::write_number(std::string_view section, std::string_view key, double value) {
    check_name("section", section);
    check_name("key", key);
    data_[stored_key(section, key)] = value;
}

void SecureStore::write_text(std::string_view section, std::string_view key, std::string_view value) {
    check_name("section", section);
    check_name("key", key);
    data_[stored_key(section, key)] = std::string(value);
}

bool SecureStore::key_exists(std::string_view section, std::string_view key) const {
    return data_.count(stored_key(section, key)) != 0;
}

void SecureStore::key_delete(std::string_view section, std::string_view key) { data_.erase(stored_key(section, key)); }

bool SecureStore::section_exists(std::string_view section) const {
    std::string prefix = std::string(section) + "_";
    auto it = data_.lower_bound(prefix);
    return it != data_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

std::string SecureStore::encode(const std::map<std::string, Value>& data, const std::string& device_id,
                                const std::string& key, std::string_view salt) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : data) {
        if (auto* d = std::get_if<double>(&v)) {
            if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 9e15)
                j[k] = static_cast<long long>(*d);
            else
                j[k] = *d;
        } else {
            j[k] = std::get<std::string>(v);
        }
    }
    j[std::string(kDeviceKey)] = device_id;
    j[std::string(kSaltKey)] = std::string(salt);
    // Everything beyond U+007F is escaped, so J is plain ASCII: one byte per character, and texts of
    // any script survive the round trip.
    std::string plain = j.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    plain += sha1_hex(plain);

    Rc4 rc4(key);
    std::string out(plain.size(), '\0');
    for (size_t i = 0; i < plain.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ rc4.next());
    return out;
}

int SecureStore::decode(const std::string& bytes, const std::string& key, const std::string& device_id,
                        std::map<std::string, Value>& out, std::string* json_out) {
    out.clear();
    if (bytes.size() < kDigestChars) return -1;
    Rc4 rc4(key);
    std::string plain(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        plain[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ rc4.next());

    std::string_view digest = std::string_view(plain).substr(plain.size() - kDigestChars);
    std::string json = latin1_to_utf8(std::string_view(plain).substr(0, plain.size() - kDigestChars));
    if (sha1_hex(json) != digest) return -2;
    if (json_out) *json_out = json;

    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.contains("__failure")) return -1;
    auto dev = j.find(kDeviceKey);
    if (dev == j.end() || !dev->is_string() || dev->get<std::string>() != device_id) return -3;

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
