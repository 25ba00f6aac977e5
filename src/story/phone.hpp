#pragma once
// The desk phone: lowered it is a tab at the bottom of the screen; raised it shows three tabs
// (contacts, messages, send), the paged contact list and each contact's offer panel.
// The desk has no click arbitration: every part of the phone acts on a left release over itself,
// and every part removes itself once the phone is gone.
#include <string>
#include <string_view>
#include <vector>

#include "shell/globals.hpp"

namespace quenvik {

class obj_phone : public Object {
    ENGINE_ENTITY(obj_phone)
public:
    static constexpr double kX = 800, kY = 480, kDepth = 3;
    static constexpr int kUserIncomingCall = 0;
    static constexpr int kUserReadMessageList = 1;

    // 1: build the tabs next frame; 1.5: tabs shown; 0: something else occupies the phone.
    double menu = 1;
    // Contact list page: 0 none, 1 build page 1, 1.5 page 1 shown, 2-4 the page shown.
    double contacts = 0;
    // Message list page: 0 none, 1 build page 1, 1.5 page 1 shown, 2 page 2.
    double messages = 0;
    // Send screen: 0 none, 1 build it, 1.5 shown.
    double send = 0;
    // Class names of the received messages, as read from the save.
    std::vector<std::string> messageList;

    void on_create() override;
    void on_step() override;
    void on_right_release() override;
    // 0: the incoming call (answer buttons) on or off; 1: read the message list again.
    void on_user(int n) override;
    void on_room_end() override;
};

// The phone lying on the desk; a left release raises the phone.
class obj_phonetab : public Object {
    ENGINE_ENTITY(obj_phonetab)
public:
    static constexpr double kX = 807, kY = 695, kScale = 0.76;
    void on_create() override;
    void on_left_release() override;
};

// Anything that stands on the phone and goes when the phone goes.
class PhonePart : public Object {
public:
    obj_phone* phone() const { return game().find<obj_phone>(); }
    void on_step() override;

protected:
    // True when this part should leave now (the phone is gone is always a reason).
    virtual bool should_leave(const obj_phone& p) const;
};

// The three tabs of the raised phone; the label is drawn in the player's language.
class PhoneTab : public PhonePart {
public:
    void on_pointer_enter() override { image_index = 1; }
    void on_pointer_leave() override { image_index = 0; }
    void on_draw() override;

protected:
    bool should_leave(const obj_phone& p) const override { return p.menu == 0; }
    virtual std::string_view label() const = 0;
};

class obj_contacts_tab : public PhoneTab {
    ENGINE_ENTITY(obj_contacts_tab)
public:
    void on_create() override;
    void on_left_release() override;

protected:
    std::string_view label() const override;
};

class obj_messages_tab : public PhoneTab {
    ENGINE_ENTITY(obj_messages_tab)
public:
    void on_create() override;
    void on_left_release() override;
    void on_destroy() override;

protected:
    std::string_view label() const override;
};

class obj_send_tab : public PhoneTab {
    ENGINE_ENTITY(obj_send_tab)
public:
    void on_create() override;
    void on_left_release() override;
    void on_destroy() override;

protected:
    std::string_view label() const override;
};

// One row of the contact list. `contact` is the contact's number (0 for the shop).
class ContactEntry : public PhonePart {
public:
    void on_create() override;
    void on_pointer_enter() override { image_index = 1; }
    void on_pointer_leave() override { image_index = 0; }
    void on_left_release() override;
    void on_draw() override;
    virtual int contact() const = 0;
    // The list page the entry belongs to (1-4).
    int page() const;

protected:
    bool should_leave(const obj_phone& p) const override;
};

#define QUENVIK_CONTACT_ENTRY(cls, n)               \
    class cls : public ContactEntry {                \
        ENGINE_ENTITY(cls)                           \
    public:                                          \
        int contact() const override { return n; }   \
    }

QUENVIK_CONTACT_ENTRY(obj_shop_contact, 0);
QUENVIK_CONTACT_ENTRY(obj_chun_contact, 1);
QUENVIK_CONTACT_ENTRY(obj_garret_contact, 2);
QUENVIK_CONTACT_ENTRY(obj_nick_contact, 3);
QUENVIK_CONTACT_ENTRY(obj_jp_contact, 4);
QUENVIK_CONTACT_ENTRY(obj_afton_contact, 5);
QUENVIK_CONTACT_ENTRY(obj_donny_contact, 6);
QUENVIK_CONTACT_ENTRY(obj_anon_contact, 7);
QUENVIK_CONTACT_ENTRY(obj_chun_8_contact, 8);
QUENVIK_CONTACT_ENTRY(obj_chun_9_contact, 9);
QUENVIK_CONTACT_ENTRY(obj_chun_10_contact, 10);
#undef QUENVIK_CONTACT_ENTRY

// Page 1's down arrow: leads to page 2.
class obj_arrow_down : public PhonePart {
    ENGINE_ENTITY(obj_arrow_down)
public:
    int pressed = 0;
    void on_create() override;
    void on_left_release() override;
    void on_timer(int n) override;

protected:
    bool should_leave(const obj_phone& p) const override { return pressed == 0 && p.contacts == 0; }
};

// Pages 2-4: builds the page the phone names, and steps back a page.
class obj_arrow_up : public PhonePart {
    ENGINE_ENTITY(obj_arrow_up)
public:
    void on_create() override;
    void on_left_release() override;
    // Creates the entries of the phone's current page (2, 3 or 4).
    void build_page();

protected:
    bool should_leave(const obj_phone& p) const override { return p.contacts < 2; }
};

// The down arrow of pages 2 and 3.
class obj_arrow_down_ext : public PhonePart {
    ENGINE_ENTITY(obj_arrow_down_ext)
public:
    void on_create() override;
    void on_left_release() override;

protected:
    bool should_leave(const obj_phone& p) const override { return p.contacts < 2; }
};

// A contact's job offer: the art, the contact's name and the offer in the player's language.
// The accept and call buttons stand on it.
class OfferPanel : public PhonePart {
public:
    void on_create() override;
    void on_draw() override;
    virtual int contact() const = 0;
    // While this contact's job runs, the panel shows the job's briefing again in place of the offer,
    // so a clue it gave is never gone for good; empty otherwise.
    std::string briefing;
    double body_scale = 1;
};

#define QUENVIK_OFFER_PANEL(cls, n)                 \
    class cls : public OfferPanel {                  \
        ENGINE_ENTITY(cls)                           \
    public:                                          \
        int contact() const override { return n; }   \
    }

QUENVIK_OFFER_PANEL(obj_chun_info, 1);
QUENVIK_OFFER_PANEL(obj_garret_info, 2);
QUENVIK_OFFER_PANEL(obj_nick_info, 3);
QUENVIK_OFFER_PANEL(obj_jp_info, 4);
QUENVIK_OFFER_PANEL(obj_afton_info, 5);
QUENVIK_OFFER_PANEL(obj_donny_info, 6);
QUENVIK_OFFER_PANEL(obj_anon_info, 7);
QUENVIK_OFFER_PANEL(obj_chun_8_info, 8);
QUENVIK_OFFER_PANEL(obj_chun_9_info, 9);
QUENVIK_OFFER_PANEL(obj_chun_10_info, 10);
#undef QUENVIK_OFFER_PANEL

// "Nothing here" panels of the messages and send tabs.
class EmptyPanel : public PhonePart {
public:
    void on_create() override;
    void on_draw() override;

protected:
    virtual std::string_view text() const = 0;
};

class obj_no_new_messages : public EmptyPanel {
    ENGINE_ENTITY(obj_no_new_messages)
protected:
    std::string_view text() const override;
};

class obj_no_new_requests : public EmptyPanel {
    ENGINE_ENTITY(obj_no_new_requests)
protected:
    std::string_view text() const override;
};

// ---- what the phone shows, for the entries, panels and tests ----
struct ContactInfo {
    int number;                    // 1-10, 0 the shop
    std::string_view entry;        // entry class
    std::string_view panel;        // offer panel class ("" for the shop)
    std::string_view name;         // shown name
    int page;                      // list page
    double dx, dy;                 // entry position from the phone
    bool call_button;              // contacts 1-6 can be called back
};
// Contacts 0 (shop) to 10.
const ContactInfo& contact_info(int number);
// The offer text of a contact in a language ("en" for any language not known).
std::string_view offer_text(int contact, std::string_view lang);

// The message entity classes the phone may create from the saved list.
bool is_message_entry_class(std::string_view name);

}  // namespace quenvik
