/*
 * Converts between the text of the data-object list and DoEntry values. ParseDoList checks the
 * size and the header, then passes each line through Tokenize to ParseEntry, which checks the form
 * and range of its values. One bad line rejects the whole list, so a caller gets either all
 * entries or none. FormatDoList writes the tokens in the order ParseEntry reads them, so a change
 * to one needs the same change in the other.
 */
#include "hostsim/dolistfile.h"

#include "hostsim/linereader.h"
#include "hostsim/textcodec.h"

#include <cstdio>
#include <optional>

namespace hostsim {

namespace {

constexpr std::string_view kHeader = "#DOLIST 1";
constexpr std::size_t kMaxLine = 4096;

std::optional<DoEntry> ParseEntry(const std::vector<Token>& t)
{
    // The word do and eleven values: a missing or extra token refuses the line.
    if (t.size() != 12 || t[0].quoted || t[0].text != "do")
        return std::nullopt;
    // Numbers must stand without quotes and texts within them, so a text and a number that changed
    // places are refused.
    auto bare = [&](std::size_t i, std::uint64_t max) -> std::optional<std::uint64_t> {
        return t[i].quoted ? std::nullopt : ParseUnsigned(t[i].text, max);
    };
    auto text = [&](std::size_t i) -> std::optional<std::u16string> {
        return t[i].quoted ? DecodeUtf16(t[i].text) : std::nullopt;
    };
    auto level = bare(1, 3);
    auto group = text(2);
    auto display = text(3);
    auto type = text(4);
    auto hobj = bare(5, 0xFFFFFFFF);
    auto adr = bare(6, 0xFFFF);
    auto art = bare(7, 0xFFFFFFFF);
    auto itype = bare(8, 0xFFFFFFFF);
    auto dtypes = bare(9, 0xFFFF);
    auto route1 = bare(10, 1);
    auto route2 = bare(11, 1);
    // The bound of 3 on the level still lets 0 and 2 through; this check leaves only 1 and 3.
    if (!level || (*level != 1 && *level != 3) || !group || !display || !type || !hobj || !adr || !art ||
        !itype || !dtypes || !route1 || !route2)
        return std::nullopt;
    DoEntry e;
    e.level = static_cast<int>(*level);
    e.group = *group;
    e.displayText = *display;
    e.type = *type;
    e.hobj = static_cast<std::uint32_t>(*hobj);
    // The narrowing casts lose nothing, because the bounds above fit the fields: 0xFFFF for this
    // 16-bit address, for example.
    e.objAdr = static_cast<std::uint16_t>(*adr);
    e.infoArt = static_cast<std::uint32_t>(*art);
    e.infoType = static_cast<std::uint32_t>(*itype);
    e.displayTypes = static_cast<std::uint16_t>(*dtypes);
    e.routed[0] = *route1 != 0;
    e.routed[1] = *route2 != 0;
    return e;
}

} // namespace

bool ParseDoList(std::string_view data, std::vector<DoEntry>& entries, std::string& error)
{
    entries.clear();
    if (data.size() > kMaxDoListBytes) {
        error = "the file is too large";
        return false;
    }
    LineReader lines(data, LineEnds::CrLfOrLf, kMaxLine);
    std::string_view line;
    if (!lines.Next(line) || line != kHeader) {
        error = "not a data-object list of version 1";
        return false;
    }
    std::vector<Token> tokens;
    while (lines.Next(line)) {
        if (IsBlankOrComment(line))
            continue;
        std::optional<DoEntry> entry;
        // A line that cannot be split leaves entry empty and is reported like one with wrong
        // values.
        if (Tokenize(line, tokens))
            entry = ParseEntry(tokens);
        if (!entry) {
            error = "line " + std::to_string(lines.LineNumber()) + ": not a valid data object";
            entries.clear();
            return false;
        }
        entries.push_back(std::move(*entry));
    }
    // The loop also ends when the reader meets a fault, so without this check a list cut short
    // would pass as complete.
    if (!lines.Error().empty()) {
        error = "line " + std::to_string(lines.LineNumber()) + ": " + lines.Error();
        entries.clear();
        return false;
    }
    return true;
}

std::string FormatDoList(const std::vector<DoEntry>& entries)
{
    std::string out = std::string(kHeader) + "\n";
    for (const DoEntry& e : entries) {
        // The longest text is 50 characters and the final zero, well within the buffer.
        char numbers[160];
        // A large infotype is written in hexadecimal and a smaller one in decimal: 5 stays 5,
        // while 2147483649 becomes 0x80000001.
        if (e.infoType < 0x80000000u)
            std::snprintf(numbers, sizeof numbers, "0x%08X 0x%04X %u %u 0x%04X %d %d", e.hobj, e.objAdr,
                          e.infoArt, e.infoType, e.displayTypes, e.routed[0] ? 1 : 0, e.routed[1] ? 1 : 0);
        else
            std::snprintf(numbers, sizeof numbers, "0x%08X 0x%04X %u 0x%08X 0x%04X %d %d", e.hobj, e.objAdr,
                          e.infoArt, e.infoType, e.displayTypes, e.routed[0] ? 1 : 0, e.routed[1] ? 1 : 0);
        out += "do " + std::to_string(e.level) + " " + QuoteUtf16(e.group) + " " + QuoteUtf16(e.displayText) +
               " " + QuoteUtf16(e.type) + " " + numbers + "\n";
    }
    return out;
}

} // namespace hostsim
