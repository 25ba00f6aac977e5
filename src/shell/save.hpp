#pragma once
// The save wrappers: each call opens "save.ini", does one operation in section "save.ini"
// and closes it (which writes the file when the operation changed something).
#include <string>
#include <string_view>

#include "engine/game.hpp"
#include "engine/secure_store.hpp"

namespace quenvik {

// Section of every game-state key (the same text as the file name), and the notes' section.
inline constexpr std::string_view kSaveSection = "save.ini";
inline constexpr std::string_view kListsSection = "lists";

void save(engine::Game& g, double value, std::string_view key);
double read(engine::Game& g, std::string_view key, double def);
void save_string(engine::Game& g, std::string_view value, std::string_view key);
std::string read_string(engine::Game& g, std::string_view key, std::string_view def);
// A saved number used as a whole number: clamped to int's range (NaN gives the default).
int read_whole(engine::Game& g, std::string_view key, int def);

// Open once, several operations, close once (on destruction or close()). No other store call may
// run in between: any open discards the unsaved batch.
class SaveBatch {
public:
    explicit SaveBatch(engine::Game& g);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    double read(std::string_view key, double def);
    int read_whole(std::string_view key, int def);
    std::string read_string(std::string_view key, std::string_view def);
    void write(std::string_view key, double value);
    void write_string(std::string_view key, std::string_view value);
    bool exists(std::string_view key);
    void remove(std::string_view key);
    // The open store itself, for other sections ("lists").
    engine::SecureStore& store();
    void close();

private:
    engine::Game& g_;
    bool open_ = true;
};

// Full path of the save file in the user's data folder.
std::string save_path(engine::Game& g);
// Opens the store on the save file with this device's binding and leaves it open: 1, -1, -2 or -3.
int open_save_store(engine::Game& g);
// The notes list's key name in section "lists".
const std::string& notes_list_key(engine::Game& g);
// Deletes "save.ini" if it exists.
void delete_save(engine::Game& g);
// The penalty of being caught or erased: the save goes, four counters come back (one write).
void death_reset(engine::Game& g);
struct Globals;
// Writes the story counters of a job just closed and clears the in-game credentials.
void write_job_closed(SaveBatch& b, const Globals& gl);

// How many saves that could not be used are kept beside the save file.
inline constexpr size_t kKeptUnusableSaves = 3;
// Opens the save; one that cannot be used (damaged, edited, foreign, too large) is moved aside to
// "save.ini.unreadable-DATE" with a log line saying why, so a new game starts without destroying it.
// The open's result.
int set_aside_unusable_save(engine::Game& g);

}  // namespace quenvik
