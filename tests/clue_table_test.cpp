// Every text a player must type to move a job on (jobs 1 to 10), read from what the game
// expects, and the first place the game shows it: a drawn text, a document or the SVG text of a
// picture on screen. A new typed answer without a clue fails here.
//
// Jobs 1, 2, 5, 7 and 10 also reach their sites by bookmark entries, which are clicked, not typed;
// jobs 1 and 10 type nothing at all.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "desktop/console.hpp"
#include "screen_player.hpp"
#include "shell/save.hpp"
#include "story/message_overlay.hpp"
#include "story/story_content.hpp"
#include "story_late_jobs.hpp"
#include "story_scene.hpp"

using namespace story_test;
using testing_support::ScreenPlayer;

namespace {

constexpr const char* kLangs[] = {"en", "es", "fr", "ru"};
const char* const kContactNames[] = {"", "Chun", "Garret", "Nick", "JP", "Afton", "Donny", "ANON", "Chun", "Chun", "Chun"};

struct ClueScene : StoryScene {
    ScreenPlayer eye{h};

    // What a site's text field expects in its room, as the field itself holds it.
    std::string field_expects(const char* room) {
        g().goto_room(room);
        step(2);
        auto* f = g().find<quenvik::obj_user_input>();
        return f ? f->text : "(no field)";
    }
    // The desk with a contact's offer: accepted by what the phone shows, then the computer,
    // looking while the briefing slides in.
    void accept_and_look(int contact, const char* lang, const std::function<void(engine::Game&)>& more = {}) {
        desk({.contacts = static_cast<double>(contact), .lang = lang}, more);
        const int nth = contact >= 8 ? contact - 7 : 0;  // Chun's first entry is job 1's
        if (!open_offer_by_sight(*this, eye, kContactNames[contact], nth)) {
            ADD_FAILURE() << "no offer of contact " << contact << " on the phone";
            return;
        }
        auto* accept = g().find_named("obj_accept_button");
        ASSERT_NE(accept, nullptr);
        const engine::Rect r = accept->bbox();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        step();
        right_click(420, 350);  // the monitor
        for (int i = 0; i < 3 * g().game_speed(); ++i) {
            step();
            eye.look();
        }
        EXPECT_TRUE(g().exists<quenvik::obj_message_overlay>());
    }
    // The console, one command typed and entered, looking at its answer.
    void console(const std::vector<std::string>& lines, double contacts = 3, const char* lang = "en") {
        h.enter("console", [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.intro.reset();
            gl.contacts = contacts;
            gl.links = contacts;
            gl.lang = lang;
        });
        step();
        eye.look();
        for (const std::string& line : lines) {
            h.type(line);
            h.key(SDLK_RETURN);
            step(2);
            eye.look();
        }
    }
    void package(double which) {
        quenvik::globals(g()).package = which;
        g().goto_room("package_room");
        step(3);
        eye.look();
    }
};

struct Clue {
    int job;
    const char* what;
    // Brings the place of the clue on screen and returns what the next step expects.
    std::function<std::string(ClueScene&)> play;
};

std::vector<Clue> clues() {
    std::vector<Clue> t;
    auto briefing = [&t](int job, const char* what, std::function<std::string(ClueScene&, const char*)> expects) {
        for (const char* lang : kLangs)
            t.push_back({job, what, [=](ClueScene& s) {
                             SCOPED_TRACE(lang);
                             const std::string e = expects(s, lang);
                             s.accept_and_look(job, lang);
                             return e;
                         }});
    };
    auto route = [](double links) {
        return [links](ClueScene&, const char*) { return std::string(quenvik::home_route(links).entry); };
    };
    briefing(2, "the mail account, in the briefing", [](ClueScene& s, const char*) {
        s.h.enter("Browsing_screen");
        return s.field_expects("dorudaz_login");
    });
    t.push_back({2, "the mail password, in package 2.5", [](ClueScene& s) {
                     s.desk({.contacts = 2});
                     const std::string e = s.field_expects("dorudaz_password");
                     s.package(2.5);
                     return e;
                 }});
    briefing(3, "the router address, in the briefing", route(3));
    briefing(3, "\"/help\", in the briefing", [](ClueScene&, const char*) { return std::string("/help"); });
    for (const char* command : {"/ipConnect", "/getUser", "/systemCheck", "/systemRestore", "/jitClone", "/help2"})
        t.push_back({3, command, [command](ClueScene& s) {
                         s.console({"/help"});
                         return std::string(command);
                     }});
    t.push_back({3, "the router's user name, from the console", [](ClueScene& s) {
                     s.desk({.contacts = 3});
                     const std::string e = s.field_expects("vadid_login");
                     const std::string router(quenvik::home_route(3).entry);
                     s.console({"/ipConnect " + router, "/getUser " + router});
                     return e;
                 }});
    briefing(4, "the market's address, in the briefing", route(4));
    // The market's prompt is a step, not a text: the briefing says where on the page it hides.
    briefing(4, "the prompt's place, in the briefing", [](ClueScene&, const char* lang) {
        static const std::map<std::string, std::string, std::less<>> kRightSide = {
            {"en", "right side"}, {"es", "lado derecho"}, {"fr", "côté droit"}, {"ru", "правую часть"}};
        return kRightSide.find(lang)->second;
    });
    t.push_back({4, "the market's user name, in package 4.5", [](ClueScene& s) {
                     s.desk({.contacts = 4});
                     // The market's login field is made by its form; it expects the saved name.
                     const std::string e = quenvik::read_string(s.g(), "username", "");
                     s.package(4.5);
                     return e;
                 }});
    // Job 5's step is a key: the briefing names it in the player's language, the pizzeria's
    // own page in its English.
    briefing(5, "the Enter key, in the briefing", [](ClueScene&, const char* lang) {
        return std::string(std::string_view(lang) == "fr" ? "Entrée" : "Enter");
    });
    t.push_back({5, "the Enter key, on the pizzeria's about page", [](ClueScene& s) {
                     s.h.enter("Browsing_screen", [](engine::Game& g) { quenvik::globals(g).links = 5; });
                     s.g().goto_room("hedgies_pizzeria");
                     s.step(2);
                     s.eye.look();
                     EXPECT_TRUE(s.eye.click_text("ABOUT US"));
                     s.wait_for([&] { return s.eye.sees("About us"); }, 2.5);
                     return std::string("Enter key");
                 }});
    t.push_back({5, "the repository address, on the open project page", [](ClueScene& s) {
                     s.h.enter("Browsing_screen", [](engine::Game& g) {
                         quenvik::globals(g).links = 5;
                         quenvik::globals(g).package = 5.5;
                     });
                     s.g().goto_room("dirada");
                     s.step(3);
                     s.eye.look();
                     return std::string(quenvik::story::kCloneAddressPrefix) + quenvik::read_string(s.g(), "url", "");
                 }});
    briefing(6, "the bank's address, in the briefing", route(6));
    // The bank cracker is found, not typed: the briefing points at the link that hides it.
    briefing(6, "the cracker's hiding place, in the briefing", [](ClueScene&, const char*) {
        return std::string("\"mirrors\"");
    });
    t.push_back({6, "the bank's user name, in the bank cracker's log", [](ClueScene& s) {
                     s.h.enter("computer_screen", [](engine::Game& g) { quenvik::globals(g).contacts = 6; });
                     const std::string e = quenvik::read_string(s.g(), "username", "");
                     s.g().create_by_name("obj_bankcracker_background", 512, 384, 1);
                     s.step();
                     // Its three entries come from the console and the about window (below).
                     auto* w = s.g().find_named("obj_bankcracker_background");
                     const double bx[] = {-297, -297, -297}, by[] = {-66, -11, 110};
                     const std::string fill[] = {std::string(quenvik::story::kComputerUserName),
                                                 std::string(quenvik::story::kComputerPassword),
                                                 std::string(quenvik::story::kComputerId)};
                     for (int i = 0; i < 3; ++i) {
                         s.click(w->x + bx[i] + 20, w->y + by[i]);
                         s.h.type(fill[i]);
                         s.g().destroy_named("obj_onscreen_keyboard");
                         s.step();
                     }
                     s.click(w->x + 20, w->y + 110);  // deselect the last box
                     s.click(w->x + 117, w->y + 156);  // crack
                     for (int i = 0; i < 30 * s.g().game_speed(); ++i) {
                         s.step();
                         if (i % 10 == 0) s.eye.look();
                     }
                     s.eye.look();
                     return e;
                 }});
    t.push_back({6, "the bank password, in package 6.5", [](ClueScene& s) {
                     s.desk({.contacts = 6});
                     const std::string e = quenvik::read_string(s.g(), "password", "");
                     s.package(6.5);
                     return e;
                 }});
    // Jobs 6 and 8 need "/help2" from the command list long after job 3's briefing is gone: the
    // console itself says where the list is, in the player's language.
    for (int job : {6, 8})
        for (const char* lang : kLangs)
            t.push_back({job, "\"/help\", on the console's opening line", [job, lang](ClueScene& s) {
                             SCOPED_TRACE(lang);
                             s.console({}, job, lang);
                             return std::string("\"/help\"");
                         }});
    for (const char* command : {"/getInfo", "/diskUpload"})
        t.push_back({6, command, [command](ClueScene& s) {
                         s.console({"/help2"}, 6);
                         return std::string(command);
                     }});
    t.push_back({6, "the computer's user name and password, from the console", [](ClueScene& s) {
                     s.console({"/getInfo"}, 6);
                     return std::string(quenvik::story::kComputerUserName) + "\nPASSWORD: " +
                            std::string(quenvik::story::kComputerPassword);
                 }});
    t.push_back({6, "the computer ID, in the about window", [](ClueScene& s) {
                     s.h.enter("computer_screen", [](engine::Game& g) { quenvik::globals(g).contacts = 6; });
                     s.step(2);
                     EXPECT_TRUE(s.eye.click_picture("spr_about_icon"));
                     s.step(3);
                     s.eye.look();
                     return std::string(quenvik::story::kComputerId);
                 }});
    briefing(7, "the server address, in the briefing", route(7));
    briefing(7, "a folder first, in the briefing", [](ClueScene&, const char* lang) {
        static const std::map<std::string, std::string> kFolder = {
            {"en", "folder"}, {"es", "carpeta"}, {"fr", "dossier"}, {"ru", "папк"}};
        return kFolder.at(lang);
    });
    t.push_back({7, "the server address, on the certificate page", [](ClueScene& s) {
                     s.h.enter("Browsing_screen", [](engine::Game& g) {
                         quenvik::globals(g).links = 7;
                         quenvik::globals(g).contacts = 7;
                     });
                     s.g().goto_room("ruv_page_new");
                     s.step(2);
                     s.eye.look();
                     EXPECT_TRUE(s.eye.click_text("About"));
                     s.wait_for([&] { return s.eye.sees("Certificate"); }, 2.5);
                     s.eye.look();
                     // The certificate button of the page with links.
                     if (s.g().find_named("obj_ruv_about_icon")) {
                         for (auto* b : s.g().all<engine::Entity>())
                             if (b->object_name() == "obj_ruv_about_icon" && b->image_index == 1) {
                                 s.eye.click_at(b->x, b->y);
                                 break;
                             }
                     }
                     s.wait_for([&] { return s.eye.sees("Certificate generator"); }, 2.5);
                     return std::string(quenvik::home_route(7).entry);
                 }});
    t.push_back({7, "the riddle's answer, on the riddle page", [](ClueScene& s) {
                     s.h.enter("Browsing_screen", [](engine::Game& g) { quenvik::globals(g).links = 7; });
                     const std::string e = s.field_expects("riddle_website");
                     s.eye.look();
                     EXPECT_EQ(solve_riddle(s.eye), e);
                     return std::string("count what i tell you");
                 }});
    briefing(8, "the server address for the snippet, in the briefing", route(9));
    t.push_back({8, "\"/locationChange OVERRIDE\", from the console", [](ClueScene& s) {
                     s.console({"/help2"}, 8);
                     return std::string("/locationChange 'OVERRIDE'");
                 }});
    briefing(9, "the server address, in the briefing", route(9));
    return t;
}

TEST(ClueTable, EveryTypedAnswerIsShownBeforeItIsNeeded) {
    for (const Clue& c : clues()) {
        SCOPED_TRACE(std::string("job ") + std::to_string(c.job) + ": " + c.what);
        ClueScene s;
        const std::string expected = c.play(s);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(s.eye.has_seen(expected)) << "\"" << expected << "\" was never on screen";
    }
}

// Typed answers reached through the browser's home field: the table above covers every job the
// field routes to, so a new routed address without a clue shows up here.
TEST(ClueTable, EveryRoutedAddressHasARow) {
    std::set<std::string> covered;
    for (double links : {3.0, 4.0, 6.0, 7.0, 9.0}) covered.insert(std::string(quenvik::home_route(links).entry));
    for (double links = 0; links <= 10; links += 0.5) {
        const quenvik::HomeRoute r = quenvik::home_route(links);
        if (r.room == "start_up_screen") continue;  // the hidden entry is a secret, not a step
        if (links == 1 || links == 2) continue;     // reached by their bookmark entries
        EXPECT_TRUE(covered.count(std::string(r.entry))) << "links " << links << ": " << r.entry;
    }
}

// The briefing pop-up comes up as the player enters the computer and stays 20 s across its
// rooms, in the screen's lower right corner: nothing a job needs on the way to its first page may
// lie under it.
TEST(BriefingPopUp, CoversNoControlTheJobNeeds) {
    struct Page {
        int job;
        const char* room;
        std::vector<const char*> controls;  // every one of each class counts
    };
    const std::vector<const char*> field = {"obj_user_input", "obj_search_button"};
    const Page pages[] = {
        {2, "Browsing_screen", {"obj_dorudaz_link"}},
        {2, "Dorudaz_page", {"obj_login_dorudaz"}},
        {3, "Browsing_screen", field},
        {3, "vadid_login", {"obj_user_input", "obj_login_vadid_button"}},
        {3, "console", {"obj_x_butrton"}},
        {4, "Browsing_screen", field},
        {5, "Browsing_screen", {"obj_hedgies_link"}},
        {5, "hedgies_pizzeria", {"obj_hedgies_menu_button"}},
        {6, "Browsing_screen", {"obj_freesoftware_link", "obj_user_input", "obj_search_button"}},
        {6, "qd_bank", {"obj_login_qdbank_icon"}},
        {7, "computer_screen", {"obj_file_in_desktop", "obj_folders_icon"}},
        {7, "Browsing_screen", {"obj_ruv_link"}},
        {7, "ruv_page_new", {"obj_ruv_home_icon"}},
        {8, "computer_screen", {"obj_file_in_desktop", "obj_remoconnect_shortcut"}},
        {9, "Browsing_screen", field},
        {9, "ruv_server", {"obj_ruv_server_download"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(std::string("job ") + std::to_string(page.job) + ", " + page.room);
        ClueScene s;
        s.accept_and_look(page.job, "en", [](engine::Game& g) {
            quenvik::save(g, 1, "ruv server");  // remote connect reached the server in job 7
            quenvik::save(g, 1, "remo connect");
        });
        if (std::string_view(page.room) != "computer_screen") s.g().goto_room(page.room);
        s.step(3);
        auto* pop = s.g().find<quenvik::obj_message_overlay>();
        ASSERT_NE(pop, nullptr) << "the pop-up went before the page";
        const engine::Rect box = pop->bbox();
        for (const char* cls : page.controls) {
            int seen = 0;
            for (auto* e : s.g().all<engine::Entity>()) {
                if (e->object_name() != cls) continue;
                ++seen;
                const engine::Rect r = e->bbox();
                EXPECT_FALSE(r.overlaps(box)) << cls << " at " << r.left << "," << r.top << " " << r.right << ","
                                              << r.bottom << " is under the pop-up";
            }
            EXPECT_GT(seen, 0) << "no " << cls << " on the page";
        }
    }
}

}  // namespace
