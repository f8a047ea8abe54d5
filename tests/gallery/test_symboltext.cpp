// Symbol text files: which line a language letter reads, what of a line is
// its text, and the file the writer makes.
#include "gallery/symboltext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Passes the size along with the bytes, so a NUL inside the string reaches the reader instead of
// ending the input.
std::string TextFor(const std::string& file, char letter)
{
    return SymbolTextFor(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), letter);
}

struct LetterCase
{
    const char* what;
    std::string file;
    char letter;
    std::string expected;
};

TEST(SymbolText, ReadsTheLineOfTheLetterElseTheFirst)
{
    const std::string three = "Pump\r\nPumpe\r\nPompe\r\n";
    const LetterCase cases[] = {
        {"the first line for a", three, 'a', "Pump"},
        {"the second line for b", three, 'b', "Pumpe"},
        {"the last line there is", three, 'c', "Pompe"},
        {"a letter past the lines falls back to the first", three, 'f', "Pump"},
        {"LF line ends read as CR LF ones", "Pump\nPumpe\n", 'b', "Pumpe"},
        {"a last line without a line end counts", "Pump\r\nPumpe", 'b', "Pumpe"},
        {"a line end at the end adds no empty line", "Pump\r\n", 'b', "Pump"},
        {"an empty line hides the symbol in its language", "Pump\r\n\r\nPompe\r\n", 'b', ""},
        {"a comment-only line hides it too", "Pump\r\n// none\r\n", 'b', ""},
        {"an empty file has no text", "", 'a', ""},
        {"an empty first line is empty in every language past the file", "\r\nPumpe\r\n", 'e', ""},
        {"a lone CR stays in the text", "Pu\rmp\nPumpe\n", 'a', "Pu\rmp"},
        {"a NUL ends the line's text", std::string("Pu\0mp\r\nx\r\n", 10), 'a', "Pu"},
        {"0x1A ends the file",
         "Pump\r\n\x1A"
         "Pumpe\r\n",
         'b', "Pump"},
        {"a letter outside a to l reads the first line", three, '\xE4', "Pump"},
        {"even when the file has a line for it", "first\n" + std::string(24, '\n') + "z line\n", 'z',
         "first"},
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(TextFor(c.file, c.letter), c.expected) << c.what;
}

TEST(SymbolText, ManyLinesNeverWrapRoundToTheFirstLetter)
{
    // A line counter of 8 bits would be back at 0 on line256 and line512, and 'a' could read one
    // of those; 600 lines pass both points.
    std::string file;
    for (int i = 0; i < 600; ++i)
        file += "line" + std::to_string(i) + "\n";
    EXPECT_EQ(TextFor(file, 'a'), "line0");
    EXPECT_EQ(TextFor(file, 'l'), "line11");
}

TEST(SymbolText, LineTextEndsBeforeTheFirstComment)
{
    // Spaces and tabs before a comment go with it; without a comment, leading and trailing spaces
    // are part of the text. A single slash starts no comment.
    const std::pair<std::string, std::string> cases[] = {
        {"Valve   // a comment", "Valve"},
        {"Valve \t//", "Valve"},
        {"Valve   ", "Valve   "},
        {"  Valve", "  Valve"},
        {"a//b//c", "a"},
        {"http:/x", "http:/x"},
        {"//", ""},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(SymbolLineText(line), expected) << line;
}

TEST(SymbolText, WritesTwelveEqualLinesThatReadBackInEveryLanguage)
{
    const std::vector<std::uint8_t> bytes = EncodeSymbolText("Pump");
    // Twelve lines of four letters and CR LF: 12 * 6 = 72.
    ASSERT_EQ(bytes.size(), 72u);
    std::string expected;
    for (int i = 0; i < 12; ++i)
        expected += "Pump\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "00000000.txt";
    // A file with other lines is already there, so the write has to replace it: left as it was,
    // 'a' would read "old" and 'b' "alt".
    std::ofstream(path) << "old\r\nalt\r\n";
    ASSERT_TRUE(WriteSymbolText(path, "Pump"));
    for (char letter = 'a'; letter <= 'l'; ++letter)
        EXPECT_EQ(ReadSymbolText(path, letter), "Pump") << letter;
}

TEST(SymbolText, UnreadableAndOversizedFilesHaveNoText)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // A file that cannot be read gives the same empty string as a hidden symbol, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(ReadSymbolText(folder / "missing.txt", 'a'), "");
    EXPECT_EQ(ReadSymbolText(folder, 'a'), "") << "a folder";
    // Six bytes over the limit: the first line is a good one, yet the whole file counts as having
    // no text. The stream is a temporary, closed at the end of the statement, so the bytes are
    // written before the read.
    std::ofstream(folder / "big.txt") << "Pump\r\n" << std::string(kMaxSymbolTextBytes, 'x');
    EXPECT_EQ(ReadSymbolText(folder / "big.txt", 'a'), "");
    // A missing parent folder makes the write fail.
    EXPECT_FALSE(WriteSymbolText(folder / "no-folder" / "x.txt", "Pump"));
}

} // namespace
