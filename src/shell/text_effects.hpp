#pragma once
// The typewriter and the scrambled-letters reveal. Each entity keeps one of each as fields.
// Lengths and positions count characters (code points), not bytes.
#include <string>

#include "engine/game.hpp"

namespace quenvik {

// scr_typestring_init / scr_typestring_getvalue
struct Typewriter {
    std::string str;
    size_t strlength = 0;
    double waittime = 0, typespeedoff = 0, stoptime = 0, wait = 0, letters = 0;
    bool stoponspace = false;
    std::string displaystr;
    int rate = 1;  // 2 when started at 60 frames per second

    void init(engine::Game& g, std::string text, double delay, double jitter, bool stop, double pause);
    // Advances one frame and returns the text shown.
    const std::string& getvalue(engine::Game& g);
    bool finished() const;
};

// scr_texteffect1_init / scr_texteffect1_getvalue
struct ScrambleReveal {
    std::string str;
    size_t strlength = 0;
    double waittime = 0, waittime2 = 0, waittime1 = 0, wait = 0, wait2 = 0, wait1 = 0;
    size_t letters = 0, realletter = 0;
    std::string displaystr;

    void init(engine::Game& g, std::string text, double waittime, double waittime2, double waittime1);
    const std::string& getvalue(engine::Game& g);
    bool finished() const { return strlength == 0 || realletter >= strlength; }
};

// The characters the reveal draws from, and the rain's (the same with a comma).
extern const char kScrambleAlphabet[92];
extern const char kRainAlphabet[93];

// Number of characters of a UTF-8 text, and the byte length of its first n characters.
size_t utf8_length(std::string_view s);
size_t utf8_prefix_bytes(std::string_view s, size_t n);

}  // namespace quenvik
