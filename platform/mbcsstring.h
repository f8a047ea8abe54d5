#pragma once
// A text in the run's code page, counted and cut by characters so that a
// double-byte character is never split. Callers build one for a single
// operation and drop it.
#include "platform/codepage.h"

#include <string>

class CMbcsString
{
  public:
    // The text is read in the run's code page as it is when the string is made.
    CMbcsString() = default;
    explicit CMbcsString(std::string text) : m_str(std::move(text)) {}

    int GetCharCount() const;
    int GetLength() const { return static_cast<int>(m_str.size()); }
    const std::string& GetString() const { return m_str; }

    // True when byte offset i is not a character boundary (negative offsets
    // and offsets past the end are not boundaries).
    bool IsInsideChar(int i) const;
    // True when the byte at i begins a double-byte character; never for the last byte.
    bool IsLeadByte(int i) const;
    // Byte length of the first n characters.
    int CharsToBytes(int n) const;
    std::string Left(int n) const;
    std::string Right(int n) const;

    // The single-byte letters in capitals. A double-byte character stays as
    // it is, and so does a letter whose capital the code page has no single
    // byte for: it must not become the code page's '?'.
    std::string ToUpper() const;

    // One UTF-16 unit per character.
    std::u16string ToWide() const;
    // The same into out; the size in bytes without a terminator, or -1 when
    // no memory is left.
    int ToWide(std::u16string& out) const;

  private:
    // Byte offset of the character after the one that starts at offset.
    int Next(int offset) const;

    std::string m_str;
    const plat::CodePage* m_cp = &plat::CodePage::Current();
};
