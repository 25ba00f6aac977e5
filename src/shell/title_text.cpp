// The game's name on the title, revealed from scrambled letters.
#include "assets/asset_ids.hpp"
#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

class obj_texteffect : public Object {
    ENGINE_ENTITY(obj_texteffect)
public:
    ScrambleReveal reveal;

    void on_create() override { reveal.init(game(), "Quenvik", 1, 5, 2); }
    // Drawing also advances the reveal, one step per draw. At rate 1 all 7 letters stand scrambled
    // on the 14th draw and are real on the 39th.
    void on_draw() override {
        engine::TextStyle st;
        st.font = &fnt::fn_title;
        st.halign = engine::HAlign::Center;
        st.valign = engine::VAlign::Top;
        // Centred on the room, so the instance's x has no effect.
        game().renderer().text(game().room_width() / 2.0, y + 4, reveal.getvalue(game()), st);
    }
};
ENGINE_REGISTER(obj_texteffect);

}  // namespace quenvik
