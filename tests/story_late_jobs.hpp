#pragma once
// The story's last jobs played from the screen alone, one function a job, for a whole-story
// playthrough to chain: each starts at the desk with its contact arrived and ends at the next
// contact's arrival, or at the ending's last room.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_ids.hpp"
#include "shell/settings.hpp"
#include "story_playthrough.hpp"

namespace story_test {

// The riddle page's questions, answered as anyone would; the answer is their numbers in order.
inline std::string solve_riddle(const testing_support::ScreenPlayer& eye) {
    static const std::pair<const char*, int> kKnowledge[] = {
        {"sides of a pentagon", 5}, {"legs of a spider", 8}, {"corners of a square", 4},
        {"worth to me", 0},         {"days of a week", 7},   {"lives of a cat", 9},
        {"legs of an insect", 6},   {"eyes in your face", 2}, {"fingers on one hand", 5},
        {"seasons of a year", 4},
    };
    std::string answer;
    for (const std::string& line : eye.memory())
        for (auto [question, n] : kKnowledge)
            if (line.find(question) != std::string::npos) answer += std::to_string(n);
    return answer;
}

// The middles of every drawn picture of one sprite in the last frame, top to bottom, left to right.
inline std::vector<std::pair<double, double>> pictures_of(testing_support::Harness& h, const engine::SpriteDef& s) {
    std::vector<std::pair<double, double>> out;
    for (const engine::DrawCall& c : h.renderer.last_frame()) {
        if (c.kind != engine::DrawCall::Kind::Sprite || c.name != s.name || c.alpha <= 0) continue;
        out.emplace_back(c.x + ((s.bbox_left + s.bbox_right) / 2.0 - s.xorigin) * c.xscale,
                         c.y + ((s.bbox_top + s.bbox_bottom) / 2.0 - s.yorigin) * c.yscale);
    }
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    return out;
}

// A drag by small moves, as a mouse does.
inline void drag(ScreenPlaythrough& p, double fx, double fy, double tx, double ty) {
    p.h.move(fx, fy);
    p.step();
    p.h.press(fx, fy);
    p.step(2);
    for (int i = 1; i <= 10; ++i) {
        p.h.move(fx + (tx - fx) * i / 10, fy + (ty - fy) * i / 10);
        p.step();
    }
    p.h.release(tx, ty);
    p.step(2);
}

// Clicks a text on screen that reads exactly `text` (a bookmark, not a sentence naming it).
inline bool click_exact(ScreenPlaythrough& p, std::string_view text) {
    for (const auto& t : p.eye.look())
        if (t.text == text) {
            p.eye.click_at(t.x, t.y);
            return true;
        }
    return false;
}

// Waits, looking, until the screen shows `needle`.
inline bool wait_to_see(ScreenPlaythrough& p, std::string_view needle, double limit_s) {
    return p.wait_for([&] { return p.eye.sees(needle); }, limit_s);
}

// On the desktop: the file finder by the File menu, its HardDisk folder open.
inline void open_hard_disk(ScreenPlaythrough& p) {
    if (!pictures_of(p.h, spr::spr_file_finder_background).empty()) return;
    ASSERT_TRUE(p.eye.click_picture("spr_file_icon"));
    p.step(2);
    ASSERT_TRUE(p.eye.click_text("Open File"));
    p.step(2);
    ASSERT_TRUE(p.eye.click_picture("spr_harddisk_icon"));
    p.step(3);
}

// On the desktop: the document icon whose label starts with `label` filed into the HardDisk
// folder by dragging it onto the finder, which is moved aside first when it covers the icon.
// Icons standing where one of `not_these` was are passed over.
inline void file_into_folder(ScreenPlaythrough& p, std::string_view label,
                             const std::vector<testing_support::ScreenText>& not_these = {}) {
    ASSERT_NO_FATAL_FAILURE(open_hard_disk(p));
    std::optional<testing_support::ScreenText> icon;
    for (const auto& t : p.eye.all_showing(label)) {
        const bool known = std::any_of(not_these.begin(), not_these.end(),
                                       [&](const auto& o) { return std::abs(o.x - t.x) < 2 && std::abs(o.y - t.y) < 2; });
        if (!known && !t.in_picture) icon = t;
    }
    ASSERT_TRUE(icon.has_value()) << "no document \"" << label << "\" on the desktop";
    const auto finder = pictures_of(p.h, spr::spr_file_finder_background);
    ASSERT_FALSE(finder.empty());
    auto [fx, fy] = finder.front();
    const double half_w = spr::spr_file_finder_background.width / 2.0, half_h = spr::spr_file_finder_background.height / 2.0;
    if (icon->x > fx - half_w - 40 && icon->x < fx + half_w + 40 && icon->y > fy - half_h - 40 && icon->y < fy + half_h + 40) {
        // By its title strip, to the far side of the screen.
        const double gx = fx + 100, gy = fy - half_h + 8, to = icon->x > 512 ? gx - 400 : gx + 400;
        ASSERT_NO_FATAL_FAILURE(drag(p, gx, gy, to, gy));
        fx += to - gx;
    }
    ASSERT_NO_FATAL_FAILURE(drag(p, icon->x, icon->y - 10, fx + 100, fy + 60));
    p.eye.look();
}

// In a file picker: the HardDisk folder's document whose label starts with `label`, selected,
// and the select bar pressed.
inline void pick_from_folder(ScreenPlaythrough& p, std::string_view label) {
    ASSERT_TRUE(p.eye.click_picture("spr_harddisk_icon"));
    p.step(3);
    std::optional<testing_support::ScreenText> doc;
    for (const auto& t : p.eye.all_showing(label))
        if (!t.in_picture) doc = t;  // the newest is the last
    ASSERT_TRUE(doc.has_value()) << "no \"" << label << "\" in the folder";
    p.eye.right_click_at(doc->x, doc->y);
    p.step(2);
    ASSERT_TRUE(p.eye.click_text("Select"));
    p.step(2);
    ASSERT_TRUE(p.eye.click_picture("spr_file_select_ext"));
    p.step(2);
}

// The on-screen keyboard put away by its hide key, when it is up.
inline void hide_keyboard(ScreenPlaythrough& p) {
    if (pictures_of(p.h, spr::spr_keyboard_hide).empty()) return;
    ASSERT_TRUE(p.eye.click_picture("spr_keyboard_hide"));
    p.step(2);
}

// At the desk: the money spent in the shop on helpers, walls' breakers and plain ones turn about.
inline void buy_both_helpers(ScreenPlaythrough& p) {
    ASSERT_NO_FATAL_FAILURE(p.enter_shop());
    for (bool wall = false; p.gl().dizozevu >= player::kBluePrice; wall = !wall)
        ASSERT_TRUE(p.eye.click_picture(wall ? "spr_buywallvirus_button" : "spr_buyvirus_button"));
    while (p.gl().dizozevu >= player::kYellowPrice) ASSERT_TRUE(p.eye.click_picture("spr_buyvirus_button"));
    ASSERT_TRUE(p.eye.click_picture("spr_back_button_shop"));
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step(2);
}

// Boards a player plays for one hack before giving up, and what the miner should have made
// before the next: about what a middle board's win takes.
inline constexpr int kTries = 8;
inline constexpr double kRestock = 1200;
// What a player keeps for helpers when buying upgrades before a job's boards.
inline constexpr double kHelpersMoney = 1500;
// What a lost board sends the player to the miner for beyond the next helpers: what helps next
// time in the shop's updates.
inline constexpr double kUpgradesAfterLoss = 1500;
// What the player saves up for upgrades before a board that must be won in one go.
inline constexpr double kUpgradesBeforeTheMinute = 12000;
// The board a player takes on against a minute, known by its eight towers and four walls: the
// one these helpers win inside half a minute (the others take 40 s and more).
inline constexpr size_t kQuickTowers = 8, kQuickWalls = 4;

// From the desktop: the VPN tool, and the VPN switched on if it shows off; while the agency's
// lock holds it off the player tries again each second.
inline void vpn_on(ScreenPlaythrough& p) {
    ASSERT_TRUE(p.eye.right_click_picture("spr_vpn_shortcut"));
    ASSERT_TRUE(p.in_room("VPN_tool_room"));
    p.step(2);
    for (int s = 0; s < 20 && p.eye.sees("OFF"); ++s) {
        ASSERT_TRUE(p.eye.click_text("OFF"));
        p.step(static_cast<int>(p.g().game_speed()));
    }
    EXPECT_TRUE(p.eye.sees("ON")) << "the VPN stays off";
    ASSERT_TRUE(p.eye.click_picture("spr_x_butrton"));
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step(2);
}

// What one job's boards took.
struct HackLog {
    int boards = 0;
    double seconds = 0;  // game time on the boards
    std::vector<std::string> lost;  // board and layout of each one lost
    std::string won;                // the board and layout won, and its game seconds
    int upgrades = 0;    // upgrade steps bought before them
    double upgrades_price = 0;
    std::string minute;  // what job 9's minute had left at each step against it
    int backs = 0;       // boards left at once by their back button for another draw
};

// Notes what job 9's minute has left (a look at the game's clock for the figures, not the player's).
inline void note_minute(ScreenPlaythrough& p, HackLog& log, const char* at) {
    const auto* lc = quenvik::find_level_check(p.g());
    if (!lc || !lc->timer_running(quenvik::obj_level_check::kTimerJob9Deadline)) return;
    char line[96];
    std::snprintf(line, sizeof line, "%s%s %.1f s", log.minute.empty() ? "" : ", ", at,
                  lc->timer(quenvik::obj_level_check::kTimerJob9Deadline) / p.g().game_speed());
    log.minute += line;
}

// What a job's boards took, for the balance notes.
inline void report(const char* job, ScreenPlaythrough& p, const HackLog& log) {
    std::printf("%s: %d upgrades for %.0f Dz, %d boards (%d left at sight), %.0f s on them, %.0f Dz left, game time %.0f s\n",
                job, log.upgrades, log.upgrades_price, log.boards, log.backs, log.seconds, p.gl().dizozevu,
                p.h.clock.now_ms() / 1000);
    for (const auto& l : log.lost) std::printf("  lost %s\n", l.c_str());
    if (!log.won.empty()) std::printf("  won %s\n", log.won.c_str());
    if (!log.minute.empty()) std::printf("  the archive's minute left: %s\n", log.minute.c_str());
}

// At the desk: upgrades bought in the shop's updates pages, the cheapest step on any page first
// (the miner's rate among them unless `helpers_only`), while one leaves at least `keep`; back at
// the desk.
inline void buy_upgrades(ScreenPlaythrough& p, double keep, HackLog& log, bool helpers_only = false) {
    ASSERT_NO_FATAL_FAILURE(p.enter_shop());
    static const char* const kAllPages[] = {"VAZEDIR MINER", "SHOOT VIRUS", "WALL VIRUS", "RED VIRUS"};
    const std::span<const char* const> pages = std::span(kAllPages).subspan(helpers_only ? 1 : 0);
    static const char* const kButtons[] = {"spr_update_firmware", "spr_update_software", "spr_update_adware"};
    auto open_page = [&](const char* page) {
        ASSERT_TRUE(p.eye.click_picture("spr_updates_tab"));
        p.step(2);
        ASSERT_TRUE(p.eye.click_text(page)) << page;
        p.step(2);
    };
    // The page's price column, top to bottom: one price for each upgrade it offers, in the
    // buttons' order (the inventory and balance stand further right).
    auto prices = [&] {
        static const std::regex number(R"(\d+)");
        std::vector<std::pair<double, double>> column;
        for (const auto& t : p.eye.look())
            if (!t.in_picture && t.x < 900 && std::regex_match(t.text, number)) column.emplace_back(t.y, std::stod(t.text));
        std::sort(column.begin(), column.end());
        std::vector<double> out;
        for (const auto& [y, price] : column) out.push_back(price);
        return out;
    };
    for (;;) {
        const char* page = nullptr;
        const char* button = nullptr;
        double cheapest = 0;
        for (const char* pg : pages) {
            ASSERT_NO_FATAL_FAILURE(open_page(pg));
            const std::vector<double> shown = prices();
            for (size_t i = 0; i < shown.size() && i < 3; ++i)
                if (!page || shown[i] < cheapest) page = pg, button = kButtons[i], cheapest = shown[i];
        }
        const double before = p.gl().dizozevu;
        if (!page || before - cheapest < keep) break;
        ASSERT_NO_FATAL_FAILURE(open_page(page));
        ASSERT_TRUE(p.eye.click_picture(button)) << page << " " << button;
        p.step(2);
        ASSERT_LT(p.gl().dizozevu, before) << page << " " << button << " was not bought";
        ++log.upgrades;
        log.upgrades_price += before - p.gl().dizozevu;
    }
    ASSERT_TRUE(p.eye.click_picture("spr_back_button_shop"));
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step(2);
}

// From the desktop: the miner's coins waited for until they make `enough` for helpers of both
// kinds and `upgrades` more (the VPN put back on whenever the screen says it went down, the miner
// opened again after), collected, and spent at the desk, upgrades first down to `enough` (only the
// helpers' with `helpers_only`); back on the desktop.
inline void restock_both(ScreenPlaythrough& p, double enough, HackLog& log, double upgrades = 0,
                         bool helpers_only = false) {
    const std::regex total(R"(Total: (\d+))");
    auto shown_total = [&]() -> double {
        for (const auto& t : p.eye.look()) {
            std::smatch m;
            if (std::regex_search(t.text, m, total)) return std::stod(m[1].str());
        }
        return -1;
    };
    auto open_miner = [&] {
        ASSERT_TRUE(p.eye.right_click_picture("spr_vazedirminer_shortcut"));
        p.step(2);
        ASSERT_GE(shown_total(), 0) << "the miner window shows no total";
    };
    ASSERT_NO_FATAL_FAILURE(open_miner());
    const double wanted = enough + upgrades - p.gl().dizozevu;
    for (int i = 0; i < 1800 && shown_total() < wanted; ++i) {
        p.step(static_cast<int>(p.g().game_speed()));
        if (p.eye.sees("VPN disconnected")) {
            ASSERT_NO_FATAL_FAILURE(vpn_on(p));
            ASSERT_NO_FATAL_FAILURE(open_miner());
        }
    }
    ASSERT_TRUE(p.eye.click_picture("spr_vazedirminer_collect"));
    p.step(2);
    ASSERT_TRUE(p.eye.click_picture("spr_vazedirminer_exit"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(p.to_desk());
    if (upgrades > 0) {
        ASSERT_NO_FATAL_FAILURE(buy_upgrades(p, enough, log, helpers_only));
    }
    ASSERT_NO_FATAL_FAILURE(buy_both_helpers(p));
    ASSERT_NO_FATAL_FAILURE(p.to_computer());
}

// A deadline's wipe took the game away from the computer: its scare, the caught screen, the
// black screen after it, the title, or the crash-out of the game.
inline bool deadline_took_the_game(ScreenPlaythrough& p) {
    const std::string& room = p.g().room_name();
    return p.g().quitting() || room == "jump_scare" || room == "GameOver" || room == "black_screen" ||
           room == "Title_Screen";
}

// From the desktop with an address copied: boards played until one is won, each lost one
// followed by the miner's restock, at most `tries` boards; then the decrypt, back on the
// desktop with the package. False when every board was lost (the player is on the desktop), or
// when a deadline's wipe took the game elsewhere meanwhile (a board then ends after `limit_s`).
// Against a deadline (`limit_s` under the usual 20 minutes) the player goes from the won board
// straight to the decrypt and from the decrypt to the desktop, without the looks at the VPN; and,
// knowing these boards, it plays only the quick one and leaves any other at once by its back
// button to draw again.
inline bool hack_or_give_up(ScreenPlaythrough& p, double package, int tries, HackLog& log, double limit_s = 1200) {
    auto& eye = p.eye;
    auto wiped = [&] { return deadline_took_the_game(p); };
    const bool hurry = limit_s < 1200;
    bool won = false;
    for (int attempt = 1; !won; ++attempt) {
        [&] {
            ASSERT_NO_FATAL_FAILURE(p.open_tool());
            for (;;) {
                ASSERT_TRUE(eye.right_click_picture("spr_website_square"));
                ASSERT_TRUE(eye.click_picture("spr_get_ip_button"));
                p.step(2);
                ASSERT_TRUE(eye.click_picture("spr_hack_button"));
                if (!p.until_room("cryptonic") && wiped()) return;
                ASSERT_EQ(p.g().room_name(), "cryptonic");
                p.step(2);
                const auto seen = player::BoardView::read(p.h.renderer);
                if (!hurry || (seen.towers.size() == kQuickTowers && seen.walls.size() == kQuickWalls)) break;
                ASSERT_TRUE(seen.back_button) << "the board shows no way back";
                eye.click_at(seen.back_button->x, seen.back_button->y);
                ++log.backs;
                if (!p.until_room("quenvik_room", 5) && wiped()) return;
                ASSERT_EQ(p.g().room_name(), "quenvik_room");
                p.step(2);
            }
            note_minute(p, log, "board");
            player::BoardPlayer board(p.g(), p.h.renderer);
            player::BoardOptions all_in;
            all_in.give_up_after = 9;
            all_in.max_seconds = limit_s;
            const player::BoardResult r = board.play(all_in);
            ++log.boards;
            log.seconds += r.seconds;
            note_minute(p, log, "after it");
            if (wiped()) {
                log.lost.push_back(r.board + " " + std::to_string(r.layout) + " (the deadline came first)");
                return;
            }
            ASSERT_TRUE(r.won || r.lost) << "the board never ended";
            if (!r.won) log.lost.push_back(r.board + " " + std::to_string(r.layout));
            else log.won = r.board + " " + std::to_string(r.layout) + " in " + std::to_string(static_cast<int>(r.seconds)) + " s";
            won = r.won;
            ASSERT_TRUE(p.until_room("quenvik_room", 30)) << p.g().room_name();
            p.step(2);
            if (won && hurry) return;  // the tool stays open for the decrypt
            ASSERT_NO_FATAL_FAILURE(p.close_window());
            ASSERT_NO_FATAL_FAILURE(vpn_on(p));
        }();
        if (testing::Test::HasFatalFailure() || wiped()) return false;
        if (won) break;
        if (attempt == tries) return false;
        restock_both(p, kRestock, log, kUpgradesAfterLoss);
        if (testing::Test::HasFatalFailure()) return false;
    }
    [&] {
        if (p.g().room_name() != "quenvik_room") {
            ASSERT_NO_FATAL_FAILURE(p.open_tool());
        }
        for (int attempt = 1;; ++attempt) {
            ASSERT_TRUE(eye.click_picture("spr_get_ip_button"));
            p.step(2);
            ASSERT_TRUE(eye.click_picture("spr_hack_button"));  // now it decrypts
            // The minute may run out on the way there.
            if (!p.until_room("decrypt_exe_room") && wiped()) return;
            ASSERT_EQ(p.g().room_name(), "decrypt_exe_room");
            p.step(2);
            note_minute(p, log, "decrypt");
            const bool decrypted = p.decrypt_minding_the_vpn();
            note_minute(p, log, "after it");
            if (decrypted || wiped()) break;
            ASSERT_LT(attempt, 4) << "the VPN keeps going down";
            ASSERT_TRUE(eye.click_picture("spr_decrypt_exit"));
            ASSERT_TRUE(p.until_room("quenvik_room", 5)) << p.g().room_name();
            p.step(2);
            ASSERT_NO_FATAL_FAILURE(p.close_window());
            ASSERT_NO_FATAL_FAILURE(vpn_on(p));
            // The old warning goes before the decrypt starts again.
            p.wait_for([&] { return !eye.sees("VPN disconnected"); }, 8);
            ASSERT_NO_FATAL_FAILURE(p.open_tool());
        }
        if (wiped()) return;
        ASSERT_TRUE(p.until_room("quenvik_room", 30)) << p.g().room_name();
        p.step(2);
        EXPECT_EQ(p.gl().package, package);
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        if (!hurry) {
            ASSERT_NO_FATAL_FAILURE(vpn_on(p));
        }
    }();
    return !testing::Test::HasFatalFailure() && !wiped();
}

// Job 7, ANON: the agent record filed and uploaded for the certificate, remote connect fetched
// through the riddle, the server reached, its page hacked, the package sent. `won` is false when
// the player gave up on the boards: then the job stops on the desktop.
inline void play_job_7(ScreenPlaythrough& p, HackLog& log, bool& won) {
    auto& eye = p.eye;
    won = false;
    ASSERT_NO_FATAL_FAILURE(buy_upgrades(p, kHelpersMoney, log));
    ASSERT_NO_FATAL_FAILURE(buy_both_helpers(p));
    ASSERT_NO_FATAL_FAILURE(p.accept("ANON"));
    ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
    ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.recall(std::regex(R"((www\.ruv\.gov/server/))")).has_value(); }, 3))
        << "the briefing names the server";
    const std::string server = *eye.recall(std::regex(R"((www\.ruv\.gov/server/))"));

    // The record, filed: the upload takes files from a folder only.
    ASSERT_NO_FATAL_FAILURE(file_into_folder(p, "RUV A"));
    ASSERT_TRUE(eye.click_picture("spr_file_exit_icon"));
    p.step(2);

    // The agency's new page: the certificate for the record.
    ASSERT_NO_FATAL_FAILURE(p.open_browser());
    ASSERT_TRUE(click_exact(p, "RUV"));
    ASSERT_TRUE(p.until_room("ruv_page_new", 5)) << p.g().room_name();
    p.step(2);
    ASSERT_TRUE(eye.click_text("About - Links"));
    ASSERT_TRUE(wait_to_see(p, "Get a certificate", 2.5));
    ASSERT_TRUE(eye.click_text("Get a certificate"));
    ASSERT_TRUE(wait_to_see(p, "Certificate generator", 2.5));
    ASSERT_TRUE(eye.click_picture("spr_ruv_upload_icon"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(pick_from_folder(p, "RUV A"));
    ASSERT_TRUE(eye.click_text("Download certificate"));
    ASSERT_TRUE(wait_to_see(p, "File received", 3)) << "no certificate came";
    ASSERT_NO_FATAL_FAILURE(p.close_window());

    // Remote connect: the software bay, its mirror, the riddle and the file host.
    ASSERT_NO_FATAL_FAILURE(p.open_browser());
    ASSERT_NO_FATAL_FAILURE(p.go("Zodaza Zer", "Sailor_bay"));
    ASSERT_TRUE(eye.click_text("Remote Connect 3.1 (full)"));
    ASSERT_TRUE(p.wait_for([&] { return p.eye.click_picture("spr_sailor_bay_download"); }, 2.5));
    ASSERT_TRUE(p.until_room("mirror_links", 3)) << p.g().room_name();
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(p.go("Mirror 1", "riddle_website"));
    eye.look();
    const std::string answer = solve_riddle(eye);
    ASSERT_EQ(answer.size(), 10u) << "the riddle was not read";
    p.h.type(answer);  // the player's own answer to the questions the page asked
    ASSERT_TRUE(eye.click_picture("spr_riddle_website_download"));
    ASSERT_TRUE(p.until_room("giga_website", 3)) << "the riddle's answer was refused";
    p.step(2);
    ASSERT_TRUE(eye.click_picture("spr_giga_textbox"));
    p.step(2);
    ASSERT_TRUE(eye.click_text("DOWNLOAD NOW"));
    ASSERT_TRUE(wait_to_see(p, "File received", 6)) << "remote connect never came";
    ASSERT_NO_FATAL_FAILURE(p.close_window());

    // The certificate filed, and the computer's own account from the console.
    ASSERT_NO_FATAL_FAILURE(file_into_folder(p, "-----"));
    ASSERT_TRUE(eye.click_picture("spr_file_exit_icon"));
    p.step(2);
    ASSERT_TRUE(eye.right_click_picture("spr_console_shortcut"));
    ASSERT_TRUE(p.in_room("console"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(p.command({"/help"}));
    ASSERT_NO_FATAL_FAILURE(p.command({"/help2"}));
    ASSERT_NO_FATAL_FAILURE(p.command({"/getInfo"}));
    const auto user = eye.recall(std::regex(R"(USERNAME:\s*(\S+))"));
    const auto password = eye.recall(std::regex(R"(PASSWORD:\s*(\S+))"));
    ASSERT_TRUE(user && password) << "the console names the computer's account";
    ASSERT_NO_FATAL_FAILURE(p.close_window());

    // Remote connect's connect tab, box by box: a long stretch, so the VPN is looked at first.
    ASSERT_NO_FATAL_FAILURE(p.keep_vpn_on());
    ASSERT_TRUE(eye.right_click_picture("spr_remoconnect_shortcut"));
    p.step(3);
    const auto boxes = pictures_of(p.h, spr::spr_remoconnect_textbox);
    ASSERT_EQ(boxes.size(), 4u);
    auto type_into = [&](std::pair<double, double> box, const std::string& text) {
        eye.click_at(box.first, box.second);
        p.step(2);
        ASSERT_TRUE(eye.type_seen(text));
        p.step(2);
        ASSERT_NO_FATAL_FAILURE(hide_keyboard(p));  // it covers the lower boxes
    };
    // Top row: user name, certificate; bottom row: password, server address.
    ASSERT_NO_FATAL_FAILURE(type_into(boxes[0], *user));
    ASSERT_NO_FATAL_FAILURE(type_into(boxes[2], *password));
    ASSERT_NO_FATAL_FAILURE(type_into(boxes[3], server));
    ASSERT_TRUE(eye.click_picture("spr_remoconnect_upload"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(pick_from_folder(p, "-----"));
    ASSERT_TRUE(eye.click_picture("spr_remoconnect_connect"));
    ASSERT_TRUE(wait_to_see(p, "Connected", 3)) << "the server refused the connection: " << p.on_screen();
    ASSERT_TRUE(eye.click_picture("spr_remoconnect_exit"));
    p.step(2);

    // The server's page, hacked for the package.
    ASSERT_NO_FATAL_FAILURE(p.open_browser());
    ASSERT_TRUE(eye.type_seen(server));
    ASSERT_TRUE(eye.click_picture("spr_search_button"));
    ASSERT_TRUE(p.until_room("ruv_server", 5));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
    won = hack_or_give_up(p, 7, kTries, log);
    if (!won) return;
    ASSERT_NO_FATAL_FAILURE(p.to_desk());
    ASSERT_NO_FATAL_FAILURE(p.deliver());
}

// The assembly console: every piece turned upright, as far as the eye tells, then checked; after
// a refused check every piece is turned on round to upright again (one drawn upright may not
// have counted).
inline void assemble(ScreenPlaythrough& p) {
    for (int round = 0; round < 3; ++round) {
        p.step(2);
        for (int piece = 0; piece < 12; ++piece) {
            const auto pieces = pictures_of(p.h, spr::spr_assembly_console);
            ASSERT_EQ(pieces.size(), 12u);
            const auto [x, y] = pieces[static_cast<size_t>(piece)];
            auto angle = [&] {
                for (const engine::DrawCall& c : p.h.renderer.last_frame())
                    if (c.kind == engine::DrawCall::Kind::Sprite && c.name == "spr_assembly_console" && std::abs(c.x - x) < 1 &&
                        std::abs(c.y - y) < 1)
                        return std::fmod(c.angle, 360.0);
                return -1.0;
            };
            // After a refusal each piece is turned at least once, and on until upright again.
            for (int turn = 0; turn < 5 && ((round > 0 && turn == 0) || angle() != 0); ++turn) {
                p.eye.click_at(x, y);
                p.step();
            }
        }
        ASSERT_TRUE(p.eye.click_picture("spr_assembly_console_icon"));
        if (wait_to_see(p, "Successful", 1)) return;
    }
    FAIL() << "the puzzle was never accepted";
}

// Job 8's first half, from the desk at contact 8: the snippet's website line changed to the
// server's address in the editor, the edited copy saved and filed, and sent by remote connect's
// server change. Ends when the agency's counter-attack says what to do.
inline void send_the_snippet(ScreenPlaythrough& p) {
    auto& eye = p.eye;
    ASSERT_NO_FATAL_FAILURE(p.accept("Chun", 1));
    ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
    const std::regex address(R"((www\.ruv\.gov/server/))");
    ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.recall(address).has_value(); }, 3)) << "the briefing names the server";
    const std::string server = *eye.recall(address);
    // The agency tracks hard now: the VPN is looked at between the steps, each shorter than the
    // time it takes to be caught once it is cut.
    ASSERT_NO_FATAL_FAILURE(vpn_on(p));

    // The snippet, opened in the editor: its website line's end is rubbed out and written anew.
    ASSERT_TRUE(eye.wait_to_see("REMOC", 2));
    const auto before = eye.all_showing("REMOC");
    ASSERT_FALSE(before.empty());
    eye.right_click_at(before.front().x, before.front().y);
    p.step(3);
    std::string listing;
    for (const auto& t : eye.look())
        if (t.text.find("= null;") != std::string::npos && t.text.find("Snippet") != std::string::npos) listing = t.text;
    ASSERT_FALSE(listing.empty()) << "the editor shows no website line";
    if (!listing.empty() && listing.back() == '|') listing.pop_back();  // the blinking cursor
    const std::string tail = listing.substr(listing.rfind("null;") + 4);  // ";" and what follows it
    for (size_t i = 0; i < tail.size() + 4; ++i) eye.key(SDLK_BACKSPACE);
    ASSERT_TRUE(eye.type_seen(server));
    for (char c : tail) {
        if (c == '\n') eye.key(SDLK_RETURN);
        else ASSERT_TRUE(eye.type_seen(std::string(1, c)));
    }
    p.step(2);
    ASSERT_TRUE(eye.sees("= " + server + ";")) << "the edit does not show";
    ASSERT_TRUE(eye.click_picture("spr_document_exit_icon"));
    p.step(3);
    const auto save_buttons = pictures_of(p.h, spr::spr_document_save_icon);
    ASSERT_EQ(save_buttons.size(), 2u);
    eye.click_at(std::min(save_buttons[0], save_buttons[1]).first, save_buttons[0].second);  // Save, on the left
    p.step(3);
    ASSERT_NO_FATAL_FAILURE(file_into_folder(p, "REMOC", before));
    ASSERT_TRUE(eye.click_picture("spr_file_exit_icon"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(vpn_on(p));

    // Remote connect's server change with the edited copy: the newest in the folder.
    ASSERT_TRUE(eye.right_click_picture("spr_remoconnect_shortcut"));
    p.step(3);
    ASSERT_TRUE(eye.click_text("Server Change"));
    p.step(3);
    ASSERT_TRUE(eye.click_text("Select File"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(pick_from_folder(p, "REMOC"));
    ASSERT_TRUE(eye.click_text("Change Server"));

    // The counter-attack: the message names the console's command.
    ASSERT_TRUE(wait_to_see(p, "/locationChange", 20)) << "no word on what to do: " << p.on_screen();
}

// Job 8, Chun: the snippet sent, the counter-attack met by the console's location change (its
// word from /help2) and the assembly console; the package sent.
inline void play_job_8(ScreenPlaythrough& p) {
    auto& eye = p.eye;
    ASSERT_NO_FATAL_FAILURE(send_the_snippet(p));
    ASSERT_TRUE(p.wait_for([&] { return eye.right_click_picture("spr_console_shortcut"); }, 5));
    ASSERT_TRUE(p.in_room("console"));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(p.command({"/help"}));
    ASSERT_NO_FATAL_FAILURE(p.command({"/help2"}));
    ASSERT_TRUE(eye.has_seen("'OVERRIDE'"));
    ASSERT_NO_FATAL_FAILURE(p.command({"/locationChange ", "OVERRIDE"}));
    ASSERT_TRUE(p.until_room("assembly_console", 15)) << p.g().room_name();
    ASSERT_NO_FATAL_FAILURE(assemble(p));
    ASSERT_TRUE(p.until_room("computer_screen", 10)) << p.g().room_name();
    p.step(2);
    ASSERT_TRUE(eye.wait_to_see("Package", 3)) << "no package after the server change";
    ASSERT_NO_FATAL_FAILURE(vpn_on(p));
    ASSERT_NO_FATAL_FAILURE(p.to_desk());
    ASSERT_NO_FATAL_FAILURE(p.deliver());
}

// From the desktop: the browser sent to the server's address, read from the screen before.
inline void to_server_page(ScreenPlaythrough& p, const std::string& server) {
    ASSERT_NO_FATAL_FAILURE(p.open_browser());
    ASSERT_TRUE(p.eye.type_seen(server));
    ASSERT_TRUE(p.eye.click_picture("spr_search_button"));
    ASSERT_TRUE(p.until_room("ruv_server", 5)) << p.g().room_name();
    p.step(2);
}

// How job 9 ended for the player.
enum class Job9 { GaveUp, TooLate, Delivered };

// Job 9, Chun: the server's download refused, the refusal's page hacked for the key, the archive
// opened and hacked against its minute, the package sent in time. Ends on the desktop when the
// player gave up on the key's boards (`GaveUp`), in the jump scare once the minute ran out
// (`TooLate`: the archive's board was not won in time; the wiped ending follows), or at contact 10 (`Delivered`).
inline void play_job_9(ScreenPlaythrough& p, HackLog& log, Job9& outcome) {
    auto& eye = p.eye;
    outcome = Job9::GaveUp;
    ASSERT_NO_FATAL_FAILURE(buy_upgrades(p, kHelpersMoney, log));
    ASSERT_NO_FATAL_FAILURE(buy_both_helpers(p));
    ASSERT_NO_FATAL_FAILURE(p.accept("Chun", 2));
    ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
    const std::regex address(R"((www\.ruv\.gov/server/))");
    ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.recall(address).has_value(); }, 3)) << "the briefing names the server";
    const std::string server = *eye.recall(address);

    // The download refused: the refusal's page is the one to hack.
    ASSERT_NO_FATAL_FAILURE(to_server_page(p, server));
    ASSERT_TRUE(eye.click_text("DOWNLOAD ARCHIVE"));
    ASSERT_TRUE(wait_to_see(p, "REQUEST DENIED", 3));
    ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.sees("h@ck"); }, 2));
    ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
    if (!hack_or_give_up(p, 9.5, kTries, log)) return;
    ASSERT_NO_FATAL_FAILURE(p.read_package());

    // The archive is the job's last hack, with the agency this close: the player gets ready
    // before opening it. The miner's coins of two long waits go on upgrades and a full stock of
    // helpers (the last on the helpers' upgrades alone: a faster miner pays too late now), and a
    // fresh location keeps the agency's trail cold for a while.
    for (int wait = 0; wait < 2; ++wait) {
        ASSERT_NO_FATAL_FAILURE(restock_both(p, kHelpersMoney, log, kUpgradesBeforeTheMinute, wait == 1));
    }
    ASSERT_NO_FATAL_FAILURE(p.keep_vpn_on());

    // The archive, with its key: a minute from its warning to the payment.
    ASSERT_NO_FATAL_FAILURE(to_server_page(p, server));
    ASSERT_TRUE(eye.click_text("DOWNLOAD ARCHIVE"));
    ASSERT_TRUE(wait_to_see(p, "ruv_acrhives", 3));
    ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.sees("h@ck"); }, 12)) << "the archive never opened to a hack";
    note_minute(p, log, "copied");
    ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
    const bool won = hack_or_give_up(p, 9, 1, log, 90);
    if (won && p.g().room_name() == "computer_screen") {
        ASSERT_NO_FATAL_FAILURE(p.to_desk(true));
        const double contacts = p.gl().contacts;
        note_minute(p, log, "send");
        p.send_package();
        // The hurry is over: the VPN, left alone since the archive opened, is looked at first.
        ASSERT_NO_FATAL_FAILURE(p.to_computer());
        ASSERT_NO_FATAL_FAILURE(p.keep_vpn_on());
        const bool paid = p.wait_for([&] { return p.gl().contacts == contacts + 1; }, 12);
        ASSERT_NO_FATAL_FAILURE(p.to_desk(true));
        if (paid) {
            outcome = Job9::Delivered;
            return;
        }
    }
    outcome = Job9::TooLate;  // the minute runs out wherever the player is
}

// The wiped ending, once a deadline ran out (job 8's counter-attack left unanswered, or job 9's
// archive sent too late): the jump scare, the caught screen, and the title again with the save
// gone but for the death reset's counters.
// The console, owned until then, is gone with the rest.
inline void play_the_wiped_ending(ScreenPlaythrough& p) {
    // The minute may also meet one of the AI's own scares first, whose death reset and black
    // screen come before the deadline's jump scare; either way the caught screen ends at the
    // title, through the black screen, or its crash text throws the player out of the game.
    bool caught = false;
    ASSERT_TRUE(p.wait_for([&] {
        // The player may have been away on a board or a decrypt while the scare came.
        caught = caught || deadline_took_the_game(p);
        return caught && (p.g().quitting() || p.g().room_name() == "Title_Screen");
    }, 180)) << p.g().room_name();
    EXPECT_EQ(quenvik::read(p.g(), "console", 0), 0) << "the save outlived the deadline";
}

// Job 10, Chun, and the end of the game: the forum's upload of what was taken, the final skull,
// the boot-off report, the credits, and the fresh start at the title.
inline void play_job_10_to_the_end(ScreenPlaythrough& p) {
    auto& eye = p.eye;
    ASSERT_NO_FATAL_FAILURE(p.accept("Chun", 3));
    ASSERT_NO_FATAL_FAILURE(p.to_computer());
    ASSERT_NO_FATAL_FAILURE(p.open_browser());
    ASSERT_NO_FATAL_FAILURE(p.go("My Forums", "file_hosting"));
    ASSERT_TRUE(eye.click_text("Upload files"));
    ASSERT_TRUE(p.wait_for([&] { return eye.click_picture("spr_file_hosting_browse"); }, 2.5)) << "no upload page";
    ASSERT_TRUE(wait_to_see(p, "RUV_exposing_files.far", 3));
    ASSERT_TRUE(eye.click_text("UPLOAD"));
    ASSERT_TRUE(p.until_room("end_game_screen", 30)) << p.g().room_name();
    ASSERT_TRUE(wait_to_see(p, "-Project Core has successfully been completed.", 25)) << "no boot-off report";
    ASSERT_TRUE(p.until_room("end_credits", 10)) << p.g().room_name();
    p.step(2);
    eye.click_at(512, 384);  // a click on the credits starts again
    ASSERT_TRUE(p.until_room("Title_Screen", 20)) << p.g().room_name();
    p.step(2);
    EXPECT_EQ(quenvik::read(p.g(), "contacts", 0), 0) << "the ending leaves a save behind";
}

// Jobs 8 and 9 from contact 8, then the ending job 9 leads to: the wiped one when the archive's
// minute ran out, job 10's upload when the package was delivered; nothing when the key's boards
// were given up.
inline void play_job_8_to_the_end(ScreenPlaythrough& p, Job9& outcome) {
    outcome = Job9::GaveUp;
    {
        SCOPED_TRACE("job 8");
        ASSERT_NO_FATAL_FAILURE(play_job_8(p));
        ASSERT_EQ(p.gl().contacts, 9);
    }
    {
        SCOPED_TRACE("job 9");
        HackLog log;
        ASSERT_NO_FATAL_FAILURE(play_job_9(p, log, outcome));
        report("job 9", p, log);
        std::printf("  %s\n", outcome == Job9::GaveUp ? "given up" : outcome == Job9::TooLate ? "too late" : "delivered");
    }
    if (outcome == Job9::TooLate) {
        SCOPED_TRACE("the wiped ending");
        ASSERT_NO_FATAL_FAILURE(play_the_wiped_ending(p));
    } else if (outcome == Job9::Delivered) {
        SCOPED_TRACE("job 10 and the end");
        ASSERT_NO_FATAL_FAILURE(play_job_10_to_the_end(p));
    }
}

// The save as a game left it, and written back for a new session.
inline std::string read_save(ScreenPlaythrough& p) {
    std::ifstream in(p.h.dir.path() / "save.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The other ending, from the save job 7 left: a new session at `rate` continues at contact 8,
// sends the snippet and leaves the counter-attack unanswered.
inline void play_job_8_left_too_late(int rate, const std::string& save_after_job_7) {
    SCOPED_TRACE("job 8 left too late");
    ASSERT_FALSE(save_after_job_7.empty());
    ScreenPlaythrough again(rate);
    std::ofstream(again.h.dir.path() / "save.ini", std::ios::binary) << save_after_job_7;
    quenvik::settings_write(again.g(), "frames", rate == 60 ? 1 : 0);
    ASSERT_TRUE(again.until_room("Title_Screen", 20)) << again.g().room_name();
    again.step(2);
    ASSERT_TRUE(again.eye.click_text("Start Game"));
    ASSERT_TRUE(again.until_room("HackerRoom", 20)) << again.g().room_name();
    again.step(2);
    EXPECT_EQ(again.gl().contacts, 8);
    ASSERT_NO_FATAL_FAILURE(send_the_snippet(again));
    ASSERT_NO_FATAL_FAILURE(play_the_wiped_ending(again));
    std::printf("job 8 in a new session from job 7's save, the counter-attack unanswered: the wiped ending\n");
}

}  // namespace story_test
