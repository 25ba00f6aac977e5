// The typewriter, the scrambled reveal, the title's reveal and the matrix rain, at 30 and 60 fps.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/matrix_rain.hpp"
#include "shell/text_effects.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Measures the typed, scrambled and falling texts by the frame at which each change shows, in a
// game built from empty rooms. The typewriter and the scrambled reveal are polled by hand, one
// getvalue call standing for one frame, while the title and rain objects live in the room and move
// on with the harness's step. Timings given in frames are checked at both rates, so a change to
// the effects must keep their speed in seconds as well as their frame counts.
Harness::Factory factory() { return testing_support::empty_rooms_game({"rain"}); }

// The constructor starts the game, so a test can create objects or poll an effect straight away.
// opts is static because it runs while h is still being built.
struct Scene {
    Harness h;
    explicit Scene(int fps = 30) : h(factory(), opts(fps)) { h.g().start(); }
    static HarnessOptions opts(int fps) {
        HarnessOptions o;
        o.game_speed = fps;
        return o;
    }
    engine::Game& g() { return h.g(); }
};

// Frame (1-based) at which each prefix length first shows, up to the whole text.
std::vector<int> typing_frames(int fps, const std::string& text, double delay, double jitter, double pause) {
    Scene s(fps);
    Typewriter t;
    t.init(s.g(), text, delay, jitter, true, pause);
    std::vector<int> first;
    // No game frame is stepped here: getvalue itself moves the typewriter on, so it must be called
    // exactly once per counted frame. The cap of 2000 ends the loop if the text never completes,
    // and the result is then shorter than the text.
    for (int frame = 1; frame < 2000 && first.size() < utf8_length(text); ++frame) {
        size_t n = utf8_length(t.getvalue(s.g()));
        while (first.size() < n) first.push_back(frame);
    }
    return first;
}

TEST(Typewriter, TypesALetterAFrameAndPausesAfterSentenceEnds) {
    struct Case {
        const char* text;
        double delay, pause;
        std::vector<int> frames30;
    };
    // The first letter shows at frame delay + 1 and the others follow delay + 1 frames apart.
    // After a sentence end the gap is pause + 1, so the pause replaces the delay instead of adding
    // to it: "a.b" with delay 2 and pause 4 gives 3, 6, then 6 + 5 = 11.
    const Case cases[] = {
        {"Hi. Go", 0, 3, {1, 2, 3, 7, 8, 9}},
        {"Wait...", 0, 3, {1, 2, 3, 4, 5, 9, 13}},  // every one of the three dots pauses
        {"Ok! Ya?", 0, 3, {1, 2, 3, 7, 8, 9, 10}},
        {"abc", 2, 4, {3, 6, 9}},
        {"a.b", 2, 4, {3, 6, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typing_frames(30, c.text, c.delay, 0, c.pause), c.frames30);
        // At 60 fps each letter takes twice the frames: the same speed in seconds.
        std::vector<int> f60 = typing_frames(60, c.text, c.delay, 0, c.pause);
        // The loop below indexes both lists together, so a text that did not finish has to stop
        // the case here.
        ASSERT_EQ(f60.size(), c.frames30.size());
        // The gaps double but the first letter still comes at frame delay + 1, hence the
        // correction. For "abc" with delay 2, frames 3, 6, 9 become 3, 9, 15.
        for (size_t i = 0; i < f60.size(); ++i)
            EXPECT_EQ(f60[i], 2 * c.frames30[i] - static_cast<int>(c.delay) - 1) << "letter " << i;
    }
}

TEST(Typewriter, JitterVariesTheGapWithinItsBounds) {
    Scene s;
    Typewriter t;
    t.init(s.g(), std::string(200, 'x'), 2, 3, true, 4);
    std::map<int, int> gaps;
    int last = 0;
    size_t shown = 0;
    for (int frame = 1; frame < 3000 && !t.finished(); ++frame) {
        size_t n = t.getvalue(s.g()).size();
        if (n > shown) {
            // The wait before the first letter is not a gap between letters, so it is left out.
            if (shown > 0) ++gaps[frame - last];
            last = frame, shown = n;
        }
    }
    // Two hundred letters at no more than 6 frames each fit well within the 3000 frames. Stopping
    // here on failure also keeps begin() and rbegin() from being read on a map that may be empty.
    ASSERT_TRUE(t.finished());
    EXPECT_GE(gaps.begin()->first, 1);
    EXPECT_LE(gaps.rbegin()->first, 2 + 1 + 3);
    // Four different gaps show that the jitter is drawn anew along the text and not once for all
    // of it.
    EXPECT_GE(gaps.size(), 4u);
}

TEST(Typewriter, CountsCharactersNotBytesAndAnEmptyTextClears) {
    Scene s;
    Typewriter t;
    t.init(s.g(), "желанный", 0, 0, true, 3);
    // Eight letters but sixteen bytes in UTF-8; cutting the prefix by bytes would split a letter
    // in half.
    EXPECT_EQ(t.strlength, 8u);
    EXPECT_EQ(t.getvalue(s.g()), "ж");
    EXPECT_EQ(t.getvalue(s.g()), "же");
    // The same typewriter is started again in mid-word, so the old prefix must not survive an
    // empty text.
    t.init(s.g(), "", 0, 0, true, 3);
    EXPECT_EQ(t.getvalue(s.g()), "");
    EXPECT_TRUE(t.finished());
}

TEST(ScrambleReveal, SevenLettersAreNoiseAtFrameFourteenAndTheWordAtThirtyNine) {
    struct Case {
        int fps;
        int full_noise, word;
    };
    // The 60 fps frames are not twice the 30 fps ones (21 against 14, 65 against 39), so both are
    // pinned as they are.
    for (const Case c : {Case{30, 14, 39}, Case{60, 21, 65}}) {
        SCOPED_TRACE(c.fps);
        Scene s(c.fps);
        ScrambleReveal r;
        r.init(s.g(), "Quenvik", 1, 5, 2);
        int full = 0, word = 0;
        for (int frame = 1; frame <= 200 && !word; ++frame) {
            const std::string& shown = r.getvalue(s.g());
            ASSERT_LE(shown.size(), 7u);
            // Resolved from the left: the real letters come first, the rest is noise.
            ASSERT_EQ(shown.substr(0, r.realletter), std::string("Quenvik").substr(0, r.realletter));
            for (size_t i = r.realletter; i < shown.size(); ++i)
                ASSERT_NE(std::strchr(kScrambleAlphabet, shown[i]), nullptr);
            if (!full && shown.size() == 7) full = frame;
            // Noise can happen to spell the last letters, so the word counts as shown when all
            // seven letters are also resolved.
            if (shown == "Quenvik" && r.realletter == 7) word = frame;
        }
        EXPECT_EQ(full, c.full_noise);
        EXPECT_EQ(word, c.word);
    }
}

TEST(ScrambleReveal, TheAlphabetsHaveNoCommaExceptTheRains) {
    EXPECT_EQ(std::strlen(kScrambleAlphabet), 91u);
    EXPECT_EQ(std::strlen(kRainAlphabet), 92u);
    EXPECT_EQ(std::strchr(kScrambleAlphabet, ','), nullptr);
    EXPECT_NE(std::strstr(kRainAlphabet, "',<"), nullptr);
}

TEST(TitleText, RevealsTheNameCentredInWhite) {
    Scene s;
    s.g().create_by_name("obj_texteffect", 100, 200);
    // The same frame at which the reveal of this word completes at 30 fps; earlier the whole name
    // need not be on screen.
    s.h.step(39);
    const engine::DrawCall* t = s.h.renderer.find_text("Quenvik");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "fn_title");
    // The text does not follow the object's x of 100, while its y is the object's 200 plus 4.
    EXPECT_EQ(t->x, 512);
    EXPECT_EQ(t->y, 204);
    EXPECT_EQ(t->halign, engine::HAlign::Center);
    EXPECT_EQ(t->color, engine::colors::white);
}

TEST(MatrixRain, TheControllerSpawnsAHeadEverySecondFrameAtEitherRate) {
    for (int fps : {30, 60}) {
        Scene s(fps);
        s.g().create<obj_matrixcontroller>(0, 0);
        s.h.step(20);
        auto heads = s.g().all<obj_matrixrain>();
        // Twenty frames give ten heads at 60 fps too: the spawning counts frames, not seconds.
        EXPECT_EQ(heads.size(), 10u) << fps;
        for (auto* h : heads) {
            EXPECT_EQ(static_cast<int>(h->x) % 16, 0);
            EXPECT_LE(h->x, 1024);
        }
    }
}

TEST(MatrixRain, AHeadFallsACellAtItsPaceWithItsTailAbove) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Scene s(fps);
        auto& head = s.g().create<obj_matrixrain>(160, 320);
        const int r = fps == 60 ? 2 : 1;
        auto tails = s.g().all<obj_matrixraintail>();
        ASSERT_EQ(static_cast<int>(tails.size()), head.length);
        // The pace is the head's own, so the expected gap is read from it after creation. A
        // waittime of 2 would give 3 frames at 30 fps and 2 * 2 + 1 = 5 at 60.
        const int gap = static_cast<int>(head.waittime) * r + 1;
        s.h.step(gap - 1);
        EXPECT_EQ(head.y, 320);
        s.h.step(1);
        EXPECT_EQ(head.y, 336);
        for (auto* t : tails) {
            EXPECT_EQ(t->x, 160);
            // Tail cells sit one 16 pixel cell apart, so position 1 is at 320 and position 2 at
            // 304 once the head has reached 336.
            EXPECT_EQ(t->y, 336 - 16 * t->pos);
        }
    }
}

TEST(MatrixRain, TailColoursAndFadesByPosition) {
    Scene s;
    auto& head = s.g().create<obj_matrixrain>(0, 400);
    head.length = 6;
    struct Case {
        int pos;
        engine::Color color;
        double alpha;
    };
    const Case cases[] = {{1, engine::Color::rgb(0, 134, 244), 1},  {2, engine::Color::rgb(0, 81, 244), 1},
                          {3, engine::Color::rgb(20, 0, 244), 1},   {4, engine::Color::rgb(20, 0, 244), 0.8},
                          {5, engine::Color::rgb(20, 0, 244), 0.5}, {6, engine::Color::rgb(20, 0, 244), 0.2}};
    // The head came with a tail of its own, whose cells could be drawn on the same rows as the
    // hand-made ones.
    for (auto* t : s.g().all<obj_matrixraintail>()) t->destroy();
    std::vector<int> ids;
    for (const Case& c : cases) {
        auto& t = s.g().create<obj_matrixraintail>(0, 0);
        t.father = head.id, t.pos = c.pos, t.length = 6;
        ids.push_back(t.id);
    }
    s.h.step(1);
    for (const Case& c : cases) {
        // The head's y is read after the step, so the rows are right whether or not it has just
        // fallen. Each row identifies one tail position: with the head at 400, position 1 is at
        // 384 and position 6 at 304.
        const double y = head.y - 16 * c.pos;
        bool found = false;
        for (auto& d : s.h.renderer.last_frame())
            if (d.kind == engine::DrawCall::Kind::Text && d.y == y) {
                EXPECT_EQ(d.color, c.color) << c.pos;
                EXPECT_DOUBLE_EQ(d.alpha, c.alpha) << c.pos;
                EXPECT_EQ(d.name, "fn_normal");
                found = true;
            }
        EXPECT_TRUE(found) << c.pos;
    }
}

TEST(MatrixRain, ATailWhoseHeadLeftKeepsFallingUntilItLeavesToo) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Scene s(fps);
        s.g().create<obj_matrixrain>(0, 760);
        const size_t tails = s.g().all<obj_matrixraintail>().size();
        int frames = 0;
        while (s.g().exists<obj_matrixrain>() && frames < 100) s.h.step(1), ++frames;
        ASSERT_FALSE(s.g().exists<obj_matrixrain>());
        auto left = s.g().all<obj_matrixraintail>();
        ASSERT_EQ(left.size(), tails);
        // The highest of the tail, so it is still in the room a frame later.
        auto* top = left[0];
        for (auto* t : left)
            if (t->y < top->y) top = t;
        const double y0 = top->y;
        // The tail may be destroyed during the step, so it is looked up again by id instead of
        // through the old pointer.
        const int id = top->id;
        s.h.step(1);
        auto* t = s.g().by_id_as<obj_matrixraintail>(id);
        ASSERT_NE(t, nullptr);
        // Without its head a tail moves every frame, 16 pixels at 30 fps or 8 at 60, which is 480
        // pixels a second either way.
        EXPECT_EQ(t->y - y0, fps == 60 ? 8 : 16);
        s.h.step(fps * 4);
        EXPECT_EQ(s.g().all<obj_matrixraintail>().size(), 0u);
    }
}

}  // namespace
