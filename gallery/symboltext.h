#pragma once
// Symbol text files: one line per language letter, 'a' first, in the run's
// code page with CR LF line ends. A line's text is what stands before its
// first "//" with the white space before that removed; a line without "//"
// counts whole. The first line stands in for the letters the file has no
// line for. Gallery titles, symbol names and glyph codes are kept this way.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Letters 'a' to 'l'.
inline constexpr int kSymbolTextLines = 12;
// Twelve names fit many times over; a larger file is not a symbol text.
inline constexpr std::uint64_t kMaxSymbolTextBytes = 64 * 1024;

// The text of one line, without its line end.
std::string SymbolLineText(std::string_view line);

// The text for letter from the bytes of a file: that letter's line when the
// file has one, else the first line's; empty for an empty file. A line that
// is there but empty hides the symbol in that language.
std::string SymbolTextFor(std::span<const std::uint8_t> file, char letter);

// The same read from path; empty when the file cannot be read or is too large.
std::string ReadSymbolText(const std::filesystem::path& path, char letter);

// The bytes of a file giving text in every language.
std::vector<std::uint8_t> EncodeSymbolText(std::string_view text);

// Writes the file whole or leaves the old one as it was.
bool WriteSymbolText(const std::filesystem::path& path, std::string_view text);
