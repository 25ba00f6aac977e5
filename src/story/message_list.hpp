#pragma once
// The phone's message list: two pages of three entries built from the saved "message list",
// and for each message a panel that shows its text.
#include <string>
#include <string_view>
#include <vector>

#include "story/phone.hpp"

namespace quenvik {

// One received message on the list; a left release opens its panel.
class MessageEntry : public PhonePart {
public:
    void on_create() override;
    void on_pointer_enter() override { image_index = 1; }
    void on_pointer_leave() override { image_index = 0; }
    void on_left_release() override;
    void on_draw() override;
    virtual std::string_view panel_class() const = 0;

protected:
    bool should_leave(const obj_phone& p) const override { return p.messages == 0; }
};

// The panel of one message: its sender and text in the player's language.
class MessagePanel : public PhonePart {
public:
    void on_create() override;
    void on_draw() override;
    virtual std::string_view message_class() const = 0;
};

#define QUENVIK_MESSAGE(entry, panel)                                                   \
    class entry : public MessageEntry {                                                 \
        ENGINE_ENTITY(entry)                                                            \
    public:                                                                             \
        std::string_view panel_class() const override { return #panel; }                \
    };                                                                                  \
    class panel : public MessagePanel {                                                 \
        ENGINE_ENTITY(panel)                                                            \
    public:                                                                             \
        std::string_view message_class() const override { return entry::kName; }       \
    }

QUENVIK_MESSAGE(obj_chun_message, obj_chun_message_info);
QUENVIK_MESSAGE(obj_jp_message, obj_jp_message_info);
QUENVIK_MESSAGE(obj_anonymous_message, obj_anonymous_info);
QUENVIK_MESSAGE(obj_ch_message, obj_ch_message_info);
QUENVIK_MESSAGE(obj_donny_message, obj_donny_message_info);
QUENVIK_MESSAGE(obj_nuhc_message, obj_nuhc_message_info);
#undef QUENVIK_MESSAGE

// Page 1's down arrow when more than three messages were received.
class obj_arrow_down_messages : public PhonePart {
    ENGINE_ENTITY(obj_arrow_down_messages)
public:
    int pressed = 0;
    void on_create() override;
    void on_left_release() override;
    void on_timer(int n) override;

protected:
    bool should_leave(const obj_phone& p) const override { return pressed == 0 && p.messages == 0; }
};

// Page 2: builds it from its own copy of the list, and steps back to page 1.
class obj_arrow_up_message : public PhonePart {
    ENGINE_ENTITY(obj_arrow_up_message)
public:
    std::vector<std::string> list;
    void on_create() override;
    void on_left_release() override;
    void build_page();

protected:
    bool should_leave(const obj_phone& p) const override { return p.messages < 2; }
};

}  // namespace quenvik
