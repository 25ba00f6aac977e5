/*
 * Turns the draw calls of the last recorded frame into texts with click points, adding to the
 * drawn texts those found in the SVG sources of the drawn pictures. The sprite tables are parsed
 * once into a shared map, and pictures are placed through the origin, size and click box kept
 * there. look() feeds the memory that has_seen(), recall() and type_seen() search, so they know
 * only what some call looked at. The picture lookups read the frame directly and leave that memory
 * alone. Clicks reach the harness after a pointer move and one frame step.
 */
#include "screen_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/recording_renderer.hpp"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

struct SpriteSource {
    std::vector<fs::path> frames;
    double width = 0, height = 0, xorigin = 0, yorigin = 0;
    // The part that takes clicks, in picture pixels: the whole picture unless the table says.
    double left = 0, top = 0, right = 0, bottom = 0;
};

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every sprite's SVG frames, size and origin, from the sprite tables under assets/sprites.
const std::map<std::string, SpriteSource, std::less<>>& sprite_sources() {
    // Built on the first call and kept for the whole run, so iterators into it stay valid and a
    // table changed on disk later is not read again. A missing sprites folder makes
    // directory_iterator throw.
    static const auto table = [] {
        std::map<std::string, SpriteSource, std::less<>> t;
        const fs::path root = fs::path(QUENVIK_SOURCE_DIR) / "assets" / "sprites";
        // The keys must come in the order frames, size, origin, with whole numbers; an entry
        // written otherwise is skipped without a word. The match stops after the origin, leaving
        // further keys to the search below.
        static const std::regex entry(R"re("(spr_\w+)"\s*:\s*\{\s*"frames"\s*:\s*\[([^\]]*)\]\s*,\s*"size"\s*:\s*\[\s*(\d+)\s*,\s*(\d+)\s*\]\s*,\s*"origin"\s*:\s*\[\s*(-?\d+)\s*,\s*(-?\d+)\s*\])re");
        static const std::regex quoted(R"re("([^"]+)")re");
        static const std::regex bbox(R"re("bbox"\s*:\s*\[\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*\])re");
        for (const auto& dir : fs::directory_iterator(root)) {
            const fs::path table_file = dir.path() / "sprites.json";
            if (!fs::exists(table_file)) continue;
            const std::string text = read_all(table_file);
            for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
                SpriteSource s;
                const std::string frames = (*it)[2];
                for (std::sregex_iterator f(frames.begin(), frames.end(), quoted); f != end; ++f)
                    s.frames.push_back(dir.path() / (*f)[1].str());
                s.width = std::stod((*it)[3]);
                s.height = std::stod((*it)[4]);
                s.xorigin = std::stod((*it)[5]);
                s.yorigin = std::stod((*it)[6]);
                s.right = s.width;
                s.bottom = s.height;
                // The rest of the entry's line may give the click box.
                const size_t line_end = text.find('\n', static_cast<size_t>(it->position(0) + it->length(0)));
                const std::string rest = text.substr(static_cast<size_t>(it->position(0) + it->length(0)),
                                                     line_end == std::string::npos ? std::string::npos
                                                     : line_end - static_cast<size_t>(it->position(0) + it->length(0)));
                std::smatch b;
                // The box must start before the first closing brace, or an entry without one would
                // take the box of the next entry on the same line. With no brace left on the line,
                // find gives npos, which is above every position, so the box counts.
                if (std::regex_search(rest, b, bbox) && rest.find('}') > static_cast<size_t>(b.position(0))) {
                    s.left = std::stod(b[1]);
                    s.top = std::stod(b[2]);
                    s.right = std::stod(b[3]);
                    s.bottom = std::stod(b[4]);
                }
                t[(*it)[1]] = std::move(s);
            }
        }
        return t;
    }();
    return table;
}

// The ampersand entity comes last so that nothing is decoded twice: "&amp;lt;" stands for the text
// "&lt;", and decoding the ampersand first would turn it into "<".
std::string unescape(std::string s) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : kEntities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    return s;
}

double attribute(const std::string& tag, const char* name, double fallback) {
    // The leading space keeps "width" from matching inside "stroke-width". The closing quote must
    // follow the digits, so "50%" or "12px" gives the fallback.
    const std::regex re(std::string("\\s") + name + "=\"(-?[0-9.]+)\"");
    std::smatch m;
    return std::regex_search(tag, m, re) ? std::stod(m[1]) : fallback;
}

// The <text> elements of one SVG file, in picture coordinates (translations of enclosing groups
// are not followed: the pages keep their texts at the top level).
std::vector<ScreenText> svg_texts(const fs::path& file) {
    std::vector<ScreenText> out;
    const std::string svg = read_all(file);
    static const std::regex text_re(R"re((<text\b[^>]*>)([\s\S]*?)</text>)re");
    static const std::regex inner_tags(R"re(<[^>]+>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), text_re), end; it != end; ++it) {
        const std::string tag = (*it)[1];
        // Tags go before the entities are decoded; the other way round, an escaped "&lt;b&gt;" in
        // the text would be removed as a tag.
        std::string body = unescape(std::regex_replace((*it)[2].str(), inner_tags, ""));
        if (body.find_first_not_of(" \n\t") == std::string::npos) continue;
        const double size = attribute(tag, "font-size", 14);
        double x = attribute(tag, "x", 0);
        const double y = attribute(tag, "y", 0) - size * 0.35;  // baseline to the middle of the line
        // Middle-anchored text already has its x at its centre. Size 20 at x 50 gives 70 when
        // start-anchored and 30 when end-anchored.
        if (tag.find("text-anchor=\"middle\"") == std::string::npos) {
            // Start-anchored (or end-anchored) text: aim a little inside it.
            x += tag.find("text-anchor=\"end\"") != std::string::npos ? -size : size;
        }
        out.push_back({std::move(body), x, y, true, {}});
    }
    return out;
}

}  // namespace

// Negative frames count as 0 and larger ones wrap, so frame 5 of a three-frame sprite reads the
// third file. An unknown sprite gives the shared empty list. The returned reference stays good
// across later calls, since inserting into a std::map moves no elements.
const std::vector<ScreenText>& ScreenPlayer::picture_texts(std::string_view sprite, int frame) {
    static std::map<std::string, std::vector<ScreenText>> cache;
    static const std::vector<ScreenText> none;
    const auto& sources = sprite_sources();
    auto s = sources.find(sprite);
    if (s == sources.end() || s->second.frames.empty()) return none;
    const size_t f = static_cast<size_t>(std::max(0, frame)) % s->second.frames.size();
    const std::string key = s->second.frames[f].string();
    auto hit = cache.find(key);
    if (hit == cache.end()) hit = cache.emplace(key, svg_texts(s->second.frames[f])).first;
    return hit->second;
}

std::vector<ScreenText> ScreenPlayer::look() {
    std::vector<ScreenText> seen;
    const auto& sources = sprite_sources();
    for (const engine::DrawCall& c : h_.renderer.last_frame()) {
        if (c.kind == engine::DrawCall::Kind::Text && c.alpha > 0) {
            double y = c.y;
            // Shifts from the aligned edge to about the middle of the line: a top-aligned text at
            // y 100 with scale 2 is aimed at 116. Left and right alignment below work the same
            // way.
            if (c.valign == engine::VAlign::Top) y += 8 * c.yscale;
            else if (c.valign == engine::VAlign::Bottom) y -= 8 * c.yscale;
            double x = c.x;
            if (c.halign == engine::HAlign::Left) x += 8 * c.xscale;
            else if (c.halign == engine::HAlign::Right) x -= 8 * c.xscale;
            seen.push_back({c.text, x, y, false, {}});
        } else if (c.kind == engine::DrawCall::Kind::Sprite && c.alpha > 0) {
            auto s = sources.find(c.name);
            if (s == sources.end()) continue;
            for (const ScreenText& t : picture_texts(c.name, c.frame)) {
                ScreenText on = t;
                on.x = c.x + (t.x - s->second.xorigin) * c.xscale;
                on.y = c.y + (t.y - s->second.yorigin) * c.yscale;
                on.sprite = c.name;
                seen.push_back(std::move(on));
            }
        }
    }
    for (const ScreenText& t : seen) remember(t.text);
    return seen;
}

void ScreenPlayer::remember(const std::string& s) {
    if (known_.insert(s).second) memory_.push_back(s);
}

// Goes through look(), so asking also puts the whole screen into memory, whether or not the needle
// is there.
bool ScreenPlayer::sees(std::string_view needle) {
    for (const ScreenText& t : look())
        if (t.text.find(needle) != std::string::npos) return true;
    return false;
}

bool ScreenPlayer::has_seen(std::string_view needle) const {
    for (const std::string& s : memory_)
        if (s.find(needle) != std::string::npos) return true;
    return false;
}

// Returns the first group if the pattern has one, else the whole match: on "code 42", both "code
// (\d+)" and "\d+" give "42". The text seen earliest wins.
std::optional<std::string> ScreenPlayer::recall(const std::regex& pattern) const {
    std::smatch m;
    for (const std::string& s : memory_)
        if (std::regex_search(s, m, pattern)) return m.size() > 1 ? m[1].str() : m[0].str();
    return std::nullopt;
}

std::vector<ScreenText> ScreenPlayer::all_showing(std::string_view needle) {
    std::vector<ScreenText> out;
    for (ScreenText& t : look())
        if (t.text.find(needle) != std::string::npos) out.push_back(std::move(t));
    return out;
}

std::optional<ScreenText> ScreenPlayer::find(std::string_view needle) {
    // Drawn texts stand in front of pictures; the last drawn is the nearest.
    std::optional<ScreenText> found;
    // The loop runs on after a match, so of two equal captions the one drawn last is returned and
    // gets the click.
    for (ScreenText& t : look())
        if (t.text.find(needle) != std::string::npos) found = t;
    return found;
}

void ScreenPlayer::click_at(double x, double y) {
    h_.move(x, y);
    // Gives the game one frame with the pointer already in place, so that whatever depends on
    // hovering is settled before the press.
    h_.step();
    h_.click(x, y);
}

void ScreenPlayer::right_click_at(double x, double y) {
    h_.move(x, y);
    h_.step();
    h_.right_click(x, y);
}

bool ScreenPlayer::click_text(std::string_view needle) {
    auto t = find(needle);
    if (!t) return false;
    click_at(t->x, t->y);
    return true;
}

bool ScreenPlayer::right_click_text(std::string_view needle) {
    auto t = find(needle);
    if (!t) return false;
    right_click_at(t->x, t->y);
    return true;
}

// Takes the first visible drawing in draw order. A sprite absent from the tables gives none even
// while it is drawn, and then shows_picture() is false too.
std::optional<std::pair<double, double>> ScreenPlayer::picture_middle(std::string_view sprite) const {
    const auto& sources = sprite_sources();
    auto s = sources.find(sprite);
    if (s == sources.end()) return std::nullopt;
    for (const engine::DrawCall& c : h_.renderer.last_frame()) {
        if (c.kind != engine::DrawCall::Kind::Sprite || c.name != sprite || c.alpha <= 0) continue;
        // For a click box from 10 to 50 with origin 20, drawn at 300 with scale 2, the middle is
        // 300 + (30 - 20) * 2 = 320.
        const double mx = c.x + ((s->second.left + s->second.right) / 2 - s->second.xorigin) * c.xscale;
        const double my = c.y + ((s->second.top + s->second.bottom) / 2 - s->second.yorigin) * c.yscale;
        return std::make_pair(mx, my);
    }
    return std::nullopt;
}

bool ScreenPlayer::click_picture(std::string_view sprite) {
    auto m = picture_middle(sprite);
    if (!m) return false;
    click_at(m->first, m->second);
    return true;
}

bool ScreenPlayer::right_click_picture(std::string_view sprite) {
    auto m = picture_middle(sprite);
    if (!m) return false;
    right_click_at(m->first, m->second);
    return true;
}

bool ScreenPlayer::type_seen(const std::string& text) {
    // has_seen() searches only the memory, so a text that has just appeared needs this look first.
    look();
    if (!has_seen(text)) {
        // Marks the test failed but lets it run on, so callers learn from the result that nothing
        // was typed.
        ADD_FAILURE() << "the player types \"" << text << "\", which the game never showed";
        return false;
    }
    h_.type(text);
    return true;
}

bool ScreenPlayer::wait_to_see(std::string_view needle, double limit_s) {
    // 2.5 seconds at 30 frames a second is 75 steps. The speed is read once, so a change during
    // the wait does not alter the count.
    const int frames = static_cast<int>(limit_s * h_.g().game_speed());
    for (int i = 0; i < frames; ++i) {
        if (sees(needle)) return true;
        h_.step();
    }
    // Checks the frame made by the last step; with a limit of 0 this is the only look.
    return sees(needle);
}

std::vector<std::pair<double, double>> ScreenPlayer::pictures(std::string_view sprite) const {
    std::vector<std::pair<double, double>> out;
    const auto& sources = sprite_sources();
    auto s = sources.find(sprite);
    if (s == sources.end()) return out;
    for (const engine::DrawCall& c : h_.renderer.last_frame()) {
        if (c.kind != engine::DrawCall::Kind::Sprite || c.name != sprite || c.alpha <= 0) continue;
        out.emplace_back(c.x + ((s->second.left + s->second.right) / 2 - s->second.xorigin) * c.xscale,
                         c.y + ((s->second.top + s->second.bottom) / 2 - s->second.yorigin) * c.yscale);
    }
    return out;
}

std::vector<engine::Rect> ScreenPlayer::picture_rects(std::string_view sprite, std::string_view fill) const {
    std::vector<engine::Rect> out;
    const auto& sources = sprite_sources();
    auto s = sources.find(sprite);
    if (s == sources.end() || s->second.frames.empty()) return out;
    for (const engine::DrawCall& c : h_.renderer.last_frame()) {
        if (c.kind != engine::DrawCall::Kind::Sprite || c.name != sprite || c.alpha <= 0) continue;
        const size_t f = static_cast<size_t>(std::max(0, c.frame)) % s->second.frames.size();
        const std::string svg = read_all(s->second.frames[f]);
        static const std::regex rect_re(R"re(<rect\b[^>]*>)re");
        // Both quotes belong to the search text, so asking for "#fff" does not match "#ffffff".
        const std::string want = "fill=\"" + std::string(fill) + "\"";
        for (std::sregex_iterator it(svg.begin(), svg.end(), rect_re), end; it != end; ++it) {
            const std::string tag = (*it)[0];
            if (tag.find(want) == std::string::npos) continue;
            const double x = c.x + (attribute(tag, "x", 0) - s->second.xorigin) * c.xscale;
            const double y = c.y + (attribute(tag, "y", 0) - s->second.yorigin) * c.yscale;
            out.push_back({x, y, x + attribute(tag, "width", 0) * c.xscale, y + attribute(tag, "height", 0) * c.yscale});
        }
        // Only the first visible drawing is read, even when the sprite is drawn several times.
        break;
    }
    return out;
}

bool ScreenPlayer::pointer_is_hand() const {
    for (const engine::DrawCall& c : h_.renderer.last_frame())
        if (c.kind == engine::DrawCall::Kind::Sprite && c.name == "spr_mouse_cursor" && c.alpha > 0) return c.frame == 1;
    return false;
}

}  // namespace testing_support
