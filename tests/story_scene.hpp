#pragma once
// A whole game on the test harness, entered at the desk, for the desk, phone and story tests.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser.hpp"
#include "desktop/documents.hpp"
#include "harness.hpp"
#include "screen_player.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

// Scenes name only the state they care about (`DeskState{.contacts = 3}`); the rest keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace story_test {

struct DeskState {
    double contacts = 2;
    std::optional<double> intro;  // no tutorial unless given
    double messages = 0;
    double activate = 0;
    double dizozevu = 500;
    std::string lang = "en";
};

struct StoryScene {
    testing_support::Harness h;
    explicit StoryScene(testing_support::HarnessOptions opts = {}) : h(quenvik::make_game, opts) {}

    engine::Game& g() { return h.g(); }
    quenvik::Globals& gl() { return quenvik::globals(h.g()); }

    // Enters the desk with the given state; `more` runs last (save keys and the like).
    void desk(const DeskState& s, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("HackerRoom", [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.contacts = s.contacts;
            gl.intro = s.intro;
            gl.messages = s.messages;
            gl.activate = s.activate;
            gl.dizozevu = s.dizozevu;
            gl.lang = s.lang;
            if (more) more(g);
        });
    }
    void click(double x, double y) { h.click(x, y); }
    void right_click(double x, double y) { h.right_click(x, y); }
    void step(int n = 1) { h.step(n); }
    // Steps until `done` holds, for at most `limit_s` seconds (by default the longest page delay
    // and a frame or two); true when it held.
    bool wait_for(const std::function<bool()>& done, double limit_s = 2.2) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

// A website scene: rooms entered as the browser enters them (with its address bar), clicks with
// the pointer moved there first, and the file-received toasts counted while waiting.
struct SiteScene : StoryScene {
    explicit SiteScene(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}

    std::set<int> received;  // ids of the file-received toasts seen

    void open(const char* room, double links, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("Browsing_screen", [&](engine::Game& g) {
            quenvik::globals(g).links = links;
            if (more) more(g);
        });
        g().goto_room(room);
        step();
    }
    void press(double x, double y) {
        h.move(x, y);
        step();
        click(x, y);
    }
    void wait(double s) {
        const int frames = static_cast<int>(s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            step();
            for (auto* t : g().all<engine::Entity>())
                if (t->object_name() == "obj_notification_commputer" &&
                    static_cast<int>(t->image_index) == quenvik::kToastFileReceived)
                    received.insert(t->id);
        }
    }
    std::string address() {
        auto* bar = g().find<quenvik::obj_links_top>();
        return bar ? bar->text : "";
    }
    std::vector<std::string> desktop_documents() {
        std::vector<std::string> docs;
        quenvik::read_document_list(g(), quenvik::kDesktopListKey, docs);
        return docs;
    }
    int sounds(const char* name) const { return h.audio.count(name); }
    // Unlocks asked of the store; a touch store (signed in) records every one, a desktop store
    // only the first.
    int unlocks(std::string_view achievement) {
        const std::string line = "unlock " + quenvik::achievement_id(g(), achievement);
        int n = 0;
        for (const std::string& h : this->h.platform.achievements().history())
            if (h == line) ++n;
        return n;
    }
};

// Options for a touch system (Android).
inline testing_support::HarnessOptions touch_options() {
    testing_support::HarnessOptions o;
    o.os = engine::OsType::Android;
    return o;
}

// Where the player clicks on the desk and the raised phone.
inline constexpr double kPhoneTabX = 807, kPhoneTabY = 695;
inline constexpr double kPhoneX = 800, kPhoneY = 480;
inline constexpr double kContactsTabY = 385, kMessagesTabY = 483, kSendTabY = 580;
inline constexpr double kArrowDownY = 633, kArrowUpY = 399;

// Opens a contact's offer on the desk by what the phone shows: the phone, its contacts tab, the
// arrow down until the name shows, the name. A name listed more than once (Chun's later jobs) is
// counted down the list: `nth` 0 is its first entry.
inline bool open_offer_by_sight(StoryScene& s, testing_support::ScreenPlayer& eye, std::string_view name,
                                int nth = 0) {
    s.click(kPhoneTabX, kPhoneTabY);
    s.step();
    s.click(kPhoneX - 2, kContactsTabY);
    s.step(2);
    for (int page = 0; page < 4; ++page) {
        const auto shown = eye.all_showing(name);
        if (nth < static_cast<int>(shown.size())) {
            const auto& t = shown[static_cast<size_t>(nth)];
            eye.click_at(t.x, t.y);
            return true;
        }
        nth -= static_cast<int>(shown.size());
        if (!eye.click_picture("spr_phone_arrow_down")) return false;
        s.step(3);
    }
    return false;
}

}  // namespace story_test
