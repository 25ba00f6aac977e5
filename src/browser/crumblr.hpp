#pragma once
// Crumblr, a blog behind the pizzeria's hidden link: a first post, a page of more posts and
// three more posts. Nothing of the job happens here.
#include <string_view>

#include "browser/hedgies.hpp"

namespace quenvik {

class obj_crumblr_background : public Object {
    ENGINE_ENTITY(obj_crumblr_background)
public:
    enum Page { kFirstPost = 0, kMorePosts = 1 };
    void on_create() override;
    void show(int page);
};

// Frame 2 opens the page of more posts; the other two only click.
class obj_crumblr_button : public RepeatingSiteButton {
    ENGINE_ENTITY(obj_crumblr_button)
public:
    void on_create() override;

protected:
    void act() override;
};

// A tile of the page of more posts; its frame is the post it opens.
class obj_crumblr_post : public RepeatingSiteButton {
    ENGINE_ENTITY(obj_crumblr_post)
public:
    void on_create() override;
    void on_step() override;

protected:
    void act() override;
};

std::string_view crumblr_address(int page);

}  // namespace quenvik
