#pragma once
// The story's last jobs played from the screen alone, one function a job, for a whole-story
// playthrough to chain: each starts at the desk with its contact arrived and ends at the next
// contact's arrival, or at the ending's last room.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_ids.hpp"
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
inline void file_into_folder(ScreenPlaythrough& p, std::string_view label) {
    ASSERT_NO_FATAL_FAILURE(open_hard_disk(p));
    std::optional<testing_support::ScreenText> icon;
    for (const auto& t : p.eye.all_showing(label))
        if (t.sprite.empty() || t.sprite == "spr_file_in_desktop") icon = t;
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

// Job 7, ANON: the agent record filed and uploaded for the certificate, remote connect fetched
// through the riddle, the server reached, its page hacked, the package sent.
inline void play_job_7(ScreenPlaythrough& p) {
    auto& eye = p.eye;
    ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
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

    // Remote connect's connect tab, box by box.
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
    ASSERT_TRUE(wait_to_see(p, "Connected", 3)) << "the server refused the connection";
    ASSERT_TRUE(eye.click_picture("spr_remoconnect_exit"));
    p.step(2);

    // The server's page, hacked for the package.
    ASSERT_NO_FATAL_FAILURE(p.open_browser());
    ASSERT_TRUE(eye.type_seen(server));
    ASSERT_TRUE(eye.click_picture("spr_search_button"));
    ASSERT_TRUE(p.until_room("ruv_server", 5));
    p.step(2);
    ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
    ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(7));
    ASSERT_NO_FATAL_FAILURE(p.to_desk());
    ASSERT_NO_FATAL_FAILURE(p.deliver());
}

}  // namespace story_test
