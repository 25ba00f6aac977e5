/*
 * Builds the rooms of a mail site, from a front page through the login forms and a recovery page
 * to the inbox, and runs their buttons. A form compares the typed buffer with the entry its room's
 * text field holds, fixes the verdict at the press and acts on it after the page delay, changing
 * room or showing an error. The inbox stays in one room: opening a row replaces the rows with a
 * mail and a back button, and going back rebuilds them. A row's frame decides which mail it opens.
 */
#include "browser/dorudaz.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "shell/fades.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_dorudaz_page);
ENGINE_REGISTER(obj_dorudaz_login_page);
ENGINE_REGISTER(obj_dorudaz_password_page);
ENGINE_REGISTER(obj_dorudaz_recover_page);
ENGINE_REGISTER(obj_dorudaz_email_page);
ENGINE_REGISTER(obj_login_dorudaz);
ENGINE_REGISTER(obj_forgot_password);
ENGINE_REGISTER(obj_dorudaz_giveup);
ENGINE_REGISTER(obj_recover_dorudaz);
ENGINE_REGISTER(obj_continue_bottom_dorudaz);
ENGINE_REGISTER(obj_login_buttom);
ENGINE_REGISTER(obj_dorudaz_boxes);
ENGINE_REGISTER(obj_dorudaz_emails);
ENGINE_REGISTER(obj_dorudaz_document);
ENGINE_REGISTER(obj_dorudaz_goback);

namespace {

constexpr std::string_view kHomeAddress = "https://dorudaz.com/";
constexpr std::string_view kLoginAddress = "https://dorudaz.login.con.user/not_confirmed!=true";
constexpr std::string_view kPasswordAddress = "https//:dorudaz.com/enter_password.html.";
constexpr std::string_view kInboxAddress = "https://dorudaz.com/mail=true/inbox";

// Depth of the rows, the open mail and its back button: the room's "Buttons" layer.
constexpr double kInstancesDepth = 1;

// Where the form pages put their field and buttons.
constexpr double kFieldX = 342, kFieldY = 360;
constexpr double kSubmitX = 512, kSubmitY = 410;
constexpr double kSecondLinkX = 512, kSecondLinkY = 500;

const engine::Color kBackground = engine::Color::hex(0xeef2f7);

void put(engine::RoomDef& room, const char* cls, double x, double y, const char* layer = "Buttons") {
    room.instances.push_back({cls, x, y, layer, {}});
}

void show(Object& self, const engine::SpriteDef& sprite) {
    self.sprite = &sprite;
    self.image_speed = 0;
}

// The new rows carry no number yet; obj_dorudaz_email_page::on_step gives them their frames.
void make_rows(engine::Game& g) {
    for (double y : kDorudazRowY) g.create<obj_dorudaz_boxes>(kDorudazRowX, y, kInstancesDepth);
}

// Without a field in the room nothing matches. The whole buffer is compared, so a stray trailing
// space counts as a wrong entry.
bool typed_matches_field(engine::Game& g) {
    const auto* field = g.find<obj_user_input>();
    return field && g.input().typed() == field->text;
}

}  // namespace

// `n` counts from 1, one above the row's frame: the row with frame 2 gives "mail_3".
std::string dorudaz_mail_address(int n) { return "https://dorudaz.com/mail_" + std::to_string(n) + "=true"; }

QUENVIK_ROOM("Dorudaz_page") {
    site_room(room, kBackground, "obj_dorudaz_page");
    put(room, "obj_login_dorudaz", 512, 470);
}

QUENVIK_ROOM("dorudaz_login") {
    site_room(room, kBackground, "obj_dorudaz_login_page");
    put(room, "obj_user_input", kFieldX, kFieldY, "Field");
    put(room, "obj_continue_bottom_dorudaz", kSubmitX, kSubmitY);
}

QUENVIK_ROOM("dorudaz_password") {
    site_room(room, kBackground, "obj_dorudaz_password_page");
    put(room, "obj_user_input", kFieldX, kFieldY, "Field");
    put(room, "obj_login_buttom", kSubmitX, kSubmitY);
    put(room, "obj_forgot_password", kSecondLinkX, kSecondLinkY);
}

QUENVIK_ROOM("dorudaz_recover") {
    site_room(room, kBackground, "obj_dorudaz_recover_page");
    put(room, "obj_user_input", kFieldX, kFieldY, "Field");
    put(room, "obj_recover_dorudaz", kSubmitX, kSubmitY);
    put(room, "obj_dorudaz_giveup", kSecondLinkX, kSecondLinkY);
}

QUENVIK_ROOM("dorudaz_email") {
    site_room(room, kBackground, "obj_dorudaz_email_page");
    // The first set of rows comes from the room, later sets from make_rows after a mail is closed;
    // both must use the same positions or the inbox would shift.
    for (double y : kDorudazRowY) put(room, "obj_dorudaz_boxes", kDorudazRowX, y);
}

// ---------------------------------------------------------------- pages

void obj_dorudaz_page::on_create() {
    show(*this, spr::spr_dorudaz_page);
    depth = 10;
    set_address(game(), kHomeAddress);
}

void obj_dorudaz_login_page::on_create() {
    show(*this, spr::spr_dorudaz_login_page);
    depth = 10;
    set_address(game(), kLoginAddress);
}

void obj_dorudaz_password_page::on_create() {
    show(*this, spr::spr_dorudaz_password_page);
    depth = 10;
    set_address(game(), kPasswordAddress);
}

void obj_dorudaz_recover_page::on_create() {
    show(*this, spr::spr_dorudaz_recover_page);
    depth = 10;
    set_copyable_address(game(), story::kDorudazRecoveryHackAddress, true);
}

// The address bar lives on across rooms, so the copy flags set at creation must be cleared on the
// way out.
void obj_dorudaz_recover_page::on_room_end() { clear_copyable(game()); }

void obj_dorudaz_email_page::on_create() {
    show(*this, spr::spr_dorudaz_email_page);
    depth = 10;
    set_address(game(), kInboxAddress);
}

void obj_dorudaz_email_page::on_step() {
    int frame = 0;
    // Numbers the rows afresh each step, which covers those make_rows has just added. Iteration
    // order has to follow kDorudazRowY for each row to open the mail it shows.
    for (auto* row : game().all<obj_dorudaz_boxes>()) row->image_index = frame++;
}

// Opening the document makes the bar copyable, and the player can leave the room without pressing
// the mail's own back button, which would otherwise clear it.
void obj_dorudaz_email_page::on_room_end() { clear_copyable(game()); }

// ---------------------------------------------------------------- buttons

void DorudazLink::act() { game().goto_room(destination()); }

void obj_login_dorudaz::on_create() { show(*this, spr::spr_login_dorudaz); }
void obj_forgot_password::on_create() { show(*this, spr::spr_forgot_password); }
void obj_dorudaz_giveup::on_create() { show(*this, spr::spr_dorudaz_giveup); }
void obj_recover_dorudaz::on_create() { show(*this, spr::spr_recover_dorudaz); }

void obj_recover_dorudaz::press() {
    // A wrong entry ends here without a delay or a message, unlike on the form buttons.
    if (!typed_matches_field(game())) return;
    SiteButton::press();
}

// `click` is set for a right entry alone: a right press cannot be repeated while its delay runs,
// but a wrong one can be corrected and pressed again at once, which restarts the delay with the
// new verdict.
void DorudazFormButton::press() {
    if (click != 0) return;
    text.clear();
    // Stored now because `act` runs after the delay; typing in between does not change the outcome
    // of this press.
    right_ = typed_matches_field(game());
    if (right_) click = 1;
    start_delay();
}

void DorudazFormButton::act() {
    if (right_) game().goto_room(destination());
    else text = error();
}

void DorudazFormButton::on_draw() {
    draw_self();
    // The message stays up until the next accepted press clears it.
    if (text.empty()) return;
    engine::TextStyle s;
    s.font = &fnt::fn_links;
    s.halign = engine::HAlign::Center;
    s.top = s.bottom = engine::colors::red;
    game().renderer().text(x, kDorudazErrorY, text, s);
}

void obj_continue_bottom_dorudaz::on_create() { show(*this, spr::spr_continue_bottom_dorudaz); }
void obj_login_buttom::on_create() { show(*this, spr::spr_login_buttom); }

// ---------------------------------------------------------------- inbox

void obj_dorudaz_boxes::on_create() { show(*this, spr::spr_dorudaz_boxes); }

// No `click` check, so clicking a row again restarts its delay instead of being ignored.
void obj_dorudaz_boxes::press() { start_delay(); }

void obj_dorudaz_boxes::act() {
    engine::Game& g = game();
    if (!g.exists<obj_dorudaz_emails>() && !g.exists<obj_dorudaz_goback>()) {
        g.create<obj_dorudaz_emails>(kDorudazMailX, kDorudazMailY, kInstancesDepth);
        g.create<obj_dorudaz_goback>(kDorudazGoBackX, kDorudazGoBackY, kInstancesDepth);
    }
    // The third and fourth mails' pictures are drawn in the other order.
    static constexpr int kMailFrame[5] = {0, 1, 3, 2, 4};
    // The clamp keeps the index inside kMailFrame. Picture and address are numbered separately:
    // the third row has frame 2, shows picture 3 and gets the address of mail 3.
    const int row = std::clamp(static_cast<int>(image_index), 0, 4);
    if (auto* mail = g.find<obj_dorudaz_emails>()) mail->image_index = kMailFrame[row];
    set_address(g, dorudaz_mail_address(row + 1));
    if (row == 2) {
        g.create<obj_dorudaz_document>(kDorudazDocumentX, kDorudazDocumentY, 0);
    } else if (row == 4) {
        // An invisible area stretched over the mail's news link; at depth -1 it differs from the
        // mail's own depth of 1, and the back button has to remove it.
        auto& link = g.create<obj_invisible_squar>(kDorudazNewsLinkX, kDorudazNewsLinkY, -1);
        link.image_xscale = kDorudazNewsLinkXScale;
        link.image_yscale = kDorudazNewsLinkYScale;
        save(g, 0, "article");
    }
    // Takes this row along, so it comes last. It also ends the pending delay of another row
    // clicked in the meantime, which would otherwise open a second mail over this one.
    g.destroy_all<obj_dorudaz_boxes>();
}

void obj_dorudaz_emails::on_create() {
    show(*this, spr::spr_dorudaz_emails);
    depth = kInstancesDepth;
}

void obj_dorudaz_document::on_create() { show(*this, spr::spr_dorudaz_document); }

void obj_dorudaz_document::act() {
    engine::Game& g = game();
    // Picture 5 is not in kMailFrame, so no row opens it; it appears once the document is clicked.
    if (auto* mail = g.find<obj_dorudaz_emails>()) mail->image_index = 5;
    set_copyable_address(g, story::kDorudazDownloadHackAddress);
    destroy();
}

void obj_dorudaz_goback::on_create() { show(*this, spr::spr_dorudaz_goback); }

void obj_dorudaz_goback::act() {
    engine::Game& g = game();
    clear_copyable(g);
    // A row makes a new mail and back button when neither exists, so both have to be gone before
    // the next row acts.
    g.destroy_all<obj_dorudaz_emails>();
    g.destroy_all<obj_dorudaz_document>();
    // The fifth mail's news link belongs to that mail, not to the inbox under it.
    g.destroy_all<obj_invisible_squar>();
    make_rows(g);
    set_address(g, kInboxAddress);
    // Last, since the steps above still run as part of this button.
    destroy();
}

}  // namespace quenvik
