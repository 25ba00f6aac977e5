/*
 * Keeps the game's saved values in a single store object that sits in the shared Globals. The free
 * read and save functions open that store, do one operation and close it, while SaveBatch holds it
 * open across several and closes it once. Callers therefore share one open state, not one each.
 * The later part handles whole files: a death empties the store and puts a few counters back, and
 * a save that won't open is renamed out of the way before play starts.
 */
#include "shell/save.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/whole_number.hpp"
#include "shell/device_id.hpp"
#include "shell/globals.hpp"

namespace quenvik {

namespace {

// Returns the store in Globals, not a fresh one, and drops the open's result;
// set_aside_unusable_save is where that result is examined.
engine::SecureStore& open_store(engine::Game& g) {
    open_save_store(g);
    return globals(g).store;
}

}  // namespace

std::string save_path(engine::Game& g) { return g.platform().user_data_dir() + globals(g).config.save_file; }

// The device id goes in before the open, because the open can answer -3 for a save written on
// another device and needs the id to compare.
int open_save_store(engine::Game& g) {
    Globals& gl = globals(g);
    gl.store.set_device_id(device_id(g.platform(), gl.config.game_identifier), same_device);
    return gl.store.open(save_path(g), gl.config.store_key);
}

const std::string& notes_list_key(engine::Game& g) { return globals(g).config.store_key; }

void save(engine::Game& g, double value, std::string_view key) {
    auto& s = open_store(g);
    s.write_number(kSaveSection, key, value);
    s.close();
}

// The value is held in a local so that the store can be closed before returning.
double read(engine::Game& g, std::string_view key, double def) {
    auto& s = open_store(g);
    double v = s.read_number(kSaveSection, key, def);
    s.close();
    return v;
}

void save_string(engine::Game& g, std::string_view value, std::string_view key) {
    auto& s = open_store(g);
    s.write_text(kSaveSection, key, value);
    s.close();
}

std::string read_string(engine::Game& g, std::string_view key, std::string_view def) {
    auto& s = open_store(g);
    std::string v = s.read_text(kSaveSection, key, def);
    s.close();
    return v;
}

// Goes through the double version, then narrows: a stored 3e9 comes back as 2147483647.
int read_whole(engine::Game& g, std::string_view key, int def) {
    return engine::clamped_whole_number(read(g, key, def), INT_MIN, INT_MAX, def);
}

// open_ is already true from its initializer, so the destructor closes what is opened here.
SaveBatch::SaveBatch(engine::Game& g) : g_(g) { open_store(g); }

SaveBatch::~SaveBatch() { close(); }

double SaveBatch::read(std::string_view key, double def) { return globals(g_).store.read_number(kSaveSection, key, def); }

std::string SaveBatch::read_string(std::string_view key, std::string_view def) {
    return globals(g_).store.read_text(kSaveSection, key, def);
}

// read here is the member, which uses the store already open; the free read would open it again.
int SaveBatch::read_whole(std::string_view key, int def) {
    return engine::clamped_whole_number(read(key, def), INT_MIN, INT_MAX, def);
}

void SaveBatch::write(std::string_view key, double value) { globals(g_).store.write_number(kSaveSection, key, value); }

void SaveBatch::write_string(std::string_view key, std::string_view value) {
    globals(g_).store.write_text(kSaveSection, key, value);
}

bool SaveBatch::exists(std::string_view key) { return globals(g_).store.key_exists(kSaveSection, key); }

void SaveBatch::remove(std::string_view key) { globals(g_).store.key_delete(kSaveSection, key); }

engine::SecureStore& SaveBatch::store() { return globals(g_).store; }

// The flag makes a second call do nothing, so a destructor running after an explicit close() can't
// close a store that other code has opened since.
void SaveBatch::close() {
    if (!open_) return;
    open_ = false;
    globals(g_).store.close();
}

void delete_save(engine::Game& g) { engine::remove_file(save_path(g)); }

// Only adds to the caller's batch, so these values reach the file together with whatever else that
// batch holds, when it closes.
void write_job_closed(SaveBatch& b, const Globals& gl) {
    b.write("contacts", gl.contacts);
    b.write("links", gl.links);
    b.write("package", gl.package);
    b.write("activate", gl.activate);
    b.write("call", gl.call);
    b.write("replay", gl.replay);
    b.write_string("username", "");
    b.write_string("password", "");
}

void death_reset(engine::Game& g) {
    // One write: a kill at any moment leaves the whole old save or the whole reset one.
    SaveBatch b(g);
    // A delivered job's next contact still comes after the reset.
    const double coming = b.read("contact coming", 0);
    // Must stand between the read above, whose value it would erase, and the writes below, which
    // it would wipe. The counters written back come from Globals in memory.
    b.store().clear();
    const Globals& gl = globals(g);
    if (coming == 1) b.write("contact coming", 1);
    b.write("dizozevu", gl.dizozevu);
    b.write("contacts", gl.contacts);
    b.write("messages", gl.messages);
    b.write("progress", gl.progress);
}

namespace {

// Covers the results other than 1; the caller has returned before this on a 1.
const char* why_unusable(int result) {
    switch (result) {
        case -1: return "it is unreadable or not a save";
        case -2: return "its check digest does not match (damaged or edited)";
        case -3: return "it was written on another device";
        default: return "it could not be read";
    }
}

// UTC in fixed width, eight digits, a hyphen and six digits, so the text sorts by time and a
// change of time zone or daylight saving can't upset the order.
std::string date_text(engine::Game& g) {
    const std::time_t t = static_cast<std::time_t>(g.clock().epoch_seconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Drops the oldest kept saves beyond the newest kKeptUnusableSaves.
void prune_unusable_saves(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".unreadable-";
    std::vector<fs::path> kept;
    std::error_code ec;
    // The error_code forms report failure without throwing; a folder that can't be listed just
    // ends the loop. A path with no folder part is looked up in ".".
    for (auto it = fs::directory_iterator(p.parent_path().empty() ? "." : p.parent_path(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) kept.push_back(it->path());
    if (kept.size() <= kKeptUnusableSaves) return;
    // The dates in the names sort as the times they were kept.
    std::sort(kept.begin(), kept.end());
    // With five kept files and a limit of 3, i = 0 and 1 are removed and the three newest stay.
    for (size_t i = 0; i + kKeptUnusableSaves < kept.size(); ++i) fs::remove(kept[i], ec);
}

}  // namespace

int set_aside_unusable_save(engine::Game& g) {
    const int result = open_save_store(g);
    // Closed before the rename below, so the file isn't moved while the store has it open.
    globals(g).store.close();
    if (result == 1) return result;
    const std::string path = save_path(g);
    std::string kept = path + ".unreadable-" + date_text(g);
    // The date only resolves to a second, so a name already taken gets "-2", then "-3" and so on;
    // a rename onto an existing file could replace it.
    for (int n = 2; engine::file_exists(kept) || std::filesystem::exists(kept); ++n)
        kept = path + ".unreadable-" + date_text(g) + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    // When the move fails, nothing is pruned and the caller still gets the open's result.
    if (ec) {
        engine::log_error("the save " + path + " cannot be used: " + why_unusable(result) +
                          "; it could not be kept aside (" + ec.message() + "), so it is left as it is");
        return result;
    }
    engine::log_error("the save " + path + " cannot be used: " + why_unusable(result) + "; kept as " + kept +
                      ", starting a new game");
    prune_unusable_saves(path);
    return result;
}

}  // namespace quenvik
