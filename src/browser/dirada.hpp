#pragma once
// Dirada, the code site of the fifth job: a denied page to hack until package 5.5 grants access,
// then the project page that shows the clone address for the console.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

// The repository suffixes one launch draws from; start-up forgets the drawn one.
inline constexpr std::array<std::string_view, 9> kRepositorySuffixes = {
    "h-kei", "oo9-f", "32-lo", "y9-hh", "w3-0p", "df-op", "rr9-o", "eg-we", "983-X"};

// What "/jitClone" takes for the repository with `suffix`.
std::string clone_address(std::string_view suffix);

class obj_dirada : public Object {
    ENGINE_ENTITY(obj_dirada)
public:
    enum Frame { kGranted = 0, kDenied = 1 };
    std::string url;
    void on_create() override;
    void on_draw() override;
    void on_room_end() override;
};

// Decoration: it clicks and does nothing else.
class obj_dirada_download : public Object {
    ENGINE_ENTITY(obj_dirada_download)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

}  // namespace quenvik
