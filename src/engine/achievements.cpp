/*
 * Keeps unlocks, stats, step counts and the sign-in flag in memory and mirrors them to a JSON
 * file. Lookups and changes by name call load() first, which reads the file once per file name.
 * Changes then rewrite the whole file through store(). With an empty file name everything stays in
 * memory, and the history and overlay lists are never written.
 */
#include "engine/achievements.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/whole_number.hpp"

namespace engine {

Achievements::Achievements(std::string file) : file_(std::move(file)) {}

void Achievements::set_file(std::string file) {
    if (file == file_) return;
    file_ = std::move(file);
    // Clearing the flag makes the next load() read the new file; the early return above spares a
    // reread for an unchanged name.
    loaded_ = false;
}

void Achievements::load() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is tried once and not again on every call.
    loaded_ = true;
    std::string text;
    if (file_.empty() || !read_file(file_, text)) return;
    try {
        auto j = nlohmann::json::parse(text);
        // Read everything aside first, so a damaged file leaves nothing half loaded.
        std::map<std::string, bool> unlocked;
        std::map<std::string, int> stats, steps;
        auto table = [&j](const char* name) {
            auto t = j.value(name, nlohmann::json::object());
            if (!t.is_object()) throw std::runtime_error(std::string(name) + " is not a table");
            return t;
        };
        // Named, not walked as temporaries: items() only refers to the table it came from.
        const auto unlocked_table = table("unlocked"), stats_table = table("stats"), steps_table = table("steps");
        for (auto& [k, v] : unlocked_table.items()) unlocked[k] = v.get<bool>();
        // Counts are whole numbers within int's range; anything else marks the file as damaged.
        auto count = [](const std::string& k, const nlohmann::json& v) {
            std::optional<int> n = v.is_number() ? whole_number(v.get<double>()) : std::nullopt;
            if (!n) throw std::runtime_error("\"" + k + "\" is not a count: " + v.dump());
            return *n;
        };
        for (auto& [k, v] : stats_table.items()) stats[k] = count(k, v);
        for (auto& [k, v] : steps_table.items()) steps[k] = count(k, v);
        // value() throws when the key holds something other than a boolean, so this has to precede
        // the moves, which replace the live tables.
        signed_in_ = j.value("signed_in", false);
        unlocked_ = std::move(unlocked);
        stats_ = std::move(stats);
        steps_ = std::move(steps);
    } catch (const std::exception& e) {
        log_error("achievements file " + file_ + " is damaged, starting afresh: " + e.what());
    }
}

void Achievements::store() const {
    if (file_.empty()) return;
    nlohmann::json j;
    j["unlocked"] = unlocked_;
    j["stats"] = stats_;
    j["steps"] = steps_;
    j["signed_in"] = signed_in_;
    if (!write_file_atomic(file_, j.dump(2))) log_error("cannot record achievements in " + file_);
}

void Achievements::unlock(const std::string& name) {
    load();
    history_.push_back("unlock " + name);
    // The history records repeated unlocks too, but only the first one writes the file. Indexing
    // adds an unknown name as false, which the next line turns to true.
    if (unlocked_[name]) return;
    unlocked_[name] = true;
    store();
}

bool Achievements::unlocked(const std::string& name) const {
    // The lazy load changes members, so this const lookup has to cast constness away.
    const_cast<Achievements*>(this)->load();
    auto it = unlocked_.find(name);
    return it != unlocked_.end() && it->second;
}

void Achievements::set_stat(const std::string& name, int value) {
    load();
    stats_[name] = value;
    store();
}

int Achievements::stat(const std::string& name) const {
    const_cast<Achievements*>(this)->load();
    // find() is used because indexing would add the unknown name to the table, and the next
    // store() would write it out.
    auto it = stats_.find(name);
    return it == stats_.end() ? 0 : it->second;
}

void Achievements::show_overlay(const std::string& page) { overlays_.push_back(page); }

void Achievements::sign_in() {
    load();
    signed_in_ = true;
    store();
}

void Achievements::increment(const std::string& id, int n) {
    load();
    history_.push_back("increment " + id + " " + std::to_string(n));
    // An unknown id starts at 0, so increments of 3 and 2 leave 5.
    steps_[id] += n;
    store();
}

int Achievements::steps(const std::string& id) const {
    const_cast<Achievements*>(this)->load();
    auto it = steps_.find(id);
    return it == steps_.end() ? 0 : it->second;
}

}  // namespace engine
