/*
 * Cuts a byte buffer into lines and tells blank or comment lines from the rest. The constructor
 * fixes where the data ends and finds the first carriage return; Next then moves past one LF per
 * call and looks for another carriage return only after using up the last. An error text, once
 * set, stops later calls from reading on.
 */
#include "hostsim/linereader.h"

#include <cstdint>
#include <cstring>

namespace hostsim {

LineReader::LineReader(std::string_view data, LineEnds ends, std::size_t maxLine, bool stopAtEof)
    : m_data(data), m_ends(ends), m_maxLine(maxLine)
{
    // Without a 0x1A byte find gives npos, and substr then keeps the whole data.
    if (stopAtEof)
        m_data = m_data.substr(0, m_data.find('\x1A'));
    m_nextCr = m_data.find('\r');
}

bool LineReader::Next(std::string_view& line)
{
    if (!m_strError.empty() || m_pos >= m_data.size())
        return false;
    ++m_nLine;
    const std::size_t lf = m_data.find('\n', m_pos);
    const std::size_t end = lf == std::string_view::npos ? m_data.size() : lf;
    line = m_data.substr(m_pos, end - m_pos);
    m_pos = lf == std::string_view::npos ? end : end + 1;
    // In "ab\r\ncd" the CR lies at 2 and the LF at 3, so 2 + 1 == 3 passes and the line becomes
    // "ab".
    if (m_nextCr < end) {
        // The first carriage return of the line: allowed only directly before LF.
        if (m_ends != LineEnds::CrLfOrLf || m_nextCr + 1 != end || lf == std::string_view::npos) {
            m_strError =
                m_ends == LineEnds::LfOnly ? "carriage return in a byte-mode file" : "stray carriage return";
            return false;
        }
        line.remove_suffix(1);
        m_nextCr = m_data.find('\r', m_pos);
    }
    if (line.size() > m_maxLine) {
        m_strError = "line too long";
        return false;
    }
    return true;
}

std::size_t LeadingBlanks(std::string_view line)
{
    // Indentation is mostly spaces: eight of them at a time.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
    std::size_t i = 0;
    for (std::uint64_t word; i + sizeof word <= line.size(); i += sizeof word) {
        std::memcpy(&word, line.data() + i, sizeof word);
        if (word != kEightSpaces)
            break;
    }
    // Finishes the tail shorter than a word, or the word that held a tab or the first non-blank.
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return i;
}

bool IsBlankOrComment(std::string_view line)
{
    const std::size_t first = LeadingBlanks(line);
    return first == line.size() || line[first] == '#';
}

} // namespace hostsim
