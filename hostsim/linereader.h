#pragma once
// Splits a file's bytes into lines, bounded in length. Which line ends are
// allowed depends on how the file was opened.
#include <cstddef>
#include <string>
#include <string_view>

namespace hostsim {

enum class LineEnds {
    LfOnly,  // any CR is an error
    CrLfOrLf // a CR directly before LF is dropped; any other CR is an error
};

class LineReader
{
  public:
    // A 0x1A byte ends the data when stopAtEof is set (text files of the host).
    LineReader(std::string_view data, LineEnds ends, std::size_t maxLine, bool stopAtEof = false);

    // The next line without its end; false at the end of the data or on an
    // error (then Error() is not empty).
    bool Next(std::string_view& line);
    int LineNumber() const { return m_nLine; }
    const std::string& Error() const { return m_strError; }

  private:
    std::string_view m_data;
    LineEnds m_ends;
    std::size_t m_maxLine;
    std::size_t m_pos = 0;
    // Where the next carriage return at or after m_pos lies (npos: none), so
    // that a line is searched for one only when the data holds one.
    std::size_t m_nextCr;
    int m_nLine = 0;
    std::string m_strError;
};

// The number of blanks (spaces and tabs) that start line.
std::size_t LeadingBlanks(std::string_view line);
// A line that only holds blanks, or a comment starting with '#'.
bool IsBlankOrComment(std::string_view line);

} // namespace hostsim
