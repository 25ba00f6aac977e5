#pragma once
// A local stand-in for the platforms' achievement services: a desktop store with integer stats
// and an overlay, and a touch store with sign-in and incremental steps. Everything it records
// goes to one JSON file in the user's data folder.
#include <map>
#include <string>
#include <vector>

namespace engine {

class Achievements {
public:
    explicit Achievements(std::string file = {});
    void set_file(std::string file);
    const std::string& file() const { return file_; }

    // Desktop store.
    void unlock(const std::string& name);
    bool unlocked(const std::string& name) const;
    void set_stat(const std::string& name, int value);
    int stat(const std::string& name) const;
    void show_overlay(const std::string& page);
    const std::vector<std::string>& overlays_shown() const { return overlays_; }

    // Touch store.
    bool signed_in() const { return signed_in_; }
    void sign_in();
    void increment(const std::string& id, int steps);
    int steps(const std::string& id) const;

    // Every unlock and increment in order, as "unlock NAME" / "increment ID N".
    const std::vector<std::string>& history() const { return history_; }

private:
    void load();
    void store() const;
    std::string file_;
    bool loaded_ = false;
    std::map<std::string, bool> unlocked_;
    std::map<std::string, int> stats_, steps_;
    std::vector<std::string> overlays_, history_;
    bool signed_in_ = false;
};

}  // namespace engine
