// Texts from files and the host are bytes in the run's code page and may be
// malformed: counting, cutting and converting must stay inside the text and
// agree with each other.
#include "platform/mbcsstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int numbers[] = {1252, 932, 936, 949, 950};
    plat::CodePage::SetCurrent(numbers[data[0] % 5]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const CMbcsString s(text);

    const int count = s.GetCharCount();
    Check(s.ToWide().size() == static_cast<std::size_t>(count));
    for (int n = 0; n <= count; n += 1 + count / 16)
        Check(s.Left(n) + s.Right(count - n) == text);
    Check(s.Left(-1).empty() && s.Right(-1).empty() && s.Left(count + 1) == text);
    for (int i = 0; i < s.GetLength(); i += 1 + s.GetLength() / 16)
        Check(!s.IsLeadByte(i) || s.IsInsideChar(i + 1));

    const plat::CodePage& cp = plat::CodePage::Current();
    (void)cp.FromUtf16(cp.ToUtf16(text));
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    (void)cp.FromUtf16(units);
    return 0;
}
