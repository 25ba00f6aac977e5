// The Dorudaz webmail: its forms and their errors, the copyable recovery page, the inbox rows and
// the mails they open, the attachment's copyable download, and job 2's road through the site.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/dorudaz.hpp"
#include "shell/fades.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_links_top;
namespace story = quenvik::story;

namespace {

// Click points in the room. The form pages share one submit point and one link point, so a test
// can move from page to page with the same pair. The added offsets shift a click from an object's
// own position into its area.
constexpr double kHomeLoginX = 512, kHomeLoginY = 470;
constexpr double kSubmitX = 512, kSubmitY = 410;
constexpr double kLinkX = 512, kLinkY = 500;
constexpr double kGoBackX = quenvik::kDorudazGoBackX + 40, kGoBackY = quenvik::kDorudazGoBackY;
constexpr double kNewsX = quenvik::kDorudazNewsLinkX + 30, kNewsY = quenvik::kDorudazNewsLinkY + 10;
constexpr double kBarX = quenvik::kAddressBarX + 200, kBarY = quenvik::kAddressBarY;
// Mixed case on purpose: the wrong-entry test types it with a small q to show that case counts.
constexpr const char* kPassword = "Qx7-lantern";

// Rows count from 0 here, while dorudaz_mail_address() counts from 1, hence the `+ 1` where the
// two meet.
double row_y(int row) { return quenvik::kDorudazRowY[row]; }

// Fixture for walking the webmail. Pages and mails open after a delay, so its helpers click and
// then wait for a visible result: a new room name, the mail object, the attachment icon going, or
// the five rows coming back.
struct Mail : StoryScene {
    explicit Mail(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    // Notes the current room and waits for a different one, so call it before the change has
    // happened. On a timeout it returns the old name, which makes the caller's comparison fail
    // with a useful message. It cannot see a page reloading into itself; page_id() is for that.
    std::string next_room(double limit_s = 2.2) {
        const std::string from = g().room_name();
        wait_for([&] { return g().room_name() != from; }, limit_s);
        return g().room_name();
    }
    // Enters a Dorudaz room the way the browser does, with its address bar, during job 2.
    void open(const char* room) {
        h.enter("Browsing_screen", [&](engine::Game& g) {
            quenvik::globals(g).links = 2;
            // A fixed password replaces the one drawn at start-up, so that the forms can be tested
            // against a known text.
            quenvik::save_string(g, kPassword, "password");
        });
        g().goto_room(room);
        step();
    }
    // Looked up on each call, because a room change replaces the bar. The room must have one, as
    // the result is dereferenced at once.
    obj_links_top& bar() { return *g().find<obj_links_top>(); }
    // Counts click sounds since the game started. Buttons that are locked or refuse an entry stay
    // silent, so this tells how many presses were accepted.
    int clicks() const { return h.audio.count("mouse_click"); }
    // Every page has one back button: a new one means the page was built again.
    int page_id() { return g().find<quenvik::obj_back_button>()->id; }
    // Opens the mail of a row and waits for it.
    void open_row(int row) {
        click(quenvik::kDorudazRowX, row_y(row));
        ASSERT_TRUE(wait_for([&] { return g().exists<quenvik::obj_dorudaz_emails>(); }));
    }
    quenvik::obj_dorudaz_emails* open_mail() { return g().find<quenvik::obj_dorudaz_emails>(); }
    void open_attachment() {
        click(quenvik::kDorudazDocumentX, quenvik::kDorudazDocumentY);
        // The icon disappears when the attachment opens, which makes its absence the signal to
        // wait for.
        ASSERT_TRUE(wait_for([&] { return !g().exists<quenvik::obj_dorudaz_document>(); }));
    }
    void back_to_inbox() {
        click(kGoBackX, kGoBackY);
        ASSERT_TRUE(wait_for([&] { return g().count<quenvik::obj_dorudaz_boxes>() == 5; }));
        step();  // the inbox numbers the new rows
    }
};

// ---------------------------------------------------------------- addresses

TEST(DorudazPages, ShowTheirAddressesAndOnlyTheRecoveryPageCopiesWithTheExtraMark) {
    struct Case {
        const char* room;
        std::string_view address;
        int copy, extra;
    };
    const std::vector<Case> cases = {
        {"Dorudaz_page", "https://dorudaz.com/", 0, 0},
        {"dorudaz_login", "https://dorudaz.login.con.user/not_confirmed!=true", 0, 0},
        {"dorudaz_password", "https//:dorudaz.com/enter_password.html.", 0, 0},
        {"dorudaz_recover", story::kDorudazRecoveryHackAddress, 1, 1},
        {"dorudaz_email", "https://dorudaz.com/mail=true/inbox", 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh game for each page, so `hack` and "extra" start at 0 and a copy from one page
        // cannot hide a failure on the next.
        Mail m;
        m.open(c.room);
        EXPECT_EQ(m.bar().text, c.address) << c.room;
        EXPECT_EQ(m.bar().copy, c.copy) << c.room;
        EXPECT_EQ(m.bar().show_extra, c.extra) << c.room;
        m.right_click(kBarX, kBarY);
        // A right click on the bar sets `hack` to 1 where the page allows copying and must leave
        // it at 0 elsewhere.
        EXPECT_EQ(m.gl().hack, c.copy) << c.room;
        EXPECT_EQ(quenvik::read(m.g(), "extra", 0), c.extra) << c.room;
    }
}

TEST(DorudazPages, LeavingTheRecoveryPageEndsItsCopy) {
    Mail m;
    m.open("dorudaz_recover");
    // Back leads to the browser's start page because open() entered that room first.
    m.click(quenvik::kBackX, quenvik::kBackY);
    ASSERT_EQ(m.next_room(), "Browsing_screen");
    m.g().goto_room("Dorudaz_page");
    m.step();
    EXPECT_EQ(m.bar().copy, 0);
    EXPECT_EQ(m.bar().show_extra, 0);
    m.right_click(kBarX, kBarY);
    EXPECT_EQ(m.gl().hack, 0);
}

// ---------------------------------------------------------------- forms

TEST(DorudazForms, TheRightEntryLeadsOnOnce) {
    struct Case {
        const char* room;
        std::string typed;
        const char* to;
    };
    const std::vector<Case> cases = {
        {"dorudaz_login", std::string(story::kTargetEmail), "dorudaz_password"},
        {"dorudaz_password", kPassword, "dorudaz_email"},
    };
    for (const Case& c : cases) {
        Mail m;
        m.open(c.room);
        m.h.type(c.typed);
        m.click(kSubmitX, kSubmitY);
        // The second press comes while the first is still waiting for its delay; it must make no
        // sound and start nothing.
        m.click(kSubmitX, kSubmitY);
        EXPECT_EQ(m.clicks(), 1) << c.room << ": locked after a right entry";
        EXPECT_EQ(m.next_room(), c.to);
        // Waits on after the arrival, so that a second delayed room change would show.
        m.h.seconds(2.1);
        EXPECT_EQ(m.g().room_name(), c.to) << "one room change";
    }
}

TEST(DorudazForms, AWrongEntryShowsItsErrorAfterTheDelayAndMayBeRetried) {
    struct Case {
        const char* room;
        std::string wrong, right;
        const char* error;
        const char* to;
    };
    // The recovery address is right on its own page but counts as unknown at the login. The
    // password must match in case, and an empty entry is an error as well.
    const std::vector<Case> cases = {
        {"dorudaz_login", "Kelsey.Barrow@dorudaz.com", std::string(story::kTargetEmail), "no email found",
         "dorudaz_password"},
        {"dorudaz_login", std::string(story::kRecoveryEmail), std::string(story::kTargetEmail), "no email found",
         "dorudaz_password"},
        {"dorudaz_password", "qx7-lantern", kPassword, "incorrect password", "dorudaz_email"},
        {"dorudaz_password", "", kPassword, "incorrect password", "dorudaz_email"},
    };
    for (const Case& c : cases) {
        Mail m;
        m.open(c.room);
        // The button is found by its place, as the submit buttons of both forms lie on the same
        // point. The cast gives access to its error text.
        auto* button = dynamic_cast<quenvik::DorudazFormButton*>(
            m.g().at_point<quenvik::SiteButton>(kSubmitX, kSubmitY).front());
        ASSERT_NE(button, nullptr);
        m.h.type(c.wrong);
        m.click(kSubmitX, kSubmitY);
        EXPECT_FALSE(m.h.drew_text(c.error)) << "the error waits for the page";
        m.h.seconds(2.1);
        EXPECT_EQ(m.g().room_name(), c.room);
        ASSERT_TRUE(m.h.drew_text(c.error)) << c.room << " '" << c.wrong << "'";
        const auto* drawn = m.h.renderer.find_text(c.error);
        EXPECT_EQ(drawn->y, quenvik::kDorudazErrorY);
        EXPECT_EQ(drawn->x, kSubmitX);
        EXPECT_EQ(drawn->halign, engine::HAlign::Center);
        EXPECT_EQ(drawn->color, engine::colors::red);

        m.click(kSubmitX, kSubmitY);  // still wrong: cleared at once, shown again later
        EXPECT_TRUE(button->text.empty());
        m.h.seconds(2.1);
        EXPECT_EQ(button->text, c.error);

        // Replaces the buffer outright. Typing would add to the wrong entry that is still there.
        m.g().input().typed() = c.right;
        m.click(kSubmitX, kSubmitY);
        EXPECT_TRUE(button->text.empty());
        EXPECT_EQ(m.next_room(), c.to);
        // Two wrong presses and one right one: unlike a right entry, a wrong one does not lock the
        // button.
        EXPECT_EQ(m.clicks(), 3);
    }
}

TEST(DorudazForms, LinksGoToTheirPagesOnce) {
    struct Case {
        const char* room;
        double x, y;
        std::string typed;
        const char* to;
    };
    const std::vector<Case> cases = {
        {"Dorudaz_page", kHomeLoginX, kHomeLoginY, "", "dorudaz_login"},
        {"dorudaz_password", kLinkX, kLinkY, "", "dorudaz_recover"},
        {"dorudaz_recover", kLinkX, kLinkY, "", "Dorudaz_page"},
        // The recovery form sends the mail again: the page reloads for the right address.
        {"dorudaz_recover", kSubmitX, kSubmitY, std::string(story::kRecoveryEmail), "dorudaz_recover"},
    };
    for (const Case& c : cases) {
        Mail m;
        m.open(c.room);
        // The recovery page can lead to itself, where the room name stays the same, so the change
        // is recognised by a new back button.
        const int page = m.page_id();
        m.h.type(c.typed);
        m.click(c.x, c.y);
        m.click(c.x, c.y);
        EXPECT_EQ(m.clicks(), 1) << c.room << " -> " << c.to;
        ASSERT_TRUE(m.wait_for([&] { return m.page_id() != page; })) << c.to;
        EXPECT_EQ(m.g().room_name(), c.to);
    }
}

TEST(DorudazForms, TheRecoveryFormIgnoresAnyOtherAddressSilently) {
    // The login's address is refused here too, as each form accepts its own.
    for (const std::string& typed : {std::string(story::kTargetEmail), std::string("K.barrow.backup@dorudaz.com"),
                                     std::string()}) {
        Mail m;
        m.open("dorudaz_recover");
        const int page = m.page_id();
        m.h.type(typed);
        m.click(kSubmitX, kSubmitY);
        // A refused address does not even make the click sound, unlike the wrong entries of the
        // other two forms.
        EXPECT_EQ(m.clicks(), 0) << typed;
        m.h.seconds(2.1);
        EXPECT_EQ(m.page_id(), page) << "the page was not rebuilt";
    }
}

// ---------------------------------------------------------------- inbox

TEST(DorudazInbox, EachRowOpensItsMail) {
    struct Case {
        int row, frame;
        bool attachment, news_link;
    };
    // The third and fourth rows open the pictures in the other order.
    const std::vector<Case> cases = {
        {0, 0, false, false}, {1, 1, false, false}, {2, 3, true, false}, {3, 2, false, false}, {4, 4, false, true},
    };
    for (const Case& c : cases) {
        Mail m;
        m.open("dorudaz_email");
        // 7 is a marker: it must survive the mails without a news link, while the fifth mail
        // overwrites it with 0. The default of -1 below would reveal a key that had vanished.
        quenvik::save(m.g(), 7, "article");
        m.open_row(c.row);
        auto* mail = m.open_mail();
        EXPECT_EQ(mail->image_index, c.frame) << "row " << c.row;
        EXPECT_EQ(mail->x, quenvik::kDorudazMailX);
        EXPECT_EQ(mail->y, quenvik::kDorudazMailY);
        // The first row, 0, must show address 1.
        EXPECT_EQ(m.bar().text, quenvik::dorudaz_mail_address(c.row + 1));
        EXPECT_EQ(m.bar().copy, 0);
        EXPECT_EQ(m.g().count<quenvik::obj_dorudaz_boxes>(), 0) << "the rows go";
        EXPECT_EQ(m.g().count<quenvik::obj_dorudaz_goback>(), 1);
        EXPECT_EQ(m.g().exists<quenvik::obj_dorudaz_document>(), c.attachment) << "row " << c.row;
        auto* link = m.g().find<quenvik::obj_invisible_squar>();
        EXPECT_EQ(link != nullptr, c.news_link) << "row " << c.row;
        EXPECT_EQ(quenvik::read(m.g(), "article", -1), c.news_link ? 0 : 7);
        if (link) {
            EXPECT_EQ(link->x, quenvik::kDorudazNewsLinkX);
            EXPECT_EQ(link->y, quenvik::kDorudazNewsLinkY);
            EXPECT_EQ(link->image_xscale, quenvik::kDorudazNewsLinkXScale);
            EXPECT_EQ(link->image_yscale, quenvik::kDorudazNewsLinkYScale);
        }
    }
}

TEST(DorudazInbox, OfTwoPressedRowsTheOneWhoseDelayEndsFirstWins) {
    Mail m;
    m.open("dorudaz_email");
    m.click(quenvik::kDorudazRowX, row_y(0));
    m.click(quenvik::kDorudazRowX, row_y(3));
    // Three sounds are expected, since rows accept further presses while their delay runs.
    m.click(quenvik::kDorudazRowX, row_y(3));  // no lock: the row's delay starts again
    EXPECT_EQ(m.clicks(), 3);
    auto rows = m.g().all<quenvik::obj_dorudaz_boxes>();
    // The winner cannot be fixed in advance, so it is read from the running timers. The indexes
    // rely on all() listing the rows from top to bottom, as the inbox test below checks.
    const int first = rows[0]->timer(0) <= rows[3]->timer(0) ? 0 : 3;
    ASSERT_TRUE(m.wait_for([&] { return m.open_mail() != nullptr; }));
    // Row 0 opens frame 0, but row 3 opens frame 2, because the third and fourth pictures are
    // swapped.
    EXPECT_EQ(m.open_mail()->image_index, first == 0 ? 0 : 2);
    // Long enough for the losing row's delay to run out, had it survived.
    m.h.seconds(2.1);
    EXPECT_EQ(m.g().count<quenvik::obj_dorudaz_emails>(), 1) << "the other row went with the rows";
    EXPECT_EQ(m.bar().text, quenvik::dorudaz_mail_address(first + 1));
}

TEST(DorudazInbox, TheAttachmentMakesTheDownloadCopyableUntilTheMailCloses) {
    Mail m;
    m.open("dorudaz_email");
    m.open_row(2);
    m.click(quenvik::kDorudazDocumentX, quenvik::kDorudazDocumentY);
    // The second press falls within the icon's delay and must be ignored.
    m.click(quenvik::kDorudazDocumentX, quenvik::kDorudazDocumentY);
    EXPECT_EQ(m.clicks(), 2) << "the row's and one for the icon";
    ASSERT_TRUE(m.wait_for([&] { return !m.g().exists<quenvik::obj_dorudaz_document>(); }));
    // Frames 0 to 4 belong to the five mails; opening the attachment switches the same mail object
    // to frame 5 and does not create another.
    EXPECT_EQ(m.open_mail()->image_index, 5) << "the attached document";
    EXPECT_EQ(m.bar().text, story::kDorudazDownloadHackAddress);
    EXPECT_EQ(m.bar().copy, 1);
    EXPECT_EQ(m.bar().show_extra, 0);
    quenvik::save(m.g(), 1, "extra");  // the recovery page was copied before
    m.right_click(kBarX, kBarY);
    EXPECT_EQ(m.gl().hack, 1);
    EXPECT_EQ(quenvik::read(m.g(), "extra", 0), 1) << "a copy without the mark leaves it";

    m.back_to_inbox();
    EXPECT_FALSE(m.g().exists<quenvik::obj_dorudaz_emails>());
    EXPECT_FALSE(m.g().exists<quenvik::obj_dorudaz_goback>());
    EXPECT_EQ(m.bar().text, "https://dorudaz.com/mail=true/inbox");
    EXPECT_EQ(m.bar().copy, 0);
    auto rows = m.g().all<quenvik::obj_dorudaz_boxes>();
    // The rows are built anew on the way back, so their places and pictures are checked again from
    // the top.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[static_cast<size_t>(i)]->y, row_y(i));
        EXPECT_EQ(rows[static_cast<size_t>(i)]->image_index, i);
    }

    // Opening the mail again must start from its plain state, with the attachment closed and
    // nothing copyable.
    m.open_row(2);
    EXPECT_EQ(m.bar().copy, 0) << "the mail itself is not copyable";
    m.open_attachment();
    EXPECT_EQ(m.bar().copy, 1) << "the attachment again";
}

TEST(DorudazInbox, GoingBackBeforeTheAttachmentOpensTakesTheIconAlong) {
    Mail m;
    m.open("dorudaz_email");
    m.open_row(2);
    // The attachment is left unopened here, so the icon still exists when the mail closes and has
    // to be removed with it.
    m.back_to_inbox();
    EXPECT_FALSE(m.g().exists<quenvik::obj_dorudaz_document>());
    EXPECT_EQ(m.bar().copy, 0);
}

TEST(DorudazInbox, TheNewsLinkLeadsToTheArticleAndGoesWithItsMail) {
    {
        Mail m;
        m.open("dorudaz_email");
        m.open_row(4);
        m.click(kNewsX, kNewsY);
        // Allows a little more time than the default 2.2 seconds.
        EXPECT_EQ(m.next_room(2.5), "Articles");
        EXPECT_EQ(quenvik::read(m.g(), "article", -1), 0);
    }
    {
        Mail m;
        m.open("dorudaz_email");
        m.open_row(4);
        m.back_to_inbox();
        EXPECT_FALSE(m.g().exists<quenvik::obj_invisible_squar>());
        // Clicks the spot where the link used to be, then waits past the usual delay to show that
        // nothing was started.
        m.click(kNewsX, kNewsY);
        m.h.seconds(2.1);
        EXPECT_EQ(m.g().room_name(), "dorudaz_email") << "no link left on the inbox";
    }
}

TEST(DorudazInbox, LeavingTheInboxEndsTheCopy) {
    Mail m;
    m.open("dorudaz_email");
    m.open_row(2);
    m.open_attachment();
    // Makes sure there is a copy to end; otherwise the 0 at the end would prove nothing.
    ASSERT_EQ(m.bar().copy, 1);
    m.click(quenvik::kBackX, quenvik::kBackY);
    // Called for the wait alone; which room comes next does not matter here.
    m.next_room();
    EXPECT_EQ(m.bar().copy, 0);
}

// ---------------------------------------------------------------- job 2

// The road as the player walks it: typed address, both forms, the recovery page's copy, the
// password, the third mail's attachment. At both frame rates.
class DorudazEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(DorudazEndToEnd, FromTheHomeFieldToBothHackTargets) {
    testing_support::HarnessOptions opts;
    opts.game_speed = GetParam();
    Mail m(opts);
    // Enters the browser directly instead of through open(), which would replace the drawn
    // password with the fixed one.
    m.h.enter("Browsing_screen", [](engine::Game& g) { quenvik::globals(g).links = 2; });
    const std::string password = quenvik::read_string(m.g(), "password", "");
    ASSERT_FALSE(password.empty()) << "the start-up drew a password";

    m.h.type(std::string(story::kDorudazAddress));
    m.click(746, 400);  // go
    ASSERT_EQ(m.next_room(), "Dorudaz_page");
    m.click(kHomeLoginX, kHomeLoginY);
    ASSERT_EQ(m.next_room(), "dorudaz_login");
    m.h.type(std::string(story::kTargetEmail));
    m.click(kSubmitX, kSubmitY);
    ASSERT_EQ(m.next_room(), "dorudaz_password");

    m.click(kLinkX, kLinkY);  // forgot password
    ASSERT_EQ(m.next_room(), "dorudaz_recover");
    m.right_click(kBarX, kBarY);
    EXPECT_EQ(m.gl().hack, 1);
    EXPECT_EQ(quenvik::read(m.g(), "extra", 0), 1) << "the recovery page is the extra step";

    m.click(quenvik::kBackX, quenvik::kBackY);
    // Back returns to the password form, the page from which the recovery page was opened.
    ASSERT_EQ(m.next_room(), "dorudaz_password");
    // The form accepts this only if the address typed at the login is no longer in the buffer.
    m.h.type(password);
    m.click(kSubmitX, kSubmitY);
    ASSERT_EQ(m.next_room(), "dorudaz_email");
    // Gives the new rows a step to be numbered, as back_to_inbox() does, before one is clicked.
    m.step();
    m.open_row(2);
    m.open_attachment();
    EXPECT_EQ(m.bar().text, story::kDorudazDownloadHackAddress);
    // The recovery page already set this to 1, so it is cleared to make the second copy prove
    // itself.
    m.gl().hack = 0;
    m.right_click(kBarX, kBarY);
    EXPECT_EQ(m.gl().hack, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DorudazEndToEnd, ::testing::Values(30, 60));

}  // namespace
