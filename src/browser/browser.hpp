#pragma once
// The browser's shared parts: the address bar and minimise button that live across its rooms,
// the close and back buttons, the text field every form uses, and the home page with its go
// button and bookmarks.
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

// Where the browser's chrome puts its shared parts.
inline constexpr double kAddressBarX = 133, kAddressBarY = 78;
inline constexpr double kMinimizeX = 885, kMinimizeY = 26;
inline constexpr double kCloseX = 975, kCloseY = 26;
inline constexpr double kBackX = 60, kBackY = 78;
// The home page's bookmark entries hang below the window frame's anchor.
inline constexpr double kBookmarksX = 24, kBookmarksY = 150;
// What the home field expects when no job has a typed address.
inline constexpr std::string_view kHomeSecretEntry = "My Creation";

// Site buttons wait this long (seconds, uniform) before acting, standing for page loading.
double page_delay(engine::Game& g);

// A website room: its background and layers ("Page" 10, "Field" 2, "Buttons" 1, "Controls" 0,
// "Cursor"); after what the caller placed already, the page entity when given and the browser's
// close and back buttons. Its start makes sure the cursor exists.
void site_room(engine::RoomDef& room, engine::Color background, const char* page = nullptr);

// A site button in the click arbitration: the hand cursor over it, its release registered, its
// action in user event 0.
class ArbitratedSiteButton : public Object {
public:
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    // A page change can take the button from under the pointer: the cursor must not stay a hand.
    void on_destroy() override;
};

// A website button: the hand cursor, its release arbitrated, `mouse_click` at the press and its
// action after the page delay (timer 0). Unless a button says otherwise it acts once.
class SiteButton : public ArbitratedSiteButton {
public:
    int click = 0;
    void on_user(int n) override;
    void on_timer(int n) override;

protected:
    // Plays the click and starts (or restarts) the delay.
    void start_delay();
    virtual void press();
    virtual void act() = 0;
};

// Address bar: shows the page's address and, on copyable pages, copies it for the hacking tool.
class obj_links_top : public Object {
    ENGINE_ENTITY(obj_links_top)
public:
    std::string text;
    int copy = 0;
    int show_extra = 0;
    int extra = 0;
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_right_release() override;
    void on_draw() override;
    // The copy: marks the extra step when the page asks, arms the hack, tells the player.
    void copy_address();

private:
    double last_tap_ = -1e9;  // frame of the last tap, for double taps on touch systems
};

// Sets the bar's address (no-op without a bar) and makes it not copyable.
void set_address(engine::Game& g, std::string_view text);
// Makes the bar copyable (with the extra mark when `extra`), showing `text`.
void set_copyable_address(engine::Game& g, std::string_view text, bool extra = false);
// Clears `copy` and `show_extra`.
void clear_copyable(engine::Game& g);

// Minimise: keeps the page in `browse` and goes to the desktop.
class obj_minimize_icon : public Object {
    ENGINE_ENTITY(obj_minimize_icon)
public:
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Close: back to the desktop; closing the browser forgets the minimised page.
class obj_x_butrton : public Object {
    ENGINE_ENTITY(obj_x_butrton)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
};

// Back: one step of history, kept in `previous_room`.
class obj_back_button : public Object {
    ENGINE_ENTITY(obj_back_button)
public:
    int click = 0;
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_timer(int n) override;
    void on_room_end() override;
};

// The text field of every form: shows the typed buffer and holds the entry the page expects.
class obj_user_input : public Object {
    ENGINE_ENTITY(obj_user_input)
public:
    std::string text;      // the expected entry
    int next = 0;          // the home page's destination for `text`
    std::string password;  // save key "password" at creation
    int text_amount = 30;
    int write = 0;
    int blinking = 1;
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_draw() override;
};

// The expected entry and destination room number of the home field for a job.
struct HomeRoute {
    std::string_view entry;
    std::string_view room;
};
HomeRoute home_route(double links);

// A site's page entity, showing one page per frame: turning to a page sets the address bar and
// makes the page's entities that do not exist yet.
class SitePages : public Object {
public:
    int page() const { return static_cast<int>(image_index); }
    void show(int page);

protected:
    // Takes the page pictures (depth 10) and shows the first page.
    void open(const engine::SpriteDef& pages, int first);
    virtual std::string address(int page) const = 0;
    virtual void build(int page) = 0;
};

// The page a site's page entity shows in the room, or -1 without one.
template <class Pages>
int site_page(engine::Game& g) {
    const Pages* p = g.find<Pages>();
    return p ? p->page() : -1;
}

// A site button without a `click` flag: every click plays `mouse_click` and arms the delay
// afresh, and the button acts once, when the last delay ends. It removes itself once the page
// it belongs to stops showing, which also ends a pending delay.
class RearmingSiteButton : public ArbitratedSiteButton {
public:
    static constexpr int kTimerAct = 0;
    void on_step() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_timer(int n) override;

protected:
    virtual bool on_its_page() const { return true; }
    virtual void act() = 0;
    virtual double delay() { return page_delay(game()); }
    // Plays `mouse_click` and (re)starts the delay.
    void arm();
    // At each click that wins the arbitration, before the delay.
    virtual void clicked() {}
    // Some sites click on the release itself, before the arbitration picks a button.
    bool click_on_release = false;
};

// ---- home page ----

class obj_browser_window : public Object {
    ENGINE_ENTITY(obj_browser_window)
public:
    void on_create() override;
};

// The page for addresses that lead nowhere: it names itself in the address bar, and the close and
// back buttons stand on it as on every page.
class obj_page_not_available : public Object {
    ENGINE_ENTITY(obj_page_not_available)
public:
    void on_create() override;
};

inline constexpr std::string_view kNotAvailableAddress = "https//:www.pagenotavailable.com//";

// The home content: while it exists the home page is showing.
class obj_home_screen_browser : public Object {
    ENGINE_ENTITY(obj_home_screen_browser)
public:
    void on_create() override;
};

// What the go button, the panel and the entries share: press, fade the page, change room.
class HomeControl : public Object {
public:
    int click = 0;
    void on_step() override;
    void on_timer(int n) override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;

protected:
    // Starts leaving the home page for `room`.
    void leave_to(std::string_view room);

private:
    std::string target_;
};

class obj_search_button : public HomeControl {
    ENGINE_ENTITY(obj_search_button)
public:
    int next_room = 0;
    void on_create() override;
    void on_left_release() override;
};

// Bookmarks panel: creates the entries `links` allows; a press on it reloads the home page.
class obj_links : public HomeControl {
    ENGINE_ENTITY(obj_links)
public:
    void on_create() override;
    void on_left_release() override;
};

// One bookmark entry: shown from its job on, live only during it.
class BookmarkEntry : public HomeControl {
public:
    void on_create() override;
    void on_left_release() override;
    void on_draw() override;
    virtual double job() const = 0;
    virtual std::string_view destination() const = 0;
    virtual std::string_view label() const = 0;
    bool live() const { return global().links == job(); }
};

#define QUENVIK_BOOKMARK(cls, job_, room_, label_)                     \
    class cls : public BookmarkEntry {                                 \
        ENGINE_ENTITY(cls)                                             \
    public:                                                            \
        double job() const override { return job_; }                   \
        std::string_view destination() const override { return room_; } \
        std::string_view label() const override { return label_; }     \
    };

QUENVIK_BOOKMARK(obj_razudide_link, 1, "Razudide", "Razudide")
QUENVIK_BOOKMARK(obj_dorudaz_link, 2, "Dorudaz_page", "Dorudaz Mail")
QUENVIK_BOOKMARK(obj_hedgies_link, 5, "hedgies_pizzeria", "Hedgies Pizzeria")
QUENVIK_BOOKMARK(obj_freesoftware_link, 6, "freesoftware", "Free Software")
QUENVIK_BOOKMARK(obj_sailorbay_link, 7, "Sailor_bay", "Zodaza Zer")
QUENVIK_BOOKMARK(obj_ruv_link, 7, "ruv_page_new", "RUV")
QUENVIK_BOOKMARK(obj_myforums_link, 10, "file_hosting", "My Forums")

#undef QUENVIK_BOOKMARK

}  // namespace quenvik
