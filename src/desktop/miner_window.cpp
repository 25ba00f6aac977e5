#include "desktop/miner_window.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_vazedirminer_background);

}  // namespace quenvik
