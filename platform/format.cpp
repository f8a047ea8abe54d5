// The format is parsed completely and every specifier checked against its
// argument before anything is written, so a bad format never reaches printf.
// A count's noun and verb are chosen in the format, so that "1 symbol was"
// and "2 symbols were" come from one string.
#include "platform/format.h"

#include <cstdio>
#include <optional>

namespace plat {
namespace {

// Wider fields than this only come from a broken format.
constexpr int kMaxField = 1024;

struct Spec
{
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// "%{one|other}": the word for one or for any other count, after the number
// it counts.
struct Choice
{
    std::string one;
    std::string other;
};

// A parsed format: literal text, specifiers and choices in order.
using Piece = std::variant<std::string, Spec, Choice>;

// Reads a decimal field; false when it is larger than kMaxField.
bool ReadNumber(std::string_view format, std::size_t& i, int& value)
{
    value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        value = value * 10 + (format[i] - '0');
        if (value > kMaxField)
            return false;
        ++i;
    }
    return true;
}

// Parses the specifier after a '%' at i; nullopt when it is not one we support.
std::optional<Spec> ParseSpec(std::string_view format, std::size_t& i)
{
    Spec spec;
    while (i < format.size() && std::string_view("-0 +").find(format[i]) != std::string_view::npos)
        spec.flags += format[i++];
    if (i < format.size() && format[i] >= '1' && format[i] <= '9' && !ReadNumber(format, i, spec.width))
        return std::nullopt;
    if (i < format.size() && format[i] == '.') {
        ++i;
        if (!ReadNumber(format, i, spec.precision))
            return std::nullopt;
    }
    // Length modifiers change nothing: the arguments carry their own types.
    while (i < format.size() && (format[i] == 'h' || format[i] == 'l'))
        ++i;
    if (i >= format.size() || std::string_view("diuxXcsf").find(format[i]) == std::string_view::npos)
        return std::nullopt;
    spec.conversion = format[i++];
    return spec;
}

// Parses the choice after the "%{" at i; nullopt when it has no '|' or no end.
std::optional<Choice> ParseChoice(std::string_view format, std::size_t& i)
{
    const std::size_t bar = format.find('|', i);
    const std::size_t end = format.find('}', i);
    if (bar == std::string_view::npos || end == std::string_view::npos || bar > end)
        return std::nullopt;
    Choice choice{std::string(format.substr(i, bar - i)), std::string(format.substr(bar + 1, end - bar - 1))};
    if (choice.other.find('|') != std::string::npos)
        return std::nullopt;
    i = end + 1;
    return choice;
}

std::optional<std::vector<Piece>> Parse(std::string_view format)
{
    std::vector<Piece> pieces;
    std::string literal;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            literal += format[i++];
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            literal += '%';
            ++i;
            continue;
        }
        pieces.emplace_back(std::move(literal));
        literal.clear();
        if (i < format.size() && format[i] == '{') {
            std::optional<Choice> choice = ParseChoice(format, ++i);
            if (!choice)
                return std::nullopt;
            pieces.emplace_back(std::move(*choice));
            continue;
        }
        std::optional<Spec> spec = ParseSpec(format, i);
        if (!spec)
            return std::nullopt;
        pieces.emplace_back(*spec);
    }
    pieces.emplace_back(std::move(literal));
    return pieces;
}

std::string Printf(const std::string& spec, auto value)
{
    const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::string PrintfSpec(const Spec& spec, const char* length)
{
    std::string s = "%" + spec.flags;
    if (spec.width >= 0)
        s += std::to_string(spec.width);
    if (spec.precision >= 0)
        s += "." + std::to_string(spec.precision);
    return s + length + spec.conversion;
}

// Text and characters are padded here: they may hold NUL bytes and must not pass through printf.
std::string Pad(std::string text, const Spec& spec)
{
    const auto width = static_cast<std::size_t>(spec.width < 0 ? 0 : spec.width);
    if (text.size() >= width)
        return text;
    const std::string fill(width - text.size(), ' ');
    return spec.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

// An integer argument for the integer conversions; nullopt for text and real numbers.
std::optional<std::int64_t> AsSigned(const FormatArg& arg)
{
    if (const auto* v = std::get_if<std::int64_t>(&arg))
        return *v;
    if (const auto* v = std::get_if<std::uint64_t>(&arg))
        return static_cast<std::int64_t>(*v);
    if (const auto* v = std::get_if<char>(&arg))
        return static_cast<unsigned char>(*v);
    return std::nullopt;
}

// Unsigned conversions show a negative 32-bit value as the 32-bit pattern it was.
unsigned long long AsUnsigned(const FormatArg& arg, std::int64_t value)
{
    if (std::holds_alternative<std::int64_t>(arg) && value < 0 && value >= INT32_MIN)
        return static_cast<std::uint32_t>(value);
    return static_cast<unsigned long long>(value);
}

std::optional<std::string> Convert(const Spec& spec, const FormatArg& arg)
{
    switch (spec.conversion) {
    case 's':
        if (const auto* text = std::get_if<std::string>(&arg)) {
            const auto limit = spec.precision < 0 ? text->size() : static_cast<std::size_t>(spec.precision);
            return Pad(text->substr(0, limit), spec);
        }
        return std::nullopt;
    case 'c':
        if (const auto value = AsSigned(arg))
            return Pad(std::string(1, static_cast<char>(*value)), spec);
        return std::nullopt;
    case 'f':
        if (const auto* real = std::get_if<double>(&arg))
            return Printf(PrintfSpec(spec, ""), *real);
        if (const auto value = AsSigned(arg))
            return Printf(PrintfSpec(spec, ""), static_cast<double>(*value));
        return std::nullopt;
    case 'd':
    case 'i':
        if (const auto value = AsSigned(arg))
            return Printf(PrintfSpec(spec, "ll"), static_cast<long long>(*value));
        return std::nullopt;
    default: // u x X
        if (const auto value = AsSigned(arg))
            return Printf(PrintfSpec(spec, "ll"), AsUnsigned(arg, *value));
        return std::nullopt;
    }
}

std::string ArgText(const FormatArg& arg)
{
    if (const auto* text = std::get_if<std::string>(&arg))
        return *text;
    if (const auto* c = std::get_if<char>(&arg))
        return std::string(1, *c);
    if (const auto* real = std::get_if<double>(&arg))
        return Printf("%g", *real);
    if (const auto* u = std::get_if<std::uint64_t>(&arg))
        return std::to_string(*u);
    return std::to_string(std::get<std::int64_t>(arg));
}

// What a broken format gives: its own text, then every argument.
std::string PlainText(std::string_view format, const std::vector<FormatArg>& args)
{
    std::string out(format);
    for (const FormatArg& arg : args)
        out += " " + ArgText(arg);
    return out;
}

} // namespace

std::string FormatChecked(std::string_view format, const std::vector<FormatArg>& args)
{
    const std::optional<std::vector<Piece>> pieces = Parse(format);
    if (!pieces)
        return PlainText(format, args);
    std::string out;
    std::size_t next = 0;
    // The number the next choice counts: the last integer shown.
    std::optional<std::int64_t> count;
    for (const Piece& piece : *pieces) {
        if (const auto* literal = std::get_if<std::string>(&piece)) {
            out += *literal;
            continue;
        }
        if (const auto* choice = std::get_if<Choice>(&piece)) {
            if (!count)
                return PlainText(format, args);
            out += *count == 1 ? choice->one : choice->other;
            continue;
        }
        if (next >= args.size())
            return PlainText(format, args);
        const Spec& spec = std::get<Spec>(piece);
        const FormatArg& arg = args[next++];
        std::optional<std::string> text = Convert(spec, arg);
        if (!text)
            return PlainText(format, args);
        if (std::string_view("diuxX").find(spec.conversion) != std::string_view::npos)
            count = AsSigned(arg);
        out += *text;
    }
    return out;
}

} // namespace plat
