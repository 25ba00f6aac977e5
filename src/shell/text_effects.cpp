/*
 * Gives out a text a little more on each call, either typed out or as random letters that turn
 * into the real ones. `init` measures the text and sets the waits; each `getvalue` call is one
 * frame's step and returns the string to draw, so calling it twice in a frame doubles the speed.
 * Positions count characters and become byte offsets only when the string is cut, so a multi-byte
 * letter is not split.
 */
#include "shell/text_effects.hpp"

#include <cmath>

#include "shell/globals.hpp"

namespace quenvik {

const char kScrambleAlphabet[92] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890`~!@$%^&*()-_=+[{]}\\|;:'<.>/?";
const char kRainAlphabet[93] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890`~!@$%^&*()-_=+[{]}\\|;:',<.>/?";

static_assert(sizeof kScrambleAlphabet - 1 == 91);
static_assert(sizeof kRainAlphabet - 1 == 92);

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character at a code-point index, as bytes.
std::string_view char_at(std::string_view s, size_t index) {
    size_t start = utf8_prefix_bytes(s, index);
    size_t end = start + 1;
    while (end < s.size() && continuation(s[end])) ++end;
    return start < s.size() ? s.substr(start, end - start) : std::string_view{};
}

}  // namespace

size_t utf8_length(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// Two characters of "Réglages" give 3 bytes, as é takes two. An n past the end gives the whole
// size.
size_t utf8_prefix_bytes(std::string_view s, size_t n) {
    size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && continuation(s[i])) ++i;
        --n;
    }
    return i;
}

// ---- typewriter ----

void Typewriter::init(engine::Game& g, std::string text, double delay, double jitter, bool stop, double pause) {
    rate = quenvik::rate(g);
    str = std::move(text);
    strlength = utf8_length(str);
    // At rate 2 both this wait and the countdown step are halved, so a wait lasts the same number
    // of frames. A letter then takes two half steps, which keeps the pace about equal at either
    // frame rate.
    waittime = delay / rate;
    typespeedoff = jitter / rate;
    stoponspace = stop;
    stoptime = pause / rate;
    wait = waittime;
    letters = 0;
    displaystr.clear();
}

const std::string& Typewriter::getvalue(engine::Game& g) {
    if (wait <= 0) {
        letters = std::min(letters + 1.0 / rate, static_cast<double>(strlength));
        size_t shown = static_cast<size_t>(std::ceil(letters));
        std::string_view reached = shown > 0 ? char_at(str, shown - 1) : std::string_view{};
        if (stoponspace && (reached == "." || reached == "!" || reached == "?")) {
            wait = stoptime;
        } else {
            auto& rnd = g.random();
            long long bound = static_cast<long long>(std::floor(typespeedoff));
            long long a = rnd.irandom_range(0, bound), b = rnd.irandom_range(0, bound);
            // With jitter 2 at rate 1 the shift lies between -2 and 2; a wait of zero or less lets
            // the next call advance.
            wait = waittime + static_cast<double>(rnd.irandom_range(-a, b));
        }
    } else {
        wait -= 1.0 / rate;
    }
    size_t shown = static_cast<size_t>(std::ceil(letters));
    displaystr.assign(str, 0, utf8_prefix_bytes(str, shown));
    return displaystr;
}

// At rate 2 a 10-letter text is shown in full at 9.5, because the count is rounded up, but is
// finished only at 10. Empty text is finished at once.
bool Typewriter::finished() const { return letters >= static_cast<double>(strlength); }

// ---- scrambled reveal ----

void ScrambleReveal::init(engine::Game& g, std::string text, double wt, double wt2, double wt1) {
    const int r = quenvik::rate(g);
    str = std::move(text);
    strlength = utf8_length(str);
    waittime = wt * r;
    waittime2 = wt2 * r;
    waittime1 = wt1 * r;
    wait = waittime;
    wait2 = waittime2;
    wait1 = waittime1;
    letters = realletter = 0;
    displaystr.clear();
}

const std::string& ScrambleReveal::getvalue(engine::Game& g) {
    if (wait <= 0) {
        letters = std::min(letters + 1, strlength);
        wait = waittime;
    } else {
        wait -= 1;
    }
    if (letters == strlength) {
        // This pause runs down once, after the last scrambled letter has appeared; only then do
        // real letters replace them from the left.
        if (wait2 > 0) {
            wait2 -= 1;
        } else if (wait1 <= 0) {
            realletter = std::min(realletter + 1, strlength);
            wait1 = waittime1;
        } else {
            wait1 -= 1;
        }
    }
    displaystr.assign(str, 0, utf8_prefix_bytes(str, realletter));
    auto& rnd = g.random();
    // sizeof counts the ending zero byte, so minus 2 gives the last index, 90. The letters are
    // drawn anew on each call, which makes the unrevealed part flicker.
    for (size_t i = realletter; i < letters; ++i)
        displaystr += kScrambleAlphabet[rnd.irandom_range(0, sizeof kScrambleAlphabet - 2)];
    return displaystr;
}

}  // namespace quenvik
