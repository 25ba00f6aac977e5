#pragma once
// The text form of a list of strings, as the save store keeps documents, folders and notes.
//
// Form: "L<count>\n" and then one line per item. Each line is plain ASCII: bytes outside the
// printable range and the backslash are escaped ("\\", "\n", "\r", "\t", "\xHH"), so the text
// survives any store that keeps one byte per character. The empty list is the empty text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string list_to_text(const std::vector<std::string>& items);
// Reads a list back. A damaged text (bad header, wrong count, bad escape, missing line end)
// returns false and leaves `out` empty.
bool list_from_text(std::string_view text, std::vector<std::string>& out);

}  // namespace engine
