/*
 * Compares gallery entries by key or area. ItemOrderFor turns the settings into an order, and
 * CompareRecords hands both records to the comparison of that order.
 */
#include "gallery/gallerysort.h"

#include "platform/mbcscompare.h"
#include "platform/mbcsstring.h"

std::string SortKey(std::string_view text)
{
    // CMbcsString counts characters, so the cut cannot part a lead byte from its trail byte.
    return CMbcsString(std::string(text)).Left(kSortKeyChars);
}

ItemOrder ItemOrderFor(bool byName, bool ascending)
{
    if (byName)
        return ascending ? ItemOrder::TextAsc : ItemOrder::TextDesc;
    return ascending ? ItemOrder::AreaAsc : ItemOrder::AreaDesc;
}

int CompareTextAsc(const SortRecord& a, const SortRecord& b)
{
    return plat::CompareNoCase(a.key, b.key);
}

int CompareTextDesc(const SortRecord& a, const SortRecord& b)
{
    // Swapped arguments reverse the order, and equal keys still give 0.
    return plat::CompareNoCase(b.key, a.key);
}

int CompareAreaAsc(const SortRecord& a, const SortRecord& b)
{
    // Compared, not subtracted: a long long difference may not fit the int result.
    if (a.area != b.area)
        return a.area < b.area ? -1 : 1;
    return CompareTextAsc(a, b);
}

int CompareAreaDesc(const SortRecord& a, const SortRecord& b)
{
    if (a.area != b.area)
        return a.area > b.area ? -1 : 1;
    return CompareTextDesc(a, b);
}

int CompareRecords(ItemOrder order, const SortRecord& a, const SortRecord& b)
{
    switch (order) {
    case ItemOrder::TextAsc:
        return CompareTextAsc(a, b);
    case ItemOrder::TextDesc:
        return CompareTextDesc(a, b);
    case ItemOrder::AreaAsc:
        return CompareAreaAsc(a, b);
    case ItemOrder::AreaDesc:
        return CompareAreaDesc(a, b);
    }
    return 0;
}
