#pragma once
// Vevuro, an archived forum hidden behind Cool Games: five old posts with the agency's recordings
// and links to two news articles and to a creepy site that gives a piece of the EXE listing.
#include <string>
#include <string_view>

#include "browser/browser.hpp"

namespace quenvik {

inline constexpr std::string_view kVevuroHost = "https://www.vevuro.org/";
inline constexpr std::string_view kCreepyAddress = "https://www.nullmother.net/disease/true == false";

// The forum's pages, by frame of the page entity: the list, then one page per post.
enum VevuroPage {
    kVevuroList = 0, kVevuroCoolGames = 1, kVevuroAudio = 2, kVevuroViruses = 3, kVevuroArticles = 4, kVevuroExe = 5
};

std::string vevuro_address(int page);
// The creepy site's document: a header, the listing's imports and a dead end.
std::string creepy_document();

class obj_vevuro_background : public SitePages {
    ENGINE_ENTITY(obj_vevuro_background)
public:
    static constexpr double kBackX = 352, kBackY = 737;
    void on_create() override;
    void on_step() override;

protected:
    std::string address(int page) const override { return vevuro_address(page); }
    void build(int page) override;
};

inline int vevuro_page(engine::Game& g) { return site_page<obj_vevuro_background>(g); }

// Frame k opens post k + 1.
class obj_vevuro_post : public RearmingSiteButton {
    ENGINE_ENTITY(obj_vevuro_post)
public:
    void on_create() override;

protected:
    bool on_its_page() const override { return vevuro_page(game()) == kVevuroList; }
    void act() override;
};

class obj_vevuro_back : public RearmingSiteButton {
    ENGINE_ENTITY(obj_vevuro_back)
public:
    void on_create() override;

protected:
    bool on_its_page() const override { return vevuro_page(game()) > kVevuroList; }
    void act() override;
};

// A play button of the audio page: silences everything, then plays its recording.
class obj_audio_vevuro : public RearmingSiteButton {
    ENGINE_ENTITY(obj_audio_vevuro)
public:
    int audio = 0;  // 1 to 4, the recording; 0 until the page sets it
    void on_create() override;
    void on_draw() override;

protected:
    bool on_its_page() const override { return vevuro_page(game()) == kVevuroAudio; }
    double delay() override;
    void act() override;
};

// Frame 0 the first article, 1 the second, 2 the creepy site.
class obj_vevuro_link : public RearmingSiteButton {
    ENGINE_ENTITY(obj_vevuro_link)
public:
    void on_create() override;

protected:
    bool on_its_page() const override { return vevuro_page(game()) == kVevuroArticles; }
    void act() override;
};

// The creepy site: Enter, or a touch on its key area, gives the document once per save.
class obj_vevuro_hidden_website : public Object {
    ENGINE_ENTITY(obj_vevuro_hidden_website)
public:
    static constexpr double kKeySize = 100;
    int given = 0;  // "hidden website"
    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_key_release(int key) override;
    void on_draw() override;

private:
    void remove_key();
    int key_ = 0;  // the registered key area, 0 for none
};

}  // namespace quenvik
