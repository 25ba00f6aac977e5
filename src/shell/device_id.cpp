#include "shell/device_id.hpp"

namespace quenvik {

std::string device_id(const engine::Platform& p, const std::string& game_identifier) {
    std::string id = "-1";
    for (const std::string& field : {std::to_string(engine::os_type_code(p.os_type())), p.device_code(),
                                     p.os_language(), p.os_region(), p.os_version(),
                                     std::to_string(p.display_width())})
        id.append("_").append(field);
    id.append("__").append(game_identifier);
    return id;
}

}  // namespace quenvik
