/*
 * Reads and writes the text that a symbol file holds for each language letter. ReadSymbolText
 * loads the bytes and SymbolTextFor walks their lines to the wanted letter, with SymbolLineText
 * cutting each line it uses; EncodeSymbolText and WriteSymbolText go the other way.
 */
#include "gallery/symboltext.h"

#include "platform/files.h"

#include <algorithm>

namespace {

constexpr char kComment[] = "//";
// Where a text-mode read of the file ends, as the files' first platform read them.
constexpr std::uint8_t kEndOfText = 0x1A;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string SymbolLineText(std::string_view line)
{
    // A NUL ends the text, as it ended the string the line was read into.
    line = line.substr(0, line.find('\0'));
    // White space goes only together with a comment: "Relay  // old" gives "Relay", while "Relay
    // " keeps its two spaces.
    const std::size_t comment = line.find(kComment);
    if (comment == std::string_view::npos)
        return std::string(line);
    line = line.substr(0, comment);
    while (!line.empty() && IsSpace(line.back()))
        line.remove_suffix(1);
    return std::string(line);
}

std::string SymbolTextFor(std::span<const std::uint8_t> file, char letter)
{
    const auto end = std::find(file.begin(), file.end(), kEndOfText);
    std::string_view rest(reinterpret_cast<const char*>(file.data()),
                          static_cast<std::size_t>(end - file.begin()));
    // Only the letters a to l have lines; any other reads the first.
    const char wanted = letter >= 'a' && letter < 'a' + kSymbolTextLines ? letter : 'a';
    std::string first;
    // The first line is kept on the way to the wanted one. With the two lines "A" and "B", letter
    // 'b' gives "B"; for 'c' the rest is empty after two rounds and "A" is returned.
    for (char lineLetter = 'a'; !rest.empty() && lineLetter <= wanted; ++lineLetter) {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        if (newline != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        if (lineLetter == 'a')
            first = SymbolLineText(line);
        if (lineLetter == wanted)
            return lineLetter == 'a' ? first : SymbolLineText(line);
    }
    return first;
}

std::string ReadSymbolText(const std::filesystem::path& path, char letter)
{
    const auto data = plat::ReadFileBounded(path, kMaxSymbolTextBytes);
    // An empty result does not tell a file that could not be read from one whose line is empty.
    return data ? SymbolTextFor(*data, letter) : std::string();
}

std::vector<std::uint8_t> EncodeSymbolText(std::string_view text)
{
    // Nothing is escaped, so text that holds "//" or a line break does not read back as given.
    // Each line adds two bytes for its end: "ab" takes 4 bytes a line and 48 in all.
    std::vector<std::uint8_t> data;
    data.reserve((text.size() + 2) * kSymbolTextLines);
    for (int i = 0; i < kSymbolTextLines; ++i) {
        data.insert(data.end(), text.begin(), text.end());
        data.push_back('\r');
        data.push_back('\n');
    }
    return data;
}

bool WriteSymbolText(const std::filesystem::path& path, std::string_view text)
{
    return plat::WriteFileAtomic(path, EncodeSymbolText(text), plat::Links::Refuse).Ok();
}
