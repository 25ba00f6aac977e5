/*
 * Draws the target's user name and password from the header's tables, first clamping the pool to
 * between 1 and the table's size, so 0 yields the first entry and an oversized pool the whole
 * table.
 */
#include "shell/credentials.hpp"

#include <algorithm>
#include <span>

namespace quenvik {

std::string draw_target_username(engine::Random& rnd, size_t pool) {
    pool = std::clamp<size_t>(pool, 1, kTargetUserNames.size());
    return std::string(rnd.choose(std::span<const std::string_view>(kTargetUserNames.data(), pool)));
}

std::string draw_target_password(engine::Random& rnd, size_t pool) {
    pool = std::clamp<size_t>(pool, 1, kPasswordFragments.size());
    std::span<const std::string_view> table(kPasswordFragments.data(), pool);
    std::string p;
    for (int i = 0; i < 3; ++i) p += rnd.choose(table);
    return p;
}

}  // namespace quenvik
