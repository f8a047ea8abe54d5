#pragma once
// Plain types of the device parameter model: text references, the tool stamp,
// the two modes of the parameter file, the error every failed read or write
// throws, and the structure and class ids the editor works with.
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>

// A universal text: directory (16 bits) and number within it (16 bits).
struct tTextRef
{
    std::uint16_t dir = 0;
    std::uint16_t num = 0;
    friend bool operator==(const tTextRef&, const tTextRef&) = default;
};

// When a parameter file was written: a C time value and its milliseconds.
struct tParTime
{
    std::time_t seconds = 0;
    int milliseconds = 0;
};

// Byte mode is what "rb"/"wb" opened, text mode what "rt"/"wt" opened. The
// file records its mode, so a file is read only in the mode it was written in.
enum class ParFileMode { Byte, Text };

// The host's parameter-file format number: 0 and 1 are byte mode, anything
// else text mode.
inline ParFileMode ParFileModeForFormat(int format)
{
    return format == 0 || format == 1 ? ParFileMode::Byte : ParFileMode::Text;
}

// Thrown by ReadPcSet and WritePcSet. line is the 1-based line of the file
// where reading failed, 0 when the failure has no line.
class CParSetError : public std::runtime_error
{
  public:
    CParSetError(int line, const std::string& what)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), m_nLine(line)
    {
    }
    int GetLine() const { return m_nLine; }

  private:
    int m_nLine;
};

namespace parid {

// Classes of the plain nodes.
constexpr int ClassList = 11;
constexpr int ClassInt = 13;
constexpr int ClassBool = 14;
constexpr int ClassBytes = 15;
constexpr int ClassTextRef = 16;
constexpr int ClassStr = 17;
constexpr int ClassTextNr = 18;
constexpr int ClassSet = 1;

// Display geometry: six integers (width, height, cell width, cell height,
// title band, footer), all in pixels.
constexpr int SidGeometry = 547;
constexpr int ClassGeometry = 183;

// User character sets: container, set record, character record, pixel record.
constexpr int SidUserSets = 535;
constexpr int ClassUserSets = 369;
constexpr int SidCharSet = 536;
constexpr int ClassCharSet = 255;
constexpr int SidCharacter = 534;
constexpr int ClassCharacter = 171;
constexpr int SidCharPixels = 533;
constexpr int ClassCharPixels = 1533;

// A display list: a list with a head, then per page a background record and
// the page's position/object pairs.
constexpr int ClassDisplayList = 10;
constexpr int SidDisplayHead = 541;
constexpr int ClassDisplayHead = 41;
constexpr int SidBackground = 542;
constexpr int ClassBackground = 36;
constexpr int SidPosition = 538;
constexpr int ClassPosition = 102;

// Object records, by structure id.
constexpr int SidStaticText = 539;
constexpr int SidAnimatedSymbol = 540;
constexpr int SidSymbolState = 543;
constexpr int SidDOMdText = 65;
constexpr int SidDOTsWert = 67;
constexpr int SidDOWert = 70;
constexpr int SidDOZeit = 73;
constexpr int SidDOBmWert = 74;
constexpr int SidDOStatus = 76;
constexpr int SidDOVerriegelung = 100;
// The record classes of these are 1000 + structure id.
constexpr int ClassOfSid(int sid)
{
    return 1000 + sid;
}

// Universal text directories.
constexpr int DirTitles = 315;
constexpr int DirSubtitles = 322;
constexpr int DirStaticTexts = 800;

} // namespace parid
