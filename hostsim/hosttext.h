#pragma once
// The host's files hold UTF-8; the editor takes texts in the run's code page.
#include <string>
#include <string_view>

namespace hostsim {

// Characters the code page cannot hold become '?'.
std::string Utf8ToCodePage(std::string_view utf8);

} // namespace hostsim
