// Layout check: every room the game can enter, in every language, on a desktop and on touch.
// From what the recording renderer logged, every drawn text and every clickable instance's box
// lies on the canvas, no text is hidden under an opaque picture drawn after it, and a text reads
// against what lies under it (a plain backdrop of enough contrast, no other picture or text
// under it). What is allowed to break a rule stands in one table, each entry with its reason.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/assets.hpp"
#include "engine/font_cache.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/recording_renderer.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "browser/dorudaz.hpp"
#include "browser/qd_bank.hpp"
#include "story/ai_scares.hpp"
#include "story/phone.hpp"
#include "story_scene.hpp"
#include "harness.hpp"

namespace {

using engine::DrawCall;
using testing_support::Harness;

constexpr double kW = engine::kCanvasWidth, kH = engine::kCanvasHeight;

// ---------------------------------------------------------------- pictures and text boxes

struct Box {
    double l = 0, t = 0, r = 0, b = 0;
    double w() const { return r - l; }
    double h() const { return b - t; }
    bool on_canvas() const { return l >= -1 && t >= -1 && r <= kW + 1 && b <= kH + 1; }
    bool overlaps(const Box& o, double by = 0) const {
        return l + by < o.r && o.l + by < r && t + by < o.b && o.t + by < b;
    }
    std::string str() const {
        std::ostringstream s;
        s << "(" << std::lround(l) << "," << std::lround(t) << ")-(" << std::lround(r) << "," << std::lround(b) << ")";
        return s.str();
    }
};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // 0..255, alpha 0..1
};

// The built PNG of every sprite frame, read once for the whole run.
const engine::Image* frame_pixels(const engine::SpriteDef& s, int frame) {
    static std::map<std::string, std::unique_ptr<engine::Image>> cache;
    if (s.frame_count <= 0) return nullptr;
    const int f = ((frame % s.frame_count) + s.frame_count) % s.frame_count;
    const std::string path = std::string(QUENVIK_BUILD_DIR "/assets/") + s.frames[f];
    auto& slot = cache[path];
    if (!slot) {
        slot = std::make_unique<engine::Image>();
        if (!engine::read_png(path, *slot)) slot->width = slot->height = 0;
    }
    return slot->width > 0 ? slot.get() : nullptr;
}

engine::FontCache& fonts() {
    static engine::FontCache cache;
    return cache;
}

// Where a text's lines go, as the renderer lays them out (trailing spaces carry no ink).
Box text_box(const DrawCall& c) {
    const engine::FontDef* f = game_assets().font(c.name);
    if (!f) return {c.x, c.y, c.x, c.y};
    auto lines = fonts().layout_lines(*f, c.text, c.wrap_width);
    double w = 0;
    for (auto& line : lines) {
        std::string ink = line;
        while (!ink.empty() && (ink.back() == ' ' || ink.back() == '\t')) ink.pop_back();
        w = std::max(w, double(fonts().line_width(*f, ink)));
    }
    const double line_h = c.line_sep >= 0 ? c.line_sep : fonts().line_height(*f);
    const double h = (double(lines.size()) - 1) * line_h + fonts().line_height(*f);
    const double left = c.halign == engine::HAlign::Left ? 0 : c.halign == engine::HAlign::Center ? -w / 2 : -w;
    const double top = c.valign == engine::VAlign::Top ? 0
                       : c.valign == engine::VAlign::Middle ? -double(lines.size()) * line_h / 2
                                                            : -double(lines.size()) * line_h;
    const double a = c.angle * 3.14159265358979 / 180, co = std::cos(a), sn = std::sin(a);
    Box out{1e300, 1e300, -1e300, -1e300};
    for (double lx : {left, left + w})
        for (double ly : {top, top + h}) {
            const double px = lx * c.xscale, py = ly * c.yscale;
            const double X = c.x + px * co + py * sn, Y = c.y - px * sn + py * co;
            out.l = std::min(out.l, X), out.r = std::max(out.r, X);
            out.t = std::min(out.t, Y), out.b = std::max(out.b, Y);
        }
    return out;
}

// The colour a sprite call puts at a canvas point (alpha 0 where it puts nothing).
Rgba sprite_at(const DrawCall& c, double px, double py) {
    const engine::SpriteDef* s = game_assets().sprite(c.name);
    if (!s || c.xscale == 0 || c.yscale == 0) return {};
    const engine::Image* img = frame_pixels(*s, c.frame);
    if (!img) return {};
    double dx = px - c.x, dy = py - c.y;
    if (c.angle != 0) {
        const double a = c.angle * 3.14159265358979 / 180, co = std::cos(a), sn = std::sin(a);
        const double rx = dx * co - dy * sn, ry = dx * sn + dy * co;
        dx = rx, dy = ry;
    }
    double sx = dx / c.xscale, sy = dy / c.yscale;
    if (c.kind == DrawCall::Kind::Sprite) {
        sx += s->xorigin, sy += s->yorigin;
    } else {
        // A part: (x2, y2) is the part's right and bottom edge in the picture; the rest is unknown
        // here, so the part is taken from the picture's top-left corner to that edge.
        if (sx >= c.x2 || sy >= c.y2) return {};
    }
    const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
    if (ix < 0 || iy < 0 || ix >= img->width || iy >= img->height) return {};
    const uint8_t* p = img->at(ix, iy);
    return {p[0] * c.color.r / 255.0, p[1] * c.color.g / 255.0, p[2] * c.color.b / 255.0, p[3] / 255.0 * c.alpha};
}

double seg_distance(double px, double py, const DrawCall& c) {
    const double vx = c.x2 - c.x, vy = c.y2 - c.y, len = vx * vx + vy * vy;
    const double t = len > 0 ? std::clamp(((px - c.x) * vx + (py - c.y) * vy) / len, 0.0, 1.0) : 0;
    return std::hypot(px - (c.x + t * vx), py - (c.y + t * vy));
}

// What one draw call puts at a point; `unknown` when its pixels cannot be told from the log.
Rgba call_at(const DrawCall& c, double px, double py, bool& unknown) {
    auto plain = [&](bool hit) { return hit ? Rgba{double(c.color.r), double(c.color.g), double(c.color.b), c.alpha} : Rgba{}; };
    switch (c.kind) {
        case DrawCall::Kind::Sprite:
        case DrawCall::Kind::SpritePart:
            return sprite_at(c, px, py);
        case DrawCall::Kind::Rect: {
            const double l = std::min(c.x, c.x2), r = std::max(c.x, c.x2), t = std::min(c.y, c.y2), b = std::max(c.y, c.y2);
            const bool in = px >= l && px <= r + 1 && py >= t && py <= b + 1;
            if (!c.outline) return plain(in);
            return plain(in && (px < l + 1.5 || px > r - 0.5 || py < t + 1.5 || py > b - 0.5));
        }
        case DrawCall::Kind::Line:
            return plain(seg_distance(px, py, c) <= std::max(0.5, c.xscale / 2));
        case DrawCall::Kind::Circle: {
            const double d = std::hypot(px - c.x, py - c.y);
            return plain(c.outline ? std::fabs(d - c.x2) <= 1 : d <= c.x2);
        }
        case DrawCall::Kind::Surface:
        case DrawCall::Kind::AppSurface: {
            const double l = std::min(c.x, c.x + c.x2), r = std::max(c.x, c.x + c.x2);
            const double t = std::min(c.y, c.y + c.y2), b = std::max(c.y, c.y + c.y2);
            if (px >= l && px < r && py >= t && py < b) unknown = true;
            return {};
        }
        default:
            return {};
    }
}

struct Sample {
    double x, y;
};

std::vector<Sample> samples(const Box& b, double step = 2) {
    std::vector<Sample> out;
    for (double y = std::floor(b.t) + 0.5; y < b.b; y += step)
        for (double x = std::floor(b.l) + 0.5; x < b.r; x += step)
            if (x >= 0 && y >= 0 && x < kW && y < kH) out.push_back({x, y});
    return out;
}

double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// The frame's colour at a point from the pictures and shapes of the first `upto` calls.
Rgba composite_at(const std::vector<DrawCall>& calls, size_t upto, double x, double y, engine::Color clear,
                  bool& unknown) {
    Rgba px{double(clear.r), double(clear.g), double(clear.b), 1};
    for (size_t j = 0; j < upto && j < calls.size(); ++j) {
        const DrawCall& p = calls[j];
        if (p.target != 0 || p.kind == DrawCall::Kind::Text) continue;
        Rgba q = call_at(p, x, y, unknown);
        if (q.a <= 0) continue;
        if (p.blend == engine::BlendMode::Additive) {
            px.r = std::min(255.0, px.r + q.r * q.a), px.g = std::min(255.0, px.g + q.g * q.a);
            px.b = std::min(255.0, px.b + q.b * q.a);
        } else {
            px.r += (q.r - px.r) * q.a, px.g += (q.g - px.g) * q.a, px.b += (q.b - px.b) * q.a;
        }
    }
    return px;
}

// ---------------------------------------------------------------- the rules

struct Fault {
    std::string rule, what, where;
};

bool drawable_text(const DrawCall& c) {
    if (c.kind != DrawCall::Kind::Text || c.target != 0 || c.alpha <= 0.05) return false;
    return c.text.find_first_not_of(" \n\t|") != std::string::npos;
}

bool opaque_cover(const DrawCall& c) {
    if (c.target != 0 || c.alpha < 0.95 || c.blend != engine::BlendMode::Normal) return false;
    return c.kind == DrawCall::Kind::Sprite || c.kind == DrawCall::Kind::SpritePart ||
           (c.kind == DrawCall::Kind::Rect && !c.outline);
}

void check_texts(const std::vector<DrawCall>& calls, engine::Color clear, std::vector<Fault>& out) {
    // A text drawn again at the same place later is judged by its last drawing, the one that shows.
    auto drawn_again = [&](size_t i) {
        for (size_t j = i + 1; j < calls.size(); ++j)
            if (drawable_text(calls[j]) && calls[j].text == calls[i].text && calls[j].x == calls[i].x &&
                calls[j].y == calls[i].y && calls[j].name == calls[i].name)
                return true;
        return false;
    };
    std::vector<size_t> texts;
    for (size_t i = 0; i < calls.size(); ++i)
        if (drawable_text(calls[i]) && !drawn_again(i)) texts.push_back(i);
    for (size_t ti : texts) {
        const DrawCall& c = calls[ti];
        const Box box = text_box(c);
        if (!box.on_canvas()) out.push_back({"text off the canvas", c.text, box.str()});
        const auto pts = samples(box);
        if (pts.empty()) continue;

        // Hidden: an opaque picture drawn later covers a good part of it.
        for (size_t j = ti + 1; j < calls.size(); ++j) {
            const DrawCall& p = calls[j];
            if (!opaque_cover(p)) continue;
            size_t covered = 0;
            bool unknown = false;
            for (auto s : pts)
                if (call_at(p, s.x, s.y, unknown).a >= 0.9) ++covered;
            if (covered * 4 >= pts.size()) {
                out.push_back({"text under a later picture", c.text, p.kind == DrawCall::Kind::Rect ? "a filled rectangle" : p.name});
                break;
            }
        }

        // Readable: what lies under the text (and a small margin) is one plain colour of enough
        // contrast. Texts still fading in or out are judged once they are drawn in full.
        if (c.alpha < 0.9) continue;
        // The sides get a margin; above, the line box holds the font's leading, where no ink goes.
        const engine::FontDef* font = game_assets().font(c.name);
        const double leading = font ? 0.15 * fonts().line_height(*font) * std::fabs(c.yscale) : 0;
        Box margin{box.l - 4, box.t + leading, box.r + 4, box.b};
        bool unknown = false;
        std::vector<Rgba> under;
        for (auto s : samples(margin)) under.push_back(composite_at(calls, ti, s.x, s.y, clear, unknown));
        if (unknown || under.empty()) continue;
        auto median = [&](double Rgba::*ch) {
            std::vector<double> v;
            for (auto& u : under) v.push_back(u.*ch);
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        const double mr = median(&Rgba::r), mg = median(&Rgba::g), mb = median(&Rgba::b);
        size_t busy = 0;
        for (auto& u : under)
            if (std::max({std::fabs(u.r - mr), std::fabs(u.g - mg), std::fabs(u.b - mb)}) > 48) ++busy;
        if (busy * 100 > under.size() * 6)
            out.push_back({"text over other picture content", c.text, box.str()});
        const double text_l = luminance((c.color.r + c.color2.r) / 2.0, (c.color.g + c.color2.g) / 2.0,
                                        (c.color.b + c.color2.b) / 2.0);
        if (contrast(text_l, luminance(mr, mg, mb)) < 2.2)
            out.push_back({"text hard to read on its backdrop", c.text, box.str()});
    }

    // Two different texts on top of each other (a shadow is the same text a pixel or two off).
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const DrawCall &x = calls[texts[a]], &y = calls[texts[b]];
            if (x.text == y.text) continue;
            const Box bx = text_box(x), by = text_box(y);
            if (bx.overlaps(by, 2)) out.push_back({"texts overlap", x.text + " / " + y.text, bx.str() + " " + by.str()});
        }
}

// Whether a class gives an instance a pointer handler of its own: the handler's slot in the
// instance's table of virtual functions differs from the one a plain entity has.
bool clickable(const engine::Entity& e) {
    struct Plain : engine::Entity {
        std::string_view object_name() const override { return "plain"; }
    };
    static const Plain plain;
    auto slot = [](const engine::Entity& x, void (engine::Entity::*pmf)()) {
        struct Repr {
            uintptr_t ptr;
            ptrdiff_t adj;
        };
        const Repr r = std::bit_cast<Repr>(pmf);
        const void* const* table = *reinterpret_cast<const void* const* const*>(&x);
        return table[(r.ptr - 1) / sizeof(void*)];
    };
    for (auto pmf : {&engine::Entity::on_left_press, &engine::Entity::on_left_release,
                     &engine::Entity::on_right_release, &engine::Entity::on_left_held})
        if (slot(e, pmf) != slot(plain, pmf)) return true;
    return false;
}

void check_clickables(engine::Game& g, std::vector<Fault>& out) {
    for (engine::Entity* e : g.instances()) {
        if (!e->active() || !e->visible || !(e->sprite || e->mask) || !clickable(*e)) continue;
        const engine::Rect r = e->bbox();
        if (r.width() <= 0 || r.height() <= 0) continue;
        const Box b{r.left, r.top, r.right, r.bottom};
        if (!b.on_canvas()) out.push_back({"clickable off the canvas", std::string(e->object_name()), b.str()});
    }
}

// ---------------------------------------------------------------- screens

struct Screen {
    std::string name;  // the room, or the room and the state it is shown in
    std::string room;
    std::function<void(engine::Game&)> setup;  // globals and save keys before entering
    std::function<void(Harness&)> play;        // what a player does there first
    double seconds = 2;                       // then looked at for this long
};

struct Allowed {
    std::string screen;  // a screen name, or "*" for every screen
    std::string rule;
    std::string what;  // the text or class, or "*"
    const char* reason;
};

// Faults the check reports that are meant so.
const std::vector<Allowed>& allowed() {
    static const std::vector<Allowed> table = {};
    return table;
}

bool is_allowed(const std::string& screen, const Fault& f) {
    for (const Allowed& a : allowed())
        if ((a.screen == "*" || a.screen == screen) && a.rule == f.rule && (a.what == "*" || a.what == f.what))
            return true;
    return false;
}

std::vector<Screen> every_room() {
    std::vector<Screen> out;
    for (std::string_view room : quenvik::room_order()) out.push_back({std::string(room), std::string(room), {}, {}, 2});
    return out;
}

// Rooms in the states a player reaches there by clicks and keys.
std::vector<Screen> room_states() {
    auto browser = [](std::function<void(engine::Game&)> more) {
        return [more](engine::Game& g) {
            quenvik::Globals& gl = quenvik::globals(g);
            gl.intro.reset();
            if (more) more(g);
        };
    };
    auto press = [](double x, double y) {
        return [x, y](Harness& h) {
            h.move(x, y);
            h.step();
            h.click(x, y);
            h.seconds(2.2);
        };
    };
    std::vector<Screen> out = {
        {"file_zippy_faq", "file_zippy", browser({}), press(367, 263), 1},
        {"black_mail_wrong_password", "black_mail", browser({}),
         [](Harness& h) {
             h.key(SDLK_BACKSPACE);
             h.step();
             h.type("guess");
             h.move(512, 480);
             h.step();
             h.click(512, 480);
             h.seconds(1.5);
         },
         1},
        {"qd_bank_reset_name", "qd_bank", browser([](engine::Game& g) {
             quenvik::globals(g).contacts = 6, quenvik::globals(g).links = 6;
             quenvik::save_string(g, "H8QB3481", "username");
         }),
         [press](Harness& h) {
             press(quenvik::kQdLoginLinkX, quenvik::kQdLoginLinkY)(h);
             for (const char* typed : {"admin1", "admin2"}) {
                 h.type(typed);
                 press(quenvik::kQdLoginX, quenvik::kQdLoginY)(h);
             }
         },
         1},
        {"dorudaz_open_mail", "dorudaz_email", browser([](engine::Game& g) { quenvik::globals(g).links = 2; }),
         press(quenvik::kDorudazRowX, quenvik::kDorudazRowY[0]), 1},
        {"ruv_about", "RUV_Page", browser({}), press(700, 150), 1},
        {"package_notice", "package_room",
         [](engine::Game& g) {
             quenvik::globals(g).package = 2;
             quenvik::save(g, 2, "package");
         },
         {}, 1},
        {"black_screen_face", "black_screen", {},
         [](Harness& h) {
             for (int i = 0; i < 8 * 30 && h.find<quenvik::obj_ai_black_solid>()->image_alpha < 1; ++i) h.step();
             h.step(3);
         },
         0.3},
        {"black_screen_taunt", "black_screen", {},
         [](Harness& h) {
             for (int i = 0; i < 30 * 30 && h.find<quenvik::obj_ai_black_solid>()->yes != 1; ++i) h.step();
             h.seconds(3);  // the scrambled letters have turned into the taunt
         },
         0.3},
    };
    // Each offer panel, chosen from the phone's contact list.
    for (int contact = 1; contact <= 10; ++contact) {
        out.push_back({"phone_offer_" + std::to_string(contact), "HackerRoom",
                       [](engine::Game& g) {
                           quenvik::Globals& gl = quenvik::globals(g);
                           gl.contacts = 10, gl.intro.reset();
                       },
                       [contact](Harness& h) {
                           auto click_on = [&h](const engine::Entity* e) {
                               if (!e) return;
                               const engine::Rect b = e->bbox();
                               h.click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
                               h.step();
                           };
                           h.click(story_test::kPhoneTabX, story_test::kPhoneTabY);
                           h.step();
                           click_on(h.g().find<quenvik::obj_contacts_tab>());
                           const auto& info = quenvik::contact_info(contact);
                           for (int p = 1; p < info.page; ++p) {
                               engine::Entity* down = h.g().find<quenvik::obj_arrow_down>();
                               click_on(down ? down : h.g().find<quenvik::obj_arrow_down_ext>());
                               h.seconds(0.5);  // two taps in one place would be a double tap on touch
                           }
                           click_on(h.g().find_named(info.entry));
                           h.step();

                       },
                       1});
    }
    return out;
}

// What a screen's pictures must show that no rule on texts sees: a picture's marks left
// uncovered, one picture covering another's place, a picture standing out from its backdrop,
// picture text of enough contrast, and texts of a least size.
struct Mark {
    enum class Kind { KeptClear, Covers, StandsOut, Legible, TextAtLeast } kind;
    std::string screen_prefix;
    std::string sprite;        // the picture the region belongs to (TextAtLeast: none)
    Box region;                // in that picture's pixels (TextAtLeast: b is the least height)
    std::string other = {};    // Covers: the picture that must cover it
    const char* what = "";
};

const std::vector<Mark>& marks() {
    using K = Mark::Kind;
    static const std::vector<Mark> table = {
        {K::KeptClear, "phone_offer_", "spr_phone", {20, 47, 240, 60}, "", "the phone's status-bar icons"},
        {K::Covers, "dorudaz_open_mail", "spr_dorudaz_email_page", {283, 177, 931, 519}, "spr_dorudaz_emails",
         "the inbox card under the open mail"},
        {K::StandsOut, "black_screen_face", "spr_ai_black_solid", {100, 100, 300, 300}, "", "the AI's face"},
        {K::Legible, "package_notice", "spr_RUV_logo", {40, 102, 120, 126}, "", "the RUV caption under the logo"},
        {K::TextAtLeast, "black_screen_taunt", "", {0, 0, 0, 30}, "", "the AI's taunt"},
    };
    return table;
}

// The last drawing of a picture in the frame.
const DrawCall* last_drawing(const std::vector<DrawCall>& calls, const std::string& sprite, size_t* index) {
    for (size_t i = calls.size(); i-- > 0;)
        if (calls[i].target == 0 && calls[i].kind == DrawCall::Kind::Sprite && calls[i].name == sprite) {
            if (index) *index = i;
            return &calls[i];
        }
    return nullptr;
}

Box on_canvas(const DrawCall& c, const Box& r) {
    const engine::SpriteDef* s = game_assets().sprite(c.name);
    const double ox = s ? s->xorigin : 0, oy = s ? s->yorigin : 0;
    Box b{c.x + (r.l - ox) * c.xscale, c.y + (r.t - oy) * c.yscale, c.x + (r.r - ox) * c.xscale,
          c.y + (r.b - oy) * c.yscale};
    if (b.l > b.r) std::swap(b.l, b.r);
    if (b.t > b.b) std::swap(b.t, b.b);
    return b;
}

void check_marks(const std::string& screen, const std::vector<DrawCall>& calls, engine::Color clear,
                 std::vector<Fault>& out) {
    for (const Mark& m : marks()) {
        if (screen.rfind(m.screen_prefix, 0) != 0) continue;
        if (m.kind == Mark::Kind::TextAtLeast) {
            for (const DrawCall& c : calls)
                if (drawable_text(c) && text_box(c).h() < m.region.b)
                    out.push_back({"text too small", c.text, m.what});
            continue;
        }
        size_t at = 0;
        const DrawCall* pic = last_drawing(calls, m.sprite, &at);
        if (!pic) {
            out.push_back({"picture not drawn", m.sprite, m.what});
            continue;
        }
        const Box area = on_canvas(*pic, m.region);
        const auto pts = samples(area, 2);
        bool unknown = false;
        switch (m.kind) {
            case Mark::Kind::KeptClear: {
                size_t covered = 0;
                for (auto s : pts)
                    for (size_t j = at + 1; j < calls.size(); ++j)
                        if (opaque_cover(calls[j]) && call_at(calls[j], s.x, s.y, unknown).a >= 0.9) {
                            ++covered;
                            break;
                        }
                if (covered * 50 > pts.size()) out.push_back({"marks covered by a later picture", m.sprite, m.what});
                break;
            }
            case Mark::Kind::Covers: {
                size_t bare = 0;
                const DrawCall* top = last_drawing(calls, m.other, nullptr);
                for (auto s : pts)
                    if (!top || call_at(*top, s.x, s.y, unknown).a < 0.9) ++bare;
                if (bare * 50 > pts.size()) out.push_back({"place left uncovered", m.other, m.what});
                break;
            }
            case Mark::Kind::StandsOut: {
                double sum = 0;
                for (auto s : pts) {
                    const Rgba c = composite_at(calls, calls.size(), s.x, s.y, clear, unknown);
                    sum += luminance(c.r, c.g, c.b);
                }
                const double mean = pts.empty() ? 0 : sum / double(pts.size());
                if (contrast(mean, luminance(clear.r, clear.g, clear.b)) < 1.6)
                    out.push_back({"picture does not stand out", m.sprite, m.what});
                break;
            }
            case Mark::Kind::Legible: {
                std::vector<double> l;
                for (auto s : pts) {
                    const Rgba c = composite_at(calls, calls.size(), s.x, s.y, clear, unknown);
                    l.push_back(luminance(c.r, c.g, c.b));
                }
                std::sort(l.begin(), l.end());
                if (l.empty() || contrast(l[l.size() / 20], l[l.size() - 1 - l.size() / 20]) < 3)
                    out.push_back({"picture text hard to read", m.sprite, m.what});
                break;
            }
            case Mark::Kind::TextAtLeast:
                break;
        }
    }
}

struct Look {
    std::string lang;
    bool touch;
};

std::string look_name(const Look& r) { return r.lang + (r.touch ? " touch" : ""); }

// Faults seen on one screen in one language, each named once.
std::vector<std::string> look_at(const Screen& s, const Look& run) {
    testing_support::HarnessOptions opts;
    if (run.touch) opts.os = engine::OsType::Android;
    Harness h{quenvik::make_game, opts};
    h.enter(s.room, [&](engine::Game& g) {
        quenvik::globals(g).lang = run.lang;
        if (s.setup) s.setup(g);
    });
    if (s.play) s.play(h);
    std::set<std::string> seen;
    std::vector<std::string> out;
    const int frames = int(std::lround(s.seconds * h.g().game_speed()));
    const std::string started_in = h.g().room_name();
    // Every tenth frame and the last, each drawn wholly in the room being looked at.
    for (int f = 1; f <= frames + 1; ++f) {
        h.step();
        if (h.g().room_name() != started_in) break;  // the screen has moved on by itself
        if (f % 10 != 1 && f != frames + 1) continue;
        std::vector<Fault> faults;
        check_texts(h.renderer.last_frame(), h.renderer.clear_color, faults);
        check_clickables(h.g(), faults);
        check_marks(s.name, h.renderer.last_frame(), h.renderer.clear_color, faults);
        for (const Fault& fault : faults) {
            if (is_allowed(s.name, fault)) continue;
            std::string line = s.name + " [" + look_name(run) + "] " + fault.rule + ": \"" + fault.what + "\" " + fault.where;
            if (seen.insert(fault.rule + fault.what).second) out.push_back(line);
        }
    }
    return out;
}

// ---------------------------------------------------------------- the check itself, on a fixture

class fixture_button : public engine::Entity {
    ENGINE_ENTITY(fixture_button)
public:
    void on_create() override { sprite = &spr::spr_golden_window; }
    void on_left_release() override {}
};
ENGINE_REGISTER(fixture_button);

class fixture_words : public engine::Entity {
    ENGINE_ENTITY(fixture_words)
public:
    std::string words;
    void on_draw() override {
        engine::TextStyle st;
        st.font = &fnt::fn_normal;
        game().renderer().text(x, y, words, st);
    }
};
ENGINE_REGISTER(fixture_words);

class fixture_picture : public engine::Entity {
    ENGINE_ENTITY(fixture_picture)
public:
    void on_create() override { sprite = &spr::spr_golden_window; }
};
ENGINE_REGISTER(fixture_picture);

std::vector<Fault> faults_of(const std::vector<engine::Placement>& placed) {
    engine::RoomDef room;
    room.name = "fixture";
    room.layers = {{"Back", 10}, {"Front", 0}};
    room.instances = placed;
    Harness h{std::vector<engine::RoomDef>{room}};
    h.enter("fixture");
    h.step();
    std::vector<Fault> out;
    check_texts(h.renderer.last_frame(), h.renderer.clear_color, out);
    check_clickables(h.g(), out);
    return out;
}

std::set<std::string> rules_of(const std::vector<Fault>& faults) {
    std::set<std::string> out;
    for (const Fault& f : faults) out.insert(f.rule + ": " + f.what);
    return out;
}

TEST(LayoutCheckRules, FindOffCanvasControlsAndTextsAndTextUnderALaterPicture) {
    auto words = [](const char* w) { return [w](engine::Entity& e) { static_cast<fixture_words&>(e).words = w; }; };
    // A clean screen first: a control on the canvas, a text on plain black.
    EXPECT_TRUE(rules_of(faults_of({{"fixture_button", 40, 40, "Front", {}},
                                    {"fixture_words", 400, 400, "Front", words("in plain sight")}}))
                    .empty());
    const auto found = rules_of(faults_of({
        {"fixture_button", -98, 612, "Front", {}},                       // its box starts left of the canvas
        {"fixture_words", 980, 300, "Front", words("past the edge")},    // runs off the right edge
        {"fixture_words", 410, 410, "Back", words("under the window")},  // drawn first, then covered
        {"fixture_picture", 400, 400, "Front", {}},
    }));
    EXPECT_EQ(found, (std::set<std::string>{"clickable off the canvas: fixture_button",
                                            "text off the canvas: past the edge",
                                            "text under a later picture: under the window"}));
}

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class LayoutCheck : public ::testing::TestWithParam<Screen> {};

TEST_P(LayoutCheck, TextsAndControlsLieOnTheCanvasAndRead) {
    const Screen& s = GetParam();
    for (const Look& run : {Look{"en", false}, Look{"es", false}, Look{"fr", false}, Look{"ru", false},
                            Look{"en", true}, Look{"es", true}, Look{"fr", true}, Look{"ru", true}})
        for (const std::string& fault : look_at(s, run)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Rooms, LayoutCheck, ::testing::ValuesIn(every_room()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(States, LayoutCheck, ::testing::ValuesIn(room_states()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
