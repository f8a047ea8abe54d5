#pragma once
// One 8 x 8 character of a user character set: eight row bytes, top row
// first, bit 7 the leftmost pixel and 1 ink. A monochrome bitmap holds the
// same pixels inverted (a set bit is white), so every conversion between the
// two inverts the row bytes.
#include "platform/monobitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class CCharPattern
{
  public:
    static constexpr int kRows = 8;
    using Rows = std::array<std::uint8_t, kRows>;

    CCharPattern() = default; // no ink
    explicit CCharPattern(const Rows& rows) : m_rows(rows) {}

    const Rows& GetRows() const { return m_rows; }
    const std::uint8_t* GetData() const { return m_rows.data(); }
    bool IsEmpty() const { return m_rows == Rows{}; }

    friend bool operator==(const CCharPattern&, const CCharPattern&) = default;

  private:
    Rows m_rows{};
};

// A new white 8 x 8 bitmap showing the pattern's ink; null when it cannot be made.
std::unique_ptr<plat::MonoBitmap>
CreatePatternBitmap(std::span<const std::uint8_t, CCharPattern::kRows> rows);
