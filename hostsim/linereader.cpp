#include "hostsim/linereader.h"

namespace hostsim {

LineReader::LineReader(std::string_view data, LineEnds ends, std::size_t maxLine, bool stopAtEof)
    : m_data(data), m_ends(ends), m_maxLine(maxLine)
{
    if (stopAtEof)
        m_data = m_data.substr(0, m_data.find('\x1A'));
}

bool LineReader::Next(std::string_view& line)
{
    if (!m_strError.empty() || m_pos >= m_data.size())
        return false;
    ++m_nLine;
    std::size_t end = m_data.find('\n', m_pos);
    const std::size_t next = end == std::string_view::npos ? m_data.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_data.size();
    line = m_data.substr(m_pos, end - m_pos);
    m_pos = next;
    if (m_ends == LineEnds::CrLfOrLf && !line.empty() && line.back() == '\r' && next > end)
        line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) {
        m_strError =
            m_ends == LineEnds::LfOnly ? "carriage return in a byte-mode file" : "stray carriage return";
        return false;
    }
    if (line.size() > m_maxLine) {
        m_strError = "line too long";
        return false;
    }
    return true;
}

bool IsBlankOrComment(std::string_view line)
{
    std::size_t i = line.find_first_not_of(" \t");
    return i == std::string_view::npos || line[i] == '#';
}

} // namespace hostsim
