#pragma once
// A player who knows only the screen: the texts drawn this frame (from the recording renderer)
// and the texts inside the SVG source of every picture drawn this frame. It clicks controls by
// the text drawn on them or by their picture, and types only what it has seen.
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"

namespace testing_support {

// One text on screen: what it says and where it stands on the canvas.
struct ScreenText {
    std::string text;
    double x = 0, y = 0;  // about the middle of its first line
    bool in_picture = false;
    std::string sprite;   // the picture it stands in (empty for a drawn text)
};

class ScreenPlayer {
public:
    explicit ScreenPlayer(Harness& h) : h_(h) {}

    // Everything on screen in the last finished frame; each call also remembers it as seen.
    std::vector<ScreenText> look();
    // True when the screen shows a text containing `needle` now.
    bool sees(std::string_view needle);
    // Everything seen so far, in the order first seen.
    const std::vector<std::string>& memory() const { return memory_; }
    bool has_seen(std::string_view needle) const;
    // The first match of `pattern` in anything seen so far, or none.
    std::optional<std::string> recall(const std::regex& pattern) const;

    // Moves there, a frame, then clicks: the way a player's pointer reaches a control.
    void click_at(double x, double y);
    void right_click_at(double x, double y);
    // Every text on screen that contains `needle`, in drawing order.
    std::vector<ScreenText> all_showing(std::string_view needle);
    // Clicks the first text on screen that contains `needle`; false when none shows.
    bool click_text(std::string_view needle);
    bool right_click_text(std::string_view needle);
    // Clicks the middle of the first drawn picture of that sprite; false when none shows.
    bool click_picture(std::string_view sprite);
    bool right_click_picture(std::string_view sprite);
    // The middles of every drawn picture of that sprite, in drawing order.
    std::vector<std::pair<double, double>> pictures(std::string_view sprite) const;
    // The canvas rectangles of one drawn picture's SVG shapes of that fill colour (for pictures
    // whose shapes are what the player reads, like a maze's corridor).
    std::vector<engine::Rect> picture_rects(std::string_view sprite, std::string_view fill) const;
    // True when the last frame drew that sprite.
    bool shows_picture(std::string_view sprite) const { return picture_middle(sprite).has_value(); }
    // True when the pointer shows its hand: it stands over something that takes a click.
    bool pointer_is_hand() const;
    // Types a text the player has seen somewhere; fails the test (and types nothing) otherwise.
    bool type_seen(const std::string& text);
    void key(int keycode) { h_.key(keycode); }

    // Steps until the screen shows `needle`, at most `limit_s` seconds of game time.
    bool wait_to_see(std::string_view needle, double limit_s);

    // The texts in one sprite frame's SVG source (read once per file).
    static const std::vector<ScreenText>& picture_texts(std::string_view sprite, int frame);

private:
    std::optional<ScreenText> find(std::string_view needle);
    std::optional<std::pair<double, double>> picture_middle(std::string_view sprite) const;
    void remember(const std::string& s);

    Harness& h_;
    std::vector<std::string> memory_;
    std::set<std::string> known_;
};

}  // namespace testing_support
