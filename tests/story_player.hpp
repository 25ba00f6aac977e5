#pragma once
// A player of the whole game on the test harness: boots to the title and the desk, works the
// phone and the computer by clicks, and quits and relaunches on the same save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/save.hpp"
#include "story/phone.hpp"
#include "story/scare_timer.hpp"
#include "story_scene.hpp"

namespace story_test {

struct StoryPlayer : StoryScene {
    // A new game, or a relaunch on the saved files of an earlier one (the earlier one quit).
    explicit StoryPlayer(const StoryPlayer* earlier = nullptr, uint64_t epoch = 0) {
        if (earlier)
            for (const auto& f : std::filesystem::directory_iterator(earlier->h.dir.path()))
                std::filesystem::copy(f.path(), h.dir.path() / f.path().filename(),
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::overwrite_existing);
        if (epoch) h.clock.set_epoch(epoch);
    }

    bool wait_for(const std::function<bool()>& done, double limit_s) { return StoryScene::wait_for(done, limit_s); }
    bool in_room(std::string_view name, double limit_s = 30) {
        return wait_for([&] { return g().room_name() == name; }, limit_s);
    }
    // Clicks (or right-clicks) the middle of an entity's box.
    bool click_entity(std::string_view cls, bool right = false) {
        engine::Entity* e = g().find_named(cls);
        if (!e) return false;
        const engine::Rect r = e->bbox();
        const double x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        h.move(x, y);
        step();
        if (right) h.right_click(x, y);
        else h.click(x, y);
        return true;
    }
    // Boot, title, Start Game, the loading text, the desk; the first call is declined when it rings.
    bool boot_to_desk() {
        step();
        if (!in_room("Title_Screen")) return false;
        step();
        if (!click_entity("StartGame_obj")) return false;
        if (!in_room("HackerRoom")) return false;
        step(2);
        if (g().exists_named("obj_answer_phone")) click(743, 592);
        step();
        return true;
    }
    void raise_phone() {
        if (!g().exists<quenvik::obj_phone>()) click(kPhoneTabX, kPhoneTabY);
        step();
    }
    void lower_phone() {
        if (g().exists<quenvik::obj_phone>()) right_click(kPhoneX, kPhoneY);
        step();
    }
    // The contacts tab, paged down until the contact's entry shows, and the entry.
    bool open_offer(int contact) {
        raise_phone();
        click(kPhoneX - 2, kContactsTabY);
        step();
        const auto& info = quenvik::contact_info(contact);
        for (int page = 0; page < 4; ++page) {
            if (click_entity(info.entry)) {
                step();
                return g().exists_named(info.panel);
            }
            if (!click_entity("obj_arrow_down") && !click_entity("obj_arrow_down_ext")) return false;
            step(4);
        }
        return false;
    }
    bool accept(int contact) { return open_offer(contact) && click_entity("obj_accept_button"); }
    bool send_package() {
        raise_phone();
        click(kPhoneX - 4, kSendTabY);
        step();
        const bool sent = click_entity("obj_send_button");
        lower_phone();
        return sent;
    }
    // Desk to desktop by the monitor, and a program by its shortcut.
    bool to_desktop() {
        right_click(420, 350);
        return in_room("computer_screen", 5);
    }
    bool vpn_tool() { return click_entity("obj_vpn_shortcut", true) && in_room("VPN_tool_room", 5); }
    // The agency caught the player: its timer is gone with the scare it started.
    bool caught() const {
        return !game_ref().exists<quenvik::obj_scare_timer>() || game_ref().room_name() == "jump_scare";
    }

private:
    const engine::Game& game_ref() const { return *h.game; }
};

using SavedKeys = std::vector<std::pair<const char*, double>>;

// A game saved earlier with these keys, launched and played to the desk.
inline std::unique_ptr<StoryPlayer> launch_saved(const SavedKeys& keys, uint64_t epoch = 0) {
    StoryPlayer earlier;
    earlier.step();
    for (const auto& [key, value] : keys) quenvik::save(earlier.g(), value, key);
    auto p = std::make_unique<StoryPlayer>(&earlier, epoch);
    EXPECT_TRUE(p->boot_to_desk());
    return p;
}

}  // namespace story_test
