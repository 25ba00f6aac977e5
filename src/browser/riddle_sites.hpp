#pragma once
// The road to remote connect: Zodaza Zer's product pages, the riddle site behind the mirror
// links and the Giga download it opens. Zodaza Zer also hands out a piece of the EXE listing.
#include <string>
#include <string_view>

#include "browser/browser.hpp"

namespace quenvik {

inline constexpr std::string_view kZodazaHost = "https://www.zodazazer.to/";
inline constexpr std::string_view kGigaAddress = "https://www.gigashare.nz/download/remoconnect==true/";
// The host is garbled: every character of its middle run carries a pile of combining marks.
inline constexpr std::string_view kRiddleAddress =
    "https://www."
    "?\u0336\u0301\u0316\u034e"
    "x\u0337\u0352\u0323"
    "7\u0334\u0308\u0347\u0361"
    "#\u0338\u0300\u0353"
    "q\u0335\u0346\u0317\u0322"
    "?\u0336\u0344\u0330"
    ".net/994_ui";

// Zodaza Zer's pages, by frame of the page entity.
enum ZodazaPage { kZodazaHome = 0, kZodazaRemote = 1, kZodazaExe = 2 };

std::string zodaza_address(int page);
// The EXE file's document: the class header and the listing's pulse() with an override added.
std::string zodaza_document();

class obj_sailor_bay_background : public SitePages {
    ENGINE_ENTITY(obj_sailor_bay_background)
public:
    void on_create() override;

protected:
    std::string address(int page) const override { return zodaza_address(page); }
    void build(int page) override;
};

inline int zodaza_page(engine::Game& g) { return site_page<obj_sailor_bay_background>(g); }

// The sites' buttons click on every release over them, winner or not.
class ClickingSiteButton : public RearmingSiteButton {
public:
    ClickingSiteButton() { click_on_release = true; }
};

// Frame 0 remote connect, frame 1 the EXE file.
class obj_sailor_bay_text : public ClickingSiteButton {
    ENGINE_ENTITY(obj_sailor_bay_text)
public:
    void on_create() override;

protected:
    bool on_its_page() const override { return zodaza_page(game()) == kZodazaHome; }
    void act() override;
};

class ZodazaProductButton : public ClickingSiteButton {
protected:
    bool on_its_page() const override;
};

// Remote connect's leads to the mirror links; the EXE file's gives its document once.
class obj_sailor_bay_download : public ZodazaProductButton {
    ENGINE_ENTITY(obj_sailor_bay_download)
public:
    void on_create() override;

protected:
    void act() override;
};

class obj_sailor_bay_back_icon : public ZodazaProductButton {
    ENGINE_ENTITY(obj_sailor_bay_back_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// ---- the riddle site ----

class obj_riddle_website_background : public Object {
    ENGINE_ENTITY(obj_riddle_website_background)
public:
    void on_create() override;
};

// Opens Giga when the field holds the riddle's answer exactly.
class obj_riddle_website_download : public ClickingSiteButton {
    ENGINE_ENTITY(obj_riddle_website_download)
public:
    void on_create() override;

protected:
    void act() override;
};

// ---- Giga ----

class obj_giga_background : public Object {
    ENGINE_ENTITY(obj_giga_background)
public:
    void on_create() override;
};

class obj_giga_textbox : public ArbitratedSiteButton {
    ENGINE_ENTITY(obj_giga_textbox)
public:
    int check = 0;
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// Unlocks remote connect after a long wait; the box must be ticked.
class obj_giga_download : public ClickingSiteButton {
    ENGINE_ENTITY(obj_giga_download)
public:
    void on_create() override;
    void on_user(int n) override;

protected:
    double delay() override;
    void act() override;
};

}  // namespace quenvik
