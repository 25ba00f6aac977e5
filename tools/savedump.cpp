// Support tool for the encrypted save: prints a save's JSON, or writes one back from JSON.
//   savedump FILE [--device-id ID]            decrypt FILE and print its JSON
//   savedump --write FILE [--device-id ID]    read JSON on stdin and write it to FILE
// Without --device-id the id of this machine is used, as the game would compute it.
#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/files.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/secure_store.hpp"
#include "shell/config.hpp"
#include "shell/device_id.hpp"

namespace {

// Returns 2 so main can leave with it directly on bad arguments; --help calls this too but drops
// the value and exits 0.
int usage() {
    std::fprintf(stderr,
                 "usage: savedump FILE [--device-id ID]\n"
                 "       savedump --write FILE [--device-id ID] < save.json\n");
    return 2;
}

// Brings SDL up just long enough to ask for the id, which is held in a string of its own and so
// outlives SDL_Quit.
std::string this_device(const quenvik::Config& cfg) {
    SDL_Init(SDL_INIT_VIDEO);
    engine::SdlPlatform platform(nullptr, cfg.data_org, cfg.data_app);
    std::string id = quenvik::device_id(platform, cfg.game_identifier);
    SDL_Quit();
    return id;
}

// dump asks for a text only when the code is not 1, so the default is not how success gets
// reported.
const char* result_text(int r) {
    switch (r) {
        case -1: return "unreadable (too short, not JSON, or marked as failed)";
        case -2: return "damaged: the digest does not match";
        case -3: return "written on another device";
        default: return "ok";
    }
}

int dump(const std::string& file, const std::string& device, const std::string& key) {
    std::string bytes;
    if (!engine::read_file(file, bytes)) {
        std::fprintf(stderr, "savedump: cannot read %s\n", file.c_str());
        return 1;
    }
    std::map<std::string, engine::SecureStore::Value> data;
    std::string json;
    // The code and the JSON text are judged separately: a failed decode is reported on stderr, yet
    // any text it did fill in is still printed below.
    int r = engine::SecureStore::decode(bytes, key, device, data, &json);
    if (r != 1) std::fprintf(stderr, "savedump: %s: %s\n", file.c_str(), result_text(r));
    if (json.empty()) return 1;
    // With exceptions turned off, bad JSON comes back as a discarded value, and the raw text is
    // then printed as it is instead of indented.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded())
        std::cout << json << "\n";
    else
        std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // A save from another device (-3) still counts as a successful dump; -2 exits with 1 even when
    // its text was printed.
    return r == 1 || r == -3 ? 0 : 1;
}

int write(const std::string& file, const std::string& device, const std::string& key) {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "savedump: stdin does not hold a JSON object\n");
        return 1;
    }
    std::map<std::string, engine::SecureStore::Value> data;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // rfind from position 0 is a prefix test. Skipping these keys lets the output of a dump be
        // edited and fed straight back in.
        if (it.key().rfind("_safeini_", 0) == 0) continue;  // binding and salt are written afresh
        // Integers become doubles too, so whole numbers beyond 2^53 may be rounded.
        if (it->is_number())
            data[it.key()] = it->get<double>();
        else if (it->is_string())
            data[it.key()] = it->get<std::string>();
        else {
            // Booleans, nulls, arrays and nested objects end here, before FILE has been touched.
            std::fprintf(stderr, "savedump: \"%s\" is neither a number nor a text\n", it.key().c_str());
            return 1;
        }
    }
    std::random_device rd;
    std::string salt(256, 'a');
    // Maps each random number to a letter from a to z: 29 % 26 is 3, which gives 'd'.
    for (char& c : salt) c = static_cast<char>('a' + rd() % 26);
    if (!engine::write_file_atomic(file, engine::SecureStore::encode(data, device, key, salt))) {
        std::fprintf(stderr, "savedump: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, device;
    bool writing = false, have_device = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--write") {
            writing = true;
        } else if (a == "--device-id") {
            // Takes the next argument whatever it looks like, so an id may begin with "--".
            if (++i >= argc) return usage();
            device = argv[i];
            have_device = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (file.empty() && a.rfind("--", 0) != 0) {
            // Only the first plain argument is the file; a second one, or an unknown option, gets
            // the usage text.
            file = a;
        } else {
            return usage();
        }
    }
    if (file.empty()) return usage();
    const quenvik::Config cfg;
    // SDL is started only when no id was given, so passing --device-id avoids needing video.
    if (!have_device) device = this_device(cfg);
    return writing ? write(file, device, cfg.store_key) : dump(file, device, cfg.store_key);
}
