#pragma once
// The orders of the gallery lists. Titles and symbol names are compared by
// their first 80 characters, without regard to the case of A to Z; sizes by
// the picture's area in pixels.
// The titles and names themselves stay whole: cutting them for the sake of
// an order would change what the gallery shows and what a later save writes.
#include <string>
#include <string_view>

inline constexpr int kSortKeyChars = 80;

// The first 80 characters of text, a double-byte character never split.
std::string SortKey(std::string_view text);

struct SortRecord
{
    std::string key; // SortKey of the title or name
    long long area = 0;
};

enum class ItemOrder { TextAsc, TextDesc, AreaAsc, AreaDesc };

// The order the settings ask for: by name or by size, ascending or descending.
ItemOrder ItemOrderFor(bool byName, bool ascending);

// Negative, zero or positive as a goes before, with or after b.
int CompareTextAsc(const SortRecord& a, const SortRecord& b);
int CompareTextDesc(const SortRecord& a, const SortRecord& b);
// Equal areas go by name, in the same direction.
int CompareAreaAsc(const SortRecord& a, const SortRecord& b);
int CompareAreaDesc(const SortRecord& a, const SortRecord& b);

int CompareRecords(ItemOrder order, const SortRecord& a, const SortRecord& b);
