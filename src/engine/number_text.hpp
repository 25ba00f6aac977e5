#pragma once
#include <string>

namespace engine {

// A number as stored in text files: whole numbers without decimals, others in the shortest form
// that reads back to the same value.
std::string number_text(double v);

}  // namespace engine
