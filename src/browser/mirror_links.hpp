#pragma once
// Mirror Links, a redirect page with two links: to the riddle website during job 7 and to Cool
// Games during job 6; out of their job both lead nowhere.
#include <string_view>

#include "browser/site_button.hpp"

namespace quenvik {

inline constexpr double kMirrorLinkX = 512;
inline constexpr double kMirrorRiddleY = 360, kMirrorCoolGamesY = 470;
inline constexpr std::string_view kMirrorLinksAddress = "https://www.mirrorlinks.net/redirect/new";

// Where a link (by frame) leads while `links` has this value.
std::string_view mirror_link_destination(int frame, double links);

class obj_mirror_links_background : public Object {
    ENGINE_ENTITY(obj_mirror_links_background)
public:
    void on_create() override;
};

// Frame 0 the riddle website, frame 1 Cool Games.
class obj_mirror_links_icon : public RearmingSiteButton {
    ENGINE_ENTITY(obj_mirror_links_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

}  // namespace quenvik
