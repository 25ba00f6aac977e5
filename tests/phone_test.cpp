// The phone: raising and lowering, tabs, the paged contact list, offer panels, the empty panels.
#include <gtest/gtest.h>

#include <set>

#include "assets/asset_ids.hpp"
#include "story/level_check.hpp"
#include "story/phone.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_phone;
using quenvik::obj_phonetab;

namespace {

// Works the phone through clicks at its screen positions: a tab raises it, the tabs on it open the
// contact list, the messages or the send screen, and a right click lowers it with everything on
// it. The scene builds a desk from a state (contacts, messages, language, running job, tutorial
// stage), and its helpers bring the phone to the usual starting points. The phone's fields menu,
// contacts and send tell which screen it is on. Its parts follow on a later frame, so tests step
// after a click before looking for them.
struct PhoneScene : StoryScene {
    explicit PhoneScene(const DeskState& s = {}, const std::function<void(engine::Game&)>& more = {}) {
        desk(s, more);
    }
    obj_phone* phone() { return g().find<obj_phone>(); }
    void raise() {
        click(kPhoneTabX, kPhoneTabY);
        step();  // the tabs come on the phone's next frame
    }
    // Expects a lowered phone, as it raises it first, and ends on page 1 of the list.
    void open_contacts() {
        raise();
        click(kPhoneX - 2, kContactsTabY);
        step();
    }
    // Entry classes on screen, in creation order.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (auto* e : g().all<quenvik::ContactEntry>()) out.emplace_back(e->object_name());
        return out;
    }
};

TEST(Phone, TabRaisesThePhoneAndARightClickPutsItDown) {
    PhoneScene s;
    auto& g = s.g();
    s.click(kPhoneTabX, kPhoneTabY);
    ASSERT_NE(s.phone(), nullptr);
    EXPECT_EQ(s.phone()->x, kPhoneX);
    EXPECT_EQ(s.phone()->y, kPhoneY);
    EXPECT_EQ(s.phone()->depth, 3);
    EXPECT_FALSE(g.exists<obj_phonetab>());
    EXPECT_EQ(s.h.audio.count("phone_grab"), 1);
    s.step();
    // 1.5 means the tabs are out; the tests below rely on this value when they set menu by hand.
    EXPECT_EQ(s.phone()->menu, 1.5);
    EXPECT_TRUE(g.exists<quenvik::obj_contacts_tab>());
    EXPECT_TRUE(g.exists<quenvik::obj_messages_tab>());
    EXPECT_TRUE(g.exists<quenvik::obj_send_tab>());

    s.right_click(kPhoneX, kPhoneY);
    EXPECT_EQ(s.phone(), nullptr);
    // Raising and lowering play the same sound, so the count goes from 1 to 2.
    EXPECT_EQ(s.h.audio.count("phone_grab"), 2);
    // A new tab: the one clicked earlier was destroyed when the phone came up.
    auto* tab = g.find<obj_phonetab>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->x, kPhoneTabX);
    EXPECT_EQ(tab->y, kPhoneTabY);
    EXPECT_EQ(tab->image_xscale, 0.76);
    s.step();
    EXPECT_TRUE(g.all<quenvik::PhonePart>().empty()) << "everything on the phone goes with it";
}

TEST(Phone, NeverTwoPhonesNorTwoTabs) {
    PhoneScene s;
    auto& g = s.g();
    s.raise();
    g.create<obj_phonetab>(kPhoneTabX, kPhoneTabY, 0);  // as a late tutorial start would
    s.click(kPhoneTabX, kPhoneTabY);
    // The stray tab is used up by the click without a second phone being made.
    EXPECT_EQ(g.count<obj_phone>(), 1);
    EXPECT_EQ(g.count<obj_phonetab>(), 0);
    // Now the stray tab is there when the phone goes down, and lowering must not add another
    // beside it.
    g.create<obj_phonetab>(kPhoneTabX, kPhoneTabY, 0);
    s.right_click(kPhoneX, kPhoneY - 100);
    EXPECT_EQ(g.count<obj_phone>(), 0);
    EXPECT_EQ(g.count<obj_phonetab>(), 1);
}

TEST(Phone, RaisingAgainStartsAtTheTabs) {
    PhoneScene s({.contacts = 3});
    s.open_contacts();
    EXPECT_FALSE(s.g().exists<quenvik::obj_contacts_tab>());
    EXPECT_FALSE(s.entries().empty());
    // Lowered from the contact list and not from the tabs, so a remembered screen would show up on
    // the next raise.
    s.right_click(kPhoneX, kPhoneY);
    s.step();
    EXPECT_TRUE(s.entries().empty());
    EXPECT_FALSE(s.g().exists<quenvik::obj_arrow_down>());
    s.raise();
    EXPECT_TRUE(s.g().exists<quenvik::obj_contacts_tab>());
    EXPECT_TRUE(s.entries().empty());
}

// Every page for every number of contacts, by clicking through the arrows.
TEST(Phone, ContactListPagesByNumberOfContacts) {
    struct Case {
        double contacts;
        // The shop stands on page 1 without being counted, so one contact gives two entries.
        // Contacts 1 and 2 share that page, 3 to 5 are on page 2, 6 to 8 on page 3, and 9 and 10
        // on page 4. Seven contacts therefore make three pages with two entries on the last.
        std::vector<std::vector<std::string>> pages;  // entries of each reachable page
        bool ext_on_page3;                            // the second down arrow on page 3
    };
    // The counts lie on both sides of the page limits: 2 and 3, 5 and 6; 9 is the first to need
    // page 4.
    const std::vector<Case> cases = {
        {1, {{"obj_shop_contact", "obj_chun_contact"}}, false},
        {2, {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"}}, false},
        {3, {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"}, {"obj_nick_contact"}}, false},
        {5,
         {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"},
          {"obj_nick_contact", "obj_jp_contact", "obj_afton_contact"}},
         false},
        {6,
         {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"},
          {"obj_nick_contact", "obj_jp_contact", "obj_afton_contact"},
          {"obj_donny_contact"}},
         false},
        {7,
         {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"},
          {"obj_nick_contact", "obj_jp_contact", "obj_afton_contact"},
          {"obj_donny_contact", "obj_anon_contact"}},
         false},
        {9,
         {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"},
          {"obj_nick_contact", "obj_jp_contact", "obj_afton_contact"},
          {"obj_donny_contact", "obj_anon_contact", "obj_chun_8_contact"},
          {"obj_chun_9_contact"}},
         true},
        {10,
         {{"obj_shop_contact", "obj_chun_contact", "obj_garret_contact"},
          {"obj_nick_contact", "obj_jp_contact", "obj_afton_contact"},
          {"obj_donny_contact", "obj_anon_contact", "obj_chun_8_contact"},
          {"obj_chun_9_contact", "obj_chun_10_contact"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contacts);
        PhoneScene s({.contacts = c.contacts});
        auto& g = s.g();
        s.open_contacts();
        ASSERT_EQ(s.entries(), c.pages[0]);
        EXPECT_EQ(g.exists<quenvik::obj_arrow_down>(), c.pages.size() > 1);
        // A single page has no arrows, so there is nothing further to click.
        if (c.pages.size() < 2) continue;

        s.click(kPhoneX, kArrowDownY);
        s.step();
        EXPECT_EQ(s.phone()->contacts, 2);
        // Page 1 has its own down arrow class; pages 2 and 3 use the ext one at the same spot,
        // shown when another page follows.
        EXPECT_FALSE(g.exists<quenvik::obj_arrow_down>());
        EXPECT_TRUE(g.exists<quenvik::obj_arrow_up>());
        EXPECT_EQ(s.entries(), c.pages[1]);
        EXPECT_EQ(g.exists<quenvik::obj_arrow_down_ext>(), c.pages.size() > 2);
        if (c.pages.size() < 3) continue;

        s.click(kPhoneX, kArrowDownY);
        // The page number changes with the click itself, while the entries are rebuilt on the next
        // frame, hence the step after this check.
        EXPECT_EQ(s.phone()->contacts, 3);
        s.step();
        EXPECT_EQ(s.entries(), c.pages[2]);
        EXPECT_EQ(g.exists<quenvik::obj_arrow_down_ext>(), c.ext_on_page3);
        // With six or seven contacts page 3 is the last, and clicking where the arrow would be
        // must leave the phone on it.
        s.click(kPhoneX, kArrowDownY);
        s.step();
        EXPECT_EQ(s.phone()->contacts, c.pages.size() > 3 ? 4 : 3);
        if (c.pages.size() > 3) {
            EXPECT_EQ(s.entries(), c.pages[3]);
            EXPECT_FALSE(g.exists<quenvik::obj_arrow_down_ext>());
        }

        // Back up to page 1: every page is rebuilt on the way.
        for (double page = s.phone()->contacts; page > 1; --page) {
            s.click(kPhoneX, kArrowUpY);
            s.step();
            // The click has already gone to page - 1, and the vector counts from zero: leaving
            // page 4 lands on page 3, which is pages[2].
            EXPECT_EQ(s.entries(), c.pages[static_cast<size_t>(page) - 2]) << "page " << page - 1;
        }
        EXPECT_FALSE(g.exists<quenvik::obj_arrow_up>());
        EXPECT_FALSE(g.exists<quenvik::obj_arrow_down_ext>());
        EXPECT_TRUE(g.exists<quenvik::obj_arrow_down>());
    }
}

TEST(Phone, EntriesStandWhereTheListPutsThem) {
    PhoneScene s({.contacts = 10});
    s.open_contacts();
    for (auto* e : s.g().all<quenvik::ContactEntry>()) {
        // Entry places are stored as offsets from the phone, so the phone's position is added to
        // compare them with the screen.
        const auto& info = quenvik::contact_info(e->contact());
        EXPECT_EQ(e->x, kPhoneX + info.dx) << e->object_name();
        EXPECT_EQ(e->y, kPhoneY + info.dy) << e->object_name();
    }
    // The shop at (x, y - 67), Chun 75 below it, Garret 2 to the left of and 50 below Chun.
    EXPECT_EQ(quenvik::contact_info(0).dy, -67);
    // Kept as sums to show the chain: Chun is at 8 and Garret at 58 below the phone's y, so moving
    // the shop moves both.
    EXPECT_EQ(quenvik::contact_info(1).dy, -67 + 75);
    EXPECT_EQ(quenvik::contact_info(2).dx, -2);
    EXPECT_EQ(quenvik::contact_info(2).dy, -67 + 75 + 50);
}

// What choosing a contact must bring up. The panel stands panel_dy from the phone's y, 0 for
// contacts 1 to 4 and -5 for 5 to 10; contacts 1 to 6 have a call button, 7 to 10 do not.
struct OfferCase {
    int contact;
    int page;
    double panel_dy;
    bool call_button;
};

// Opens the list at the contact's page and chooses it.
void choose(PhoneScene& s, int contact) {
    s.open_contacts();
    const int page = quenvik::contact_info(contact).page;
    // One click fewer than the page number: contact 9 on page 4 takes three. The step lets the
    // next page and its arrow appear before the next click.
    for (int p = 1; p < page; ++p) {
        s.click(kPhoneX, kArrowDownY);
        s.step();
    }
    const auto& info = quenvik::contact_info(contact);
    // No step follows, so the caller sees the state right after the choice, before the list has
    // been cleared away.
    s.click(kPhoneX + info.dx, kPhoneY + info.dy);
}

TEST(Phone, ChoosingAContactOpensItsOfferWithItsButtons) {
    const OfferCase cases[] = {
        {1, 1, 0, true},  {2, 1, 0, true},  {3, 2, 0, true},   {4, 2, 0, true},   {5, 2, -5, true},
        {6, 3, -5, true}, {7, 3, -5, false}, {8, 3, -5, false}, {9, 4, -5, false}, {10, 4, -5, false},
    };
    // make() gives null for a class that is not registered; the button checks are then skipped
    // while the panel checks still run.
    const bool buttons_known = engine::EntityRegistry::make("obj_accept_button") != nullptr;
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.contact);
        PhoneScene s({.contacts = 10});
        choose(s, c.contact);
        auto& g = s.g();
        // Zero means that no page of the list is open any more.
        EXPECT_EQ(s.phone()->contacts, 0);
        const auto& info = quenvik::contact_info(c.contact);
        // Found by name, as the panel's class differs from contact to contact.
        engine::Entity* panel = g.find_named(info.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->x, kPhoneX);
        EXPECT_EQ(panel->y, kPhoneY + c.panel_dy);
        // The phone's depth is 3, and a lower depth is nearer the viewer.
        EXPECT_LT(panel->depth, 3) << "stands on the phone";
        EXPECT_EQ(g.all<quenvik::OfferPanel>().size(), 1u);
        if (buttons_known) {
            EXPECT_EQ(g.count_named("obj_accept_button"), 1);
            EXPECT_EQ(g.count_named("obj_call_button"), c.call_button ? 1 : 0);
            // The two offsets begin at different contacts: 5 has its accept button at (x, y - 5),
            // 6 at (x, y - 20) and 7 at (x - 30, y - 20).
            const double bx = c.contact >= 7 ? kPhoneX - 30 : kPhoneX;
            const double by = c.contact >= 6 ? kPhoneY - 20 : kPhoneY - 5;
            EXPECT_EQ(g.find_named("obj_accept_button")->x, bx);
            EXPECT_EQ(g.find_named("obj_accept_button")->y, by);
        }
        // The panel is there at once, but the entries and arrows leave on the next frame.
        s.step();
        EXPECT_TRUE(s.entries().empty()) << "the list goes";
        EXPECT_FALSE(g.exists<quenvik::obj_arrow_up>());
        EXPECT_TRUE(s.h.drew_text(quenvik::offer_text(c.contact, "en")));

        s.right_click(kPhoneX, kPhoneY);
        s.step();
        EXPECT_EQ(g.find_named(info.panel), nullptr) << "panels don't outlive the phone";
        EXPECT_EQ(g.count_named("obj_accept_button") + g.count_named("obj_call_button"), 0);
    }
}

TEST(Phone, TextsFollowTheLanguage) {
    for (const char* lang : {"en", "es", "fr", "ru", "de"}) {
        SCOPED_TRACE(lang);
        PhoneScene s({.contacts = 2, .lang = lang});
        s.raise();
        s.step();
        // French and German expect the same label as English, so the label alone cannot tell these
        // languages apart; the offer text checked below does more.
        const std::string_view want = std::string_view(lang) == "es" ? "Contactos"
                                      : std::string_view(lang) == "ru" ? "Контакты"
                                                                       : "Contacts";
        EXPECT_TRUE(s.h.drew_text(want));
        s.click(kPhoneX - 2, kContactsTabY);
        s.step();
        s.click(kPhoneX + quenvik::contact_info(2).dx, kPhoneY + quenvik::contact_info(2).dy);
        s.step();
        EXPECT_TRUE(s.h.drew_text(quenvik::offer_text(2, lang)));
    }
    // Every offer exists in every language, and the languages differ.
    for (int c = 1; c <= 10; ++c) {
        std::set<std::string_view> seen;
        for (const char* lang : {"en", "es", "fr", "ru"}) {
            EXPECT_FALSE(quenvik::offer_text(c, lang).empty());
            seen.insert(quenvik::offer_text(c, lang));
        }
        // A set drops duplicates, so an offer repeated in two languages would leave three entries
        // instead of four.
        EXPECT_EQ(seen.size(), 4u) << c;
    }
}

TEST(Phone, ShopEntryLeavesForTheShop) {
    PhoneScene s({.contacts = 1});
    s.open_contacts();
    s.click(kPhoneX + quenvik::contact_info(0).dx, kPhoneY + quenvik::contact_info(0).dy);
    EXPECT_TRUE(s.h.audio.played("phone_click"));
    EXPECT_EQ(s.g().room_name(), "Shop");
    // A little over a second, by which time the ambient sound must have faded to silence.
    s.h.seconds(1.1);
    EXPECT_NEAR(s.h.audio.gain(snd::ambient_sound), 0, 1e-6);
}

TEST(Phone, MessagesTabShowsTheListOrTheEmptyPanel) {
    struct Case {
        // The count decides the empty panel, shown at 0, and the down arrow, present here for 4
        // and 5 but not for 2 or 3. The saved list decides the entries: of five saved, the first
        // three are shown.
        double messages;
        std::vector<std::string> saved;
        std::vector<std::string> shown;
        bool empty_panel;
        bool down_arrow;
    };
    const std::vector<Case> cases = {
        {0, {}, {}, true, false},
        {2, {"obj_ch_message", "obj_jp_message"}, {"obj_ch_message", "obj_jp_message"}, false, false},
        // The count can run ahead of the list (after a death reset): nothing listed, no panel.
        {4, {}, {}, false, true},
        // Anything but a message entry in the saved list is skipped.
        {3, {"obj_ch_message", "obj_phone", "obj_nuhc_message"}, {"obj_ch_message", "obj_nuhc_message"}, false,
         false},
        {5,
         {"obj_ch_message", "obj_jp_message", "obj_nuhc_message", "obj_donny_message", "obj_nuhc_message"},
         {"obj_ch_message", "obj_jp_message", "obj_nuhc_message"},
         false,
         true},
    };
    const bool messages_known = engine::EntityRegistry::make("obj_ch_message") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages);
        // The list is written during setup because the phone reads it when it is raised.
        PhoneScene s({.messages = c.messages},
                     [&](engine::Game& g) { quenvik::write_message_list(g, c.saved); });
        auto& g = s.g();
        s.raise();
        // The phone keeps the list unfiltered, the foreign name included; names are sorted out
        // when the entries are made.
        EXPECT_EQ(s.phone()->messageList, c.saved);
        s.click(kPhoneX - 1.5, kMessagesTabY);
        s.step();
        EXPECT_EQ(g.exists<quenvik::obj_no_new_messages>(), c.empty_panel);
        if (!messages_known) continue;
        std::vector<std::string> shown;
        for (engine::Entity* e : g.instances())
            if (quenvik::is_message_entry_class(e->object_name())) shown.emplace_back(e->object_name());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(g.count_named("obj_arrow_down_messages"), c.down_arrow ? 1 : 0);
        EXPECT_EQ(g.count_named("obj_phone"), 1) << "no entity made from a foreign name";
    }
}

TEST(Phone, ArrivingMessageIsReadIntoThePhonesList) {
    PhoneScene s({.messages = 1}, [](engine::Game& g) { quenvik::write_message_list(g, {"obj_ch_message"}); });
    s.raise();
    quenvik::write_message_list(s.g(), {"obj_ch_message", "obj_jp_message"});
    // The save has changed under a raised phone, and this event makes the phone read it again.
    s.phone()->user(obj_phone::kUserReadMessageList);
    EXPECT_EQ(s.phone()->messageList, (std::vector<std::string>{"obj_ch_message", "obj_jp_message"}));
}

TEST(Phone, SendTabShowsTheSendScreenOnlyWhileAJobRuns) {
    for (double activate : {0.0, 1.0}) {
        SCOPED_TRACE(activate);
        PhoneScene s({.activate = activate});
        auto& g = s.g();
        s.raise();
        s.click(kPhoneX - 4, kSendTabY);
        s.step();
        EXPECT_EQ(g.exists<quenvik::obj_no_new_requests>(), activate == 0);
        // send tells the two screens apart: 1.5 with the send screen, 1 with the empty panel.
        EXPECT_EQ(s.phone()->send, activate == 1 ? 1.5 : 1);
        if (engine::EntityRegistry::make("obj_send_screen")) {
            EXPECT_EQ(g.count_named("obj_send_screen"), activate == 1 ? 1 : 0);
            EXPECT_EQ(g.count_named("obj_send_button"), activate == 1 ? 1 : 0);
            EXPECT_EQ(g.count_named("obj_send_text"), activate == 1 ? 1 : 0);
        }
        EXPECT_FALSE(g.exists<quenvik::obj_no_new_messages>());
    }
}

TEST(Phone, TutorialStagesMoveOnTheirClicks) {
    struct Case {
        double before, after;
        const char* what;
    };
    // A click moves the tutorial on when the stage matches. The last row is the opposite case: at
    // 3.0 choosing Chun changes nothing. The rows for the tabs and Chun also pass through earlier
    // clicks, and those must leave their stage alone.
    const Case cases[] = {
        {1.5, 2, "phone tab"}, {12.9, 12.91, "phone tab"}, {2.5, 2.6, "contacts tab"}, {3.7, 3.8, "contacts tab"},
        {12.92, 12.93, "send tab"}, {3.9, 4, "Chun"}, {3.0, 3.0, "Chun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(c.before);
        PhoneScene s({.contacts = 1, .intro = c.before});
        const std::string what = c.what;
        if (what == "phone tab") {
            s.click(kPhoneTabX, kPhoneTabY);
        } else {
            // The tabs and the contacts are on the phone, so it has to be up before they can be
            // clicked.
            s.raise();
            if (what == "send tab") s.click(kPhoneX - 4, kSendTabY);
            else s.click(kPhoneX - 2, kContactsTabY);
            if (what == "Chun") {
                s.step();
                s.click(kPhoneX, kPhoneY + quenvik::contact_info(1).dy);
            }
        }
        // The stage is optional, and reading it while unset would be undefined, so the test stops
        // here if it is gone.
        ASSERT_TRUE(s.gl().intro.has_value());
        // Stages such as 12.91 have no exact binary form, so the comparison allows for rounding.
        EXPECT_DOUBLE_EQ(*s.gl().intro, c.after);
    }
}

TEST(Phone, IncomingCallTogglesTheAnswerButtons) {
    PhoneScene s;
    auto& g = s.g();
    s.raise();
    obj_phone* p = s.phone();
    p->user(obj_phone::kUserIncomingCall);  // tabs shown: no call to take
    EXPECT_EQ(g.count_named("obj_answer_phone"), 0);
    // Set by hand to a state without the tabs, in which the same event does bring up the call.
    p->menu = 0;
    p->user(obj_phone::kUserIncomingCall);
    // Both answer buttons are of the same class, so one name counts two.
    EXPECT_EQ(g.count_named("obj_answer_phone"), 2);
    EXPECT_EQ(p->image_index, 1);
    // With the tabs back, the event works the other way: it takes the buttons away and returns the
    // phone to its first picture.
    p->menu = 1.5;
    p->user(obj_phone::kUserIncomingCall);
    s.step();
    EXPECT_EQ(g.count_named("obj_answer_phone"), 0);
    EXPECT_EQ(p->image_index, 0);
}

}  // namespace
