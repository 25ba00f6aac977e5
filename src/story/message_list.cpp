/*
 * Draws the phone's message entries and text panels and pages the list past its first three
 * messages. The phone holds the state in its messages field: 0 sends the list away, 1 asks
 * obj_phone::on_step for page 1, and 2 is page 2, which obj_arrow_up_message builds here. Clicks
 * change that number, and the parts it no longer suits destroy themselves in PhonePart::on_step.
 * The number therefore has to be set before a part that reads it is created.
 */
#include "story/message_list.hpp"

#include <array>

#include "assets/asset_ids.hpp"
#include "engine/log.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_chun_message);
ENGINE_REGISTER(obj_chun_message_info);
ENGINE_REGISTER(obj_jp_message);
ENGINE_REGISTER(obj_jp_message_info);
ENGINE_REGISTER(obj_anonymous_message);
ENGINE_REGISTER(obj_anonymous_info);
ENGINE_REGISTER(obj_ch_message);
ENGINE_REGISTER(obj_ch_message_info);
ENGINE_REGISTER(obj_donny_message);
ENGINE_REGISTER(obj_donny_message_info);
ENGINE_REGISTER(obj_nuhc_message);
ENGINE_REGISTER(obj_nuhc_message_info);
ENGINE_REGISTER(obj_arrow_down_messages);
ENGINE_REGISTER(obj_arrow_up_message);

namespace {

// Page 2 slots: the fourth to sixth messages.
constexpr std::array<double, 3> kPageTwoRows = {400, 475, 550};
constexpr double kEntryX = 794;
constexpr size_t kPageSize = 3;

void click(engine::Game& g) { g.audio().play(snd::phone_click, 3, false); }

engine::TextStyle style(const engine::FontDef& font, double scale, engine::Color color) {
    engine::TextStyle s;
    s.font = &font;
    s.xscale = s.yscale = scale;
    s.top = s.bottom = color;
    return s;
}

}  // namespace

// ---- entries ----

void MessageEntry::on_create() {
    sprite = &spr::spr_message_entry;
    image_speed = 0;
    image_index = 0;
}

void MessageEntry::on_left_release() {
    obj_phone* p = phone();
    if (!p) return;
    // At 0 the other entries and the arrow find should_leave true on their next step, so the panel
    // is left alone on the phone.
    p->messages = 0;
    click(game());
    game().create_by_name(panel_class(), p->x, p->y, 1);
    destroy();
}

void MessageEntry::on_draw() {
    draw_self();
    const bool hot = image_index >= 1;
    auto name = style(fnt::fn_clean, 1, engine::Color::hex(hot ? 0xe8f6ff : 0xa8c8e0));
    name.valign = engine::VAlign::Middle;
    game().renderer().text(x - 42, y - 9, story::message_sender(object_name()), name);
}

// ---- panels ----

void MessagePanel::on_create() {
    sprite = &spr::spr_message_panel;
    image_speed = 0;
}

void MessagePanel::on_draw() {
    draw_self();
    auto& r = game().renderer();
    auto head = style(fnt::fn_clean, 1, engine::Color::hex(0xe8f6ff));
    head.valign = engine::VAlign::Middle;
    // Looks the sender up by the entry's class, as the entry itself does, so list and panel show
    // the same name.
    r.text(x - 60, y - 151, story::message_sender(message_class()), head);
    auto body = style(fnt::fn_computer_screen, 1, engine::Color::hex(0xd4e6f4));
    body.wrap_width = 176;
    r.text(x - 88, y - 100, story::message_text(message_class(), global().lang), body);
}

// ---- arrows ----

void obj_arrow_down_messages::on_create() {
    sprite = &spr::spr_phone_arrow_down;
    image_speed = 0;
}

void obj_arrow_down_messages::on_left_release() {
    obj_phone* p = phone();
    if (!p || pressed) return;
    // Keeps the arrow alive while messages is 0 and the page 1 entries leave; otherwise
    // should_leave would remove it before its timer brings page 2. It also swallows a second
    // click.
    pressed = 1;
    p->messages = 0;
    click(game());
    set_timer(0, seconds(0.03));
}

void obj_arrow_down_messages::on_timer(int n) {
    if (n != 0) return;
    if (obj_phone* p = phone()) {
        // Set before the up arrow exists, because its on_create builds the page from this value.
        p->messages = 2;
        game().create<obj_arrow_up_message>(p->x, p->y, 0);
    }
    destroy();
}

void obj_arrow_up_message::on_create() {
    sprite = &spr::spr_message_arrow_up;
    image_speed = 0;
    list = read_message_list(game());
    build_page();
}

void obj_arrow_up_message::build_page() {
    obj_phone* p = phone();
    if (!p) return;
    for (size_t i = 0; i < kPageSize; ++i) {
        // Page 2 starts at index 3: with five messages, i = 0 and 1 give entries 3 and 4, and i =
        // 2 stops at 5.
        const size_t at = kPageSize + i;
        if (at >= list.size()) break;
        const std::string& cls = list[at];
        // The list comes back from the save: only message entries may be made from it.
        if (!is_message_entry_class(cls)) {
            engine::log_error("message list: skipping unknown entry '" + cls + "'");
            continue;
        }
        if (p->messages == 2) game().create_by_name(cls, kEntryX, kPageTwoRows[i], 0);
        else game().destroy_named(cls, true);
    }
}

void obj_arrow_up_message::on_left_release() {
    obj_phone* p = phone();
    if (!p) return;
    click(game());
    p->messages -= 1;
    build_page();
}

}  // namespace quenvik
