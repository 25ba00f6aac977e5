#pragma once
// Scripted players for the story playthroughs: `Playthrough` clicks by position over a story
// scene; `ScreenPlaythrough` knows only the screen and plays whole jobs through the real rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "player/board_player.hpp"
#include "screen_player.hpp"
#include "story/phone.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

namespace story_test {

inline testing_support::HarnessOptions at_rate(int fps) {
    testing_support::HarnessOptions o;
    o.game_speed = fps;
    return o;
}

struct Playthrough : StoryScene {
    Playthrough() = default;
    explicit Playthrough(int fps) : StoryScene(at_rate(fps)) {}
    // Runs frames until `done` holds, at most `limit_s` seconds of game time.
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    bool in_room(std::string_view name) {
        return wait_for([&] { return g().room_name() == name; }, 20);
    }
    // Clicks the middle of an entity's box.
    bool click_entity(std::string_view cls) {
        engine::Entity* e = g().find_named(cls);
        if (!e) return false;
        const engine::Rect r = e->bbox();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return true;
    }
    void raise_phone() {
        click(kPhoneTabX, kPhoneTabY);
        step();
    }
    void open_offer(int contact) {
        raise_phone();
        click(kPhoneX - 2, kContactsTabY);
        step();
        const auto& info = quenvik::contact_info(contact);
        click(kPhoneX + info.dx, kPhoneY + info.dy);
    }
    void send_package() {
        raise_phone();
        click(kPhoneX - 4, kSendTabY);
        step();
        ASSERT_TRUE(click_entity("obj_send_button"));
        right_click(kPhoneX, kPhoneY);  // put it down again
        ASSERT_TRUE(g().exists<quenvik::obj_phonetab>());
    }
};

// A player who knows only the screen, on the whole game: every click lands on a control found by
// the text or picture it shows, every typed text was seen first, and the boards and decrypts are
// played by the scripted board player at the stats the shop's purchases give.
struct ScreenPlaythrough : Playthrough {
    testing_support::ScreenPlayer eye{h};
    explicit ScreenPlaythrough(int fps) : Playthrough(fps) {}

    bool until_room(std::string_view name, double limit_s = 40) {
        return wait_for([&] { return g().room_name() == name; }, limit_s);
    }
    // The desk: helpers bought with all the money the player has.
    void enter_shop() {
        raise_phone();
        click(kPhoneX - 2, kContactsTabY);
        step(2);
        ASSERT_TRUE(eye.click_text("Shop")) << on_screen();
        ASSERT_TRUE(in_room("Shop"));
        step(2);
    }
    void buy_helpers() {
        ASSERT_NO_FATAL_FAILURE(enter_shop());
        while (gl().dizozevu >= player::kYellowPrice) ASSERT_TRUE(eye.click_picture("spr_buyvirus_button"));
        ASSERT_TRUE(eye.click_picture("spr_back_button_shop"));
        ASSERT_TRUE(in_room("HackerRoom"));
        step(2);
    }
    // The desk: after a board lost to its walls, some blue helpers (two a wall, at most half the
    // money), and yellows with the rest.
    void buy_helpers_for(int walls) {
        ASSERT_NO_FATAL_FAILURE(enter_shop());
        const int blues = std::min(2 * walls, static_cast<int>(gl().dizozevu / 2 / player::kBluePrice));
        for (int b = 0; b < blues; ++b) ASSERT_TRUE(eye.click_picture("spr_buywallvirus_button"));
        while (gl().dizozevu >= player::kYellowPrice) ASSERT_TRUE(eye.click_picture("spr_buyvirus_button"));
        ASSERT_TRUE(eye.click_picture("spr_back_button_shop"));
        ASSERT_TRUE(in_room("HackerRoom"));
        step(2);
    }
    // The desk: the shoot virus's hit points and attack upgraded on the shop's updates page, and
    // the wall virus's hit points when walls are in the way, while `budget` lasts.
    void upgrade_helpers(bool walls, double budget) {
        ASSERT_NO_FATAL_FAILURE(enter_shop());
        const double floor = gl().dizozevu - budget;
        auto page = [&](std::string_view virus, std::initializer_list<std::string_view> modules) {
            ASSERT_TRUE(eye.click_picture("spr_updates_tab"));
            step(2);
            ASSERT_TRUE(eye.click_text(virus)) << on_screen();
            step(2);
            for (bool bought = true; bought;) {
                bought = false;
                for (std::string_view module : modules) {
                    const double before = gl().dizozevu;
                    if (!eye.click_picture(module)) continue;
                    step(2);
                    bought = bought || gl().dizozevu < before;
                    if (gl().dizozevu <= floor) return;
                }
            }
        };
        ASSERT_NO_FATAL_FAILURE(page("SHOOT VIRUS", {"spr_update_software", "spr_update_adware"}));
        if (walls) {
            ASSERT_NO_FATAL_FAILURE(page("WALL VIRUS", {"spr_update_software"}));
        }
        ASSERT_TRUE(eye.click_picture("spr_back_button_shop"));
        ASSERT_TRUE(in_room("HackerRoom"));
        step(2);
    }
    // The desk: a program bought on the shop's software page.
    void buy_program(std::string_view button) {
        ASSERT_NO_FATAL_FAILURE(enter_shop());
        ASSERT_TRUE(eye.click_picture("spr_software_tab"));
        step(2);
        const double before = gl().dizozevu;
        ASSERT_TRUE(eye.click_picture(button));
        step(2);
        ASSERT_LT(gl().dizozevu, before) << button << " was not bought";
        ASSERT_TRUE(eye.click_picture("spr_back_button_shop"));
        ASSERT_TRUE(in_room("HackerRoom"));
        step(2);
    }
    // In the console: a line typed from what the screen showed, and entered.
    void command(std::initializer_list<std::string> seen_parts) {
        for (const std::string& part : seen_parts) ASSERT_TRUE(eye.type_seen(part));
        eye.key(SDLK_RETURN);
        step(3);
        eye.look();
    }
    void accept(std::string_view contact, int nth = 0) {
        ASSERT_TRUE(open_offer_by_sight(*this, eye, contact, nth)) << on_screen();
        ASSERT_TRUE(click_entity("obj_accept_button"));
        step();
    }
    // The monitor; with a briefing on its way, the player waits to read it.
    void to_computer(bool briefing = false) {
        right_click(420, 350);
        ASSERT_TRUE(in_room("computer_screen"));
        step(2);
        // A cut while the player was at the desk shows here first.
        if (eye.sees("VPN disconnected")) {
            ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
        }
        if (!briefing) return;
        ASSERT_TRUE(wait_for([&] { return eye.sees(":"); }, 2)) << "no briefing came";
    }
    // `hurry`: against a deadline the player goes straight there, without the look at the VPN.
    void to_desk(bool hurry = false) {
        // Never leave the computer with the VPN down: the agency would find the player at the desk.
        if (!hurry) {
            ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
        }
        right_click(600, 420);  // the desktop itself
        ASSERT_TRUE(in_room("HackerRoom")) << g().room_name() << ": " << on_screen();
        step(2);
    }
    void open_browser() {
        ASSERT_TRUE(eye.right_click_picture("spr_browser"));
        ASSERT_TRUE(in_room("Browsing_screen"));
        step(2);
    }
    // Clicks a control by its text and waits for the room it opens.
    void go(std::string_view text, std::string_view room) {
        ASSERT_TRUE(eye.click_text(text)) << text;
        ASSERT_TRUE(until_room(room, 5)) << text << " -> " << g().room_name();
        step(2);
    }
    void copy_address_and_close() {
        // The hack mark in the address bar: an at sign in the word hack or before it.
        ASSERT_TRUE(eye.right_click_text("h@ck") || eye.right_click_text("@hack"));
        EXPECT_EQ(gl().hack, 1);
        ASSERT_TRUE(eye.click_picture("spr_x_butrton"));
        ASSERT_TRUE(in_room("computer_screen"));
        step(2);
    }
    // A program's window closed by its close button, back on the desktop.
    void close_window() {
        ASSERT_TRUE(eye.click_picture("spr_x_butrton"));
        ASSERT_TRUE(in_room("computer_screen"));
        step(2);
    }
    void open_tool() {
        ASSERT_TRUE(eye.right_click_picture("spr_quenvik_tool"));
        ASSERT_TRUE(in_room("quenvik_room"));
        step(2);
    }
    // From the desktop with an address copied: the hacking tool, the board, the decrypt, and back
    // to the desktop with the package. A lost board is played again once the miner has paid for
    // more helpers.
    void hack_and_decrypt(double package) {
        for (int attempt = 1;; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(open_tool());
            ASSERT_TRUE(eye.right_click_picture("spr_website_square"));
            ASSERT_TRUE(eye.click_picture("spr_get_ip_button"));
            step(2);
            ASSERT_TRUE(eye.click_picture("spr_hack_button"));
            ASSERT_TRUE(until_room("cryptonic")) << g().room_name();
            step(2);
            player::BoardPlayer board(g(), h.renderer);
            player::BoardOptions all_in;
            all_in.give_up_after = 9;  // every helper bought goes in
            const player::BoardResult r = board.play(all_in);
            ASSERT_TRUE(r.won || r.lost) << "the board never ended";
            ASSERT_TRUE(until_room("quenvik_room", 30)) << g().room_name();
            step(2);
            // Back from the board: the VPN first, in case the agency cut it meanwhile.
            ASSERT_NO_FATAL_FAILURE(close_window());
            ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
            if (r.won) break;
            ASSERT_LT(attempt, 10) << "lost after " << r.seconds << " s with " << r.yellows << " yellows and "
                                  << r.blues << " blues, " << r.board << " layout " << r.layout << ", towers "
                                  << r.towers << " (" << r.towers_left << " left), walls " << r.walls << " ("
                                  << r.walls_left << " left)";
            ASSERT_NO_FATAL_FAILURE(restock_after(r, attempt >= 2));
        }
        ASSERT_NO_FATAL_FAILURE(open_tool());
        for (int attempt = 1;; ++attempt) {
            ASSERT_TRUE(eye.click_picture("spr_get_ip_button"));
            step(2);
            ASSERT_TRUE(eye.click_picture("spr_hack_button"));  // now it decrypts
            ASSERT_TRUE(until_room("decrypt_exe_room")) << g().room_name();
            step(2);
            if (decrypt_minding_the_vpn()) break;
            // The VPN went down mid-decrypt: out, the VPN back on, and the decrypt again.
            ASSERT_LT(attempt, 3) << "the VPN keeps going down";
            ASSERT_TRUE(eye.click_picture("spr_decrypt_exit"));
            ASSERT_TRUE(until_room("quenvik_room", 5)) << g().room_name();
            step(2);
            ASSERT_NO_FATAL_FAILURE(close_window());
            ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
            ASSERT_NO_FATAL_FAILURE(open_tool());
        }
        ASSERT_TRUE(until_room("quenvik_room", 30)) << g().room_name();
        step(2);
        EXPECT_EQ(gl().package, package);
        ASSERT_NO_FATAL_FAILURE(close_window());
        ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
    }
    // Plays the decrypt a second at a time, watching for the VPN's warning; true when decrypted,
    // false when the warning came first.
    bool decrypt_minding_the_vpn() {
        player::DecryptPlayer decrypt(g(), h.renderer);
        player::DecryptOptions o;
        for (o.max_seconds = 1; o.max_seconds < 300; o.max_seconds += 1) {
            const player::DecryptResult r = decrypt.play(o);
            if (r.complete) return true;
            if (g().room_name() != "decrypt_exe_room") return false;  // a deadline took the game away
            EXPECT_FALSE(r.failed) << "the decrypt failed";
            if (r.failed || eye.sees("VPN disconnected")) return false;
        }
        ADD_FAILURE() << "the decrypt never ended";
        return false;
    }
    // After a long stretch on the board the player looks at the VPN tool, and switches it back on
    // when it shows off (the agency's tracker or the VPN's own time may have cut it).
    void keep_vpn_on() {
        ASSERT_TRUE(eye.right_click_picture("spr_vpn_shortcut"));
        ASSERT_TRUE(in_room("VPN_tool_room"));
        step(2);
        eye.look();
        // Right after the VPN's own time runs out the switch stays locked for some seconds:
        // the player keeps trying until it gives.
        for (int tries = 0; eye.sees("OFF"); ++tries) {
            ASSERT_LT(tries, 40) << "the VPN switch never came back";
            ASSERT_TRUE(eye.click_text("OFF"));
            step(static_cast<int>(g().game_speed() / 2));
        }
        EXPECT_TRUE(eye.sees("ON"));
        // A new location restarts the VPN's time and shakes the agency off the trail.
        ASSERT_TRUE(eye.click_text("Change Location"));
        step(2);
        ASSERT_TRUE(eye.click_picture("spr_x_butrton"));
        ASSERT_TRUE(in_room("computer_screen"));
        step(2);
    }
    int frames_since_vpn_look_ = 0;
    // Waits on the desktop, switching the VPN back on whenever the screen says it went down.
    void wait_minding_the_vpn(double s) {
        for (int f = 0; f < s * g().game_speed(); f += 10) {
            step(10);
            frames_since_vpn_look_ += 10;
            if (frames_since_vpn_look_ > 60 * g().game_speed()) {  // a look at the VPN once a minute
                frames_since_vpn_look_ = 0;
                ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
            }
            if (eye.sees("VPN disconnected")) {
                ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
                step(static_cast<int>(6 * g().game_speed()));  // the toast goes
            }
        }
    }
    // From the desktop: the miner's coins collected once they buy a full set of helpers, and the
    // helpers bought at the desk.
    void restock(double enough = 12 * player::kYellowPrice) {
        ASSERT_NO_FATAL_FAILURE(collect_coins(enough));
        ASSERT_NO_FATAL_FAILURE(to_desk());
        ASSERT_NO_FATAL_FAILURE(buy_helpers());
        ASSERT_NO_FATAL_FAILURE(to_computer());
    }
    // After a lost board: blue helpers too when walls stood on it. A board lost again and again
    // at the stats the player has gets the helpers upgraded first.
    void restock_after(const player::BoardResult& lost, bool upgrade) {
        const int walls = lost.walls_left > 0 ? lost.walls : 0;
        const double upgrades = upgrade ? 400 : 0;
        ASSERT_NO_FATAL_FAILURE(collect_coins(20 * player::kYellowPrice + 2 * walls * player::kBluePrice + upgrades));
        ASSERT_NO_FATAL_FAILURE(to_desk());
        if (upgrade) {
            ASSERT_NO_FATAL_FAILURE(upgrade_helpers(walls > 0, upgrades));
        }
        ASSERT_NO_FATAL_FAILURE(buy_helpers_for(walls));
        ASSERT_NO_FATAL_FAILURE(to_computer());
    }
    // From the desktop: the miner's window, its coins collected once they show `enough`.
    void collect_coins(double enough) {
        // The window goes with the desktop: a trip to the VPN tool means opening it again.
        auto open_miner = [&] {
            eye.look();
            if (eye.shows_picture("spr_vazedirminer_collect")) return;
            ASSERT_TRUE(eye.right_click_picture("spr_vazedirminer_shortcut")) << on_screen();
            step(2);
        };
        ASSERT_NO_FATAL_FAILURE(open_miner());
        const std::regex total(R"(Total: (\d+))");
        auto shown_total = [&]() -> double {
            for (const auto& t : eye.look()) {
                std::smatch m;
                if (std::regex_search(t.text, m, total)) return std::stod(m[1].str());
            }
            return -1;
        };
        ASSERT_GE(shown_total(), 0) << "the miner window shows no total";
        // The miner pays every minute: up to twenty of them.
        for (int i = 0; i < 240 && shown_total() < enough; ++i) {
            ASSERT_NO_FATAL_FAILURE(wait_minding_the_vpn(5));
            ASSERT_NO_FATAL_FAILURE(open_miner());
        }
        ASSERT_TRUE(eye.click_picture("spr_vazedirminer_collect")) << g().room_name() << ": " << on_screen();
        step(2);
        ASSERT_TRUE(eye.click_picture("spr_vazedirminer_exit"));
        step(2);
    }
    // A hidden link: the pointer swept along a line of the page until it shows the hand, and
    // clicked there. False when nothing on that line takes a click.
    bool click_where_the_pointer_turns(double from_x, double to_x, double y) {
        for (double x = from_x; x <= to_x; x += 6) {
            h.move(x, y);
            step();
            if (eye.pointer_is_hand()) {
                eye.click_at(x, y);
                return true;
            }
        }
        return false;
    }
    void open_console() {
        ASSERT_TRUE(eye.right_click_picture("spr_console_shortcut"));
        ASSERT_TRUE(in_room("console"));
        step(2);
    }
    // Waits until a picture shows, at most `limit_s` seconds of game time.
    bool wait_for_picture(std::string_view sprite, double limit_s) {
        return wait_for([&] { eye.look(); return eye.shows_picture(sprite); }, limit_s);
    }
    // The maze as drawn: clicked on the corridor under its START label, then the dot led along
    // the corridor to the flag, a few pixels a frame.
    void walk_the_maze(std::string_view corridor_fill) {
        eye.look();
        const std::vector<engine::Rect> corridor = eye.picture_rects("spr_maze", corridor_fill);
        ASSERT_FALSE(corridor.empty()) << "no corridor drawn";
        const auto label = eye.all_showing("START");
        ASSERT_FALSE(label.empty());
        constexpr double kMargin = 6;  // the dot keeps off the walls
        auto inside = [&](double x, double y) {
            for (const engine::Rect& r : corridor)
                if (x >= r.left + kMargin && x < r.right - kMargin && y >= r.top + kMargin && y < r.bottom - kMargin)
                    return true;
            return false;
        };
        double sx = label[0].x, sy = label[0].y;
        while (!inside(sx, sy) && sy < label[0].y + 80) sy += 2;
        ASSERT_TRUE(inside(sx, sy)) << "no corridor under the START label";
        eye.click_at(sx, sy);
        step();
        eye.look();
        const auto flags = eye.pictures("spr_maze_finish");
        ASSERT_FALSE(flags.empty()) << "no flag once started";
        // The shortest way along the corridor, on a grid of small cells.
        constexpr double kCell = 4;
        const int cols = static_cast<int>(engine::kCanvasWidth / kCell), rows = static_cast<int>(768 / kCell);
        auto cell_of = [&](double x, double y) { return static_cast<int>(y / kCell) * cols + static_cast<int>(x / kCell); };
        auto centre = [&](int c) { return std::make_pair((c % cols + 0.5) * kCell, (c / cols + 0.5) * kCell); };
        std::vector<int> from(static_cast<size_t>(cols * rows), -2);
        const int start = cell_of(sx, sy), goal = cell_of(flags[0].first, flags[0].second);
        std::vector<int> queue{start};
        from[static_cast<size_t>(start)] = -1;
        for (size_t q = 0; q < queue.size() && from[static_cast<size_t>(goal)] == -2; ++q) {
            const int c = queue[q];
            for (int d : {1, -1, cols, -cols}) {
                const int n = c + d;
                if (n < 0 || n >= cols * rows || from[static_cast<size_t>(n)] != -2) continue;
                const auto [nx, ny] = centre(n);
                if (!inside(nx, ny)) continue;
                from[static_cast<size_t>(n)] = c;
                queue.push_back(n);
            }
        }
        ASSERT_NE(from[static_cast<size_t>(goal)], -2) << "no way to the flag along the corridor";
        std::vector<int> way;
        for (int c = goal; c != -1; c = from[static_cast<size_t>(c)]) way.push_back(c);
        for (auto it = way.rbegin(); it != way.rend(); ++it) {
            const auto [x, y] = centre(*it);
            h.move(x, y);
            step();
        }
    }
    // The bank cracker's box under a label of its window, clicked and typed into, then the drawn
    // keyboard put away.
    void fill_box_under(std::string_view label, const std::string& text) {
        std::optional<testing_support::ScreenText> at;
        for (const auto& t : eye.all_showing(label))
            if (t.sprite == "spr_bankcracker_background") at = t;
        ASSERT_TRUE(at.has_value()) << "no label " << label;
        std::optional<std::pair<double, double>> box;
        for (const auto& b : eye.pictures("spr_bankcracker_textbox"))
            if (b.second > at->y && (!box || b.second < box->second)) box = b;
        ASSERT_TRUE(box.has_value()) << "no box under " << label;
        eye.click_at(box->first, box->second);
        step(2);
        ASSERT_TRUE(eye.type_seen(text));
        step(2);
        if (eye.click_picture("spr_keyboard_hide_icon")) step(2);
    }
    // What the screen shows now, for failure messages.
    std::string on_screen() {
        std::string out;
        for (const auto& t : eye.look()) out += "[" + t.text + "] ";
        return out;
    }
    // What the package last read showed, by a pattern's first group.
    std::optional<std::string> package_shows(const std::regex& pattern) const {
        std::smatch m;
        for (const std::string& t : package_texts)
            if (std::regex_search(t, m, pattern)) return m[1].str();
        return std::nullopt;
    }
    // The package on the desktop, opened and read; `package_texts` holds what it showed.
    std::vector<std::string> package_texts;
    void read_package() {
        ASSERT_TRUE(eye.right_click_picture("spr_package"));
        ASSERT_TRUE(in_room("package_room")) << g().room_name() << ": " << on_screen();
        step(2);
        package_texts.clear();
        for (const auto& t : eye.look()) package_texts.push_back(t.text);
        ASSERT_TRUE(eye.click_picture("spr_x_butrton"));
        ASSERT_TRUE(in_room("computer_screen"));
        step(2);
    }
    // At the desk: the package sent, the payment and the next contact waited for.
    void deliver() {
        const double before = gl().dizozevu, contacts = gl().contacts;
        send_package();
        ASSERT_NO_FATAL_FAILURE(wait_at_desk([&] { return gl().dizozevu > before; }, 3.2));
        ASSERT_NO_FATAL_FAILURE(wait_at_desk([&] { return gl().contacts == contacts + 1; }, 10));
        step(2);
    }
    // Waits at the desk for `done`. The agency's warning sound (or the VPN's own toast) sends the
    // player to the computer to switch the VPN back on before they are caught, then back.
    void wait_at_desk(const std::function<bool()>& done, double limit_s) {
        for (int trips = 0;; ++trips) {
            ASSERT_LT(trips, 5) << "the VPN keeps going down at the desk";
            const int warnings = h.audio.count("warning_sound");
            bool warned = false;
            const bool ok = wait_for([&] {
                warned = h.audio.count("warning_sound") > warnings || eye.sees("VPN disconnected");
                return warned || done();
            }, limit_s);
            if (!warned) {
                ASSERT_TRUE(ok) << "waited " << limit_s << " s at the desk";
                return;
            }
            ASSERT_NO_FATAL_FAILURE(to_computer());
            ASSERT_NO_FATAL_FAILURE(keep_vpn_on());
            ASSERT_NO_FATAL_FAILURE(to_desk());
            if (done()) return;
        }
    }
};

}  // namespace story_test
