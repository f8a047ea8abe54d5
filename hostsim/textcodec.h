#pragma once
// The pieces every host file is made of: lines split into bare and quoted
// tokens, quoted texts with escapes, numbers and hex blocks. Decoders are
// strict and report failure instead of guessing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

struct Token
{
    std::string_view text; // for a quoted token: what lies between the quotes
    bool quoted = false;
};

// Splits at blanks and tabs; false on an unclosed quote or a quote glued to
// another token.
bool Tokenize(std::string_view line, std::vector<Token>& out);

// Bytes: printable ASCII as it is, \\ \" \n \r \t, everything else \xHH.
std::string QuoteBytes(std::string_view bytes);
std::optional<std::string> DecodeBytes(std::string_view quoted);

// UTF-16 as UTF-8, with \uXXXX for control characters and lone surrogates,
// so every UTF-16 text survives a round trip.
std::string QuoteUtf16(std::u16string_view text);
std::optional<std::u16string> DecodeUtf16(std::string_view quoted);

// Well-formed UTF-8 without control characters.
bool IsCleanUtf8(std::string_view text);

// Decimal with an optional '-', within min..max.
std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t min, std::int64_t max);
// Decimal or 0x-hexadecimal, within 0..max.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max);

std::string EncodeHex(const std::uint8_t* data, std::size_t size);
std::optional<std::vector<std::uint8_t>> DecodeHex(std::string_view text);

} // namespace hostsim
