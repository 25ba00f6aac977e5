#include "shell/save.hpp"

#include "engine/files.hpp"
#include "shell/device_id.hpp"
#include "shell/globals.hpp"

namespace quenvik {

namespace {

engine::SecureStore& open_store(engine::Game& g) {
    open_save_store(g);
    return globals(g).store;
}

}  // namespace

std::string save_path(engine::Game& g) { return g.platform().user_data_dir() + globals(g).config.save_file; }

int open_save_store(engine::Game& g) {
    Globals& gl = globals(g);
    gl.store.set_device_id(device_id(g.platform(), gl.config.game_identifier));
    return gl.store.open(save_path(g), gl.config.store_key);
}

const std::string& notes_list_key(engine::Game& g) { return globals(g).config.store_key; }

void save(engine::Game& g, double value, std::string_view key) {
    auto& s = open_store(g);
    s.write_number(kSaveSection, key, value);
    s.close();
}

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

SaveBatch::SaveBatch(engine::Game& g) : g_(g) { open_store(g); }

SaveBatch::~SaveBatch() { close(); }

double SaveBatch::read(std::string_view key, double def) { return globals(g_).store.read_number(kSaveSection, key, def); }

std::string SaveBatch::read_string(std::string_view key, std::string_view def) {
    return globals(g_).store.read_text(kSaveSection, key, def);
}

void SaveBatch::write(std::string_view key, double value) { globals(g_).store.write_number(kSaveSection, key, value); }

void SaveBatch::write_string(std::string_view key, std::string_view value) {
    globals(g_).store.write_text(kSaveSection, key, value);
}

bool SaveBatch::exists(std::string_view key) { return globals(g_).store.key_exists(kSaveSection, key); }

void SaveBatch::remove(std::string_view key) { globals(g_).store.key_delete(kSaveSection, key); }

engine::SecureStore& SaveBatch::store() { return globals(g_).store; }

void SaveBatch::close() {
    if (!open_) return;
    open_ = false;
    globals(g_).store.close();
}

void delete_save(engine::Game& g) { engine::remove_file(save_path(g)); }

void death_reset(engine::Game& g) {
    // A delivered job's next contact still comes after the reset.
    const double coming = read(g, "contact coming", 0);
    delete_save(g);
    const Globals& gl = globals(g);
    if (coming == 1) save(g, 1, "contact coming");
    save(g, gl.dizozevu, "dizozevu");
    save(g, gl.contacts, "contacts");
    save(g, gl.messages, "messages");
    save(g, gl.progress, "progress");
}

}  // namespace quenvik
