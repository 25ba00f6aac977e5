// The package viewer: contents by package value, the notice document, and the fifth job's program.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/documents.hpp"
#include "hacking/package_viewer.hpp"
#include "harness.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Opens the package viewer at chosen package values and checks the page picture, the drawn texts
// and, for package 5, a program that runs once. The package and the two credentials are set as
// part of entering the room, because the page keeps the values it found then. Page texts are
// picked out of the last drawn frame, so a step has to come before reading them. The program's
// progress is read from its button (click, then glitch), and what it leaves behind from the save.
struct Viewer {
    Harness h{make_game, {}};
    Viewer(double package, std::string_view user = "letmein", std::string_view pass = "Xa9-qq") {
        h.enter("package_room", [&](engine::Game& g) {
            globals(g).package = package;
            save_string(g, user, "username");
            save_string(g, pass, "password");
        });
        h.step();
    }
    engine::Game& g() { return h.g(); }
    // Texts drawn by the contents entity in the last frame.
    std::vector<std::string> contents() const {
        std::vector<std::string> out;
        // Keeps the texts drawn in fn_normal, in drawing order, so front() is the page's first
        // line.
        for (const auto& d : h.renderer.last_frame())
            if (d.kind == engine::DrawCall::Kind::Text && d.name == "fn_normal") out.push_back(d.text);
        return out;
    }
};

TEST(PackageViewer, ContentsAndPageFollowThePackage) {
    struct Case {
        double package;
        // The page picture: 0 in all of these rows. The notice (package 2) shows 1 and the program
        // (package 5) shows 2, each in its own test.
        int frame;
        std::string first_line;
    };
    const std::string server(story::kServerAddress);
    const Case cases[] = {
        {1, 0, "Username: rlxflsrkcjlurht2482"},
        {2.5, 0, "Password:Xa9-qq"},
        {3.5, 0, "Router Password: Xa9-qq"},
        {4, 0, "Disk Restore Log: usr_records_0417.dat-File Deleted."},
        {4.5, 0, "Blackmail Username: letmein"},
        {5.5, 0, std::string(story::kDiradaProjectAddress) + " is now availble "},
        {6.5, 0, "RA Vode Passsword: Xa9-qq"},
        {7, 0, "You are now succesfully connected to " + server + " and\nhave admin privaledges"},
        {8, 0,
         server + " IP address and hosting webserver has successfully\nbeen changed. You are now in full control "
                  "of this website."},
        {9, 0, "Files have successfully been downloaded from the web server:\n" + server},
        {9.5, 0, "The website: " + std::string(story::kArchiveAddress) + "\nis now available"},
    };
    for (const Case& c : cases) {
        Viewer v(c.package);
        EXPECT_EQ(v.g().find<obj_package_background>()->image_index, c.frame) << c.package;
        auto texts = v.contents();
        // Ends the test on an empty page, since front() on an empty vector is undefined.
        ASSERT_FALSE(texts.empty()) << c.package;
        EXPECT_EQ(texts.front(), c.first_line) << c.package;
    }
    Viewer first(1);
    auto texts = first.contents();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Password: quirtpelvax2806");
}

TEST(PackageViewer, ValuesWithoutContentsShowAPlainPage) {
    // Values are matched exactly, not rounded to a neighbour: 1.5 stays blank although 1 has
    // contents and 2 is the notice.
    for (double p : {0.0, 3.0, 6.0, 10.0, 1.5}) {
        Viewer v(p);
        EXPECT_EQ(v.g().find<obj_package_background>()->image_index, 0) << p;
        EXPECT_TRUE(v.contents().empty()) << p;
        EXPECT_EQ(v.g().find<obj_package_execute>(), nullptr) << p;
    }
}

TEST(PackageViewer, CredentialsAreThoseStoredOnEntry) {
    Viewer empty(4.5, "", "");
    EXPECT_EQ(empty.contents().front(), "Blackmail Username: ") << "only the label";
    Viewer v(6.5);
    // The save changes while the page is open, and the frame drawn next must still show the
    // password found on entry.
    save_string(v.g(), "changed", "password");
    v.h.step();
    EXPECT_EQ(v.contents().front(), "RA Vode Passsword: Xa9-qq");
}

TEST(PackageViewer, NoticeCarriesItsCodeAndTheAgencysLogo) {
    Viewer v(2);
    EXPECT_EQ(v.g().find<obj_package_background>()->image_index, 1);
    bool logo = false;
    for (auto* e : v.g().instances())
        if (e->object_name() == "obj_RUV_logo") logo = e->x == 832 && e->y == 608;
    EXPECT_TRUE(logo);
    auto texts = v.contents();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Online Taxes/Employee Wages"), texts.end());
    // The code reads as a question in ASCII: seven groups, then four.
    std::string code;
    // The code is recognised by its first character, a binary digit. Empty texts are skipped
    // before t[0] is looked at.
    for (const auto& t : texts)
        if (!t.empty() && (t[0] == '0' || t[0] == '1')) code = t;
    ASSERT_FALSE(code.empty());
    std::string decoded;
    int groups_first_line = 0, groups = 0;
    // Eight digits make one character, read in base 2: 01000001 would give 65, an 'A'. The index
    // is moved by hand, by 1 over a separator and by 8 over a group.
    for (size_t i = 0; i < code.size();) {
        if (code[i] == ' ' || code[i] == '\n') {
            // Remembers how many groups came before the line break; with several breaks the last
            // would count.
            if (code[i] == '\n') groups_first_line = groups;
            ++i;
            continue;
        }
        decoded += static_cast<char>(std::stoi(code.substr(i, 8), nullptr, 2));
        ++groups;
        i += 8;
    }
    EXPECT_EQ(groups, 11);
    EXPECT_EQ(groups_first_line, 7);
    EXPECT_EQ(decoded.back(), '?');
    EXPECT_EQ(std::count(decoded.begin(), decoded.end(), ' '), 1) << "two words";
}

TEST(PackageViewer, TheProgramRunsOnceAndLeavesTheLog) {
    Viewer v(5);
    engine::Game& g = v.g();
    EXPECT_EQ(g.find<obj_package_background>()->image_index, 2);
    auto* exe = g.find<obj_package_execute>();
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(exe->x, 512);
    EXPECT_EQ(exe->y, 668);
    v.h.click(exe->x, exe->y);
    EXPECT_EQ(exe->click, 1);
    // Saved at the click and not at the end, so leaving midway does not give the program back.
    EXPECT_EQ(read(g, kHedgiesPackageKey, 0), 1) << "spent at the start";
    EXPECT_TRUE(v.h.audio.is_playing(snd::digital_text_sound));
    v.h.seconds(2);
    EXPECT_TRUE(v.h.drew_text("Initliazing Package..."));
    // Six seconds after the click the glitch is on; by 8.1 seconds it is over and the log has
    // arrived.
    v.h.seconds(4);
    EXPECT_EQ(exe->glitch, 1);
    EXPECT_FALSE(v.h.audio.is_playing(snd::digital_text_sound));
    std::vector<std::string> docs;
    // The read itself has to succeed, otherwise a failed read would look like an empty list.
    ASSERT_TRUE(read_document_list(g, kDesktopListKey, docs));
    EXPECT_TRUE(docs.empty()) << "nothing before the glitch ends";
    v.h.seconds(2.1);
    EXPECT_EQ(exe->glitch, 0);
    ASSERT_TRUE(read_document_list(g, kDesktopListKey, docs));
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0], kDeveloperLog);
    EXPECT_EQ(read_string(g, kDownloadKey, ""), kDeveloperLog);
    EXPECT_EQ(level_check(g).notification_image, kToastFileReceived);

    // A later visit: the button is spent.
    g.goto_room("quenvik_room");
    v.h.step();
    g.goto_room("package_room");
    v.h.step(2);
    // Found again, because the earlier pointer belongs to the first visit's button.
    exe = g.find<obj_package_execute>();
    ASSERT_NE(exe, nullptr);
    v.h.click(exe->x, exe->y);
    EXPECT_EQ(exe->click, 0);
    // Longer than the 8.1 seconds in which the first run finished, so a second run would have
    // added its log by now.
    v.h.seconds(9);
    ASSERT_TRUE(read_document_list(g, kDesktopListKey, docs));
    EXPECT_EQ(docs.size(), 1u);
}

TEST(PackageViewer, LeavingMidRunCancelsTheLogButSpendsTheProgram) {
    Viewer v(5);
    engine::Game& g = v.g();
    auto* exe = g.find<obj_package_execute>();
    v.h.click(exe->x, exe->y);
    // Falls inside the glitch, which is on at 6 seconds and over by 8.1.
    v.h.seconds(6.5);
    ASSERT_EQ(exe->glitch, 1);
    EXPECT_TRUE(v.h.audio.is_playing(snd::glitch_screen));
    g.goto_room("computer_screen");
    v.h.step();
    EXPECT_FALSE(v.h.audio.is_playing(snd::glitch_screen));
    // Brings the total to 9.5 seconds, past the point where an uninterrupted run leaves its log.
    v.h.seconds(3);
    std::vector<std::string> docs;
    ASSERT_TRUE(read_document_list(g, kDesktopListKey, docs));
    EXPECT_TRUE(docs.empty());
    EXPECT_EQ(read(g, kHedgiesPackageKey, 0), 1);
}

}  // namespace
