#pragma once
// One of the device's two user-defined character sets: 200 holds the page
// backgrounds, 201 the symbol states. A character's code is its index in the
// set. The device stores code + 1 in a byte and keeps 0 as an end mark, so a
// set holds at most 255 patterns. Both levels' displays share the sets: the
// codes the other level uses are kept, and a pattern nothing uses any more
// gives its code to the next new one. The main frame owns both sets.
#include "devicelink/charpattern.h"
#include "devicelink/patternindex.h"
#include "platform/monobitmap.h"

#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

class CUserCharSet
{
  public:
    static constexpr int kBackgroundSet = 200;
    static constexpr int kSymbolSet = 201;
    static constexpr int kMaxPatterns = 255;
    static_assert(kMaxPatterns <= CPatternIndex::kMaxCodes);
    // Width and height of the only patterns the editor draws or cuts.
    static constexpr int kCellSize = 8;
    // One bit per code.
    using Codes = std::bitset<kMaxPatterns>;

    CUserCharSet(int width, int height, int setNumber);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetSetNumber() const { return m_nSetNumber; }

    // The row bytes of pattern n; null when n is not below the pattern count.
    const std::uint8_t* GetPattern(int n) const
    {
        if (n < 0 || n >= GetPatternCount())
            return nullptr;
        return m_pPatterns[static_cast<std::size_t>(n)].GetData();
    }
    const std::vector<CCharPattern>& GetPatternList() const { return m_pPatterns; }
    int GetPatternCount() const { return static_cast<int>(m_pPatterns.size()); }
    bool IsFull() const { return GetPatternCount() >= kMaxPatterns; }

    // False, and the set unchanged, when the set is full.
    bool AddPattern(const CCharPattern& pattern);
    // The lowest code whose pattern's row bytes, read as one number, are key;
    // CPatternIndex::kNone when there is none.
    int FindPattern(std::uint64_t key) const { return m_index.Find(key); }
    // The lowest code whose pattern equals rows; when there is none, rows
    // become a new pattern and get its code. -1 when a new one would not fit.
    int FindOrAddPattern(const CCharPattern::Rows& rows)
    {
        const int code = m_index.Find(CPatternIndex::Key(rows.data()));
        return code != CPatternIndex::kNone ? code : AddNewPattern(rows);
    }
    // The same for the pattern whose row bytes, read as one number, are key.
    int FindOrAddPattern(std::uint64_t key)
    {
        const int code = m_index.Find(key);
        if (code != CPatternIndex::kNone)
            return code;
        CCharPattern::Rows rows;
        std::memcpy(rows.data(), &key, sizeof key);
        return AddNewPattern(rows);
    }
    // Drops the patterns from count on.
    void TruncatePatterns(int count);

    // The codes a stored display of another level uses: their patterns never change.
    void SetKeptCodes(const Codes& codes) { m_kept = codes; }
    // Codes whose patterns nothing uses any more: a new pattern takes the
    // lowest of them before the set grows. Kept codes are never given.
    void SetFreeCodes(const Codes& codes)
    {
        m_free = codes & ~m_kept;
        m_nFreeFrom = 0;
    }

    // A new bitmap of columns x 8 by (codes / columns) x 8 pixels with the
    // pattern of code i in cell i, row by row; a code without a pattern
    // leaves its cell white and cells below the last whole row are lost.
    // Null when there are no codes, no columns or the bitmap cannot be made.
    std::unique_ptr<plat::MonoBitmap> RenderCodes(std::span<const std::uint8_t> codes, int columns) const;

  private:
    // The code of rows as a new pattern, in a free code when there is one;
    // -1 when the set is full.
    int AddNewPattern(const CCharPattern::Rows& rows);
    void Reindex();

    std::vector<CCharPattern> m_pPatterns;
    // The lowest code of every distinct pattern, kept with m_pPatterns.
    CPatternIndex m_index;
    Codes m_kept;
    Codes m_free;
    // No free code lies below this one.
    int m_nFreeFrom = 0;
    std::uint16_t m_nWidth;
    std::uint16_t m_nHeight;
    std::uint16_t m_nSetNumber;
};
