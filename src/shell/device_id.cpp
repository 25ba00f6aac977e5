#include "shell/device_id.hpp"

#include <algorithm>

namespace quenvik {

namespace {

// The binding split into its stable head ("-1_type_device_"), the four fields that may change, and
// the game's tail ("__identifier"). False when the text is not a binding of that shape.
bool split(std::string_view id, std::string_view& head, std::string_view& middle, std::string_view& tail) {
    const size_t tail_at = id.rfind("__");
    if (tail_at == std::string_view::npos) return false;
    tail = id.substr(tail_at);
    std::string_view front = id.substr(0, tail_at);
    // The head is the first three fields; the middle the four after it.
    size_t pos = 0;
    for (int field = 0; field < 3; ++field) {
        pos = front.find('_', pos);
        if (pos == std::string_view::npos) return false;
        ++pos;
    }
    head = front.substr(0, pos);
    middle = front.substr(pos);
    return std::count(middle.begin(), middle.end(), '_') == 3;
}

}  // namespace

std::string device_id(const engine::Platform& p, const std::string& game_identifier) {
    std::string id = "-1";
    for (const std::string& field : {std::to_string(engine::os_type_code(p.os_type())), p.device_code(),
                                     p.os_language(), p.os_region(), p.os_version(),
                                     std::to_string(p.display_width())})
        id.append("_").append(field);
    id.append("__").append(game_identifier);
    return id;
}

bool same_device(std::string_view saved, std::string_view ours) {
    std::string_view sh, sm, st, oh, om, ot;
    return split(saved, sh, sm, st) && split(ours, oh, om, ot) && sh == oh && st == ot;
}

}  // namespace quenvik
