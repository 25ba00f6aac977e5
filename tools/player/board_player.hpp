#pragma once
// A scripted player for the hack board and the decrypt minigame. It drives a live game only the
// way a person does (pointer moves, presses and releases, key presses, waiting frames) and decides
// only from what the last frame drew: the sprites' names, frames and positions and the texts.
// It plays with whatever stats and counts the game holds; it never reads or sets game state.
//
// Typical use, on a game built with the recording renderer (the test harness's or boardplay's):
//
//     player::BoardPlayer p(game, renderer);   // the game is in the hack room
//     player::BoardResult r = p.play();        // plays until a result screen shows
//     if (r.won) ...  r.yellows, r.blues, r.price, r.seconds
//
//     player::DecryptPlayer d(game, renderer); // the game is in the decrypt room
//     player::DecryptResult dr = d.play();
//
// Positions are canvas coordinates (1024 by 768). Times are game time: frames over the game speed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/recording_renderer.hpp"

namespace player {

struct Seen {
    double x = 0, y = 0;
    int frame = 0;
};

// What one frame of the hack room shows.
struct BoardView {
    std::string board;  // the board picture's sprite name ("" when no board is drawn)
    int layout = -1;    // its frame
    std::vector<Seen> towers, walls;                        // defences
    std::vector<Seen> reds, yellows, blues;                 // viruses
    std::vector<Seen> switchers, blue_portals, red_portals;  // route changers
    std::optional<Seen> red_button, yellow_button, blue_button, back_button;
    int yellow_count = -1, blue_count = -1;  // the counters' numbers (-1: not drawn)
    bool won = false, lost = false;          // a result screen is drawn

    static BoardView read(const engine::RecordingRenderer& r);
};

// Price of one helper in the shop, Dizozevu.
inline constexpr double kYellowPrice = 30, kBluePrice = 60;

struct BoardOptions {
    double max_seconds = 1200;  // gives up (neither won nor lost) after this much game time
    // Presses of the space and enter keys before anything is sent: the road the player starts on.
    int first_switch_presses = 0, second_switch_presses = 0;
    // A kind of helper is no longer sent after this many in a row vanished far from every
    // defence of their kind (they walked their road to its end).
    int give_up_after = 1;
    bool use_helpers = true;  // false: the red virus alone
};

struct BoardResult {
    bool won = false, lost = false;  // neither: the time ran out
    int yellows = 0, blues = 0;      // helpers sent
    double price = 0;                // what they cost in the shop
    double seconds = 0;              // game time from the player's first move to the result screen
    double red_sent_at = -1;         // game time the red virus was sent
    std::string board;
    int layout = -1;
    int towers = 0, walls = 0;              // defences on the board at the start
    int towers_left = 0, walls_left = 0;    // when the red virus was sent
};

// The tutorial's way: helpers sent at one spot, then the red virus when `red_when` says so.
struct TutorialOptions {
    engine::Vec2 where{308, 564};  // where the pointer points
    int yellows = 2;
    double gap_seconds = 0.5;      // between the yellow sends
    // Asked every frame after the last yellow is sent; the red virus goes when it returns true.
    // Unset: when no defence is drawn any more.
    std::function<bool(const BoardView&)> red_when;
    double max_seconds = 120;
};

class BoardPlayer {
public:
    BoardPlayer(engine::Game& game, const engine::RecordingRenderer& renderer);

    // Plays the board on screen to its end: yellow viruses for the towers, blue ones for the
    // walls. Into a defence's fire a kind goes as a train (three, one more after a train that
    // got nowhere, at most four), spaced so no shot hits two; the next train waits until this
    // one is done. While walls stand a blue one leads each yellow train (towers shoot blue ones
    // first); walls no helper came near are left alone. A held defence cannot shoot, so while one is held the next helper goes alone,
    // timed by what earlier helpers showed (how long one holds, how long the walk) to reach it
    // as the holder wears out. A kind stops once one of its helpers walks its road out (one gone
    // as another appears went through a portal), or once twenty in a row fell before reaching
    // any defence; then the red virus, once no helper still holds a defence.
    // Where a first switcher stands, the player learns its two roads from the helpers that take
    // them: a kind that walked one road out while defences of its kind still reach that road goes
    // down the other; a relay goes down the road its holder took; two defences that shoot at each
    // other's holders and were reached down different roads are held at once (one held, the
    // switch turned, the next train sent to the other). The space key is pressed only while no
    // helper is on its way to the switcher. The red goes down the walked road the fewest standing
    // defences reach.
    BoardResult play(const BoardOptions& options = {});
    BoardResult play_tutorial(const TutorialOptions& options);

    // The pieces the strategies are made of, for tests that play by hand.
    const BoardView& view() const { return view_; }
    void wait(int frames);
    void wait_seconds(double s);
    void click(double x, double y);  // press, a frame, release, a frame
    void key(int keycode);           // down, a frame, up, a frame
    // Sets the selection buttons (as their frames show) to exactly these kinds, by clicking them.
    void select(bool red, bool yellow, bool blue);
    // Releases over the board at a spot clear of every unit and route changer.
    void send();
    double seconds() const;  // game time since the player was made
    double first_helper_at() const { return first_helper_at_; }  // when a helper first went out, or -1
    // First frame in `max_seconds` on which `done` holds; false when the time ran out.
    bool wait_until(const std::function<bool(const BoardView&)>& done, double max_seconds);

private:
    void frame();
    engine::Vec2 free_spot() const;
    engine::Game& game_;
    const engine::RecordingRenderer& renderer_;
    BoardView view_;
    long frames_ = 0;
    double first_helper_at_ = -1;
};

// ---------------------------------------------------------------- decrypt

struct DecryptView {
    struct Lane {
        double target_x = 0, target_y = 0;  // the lane's middle circle
        std::vector<double> circles;        // heights of its falling circles
    };
    std::vector<Lane> lanes;  // in the order drawn, left to right
    std::optional<double> progress, glitches;
    bool complete = false, failed = false;  // the outcome letters are drawn
    static DecryptView read(const engine::RecordingRenderer& r);
};

struct DecryptOptions {
    double max_seconds = 300;
    // How far (px) from the middle circle's centre a falling circle is when the key goes.
    double aim = 0;
};

struct DecryptResult {
    bool complete = false, failed = false;
    int presses = 0;
    double seconds = 0;
};

class DecryptPlayer {
public:
    DecryptPlayer(engine::Game& game, const engine::RecordingRenderer& renderer);
    // Presses A, S and D as each circle reaches its lane's middle circle, until an outcome shows.
    DecryptResult play(const DecryptOptions& options = {});
    const DecryptView& view() const { return view_; }

private:
    void frame();
    engine::Game& game_;
    const engine::RecordingRenderer& renderer_;
    DecryptView view_;
    long frames_ = 0;
};

}  // namespace player
