#pragma once
// The agency's website, where its AI first shows itself: home, about (with the audio log) and
// the AI project page whose interact button plays the reveal; and the news article page.
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "engine/types.hpp"
#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

class obj_ruv_website : public Object {
    ENGINE_ENTITY(obj_ruv_website)
public:
    // Pages (frames of the picture).
    static constexpr int kHome = 0;
    static constexpr int kAbout = 1;
    static constexpr int kAiProject = 2;
    static constexpr int kReveal = 3;
    // The reveal's steps run on timers 0 to 11, one step each.
    static constexpr int kRevealSteps = 12;
    static constexpr double kTypedY = 600;

    int cutscene = 0;
    engine::Color color;
    int glitch = 0;
    Typewriter type;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_room_end() override;

private:
    // The browser's controls, the tabs and the scare timer stand still while the AI talks.
    void freeze_controls();
    void thaw_controls();
    std::vector<int> frozen_;
};

// A tab: frame = the page it opens. Acts on its own release, outside the click arbitration,
// and can be used again once it has acted.
class obj_ruv_tabs : public SiteButton {
    ENGINE_ENTITY(obj_ruv_tabs)
public:
    void on_create() override;
    void on_left_release() override;

protected:
    void act() override;
};

// Plays the room's audio log once (the agency's here, File Zippy's on its FAQ page).
class obj_audio_logs : public SiteButton {
    ENGINE_ENTITY(obj_audio_logs)
public:
    void on_create() override;

protected:
    void act() override;
};

class obj_interact_button : public SiteButton {
    ENGINE_ENTITY(obj_interact_button)
public:
    void on_create() override;
    void on_step() override;

protected:
    void press() override;
    void act() override;
};

// The news article page: shows the article the save key "article" names, then resets it.
class obj_AI_creation_article : public Object {
    ENGINE_ENTITY(obj_AI_creation_article)
public:
    void on_create() override;
    void on_room_end() override;
};

// The reveal's typed lines, one entry per step.
extern const char* const kRevealLines[obj_ruv_website::kRevealSteps];

}  // namespace quenvik
