#pragma once
// The transfer of the edited display into the device parameter set: the
// pieces the main frame's transfer steps share, and the ones tests reach.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

class CHostCommandLink;
class CPSet;
class CPStruc;
class CUserCharSet;

namespace transfer {

inline constexpr const char* kToolName = "Plotan V4.10";
inline constexpr const char* kToolVersion = "V02.41.17";

// New static texts are numbered from the top of this range downwards.
inline constexpr std::uint16_t kFirstNewTextNumber = 0xFFFF;
inline constexpr std::uint16_t kLastNewTextNumber = 0x8000;

// The host needs a moment to take the display over after CMD_EXPORT; the
// user interface stays still meanwhile.
inline constexpr std::chrono::milliseconds kPauseAfterExport{3000};
using Pause = std::function<void(std::chrono::milliseconds)>;
// The run's pause after an export; an empty one does not wait.
void PauseAfterExport(const Pause& pause);

// Tells the host that the display of level has been written: "CMD_EXPORT
// level" on the editor's channel, then the response event of link. The
// caller holds the host lock. False when the command could not be written,
// the link is null or not open, or its channel mutex was not had in time.
bool TellHostExported(CHostCommandLink* link, const std::string& exeDir, int level);

// The text without trailing blanks, as the device stores it.
std::string WithoutTrailingBlanks(std::string text);

// The background record's run list of a page: titleRows empty rows, then the
// rows from titleRows up to the last but one, each as its codes from column
// 0 to its last non-zero code, every code + 1, ended by a 0; a row without
// codes is a single 0. Cells the codes do not reach count as empty.
std::vector<int> BackgroundStream(std::span<const std::uint8_t> codes, int columns, int rows, int titleRows);

// The set's pixel block: pattern j at j x bpr x height, its byte of byte
// column r and row c at r x height + c of the pattern (bpr = (width + 7) / 8).
std::vector<std::uint8_t> PackPatterns(const CUserCharSet& charSet);

// Writes the patterns of charSet into the set record: pattern size, pixel
// record, character count, one character record per pattern and the pixel
// block. Character records that are not well formed are made anew.
void WriteCharSetRecord(CPStruc& record, const CUserCharSet& charSet);

// Writes each of the editor's sets into the first record with its number,
// making the record (and the user-set structure) when the parameter set has
// none and the set has patterns. Records of other numbers stay as they are.
void WriteUserCharSets(CPSet& set, std::span<const CUserCharSet* const> charSets);

} // namespace transfer

// The universal text numbers handed out in one transfer, per directory. A
// number given to a text is never handed out again in the same run, whether
// or not the parameter set shows the text yet.
class UniTextNumbers
{
  public:
    void Take(int dir, std::uint16_t number) { m_taken[dir].insert(number); }
    bool IsEmpty() const { return m_taken.empty(); }
    std::vector<std::uint16_t> Taken(int dir) const;

  private:
    std::map<int, std::set<std::uint16_t>> m_taken;
};
