#include "tutorial/tutorial.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_tutorial);

}  // namespace quenvik
