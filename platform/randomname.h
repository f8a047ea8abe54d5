#pragma once
// The random part of the names of hidden files that a writer makes for
// itself (temporaries, records): 16 lower-case hexadecimal digits, so that
// no two writers pick the same name and a reader knows the name as one of
// them.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::size_t kRandomNameDigits = 16;

// A new random part.
std::string RandomNameDigits();
// Whether text is such a part.
bool IsRandomNameDigits(std::string_view text);

} // namespace plat
