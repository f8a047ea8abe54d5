/*
 * Finds character boundaries by stepping from the start of the text, since a byte's value alone
 * does not tell whether it is the second of a pair. Next makes one step, and the counting, cutting
 * and boundary tests rest on it. Case and UTF-16 conversion go through the code page object.
 */
#include "platform/mbcsstring.h"

#include <new>

// A lead byte with nothing after it counts as one character of its own, so
// no walk ever reads past the end of the text.
int CMbcsString::Next(int offset) const
{
    const auto byte = static_cast<unsigned char>(m_str[static_cast<std::size_t>(offset)]);
    const bool pair = m_cp->IsLeadByte(byte) && offset + 1 < GetLength();
    return offset + (pair ? 2 : 1);
}

int CMbcsString::GetCharCount() const
{
    if (!m_cp->IsDoubleByte())
        return GetLength();
    int count = 0;
    for (int offset = 0; offset < GetLength(); offset = Next(offset))
        ++count;
    return count;
}

bool CMbcsString::IsInsideChar(int i) const
{
    if (i < 0)
        return true;
    if (!m_cp->IsDoubleByte())
        return i > GetLength();
    int offset = 0;
    while (offset < i && offset < GetLength())
        offset = Next(offset);
    // With a pair at 0 and i = 1 the walk jumps to 2, past i; with i past the end it stops at the
    // length.
    return offset != i;
}

bool CMbcsString::IsLeadByte(int i) const
{
    // Offset i + 1 is inside a character only when a pair starts at i.
    return i >= 0 && i < GetLength() - 1 && IsInsideChar(i + 1);
}

int CMbcsString::CharsToBytes(int n) const
{
    int offset = 0;
    for (int k = 0; k < n && offset < GetLength(); ++k)
        offset = Next(offset);
    return offset;
}

std::string CMbcsString::Left(int n) const
{
    return m_str.substr(0, static_cast<std::size_t>(CharsToBytes(n)));
}

std::string CMbcsString::Right(int n) const
{
    if (n <= 0)
        return {};
    // With n above the count the difference is negative, CharsToBytes gives 0 and the whole text
    // comes back.
    return m_str.substr(static_cast<std::size_t>(CharsToBytes(GetCharCount() - n)));
}

std::string CMbcsString::ToUpper() const
{
    std::string upper;
    upper.reserve(m_str.size());
    for (int i = 0; i < GetLength(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (IsLeadByte(i)) {
            upper.append(m_str, at, 2);
            ++i;
            continue;
        }
        const std::string_view byte(m_str.data() + at, 1);
        const QString capital = m_cp->ToQString(byte).toUpper();
        const std::string bytes = m_cp->FromQString(capital);
        // The capital is used only if it is one byte that converts back to itself, which rules out
        // a substitute.
        upper += bytes.size() == 1 && m_cp->ToQString(bytes) == capital ? std::string_view(bytes) : byte;
    }
    return upper;
}

std::u16string CMbcsString::ToWide() const
{
    return m_cp->ToUtf16(m_str);
}

int CMbcsString::ToWide(std::u16string& out) const
{
    try {
        out = ToWide();
    } catch (const std::bad_alloc&) {
        out.clear();
        return -1;
    }
    return static_cast<int>(out.size() * 2);
}
