#pragma once
#include <string>
#include <string_view>

namespace engine {

// SHA-1 of the bytes as 40 lowercase hexadecimal characters.
std::string sha1_hex(std::string_view bytes);

}  // namespace engine
