#pragma once
// The run's ANSI code page. Texts stay bytes in it everywhere; this converts
// them to UTF-16 and tells which bytes start a double-byte character.
#include <QString>

#include <string>
#include <string_view>

namespace plat {

class CodePage
{
  public:
    // 1252 (single-byte), 932, 936, 949, 950 (double-byte). Anything else
    // falls back to 1252.
    explicit CodePage(int number);

    int Number() const { return m_number; }
    bool IsDoubleByte() const { return m_number != 1252; }
    bool IsLeadByte(unsigned char byte) const;

    // Lenient, one UTF-16 unit per character: a single byte that the code
    // page does not define becomes the byte itself (as Windows gives it); an
    // undefined pair, or a lead byte at the very end, becomes the code page's
    // default character (U+30FB for 932, '?' for the others).
    std::u16string ToUtf16(std::string_view text) const;
    QString ToQString(std::string_view text) const;
    // Characters the code page cannot hold become '?'.
    std::string FromUtf16(std::u16string_view text) const;
    std::string FromQString(const QString& text) const;

    // The code page of this run; set once at start from the language bundle.
    static const CodePage& Current();
    static void SetCurrent(int number);

  private:
    int m_number;
};

// A text of this run's code page as the widgets show it.
QString Shown(std::string_view text);

} // namespace plat
