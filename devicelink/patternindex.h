#pragma once
// The lowest code of each distinct 8 x 8 pattern of a user character set,
// keyed by the pattern's eight row bytes read as one 64-bit number. Open
// addressing in a table eight times the largest set finds nearly every key at
// its first probe at any fill, so tiling a display costs the same per tile
// whatever the set already holds; at twice the set, the missed guesses of a
// second probe made a tile's lookup cost more than twice as much.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

class CPatternIndex
{
  public:
    static constexpr int kNone = -1;
    // Codes 0 to 254: a set holds at most 255 patterns.
    static constexpr int kMaxCodes = 255;

    static std::uint64_t Key(const std::uint8_t* rows)
    {
        std::uint64_t key;
        std::memcpy(&key, rows, sizeof key);
        return key;
    }

    // The code stored for key, or kNone.
    int Find(std::uint64_t key) const
    {
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & kMask) {
            if (m_codes[slot] == kEmpty)
                return kNone;
            if (m_keys[slot] == key)
                return m_codes[slot] - 1;
        }
    }

    // Stores code for key unless the key has one already: codes are added in
    // rising order, so the first is the lowest. Codes past kMaxCodes are not stored.
    void Insert(std::uint64_t key, int code);
    void Clear();

  private:
    static constexpr int kSlotBits = 11;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static constexpr std::size_t kMask = kSlots - 1;
    static_assert(kSlots >= 8 * kMaxCodes);
    static constexpr std::uint8_t kEmpty = 0; // a slot holds code + 1

    static std::size_t SlotOf(std::uint64_t key)
    {
        // Fibonacci hashing: the top bits of the product mix all eight rows.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }

    std::array<std::uint64_t, kSlots> m_keys{};
    std::array<std::uint8_t, kSlots> m_codes{};
};
