#include "story/scare_timer.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_scare_timer);

}  // namespace quenvik
