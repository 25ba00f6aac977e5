#pragma once
// The readers of outside files, one entry per fuzz target. The fuzzers (fuzz_main.cpp) and the
// regression test over the kept inputs (tests/fuzz_inputs_test.cpp) both call these.
//
// Beyond "no crash, no undefined behaviour", each checks what its reader promises: what loads
// writes back and loads again the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/achievements.hpp"
#include "engine/files.hpp"
#include "engine/ini_file.hpp"
#include "engine/list_text.hpp"
#include "engine/log.hpp"
#include "engine/path.hpp"
#include "engine/secure_store.hpp"
#include "shell/device_id.hpp"

namespace quenvik_fuzz {

inline constexpr const char* kStoreKey = "q7v2kx9mzr4tb1wn8ps6hd3jc5fy0ae";
inline constexpr const char* kDevice = "-1_3_fuzz-device_en_GB_6_1920__com.quenvik.game";

// A broken promise: stop loudly, so the fuzzer keeps the input.
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

inline void store_round_trip(const std::map<std::string, engine::SecureStore::Value>& data) {
    const std::string bytes = engine::SecureStore::encode(data, kDevice, kStoreKey, "fuzzsalt");
    std::map<std::string, engine::SecureStore::Value> again;
    require(engine::SecureStore::decode(bytes, kStoreKey, kDevice, again) == 1, "a written save does not load");
    require(again == data, "a written save loads as other data");
}

// save.ini's raw bytes.
inline int save_file(const uint8_t* data, size_t size) {
    std::map<std::string, engine::SecureStore::Value> out;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int r = engine::SecureStore::decode(bytes, kStoreKey, kDevice, out, nullptr, quenvik::same_device);
    require(r == 1 || r == -1 || r == -2 || r == -3, "a load result out of its set");
    if (r == 1) store_round_trip(out);
    return 0;
}

// The decrypted stage: the JSON text the digest has vouched for.
inline int save_json(const uint8_t* data, size_t size) {
    std::map<std::string, engine::SecureStore::Value> out;
    const std::string json(reinterpret_cast<const char*>(data), size);
    const int r = engine::SecureStore::decode_json(json, kDevice, out, quenvik::same_device);
    require(r == 1 || r == -1 || r == -3, "a load result out of its set");
    if (r == 1) store_round_trip(out);
    return 0;
}

// settings.ini.
inline int settings_ini(const uint8_t* data, size_t size) {
    engine::IniFile ini;
    ini.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* key : {"frames", "graphics", "interpolation", "fullscreen", "master volume"})
        (void)ini.read_number("settings", key, 0);
    (void)ini.read_text("settings", "language", "en");
    engine::IniFile again;
    again.parse(ini.text());
    require(again.text() == ini.text(), "a written settings file reads back otherwise");
    return 0;
}

// achievements.json (its reader takes a file).
inline int achievements_json(const uint8_t* data, size_t size) {
    struct Folder {
        std::string dir;
        Folder() {
            std::string tmpl = (std::filesystem::temp_directory_path() / "quenvik-fuzz-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) std::abort();
            dir = tmpl;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static const Folder folder;
    const std::string file = folder.dir + "/achievements.json";
    if (!engine::write_file_atomic(file, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    engine::Achievements a(file);
    (void)a.unlocked("ACH_FIRST");
    (void)a.stat("jobs");
    (void)a.steps("hacks");
    return 0;
}

// The text form of lists (documents, folders, notes).
inline int list_text(const uint8_t* data, size_t size) {
    std::vector<std::string> items;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::list_from_text(text, items)) {
        require(items.empty(), "a damaged list leaves items behind");
        return 0;
    }
    std::vector<std::string> again;
    require(engine::list_from_text(engine::list_to_text(items), again) && again == items,
            "a written list reads back otherwise");
    return 0;
}

// The route files of the hack board.
inline int route_file(const uint8_t* data, size_t size) {
    engine::Path p;
    if (!engine::Path::from_json(std::string(reinterpret_cast<const char*>(data), size), p)) return 0;
    for (double t : {-1.0, 0.0, 0.25, 0.5, 1.0, 2.0}) (void)p.at(t);
    return 0;
}

struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};
inline constexpr Target kTargets[] = {
    {"save_file", save_file},       {"save_json", save_json}, {"settings_ini", settings_ini},
    {"achievements_json", achievements_json}, {"list_text", list_text}, {"route_file", route_file},
};

}  // namespace quenvik_fuzz
