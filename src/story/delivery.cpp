/*
 * Closes a job from the phone's send screen. The button checks that a job is active and its
 * package ready, hands the job's identity to the level check, sets the payment timer there, then
 * clears the job in memory before saving it. The label works out its recipient and state once,
 * when created. All three entities watch for the phone and destroy themselves once it is gone.
 */
#include "story/delivery.hpp"

#include <array>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/phone.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_send_screen);
ENGINE_REGISTER(obj_send_button);
ENGINE_REGISTER(obj_send_text);

namespace {

// Indexed directly by stage or job number, so the blank entry 0 keeps job 1 at index 1. A replayed
// job can reach only the first six names.
constexpr std::array<std::string_view, 11> kRecipients = {
    "", "Chun", "Garret", "Nick", "JP", "Afton", "Donny", "ANON", "Chun", "Chun", "Chun",
};

bool phone_gone(const engine::Game& g) { return !g.exists<obj_phone>(); }

}  // namespace

bool package_ready(double package) { return package != 0 && package == std::floor(package); }

// The range and whole-number tests must come before the cast, as they keep the index inside the
// table. With call 1 and replay 3 the result is "Nick"; contacts of 0, 2.5 or 11 give an empty
// string, and so does replay 7 on a call-back.
std::string recipient_name(double call, double replay, double contacts) {
    const double who = call == 1 ? replay : contacts;
    const double last = call == 1 ? 6 : 10;
    if (who < 1 || who > last || who != std::floor(who)) return {};
    return std::string(kRecipients[static_cast<size_t>(who)]);
}

// ---- screen ----

void obj_send_screen::on_create() {
    sprite = &spr::spr_send_screen;
    image_speed = 0;
}

void obj_send_screen::on_step() {
    if (phone_gone(game())) destroy();
}

// ---- button ----

void obj_send_button::on_create() {
    sprite = &spr::spr_send_button;
    image_speed = 0;
}

void obj_send_button::on_step() {
    if (phone_gone(game())) destroy();
}

void obj_send_button::on_left_release() {
    auto& g = global();
    if (g.activate != 1) return;
    auto& lc = level_check(game());
    // These copies are taken before g.call and g.replay are zeroed below. The payment timer fires
    // later, and the job 9 test further down also reads lc.call, because by then g.call no longer
    // tells a call-back from a first play.
    lc.call = g.call;
    lc.replay = g.replay;
    if (!package_ready(g.package) || click != 0) return;

    auto& rnd = game().random();
    if (g.call == 1) {
        g.call = 0;
        g.replay = 0;
    } else {
        // Only a first play schedules another contact; a call-back just clears its own two fields.
        expect_next_contact(game(), rnd.random_range(5, 10));
    }
    game().audio().play(snd::beep_sound, 5, false);
    lc.set_timer(obj_level_check::kTimerPayment, seconds(rnd.random_range(1, 3)));
    // Sending job 9 in time beats its deadline, even though the payment comes a moment later.
    if (g.contacts == 9 && lc.call != 1) lc.set_timer(obj_level_check::kTimerJob9Deadline, 0);
    g.package = 0;
    g.activate = 0;
    {
        // One write: a kill mid-way must not keep the package gone but the job still active.
        SaveBatch s(game());
        // Runs after package and activate are zeroed, so g already describes a closed job when it
        // is passed in.
        write_job_closed(s, g);
        s.write_string("downloaded file text", "");
    }
    lc.user(obj_level_check::kUserRecomputeVpn);
    click = 1;
}

// ---- label ----

std::string_view package_label(std::string_view package, std::string_view lang) {
    // Matches on the English text, so callers must keep the stored label in English and translate
    // only when drawing. "Not\nReady" with "fr" gives "Pas\nprêt"; an unlisted language or label
    // comes back unchanged. In that case the view still points at the caller's string, which must
    // outlive it.
    struct Words {
        std::string_view ready, not_ready, sent;
    };
    static constexpr Words kSpanish{"Listo", "No\nlisto", "Enviado"}, kFrench{"Prêt", "Pas\nprêt", "Envoyé"},
        kRussian{"Готово", "Не\nготово", "Отправлено"};
    const Words* w = lang == "es" ? &kSpanish : lang == "fr" ? &kFrench : lang == "ru" ? &kRussian : nullptr;
    if (!w) return package;
    if (package == "Ready") return w->ready;
    if (package == "Not\nReady") return w->not_ready;
    if (package == "Sent") return w->sent;
    return package;
}

void obj_send_text::on_create() {
    const auto& g = global();
    // Fixed here because sending zeroes g.replay and g.package; working it out again later would
    // lose the recipient of a call-back.
    text = recipient_name(g.call, g.replay, g.contacts);
    package = package_ready(g.package) ? "Ready" : "Not\nReady";
}

void obj_send_text::on_step() {
    if (phone_gone(game())) destroy();
}

void obj_send_text::on_draw() {
    auto& r = game().renderer();
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.xscale = s.yscale = 0.6;
    r.text(x - 30, y - 98, text, s);
    s.xscale = s.yscale = 1;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    r.text(x - 8, y - 20, package_label(package, global().lang), s);
}

}  // namespace quenvik
