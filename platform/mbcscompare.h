#pragma once
// Texts compared the way the editor's lists sort them: character by
// character in the run's code page, a double-byte character as one value
// above every single byte, and the letters A to Z folded to lower case.
#include <string_view>

namespace plat {

// Negative, zero or positive as a sorts before, with or after b.
int CompareNoCase(std::string_view a, std::string_view b);

} // namespace plat
