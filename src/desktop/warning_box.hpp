#pragma once
// The two-line message box the desktop programs and the agency's server page answer with.
// One click closes it.
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

class obj_warning : public Object {
    ENGINE_ENTITY(obj_warning)
public:
    static constexpr double kGrabbedDepth = -100;
    std::string text;

    void on_create() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// Shows `text` in the open box, or in a new one at (x, y, depth) when none is open.
obj_warning& show_warning(engine::Game& g, double x, double y, double depth, std::string_view text);
// Always opens another box, for the callers that stack them.
obj_warning& open_warning(engine::Game& g, double x, double y, double depth, std::string_view text);

}  // namespace quenvik
