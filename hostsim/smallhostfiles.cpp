/*
 * Reads the host's two line formats and writes one of them back. Both parsers first limit the
 * size, then let a shared line walker handle the header, the splitting into tokens and the error
 * text, while their own callback checks what a line means. A callback refuses a line by filling in
 * the reason, which ends the walk. A failed parse leaves the output empty, so callers never see
 * half a file.
 */
#include "hostsim/smallhostfiles.h"

#include "hostsim/linereader.h"
#include "hostsim/textcodec.h"

namespace hostsim {

namespace {

constexpr std::size_t kMaxLine = 1024;

// Walks the lines after the header, handing each one's tokens to take;
// false with the line's number in error at the first fault.
template <class Take>
bool ForEachLine(std::string_view data, std::string_view header, std::string& error, Take take)
{
    LineReader lines(data, LineEnds::CrLfOrLf, kMaxLine);
    std::string_view line;
    // The header must match exactly and come first; not even a comment or a blank line may precede
    // it.
    if (!lines.Next(line) || line != header) {
        error = "the first line is not \"" + std::string(header) + "\"";
        return false;
    }
    std::vector<Token> tokens;
    // Needs no reset between lines, because the first reason set ends the loop.
    std::string why;
    while (lines.Next(line)) {
        if (IsBlankOrComment(line))
            continue;
        if (!Tokenize(line, tokens) || tokens.empty() || tokens[0].quoted)
            why = "malformed line";
        else
            take(tokens, why);
        if (!why.empty()) {
            error = "line " + std::to_string(lines.LineNumber()) + ": " + why;
            return false;
        }
    }
    // Next also returns false when the reader hits a fault. Without this check a file broken off
    // in the middle would pass as complete.
    if (!lines.Error().empty()) {
        error = "line " + std::to_string(lines.LineNumber()) + ": " + lines.Error();
        return false;
    }
    return true;
}

} // namespace

bool ParseLinkList(std::string_view data, std::vector<std::uint32_t>& handles, std::string& error)
{
    handles.clear();
    if (data.size() > kMaxLinkListBytes) {
        error = "the file is too large";
        return false;
    }
    const bool ok =
        ForEachLine(data, "#LINKLIST 1", error, [&](const std::vector<Token>& t, std::string& why) {
            if (t.size() != 3 || t[0].text != "hobj" || t[1].quoted || t[2].quoted) {
                why = "expected: hobj <n> <handle>";
                return;
            }
            // The fallback is one past the highest number allowed, so an unreadable number and one
            // that is too large both end in the range check below.
            const std::uint64_t n =
                ParseUnsigned(t[1].text, kMaxLinkListObjects - 1).value_or(kMaxLinkListObjects);
            // The fallback 0x100000000 does not fit into 32 bits, which is why the handle stays 64
            // bits wide until it is checked.
            const std::uint64_t handle = ParseUnsigned(t[2].text, 0xFFFFFFFF).value_or(0x100000000);
            if (n >= kMaxLinkListObjects || handle > 0xFFFFFFFF) {
                why = "the object number or the handle is out of range";
                return;
            }
            // Numbers may come in any order and leave gaps, which are filled with 0: lines for 0
            // and 3 alone give four entries. A repeated number replaces the earlier handle.
            if (handles.size() <= n)
                handles.resize(n + 1, 0);
            handles[n] = static_cast<std::uint32_t>(handle);
        });
    if (!ok)
        handles.clear();
    return ok;
}

std::string FormatLinkList(const std::vector<std::uint32_t>& handles)
{
    std::string out = "#LINKLIST 1\n";
    // The reader restores inner gaps but not zeros at the end: {5, 0, 7, 0} is written as objects
    // 0 and 2 and reads back as {5, 0, 7}.
    for (std::size_t n = 0; n < handles.size(); ++n)
        if (handles[n] != 0)
            out += "hobj " + std::to_string(n) + " " + std::to_string(handles[n]) + "\n";
    return out;
}

bool ParseFixedCharSet(std::string_view data, FixedCharSet& set, std::string& error)
{
    set = {};
    if (data.size() > kMaxFixedCharSetBytes) {
        error = "the file is too large";
        return false;
    }
    // Tells an offset of 0 from no offset at all. A second offset line falls through to the
    // character check and is refused there.
    bool haveOffset = false;
    const bool ok =
        ForEachLine(data, "#FIXEDCHARS 1", error, [&](const std::vector<Token>& t, std::string& why) {
            if (t[0].text == "offset" && t.size() == 2 && !haveOffset && !t[1].quoted) {
                auto offset = ParseUnsigned(t[1].text, 255);
                if (!offset) {
                    why = "the offset must be 0 to 255";
                    return;
                }
                set.offset = static_cast<int>(*offset);
                haveOffset = true;
                return;
            }
            // Characters carry no code of their own in the result, so each must follow directly on
            // the last: offset 32 with 16 bytes stored expects 34.
            const int next = set.offset + static_cast<int>(set.patterns.size() / 8);
            auto code = t.size() == 3 && !t[1].quoted ? ParseUnsigned(t[1].text, 255) : std::nullopt;
            auto rows = t.size() == 3 && !t[2].quoted ? DecodeHex(t[2].text) : std::nullopt;
            // The order of the tests matters: code and rows are known to hold a value before they
            // are read.
            if (t[0].text != "char" || !haveOffset || !code || static_cast<int>(*code) != next || !rows ||
                rows->size() != 8) {
                why = "expected: char <next code> <8 row bytes in hex>, after the offset";
                return;
            }
            set.patterns.insert(set.patterns.end(), rows->begin(), rows->end());
        });
    if (!ok)
        set = {};
    return ok;
}

} // namespace hostsim
