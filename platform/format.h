#pragma once
// printf-style formatting for format strings that come from the resource
// bundle. Arguments are typed; a format whose specifiers do not match them
// gives the format text itself (with the arguments appended), never a crash.
// User and file text only ever go in as arguments.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace plat {

using FormatArg = std::variant<std::int64_t, std::uint64_t, double, std::string, char>;

// Supports %d %i %u %x %X %c %s %f %%, flags '-' '0' ' ' '+', width and
// precision up to 1024; 'h' and 'l' are accepted and change nothing.
// "%{one|other}" takes no argument: it gives "one" when the integer shown
// last before it is 1, else "other" ("%d %{file|files}"); with no integer
// before it the format is broken. Arguments left over are ignored, as printf does.
std::string FormatChecked(std::string_view format, const std::vector<FormatArg>& args);

namespace detail {

template <typename T> FormatArg ToFormatArg(const T& a)
{
    if constexpr (std::is_same_v<T, char>)
        return a;
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(a);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return static_cast<std::int64_t>(a);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<std::uint64_t>(a);
    else
        return std::string(a);
}

} // namespace detail

template <typename... Args> std::string Format(std::string_view format, const Args&... args)
{
    return FormatChecked(format, std::vector<FormatArg>{detail::ToFormatArg(args)...});
}

} // namespace plat
