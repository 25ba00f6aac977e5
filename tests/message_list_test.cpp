// The phone's message list: two pages from the saved list, the arrows, and the message panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "story/level_check.hpp"
#include "story/message_list.hpp"
#include "story/phone.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;

namespace {

// Each test here builds a Messages scene, which puts a message count and a list of entry names
// into the game and then clicks through to the phone's message tab, so what is on screen comes
// from those two inputs. The tests then read back the entries, arrows and panels that exist as
// game objects. The count and the list are separate inputs and may disagree, and several cases
// rely on that. Paging and panel tests carry on clicking in the same scene, with a step after a
// click where the result needs a frame to appear.
constexpr double kEntryX = 794;
// Row heights of the entries from top to bottom. The second page has its own set, so a row taken
// from the wrong page's array misses.
constexpr double kPage1[] = {371, 448, 525};
constexpr double kPage2[] = {400, 475, 550};
constexpr double kMessageArrowUpY = 343;

using List = std::vector<std::string>;

// The count goes into the desk's settings and the list is written by the setup callback, so both
// are in place before the phone is opened. The tab clicks must keep this order, with a step after
// each, because the second one lands on something the opened phone provides.
struct Messages : StoryScene {
    Messages(double count, const List& list, std::string lang = "en") {
        desk({.contacts = 6, .messages = count, .lang = lang},
             [&](engine::Game& g) { quenvik::write_message_list(g, list); });
        click(kPhoneTabX, kPhoneTabY);
        step();
        click(kPhoneX - 1.5, kMessagesTabY);
        step();
    }
    // Message entries on screen, top to bottom, with their rows.
    std::vector<std::pair<std::string, double>> shown() {
        // Sorting by y makes the result independent of the order in which the engine hands out its
        // objects, so index 0 is the top row.
        std::vector<std::pair<std::string, double>> out;
        for (auto* e : g().all<quenvik::MessageEntry>()) out.emplace_back(std::string(e->object_name()), e->y);
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }
    std::vector<std::string> shown_names() {
        std::vector<std::string> out;
        for (auto& [n, y] : shown()) out.push_back(n);
        return out;
    }
    // Only valid while the down arrow is showing, since it clicks the arrow's place without
    // checking for it.
    void next_page() {
        click(kPhoneX, kArrowDownY);
        step(2);
    }
};

// ---------------------------------------------------------------- page 1

struct PageCase {
    double count;
    List list;
    List shown;
    bool down_arrow;
};

class FirstPage : public ::testing::TestWithParam<PageCase> {};

// The page holds at most three entries and stops at the count or at the end of the list, whichever
// comes first. Count 2 with three names shows two; count 4 with four names shows three and the
// arrow.
TEST_P(FirstPage, ShowsWhatTheCountReachesAndTheListHolds) {
    const auto c = GetParam();
    Messages s(c.count, c.list);
    EXPECT_EQ(s.shown_names(), c.shown);
    auto rows = s.shown();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].second, kPage1[i]);
        EXPECT_EQ(s.g().all<quenvik::MessageEntry>()[i]->x, kEntryX);
    }
    // The arrow follows the count and not the list: count 3 gives none, while count 5 with an
    // empty list still gives one.
    EXPECT_EQ(s.g().exists<quenvik::obj_arrow_down_messages>(), c.down_arrow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPage,
    ::testing::Values(PageCase{1, {"obj_chun_message"}, {"obj_chun_message"}, false},
                      PageCase{2, {"obj_chun_message", "obj_jp_message", "obj_ch_message"},
                               {"obj_chun_message", "obj_jp_message"}, false},
                      PageCase{3, {"obj_ch_message", "obj_nuhc_message"}, {"obj_ch_message", "obj_nuhc_message"}, false},
                      // The same sender twice is two entries.
                      PageCase{3, {"obj_nuhc_message", "obj_nuhc_message", "obj_donny_message"},
                               {"obj_nuhc_message", "obj_nuhc_message", "obj_donny_message"}, false},
                      PageCase{4, {"obj_ch_message", "obj_jp_message", "obj_nuhc_message", "obj_donny_message"},
                               {"obj_ch_message", "obj_jp_message", "obj_nuhc_message"}, true},
                      // After the death reset the count survives and the list does not.
                      PageCase{5, {}, {}, true}));

// The names in the list are real object classes that are not message entries. Counts of exactly 1
// show that the scene's own level check and phone are still there and that no second one was made
// from the list.
TEST(FirstPage, ANameFromTheSaveThatIsNoMessageIsSkipped) {
    Messages s(3, {"obj_level_check", "obj_jp_message", "obj_phone"});
    EXPECT_EQ(s.shown_names(), List{"obj_jp_message"});
    EXPECT_EQ(s.g().count<quenvik::obj_level_check>(), 1);
    EXPECT_EQ(s.g().count<quenvik::obj_phone>(), 1);
}

// ---------------------------------------------------------------- paging

TEST(MessagePages, DownToPageTwoAndBack) {
    const List list = {"obj_ch_message", "obj_jp_message", "obj_nuhc_message", "obj_donny_message",
                       "obj_anonymous_message"};
    Messages s(5, list);
    s.next_page();
    auto* phone = s.g().find<quenvik::obj_phone>();
    ASSERT_NE(phone, nullptr);
    // Five messages are saved, yet the phone's messages field reads 2 on this page, so it is not
    // the count that gl().messages holds.
    EXPECT_EQ(phone->messages, 2);
    EXPECT_TRUE(s.h.audio.played("phone_click"));
    EXPECT_FALSE(s.g().exists<quenvik::obj_arrow_down_messages>());
    ASSERT_TRUE(s.g().exists<quenvik::obj_arrow_up_message>());
    auto rows = s.shown();
    // Has to be fatal, because the next lines index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // The second page starts at the fourth name, so indexes 3 and 4 of the list land on the first
    // two rows of kPage2.
    EXPECT_EQ(rows[0], (std::pair<std::string, double>{"obj_donny_message", kPage2[0]}));
    EXPECT_EQ(rows[1], (std::pair<std::string, double>{"obj_anonymous_message", kPage2[1]}));

    s.click(kPhoneX, kMessageArrowUpY);
    s.step();
    EXPECT_FALSE(s.g().exists<quenvik::obj_arrow_up_message>());
    EXPECT_EQ(s.shown_names(), (List{"obj_ch_message", "obj_jp_message", "obj_nuhc_message"}));
    EXPECT_TRUE(s.g().exists<quenvik::obj_arrow_down_messages>());
}

TEST(MessagePages, AnEmptyListStillLeadsToAnEmptySecondPage) {
    Messages s(5, {});
    EXPECT_FALSE(s.g().exists<quenvik::obj_no_new_messages>()) << "the count is not 0";
    s.next_page();
    EXPECT_TRUE(s.g().exists<quenvik::obj_arrow_up_message>());
    EXPECT_TRUE(s.shown().empty());
}

// Page two begins at index 3, which is Monitor_obj here, so the bad name is the first one this
// page meets and the entry after it must still appear.
TEST(MessagePages, SecondPageSkipsNamesThatAreNoMessage) {
    Messages s(6, {"obj_ch_message", "obj_jp_message", "obj_nuhc_message", "Monitor_obj", "obj_donny_message"});
    s.next_page();
    EXPECT_EQ(s.shown_names(), List{"obj_donny_message"});
    EXPECT_EQ(s.g().count_named("Monitor_obj"), 1) << "the desk's own; none made from the list";
}

// ---------------------------------------------------------------- panels

TEST(MessagePanel, AnEntryOpensItsPanelInThePlayersLanguage) {
    Messages s(2, {"obj_jp_message", "obj_anonymous_message"}, "es");
    // The second row holds the second name in the list, the anonymous message.
    s.click(kEntryX, kPage1[1]);
    EXPECT_TRUE(s.shown().empty()) << "the list goes";
    auto* panel = s.g().find<quenvik::obj_anonymous_info>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, kPhoneX);
    EXPECT_EQ(panel->y, kPhoneY);
    s.step();
    EXPECT_TRUE(s.h.drew_text(quenvik::story::message_text("obj_anonymous_message", "es")));
    // Without a difference between the two texts, the check above would also pass for a panel that
    // ignored the language.
    EXPECT_NE(quenvik::story::message_text("obj_anonymous_message", "es"),
              quenvik::story::message_text("obj_anonymous_message", "en"));

    s.right_click(kPhoneX, kPhoneY);  // lower the phone
    s.step();
    EXPECT_FALSE(s.g().exists<quenvik::obj_anonymous_info>());
}

TEST(MessagePanel, EveryMessageHasItsPanelAndTextsInFourLanguages) {
    // The pairs are written out because the panel names follow no single pattern: the anonymous
    // one lacks the "_message" part the others have. A new message class needs its own row here to
    // be covered.
    const std::pair<const char*, const char*> pairs[] = {
        {"obj_chun_message", "obj_chun_message_info"}, {"obj_jp_message", "obj_jp_message_info"},
        {"obj_anonymous_message", "obj_anonymous_info"}, {"obj_ch_message", "obj_ch_message_info"},
        {"obj_donny_message", "obj_donny_message_info"}, {"obj_nuhc_message", "obj_nuhc_message_info"},
    };
    for (auto [entry, panel] : pairs) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(quenvik::is_message_entry_class(entry));
        // A fresh scene for each pair keeps an earlier panel from being counted, and the single
        // entry is on the first row.
        Messages s(1, {entry});
        s.click(kEntryX, kPage1[0]);
        EXPECT_EQ(s.g().count_named(panel), 1);
        for (const char* lang : {"en", "es", "fr", "ru"})
            EXPECT_FALSE(quenvik::story::message_text(entry, lang).empty()) << lang;
    }
}

TEST(MessagePanel, AMessageArrivingWhileTheListIsShownAppearsNextTime) {
    Messages s(1, {"obj_chun_message"});
    quenvik::queue_message(s.g(), "obj_donny_message", 1);
    s.h.seconds(1.2);
    EXPECT_EQ(s.gl().messages, 2);
    // The count has already risen to 2 while the list on screen keeps the entries it was built
    // with.
    EXPECT_EQ(s.shown_names(), List{"obj_chun_message"});
    // Lowering the phone and going through both tabs again builds the list anew, and only then
    // does the second entry show.
    s.right_click(kPhoneX, kPhoneY);
    s.step();
    s.click(kPhoneTabX, kPhoneTabY);
    s.step();
    s.click(kPhoneX - 1.5, kMessagesTabY);
    s.step();
    EXPECT_EQ(s.shown_names(), (List{"obj_chun_message", "obj_donny_message"}));
}

}  // namespace
