// The agency's website: its tabs, the audio log, the AI's reveal with what it leaves behind,
// the news article page, and the AI glitch overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "browser/ruv_site.hpp"
#include "desktop/ai_glitch.hpp"
#include "shell/glitch.hpp"
#include "story/scare_timer.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

constexpr double kTabY = 150;
// The index is the tab number used throughout: 0 home, 1 about, 2 AI project.
constexpr double kTabX[] = {560, 700, 840};
constexpr double kAudioLogX = 416, kAudioLogY = 640;
constexpr double kInteractX = 515, kInteractY = 732;

// Lives in the unnamed namespace, so a struct of the same name in another test source does not
// clash with it.
struct Site : StoryScene {
    explicit Site(HarnessOptions opts = {}) : StoryScene(opts) {}
    // Clicks and lets the longest page delay pass.
    void press(double x, double y) {
        click(x, y);
        h.seconds(2.1);
    }

    // The site as job 3 reaches it: through the browser, with the agency tracking the player.
    void open(double links = 3) {
        h.enter("Browsing_screen", [&](engine::Game& g) {
            globals(g).contacts = 3;
            globals(g).links = links;
        });
        // Created before the site opens, because the reveal removes the tracker and brings it
        // back. With timers 0 to 3 cleared, a running face timer later on can only have been armed
        // by the scene.
        auto& scare = g().create<obj_scare_timer>(0, 0, 0);
        for (int t = 0; t < 4; ++t) scare.set_timer(t, 0);  // no scare of its own during the test
        g().goto_room("RUV_Page");
        step();
    }
    obj_ruv_website& page() { return *g().find<obj_ruv_website>(); }
    void tab(int n) { press(kTabX[n], kTabY); }
    // Compares the whole line handed to the typewriter, not the part displayed so far, so it turns
    // true when a line starts and not when it is fully typed.
    bool typing(int line) { return page().type.str == kRevealLines[line]; }
    // Interact, then the reveal picture.
    void reveal() {
        tab(2);
        // A click with a wait, so the helper returns on the frame the picture appears. The timing
        // test uses that frame as its zero.
        click(kInteractX, kInteractY);
        ASSERT_TRUE(wait_for([&] { return page().image_index == obj_ruv_website::kReveal; }, 2.1));
    }
    // True only when the three window buttons, all three tabs and the scare timer exist together.
    // False therefore means that at least one is gone, not that all are.
    bool controls_live() {
        return g().exists<obj_x_butrton>() && g().exists<obj_back_button>() && g().exists<obj_minimize_icon>() &&
               g().count<obj_ruv_tabs>() == 3 && g().exists<obj_scare_timer>();
    }
    std::string address() { return g().find<obj_links_top>()->text; }
};

TEST(RuvSite, TabsShowTheirPagesAndButtons) {
    Site s;
    s.open();
    EXPECT_EQ(s.page().image_index, obj_ruv_website::kHome);
    EXPECT_EQ(s.address(), "https://www.ruv.govi.ec.org");
    std::vector<double> frames;
    // Collects the frames in the order the tabs are listed, so this checks their order as well as
    // their number.
    for (auto* t : s.g().all<obj_ruv_tabs>()) frames.push_back(t->image_index);
    EXPECT_EQ(frames, (std::vector<double>{0, 1, 2}));

    s.tab(1);
    EXPECT_EQ(s.page().image_index, obj_ruv_website::kAbout);
    EXPECT_EQ(s.address(), "https://www.ruv.govi/about_page/");
    EXPECT_EQ(s.g().count<obj_audio_logs>(), 1);
    EXPECT_EQ(s.g().find<obj_audio_logs>()->x, kAudioLogX);

    s.tab(2);
    EXPECT_EQ(s.address(), "https://www.ruv.govi/AI_project/");
    // Gives the about page's button one more frame to go before it is counted.
    s.step();
    EXPECT_EQ(s.g().count<obj_audio_logs>(), 0) << "the audio log belongs to the about page";
    ASSERT_EQ(s.g().count<obj_interact_button>(), 1);
    EXPECT_EQ(s.g().find<obj_links_top>()->copy, 0);

    s.tab(0);
    EXPECT_EQ(s.page().image_index, obj_ruv_website::kHome) << "home rebuilds the room";
    EXPECT_EQ(s.g().count<obj_interact_button>(), 0);
    EXPECT_EQ(s.address(), "https://www.ruv.govi.ec.org");
}

TEST(RuvSite, ATabTakesOneClickUntilItHasActed) {
    Site s;
    s.open();
    s.click(kTabX[1], kTabY);
    // The second click lands while the first is still waiting to act. The single click sound shows
    // that it was ignored.
    s.click(kTabX[1], kTabY);
    EXPECT_EQ(s.h.audio.count("mouse_click"), 1);
    s.h.seconds(2.1);
    EXPECT_EQ(s.g().count<obj_audio_logs>(), 1);
    // Once the tab has acted it accepts clicks again, and reopening the page adds another button
    // on top of the first.
    s.tab(1);
    EXPECT_EQ(s.g().count<obj_audio_logs>(), 2) << "opened twice, two buttons at one place";
}

TEST(RuvAudioLog, PlaysOncePerButtonAndNeverTwiceAtOnce) {
    Site s;
    s.open();
    s.tab(1);
    // Opening the page twice puts two buttons at one place, which is what lets the test separate
    // the rule per button from the rule about overlapping playback.
    s.tab(1);
    auto logs = s.g().all<obj_audio_logs>();
    ASSERT_EQ(logs.size(), 2u);
    s.click(kAudioLogX, kAudioLogY);
    s.h.seconds(2.1);
    EXPECT_EQ(s.h.audio.count("ruv_audio_log"), 1);
    // The same button must stay silent after its one use. The direct event below then tries the
    // unused button while the recording still runs, so a different rule has to stop it.
    s.click(kAudioLogX, kAudioLogY);
    s.h.seconds(2.1);
    EXPECT_EQ(s.h.audio.count("ruv_audio_log"), 1) << "the button played its recording";
    logs[1]->user(0);  // the other button, as if it won the click
    s.h.seconds(2.1);
    EXPECT_EQ(s.h.audio.count("ruv_audio_log"), 1) << "still playing";
}

TEST(RuvAudioLog, EachRoomPlaysItsOwnRecording) {
    // The room's name picks the recording, and a null entry means that neither may play. Empty
    // rooms are enough, since the button needs nothing else from the game.
    const std::pair<const char*, const char*> cases[] = {
        {"RUV_Page", "ruv_audio_log"}, {"file_zippy", "zippy_audio_log"}, {"elsewhere", nullptr}};
    for (auto [room, sound] : cases) {
        SCOPED_TRACE(room);
        Harness h(testing_support::empty_rooms_game({"RUV_Page", "file_zippy", "elsewhere"}), {});
        h.enter(room);
        h.g().create<obj_audio_logs>(0, 0, 0).user(0);
        h.seconds(2.1);
        // Both sounds are counted in each room, so playing the wrong recording fails as surely as
        // playing none.
        for (const char* s : {"ruv_audio_log", "zippy_audio_log"})
            EXPECT_EQ(h.audio.count(s), sound && std::string_view(s) == sound ? 1 : 0) << s;
    }
}

// ---------------------------------------------------------------- the reveal

TEST(RuvReveal, InteractLetsTheAiInWhateverTheJob) {
    // Whatever value links starts from, one press moves it to 3.5, and it does so on the click,
    // before the picture appears.
    for (double links : {3.0, 0.0, 7.0}) {
        SCOPED_TRACE(links);
        Site s;
        s.open(links);
        s.tab(2);
        // A probe: the sound matters only because its silence shows that the press stopped
        // playback. It is started again before the second press to test that one separately.
        s.h.audio.play(snd::ambient_sound, 1, true, 1);
        s.click(kInteractX, kInteractY);
        EXPECT_EQ(s.gl().links, 3.5);
        EXPECT_FALSE(s.h.audio.is_playing(snd::ambient_sound)) << "a press stops every sound";
        EXPECT_EQ(s.h.audio.count("error_beep"), 1);
        s.h.audio.play(snd::ambient_sound, 1, true, 1);
        s.click(kInteractX, kInteractY);
        EXPECT_FALSE(s.h.audio.is_playing(snd::ambient_sound)) << "the second press only stops sounds";
        EXPECT_EQ(s.h.audio.count("error_beep"), 1);
        ASSERT_TRUE(s.wait_for([&] { return s.page().image_index == obj_ruv_website::kReveal; }, 2.1));
        s.step();
        EXPECT_FALSE(s.g().exists<obj_interact_button>());
    }
}

TEST(RuvReveal, TheAiTalksLocksTheBrowserGlitchesCutsTheVpnAndSendsItsFace) {
    struct Range {
        double low, high;
    };
    // Seconds from the line before, or from the picture for the first. There must be one entry per
    // reveal step. The lows add up to 52 and the highs to 59, the bounds checked on the total
    // below.
    const Range after_previous[] = {{2, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {4, 4},
                                    {5, 5}, {5, 7}, {6, 7}, {4, 6}, {6, 7}, {6, 7}};
    for (uint64_t seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        HarnessOptions opts;
        opts.seed = seed;
        Site s(opts);
        s.open();
        s.reveal();
        const double fps = s.g().game_speed();
        uint64_t last = s.g().frame_count();
        const uint64_t picture = last;
        for (int n = 0; n < obj_ruv_website::kRevealSteps; ++n) {
            SCOPED_TRACE(n);
            // The 8 s limit exceeds the longest single gap, 7 s, so a late line fails on the range
            // check or here.
            ASSERT_TRUE(s.wait_for([&] { return s.typing(n); }, 8));
            const double waited = (s.g().frame_count() - last) / fps;
            EXPECT_GE(waited, after_previous[n].low - 0.05);
            EXPECT_LE(waited, after_previous[n].high + 0.05);
            last = s.g().frame_count();
            EXPECT_EQ(s.h.audio.count("ai_beep"), n + 1);
            EXPECT_EQ(s.controls_live(), n == 11 || n == 10) << "the browser stands still while it talks";
            EXPECT_EQ(s.page().color, n >= 7 ? engine::colors::red : engine::colors::green);
            EXPECT_EQ(s.g().exists<obj_AI_glitch>(), n >= 8);
            EXPECT_EQ(read(s.g(), "glitch", 0), n >= 8 ? 1 : 0);
            EXPECT_EQ(s.gl().vpn_on, n >= 10 ? 0 : 1);
        }
        const double total = (last - picture) / fps;
        EXPECT_GE(total, 52 - 0.05);
        EXPECT_LE(total, 59 + 0.05);
        EXPECT_TRUE(s.h.audio.played("suspense_music_one"));
        // The cut must reach the save as well as the live global. Default 1 makes an unsaved value
        // fail.
        EXPECT_EQ(read(s.g(), "vpn", 1), 0);
        auto* scare = s.g().find<obj_scare_timer>();
        ASSERT_NE(scare, nullptr);
        const double face = scare->timer(obj_scare_timer::kTimerSummonFace) / fps;
        EXPECT_GE(face, 10 - 7 - 0.1) << "armed 10 to 15 s at the last threat, 6 to 7 s ago";
        EXPECT_LE(face, 15 - 6);
        EXPECT_EQ(s.gl().links, 3.5);
        s.step();
        EXPECT_TRUE(s.h.drew_text(s.page().type.displaystr));
    }
}

TEST(RuvReveal, TheLastLinesSpellTheThreatInHexadecimal) {
    std::string hex = kRevealLines[11];
    std::string plain;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
        } else if (hex[i] == '\n') {
            plain += '|';
            ++i;
        } else {
            // Each pair of digits is one character in base 16: 59 gives 89, the letter Y. Spaces
            // only separate the pairs, and a line break becomes a bar so both lines fit one
            // comparison.
            plain += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            i += 2;
        }
    }
    EXPECT_EQ(plain, "You Tried To Kill Me|You Will Pay The Price");
}

TEST(RuvReveal, HomeBeforeTheFirstLineStopsTheScene) {
    Site s;
    s.open();
    s.tab(2);
    s.click(kInteractX, kInteractY);
    // Clicked at once, while the interact press is still waiting to show its picture, so the room
    // is rebuilt before the first line.
    s.click(kTabX[0], kTabY);
    s.h.seconds(2.1);
    EXPECT_EQ(s.page().image_index, obj_ruv_website::kHome);
    // Just longer than the 59 s the whole scene can take. Only links has changed, because it is
    // set by the press and not by the scene.
    s.h.seconds(60);
    EXPECT_EQ(s.h.audio.count("ai_beep"), 0);
    EXPECT_FALSE(s.g().exists<obj_AI_glitch>());
    EXPECT_EQ(s.gl().links, 3.5);
    EXPECT_EQ(s.gl().vpn_on, 1);
}

TEST(RuvReveal, HomeAfterTheThreatsKeepsWhatTheAiDid) {
    Site s;
    s.open();
    s.reveal();
    ASSERT_TRUE(s.wait_for([&] { return s.typing(10); }, 60));
    s.tab(0);
    EXPECT_EQ(s.page().image_index, obj_ruv_website::kHome);
    EXPECT_EQ(s.page().type.str, "") << "the typed lines end";
    EXPECT_TRUE(s.g().exists<obj_AI_glitch>());
    EXPECT_EQ(s.gl().links, 3.5);
    EXPECT_EQ(s.gl().vpn_on, 0);
    auto* scare = s.g().find<obj_scare_timer>();
    ASSERT_NE(scare, nullptr);
    EXPECT_TRUE(scare->timer_running(obj_scare_timer::kTimerSummonFace));
    const int beeps = s.h.audio.count("ai_beep");
    s.h.seconds(7);  // the last line was due 6 to 7 s after the threats; the face comes from 10 s on
    EXPECT_EQ(s.h.audio.count("ai_beep"), beeps) << "no last line after the restart";
}

TEST(RuvReveal, ARoomChangeMidSceneLeavesNothingFrozen) {
    Site s;
    s.open();
    s.reveal();
    ASSERT_TRUE(s.wait_for([&] { return s.typing(3); }, 12));
    ASSERT_FALSE(s.g().exists<obj_scare_timer>());
    s.g().goto_room("computer_screen");  // a catch or a scare takes the player away
    s.step();
    EXPECT_TRUE(s.g().exists<obj_scare_timer>()) << "the agency tracks the player again";
    s.g().goto_room("Browsing_screen");
    s.step();
    EXPECT_TRUE(s.g().exists<obj_minimize_icon>());
}

// ---------------------------------------------------------------- news article

TEST(RuvArticle, ShowsTheSavedArticleOnceThenTheFirst) {
    struct Case {
        const char* saved;  // nullptr: never saved
        double frame;
    };
    const Case cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "none");
        Site s;
        s.h.enter("Browsing_screen", [&](engine::Game& g) {
            // The text doubles as the trace label and is turned into a number for the save. The
            // null row leaves the key unwritten.
            if (c.saved) save(g, std::stod(c.saved), "article");
        });
        s.g().goto_room("Articles");
        s.step();
        auto* article = s.g().find<obj_AI_creation_article>();
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(article->image_index, c.frame);
        EXPECT_EQ(s.g().find<obj_links_top>()->text, "https//:www.nightwirenews.com/RUV-ai-project/");
        s.g().goto_room("Browsing_screen");
        s.step();
        // Showing the article uses up the choice. With default -1, reading 0 proves the key was
        // written, even in the row that never saved one.
        EXPECT_EQ(read(s.g(), "article", -1), 0);
        s.g().goto_room("Articles");
        s.step();
        EXPECT_EQ(s.g().find<obj_AI_creation_article>()->image_index, 0) << "the next visit";
    }
}

// ---------------------------------------------------------------- glitch overlay

TEST(AiGlitch, BurstsInTheFaceLookForAThirdOfASecond) {
    Harness h(make_game, {});
    h.enter("computer_screen");
    auto& glitch = h.g().create<obj_AI_glitch>(0, 0, 0);
    EXPECT_TRUE(h.audio.is_playing(snd::glitch_sound));
    ASSERT_EQ(h.audio.count("glitch_sound"), 1);
    for (auto& p : h.audio.log)
        if (p.name == "glitch_sound") {
            EXPECT_TRUE(p.loop);
        }
    const double face = glitch_params(h.g(), GlitchLook::AiFace).shakiness;
    const double mild = glitch_params(h.g(), GlitchLook::AiGlitchMild).shakiness;
    // The test tells the two looks apart by shakiness alone, so they must differ for the checks
    // below to mean anything.
    ASSERT_NE(face, mild);
    // Reads the value from the overlay shader call in the last drawn frame. It gives -1 when there
    // is no such call, which then fails the comparison.
    auto shakiness = [&] {
        for (auto& c : h.renderer.last_frame())
            if (c.kind == engine::DrawCall::Kind::Shader && c.overlay) return static_cast<double>(c.params.glitch.shakiness);
        return -1.0;
    };
    h.step();
    EXPECT_FLOAT_EQ(shakiness(), mild);
    // Several bursts in a row, to show that the overlay returns to the mild look and starts again.
    for (int burst = 0; burst < 3; ++burst) {
        int frames = 0;
        while (glitch.glitch == 0 && frames++ < 40) h.step();
        ASSERT_EQ(glitch.glitch, 1) << "a burst within a second";
        // A burst may play either of two sounds, so their counts are added: one more per burst,
        // whichever was picked.
        const int sounds = h.audio.count("glitch_short_sound") + h.audio.count("glitch_burst_sound");
        EXPECT_EQ(sounds, burst + 1);
        EXPECT_FLOAT_EQ(shakiness(), face);
        int length = 0;
        while (glitch.glitch == 1 && length < 20) h.step(), ++length;
        // 0.3 s at 30 frames per second is 9 steps, counted from the frame the burst is first
        // seen.
        EXPECT_EQ(length, 9) << "0.3 s at 30 frames per second";
        EXPECT_FLOAT_EQ(shakiness(), mild);
    }
}

TEST(AiGlitch, FollowsThePlayerUntilTheDeskOrAJumpScare) {
    // Created in computer_screen, the overlay must outlive a change to the browser rooms but end
    // in the other two.
    const std::pair<const char*, bool> cases[] = {
        {"Browsing_screen", true}, {"RUV_Page", true}, {"HackerRoom", false}, {"jump_scare", false}};
    for (auto [room, stays] : cases) {
        SCOPED_TRACE(room);
        Harness h(make_game, {});
        h.enter("computer_screen");
        h.g().create<obj_AI_glitch>(0, 0, 0);
        h.g().goto_room(room);
        h.step(2);
        EXPECT_EQ(h.g().exists<obj_AI_glitch>(), stays);
        // The looping sound is checked against the same flag as the object, so an overlay that
        // goes but leaves its noise running would fail.
        EXPECT_EQ(h.audio.is_playing(snd::glitch_sound), stays);
    }
}

}  // namespace
