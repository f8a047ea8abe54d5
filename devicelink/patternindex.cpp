/*
 * Fills and empties the hash table: a probe walks from the key's slot to the first empty one, and
 * a stored key keeps its code.
 */
#include "devicelink/patternindex.h"

void CPatternIndex::Insert(std::uint64_t key, int code)
{
    if (code < 0 || code >= kMaxCodes)
        return;
    std::size_t slot = SlotOf(key);
    for (; m_codes[slot] != kEmpty; slot = (slot + 1) & kMask) {
        if (m_keys[slot] == key)
            return;
    }
    m_keys[slot] = key;
    m_codes[slot] = static_cast<std::uint8_t>(code + 1);
}

void CPatternIndex::Clear()
{
    m_keys.fill(0);
    m_codes.fill(kEmpty);
}
