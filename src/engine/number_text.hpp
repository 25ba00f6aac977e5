#pragma once
#include <string>

namespace engine {

// A number as stored in text files: whole numbers without decimals, others in the shortest form
// that reads back to the same value.
std::string number_text(double v);

// A number as the game shows it: whole numbers bare, others to two decimals ("0.30", "2.50").
// Sums that miss a whole number only by rounding noise show as that whole number.
std::string shown_number(double v);

}  // namespace engine
