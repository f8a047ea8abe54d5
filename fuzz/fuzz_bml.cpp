// Feeds arbitrary bytes to the object record readers: as a ".bml" file, and
// as a run of tagged records the way a ".vpl" page holds them. Whatever the
// ".bml" reader accepts must survive being written and read back unchanged.
#include "model/bmlfile.h"
#include "model/quobject.h"
#include "platform/archive.h"

#include <cstddef>
#include <cstdint>

namespace {

// Page files hold a title and a bottom line and the user's objects.
constexpr int kMaxTaggedRecords = 64;

bool SameRecord(const CQuObject& a, const CQuObject& b)
{
    for (unsigned i = 0; i < CQuObject::kStateCount; ++i) {
        const plat::MonoBitmap* x = a.GetStateBitmap(i);
        const plat::MonoBitmap* y = b.GetStateBitmap(i);
        if ((x == nullptr) != (y == nullptr) || (x && !(*x == *y)))
            return false;
    }
    return a.m_nKind == b.m_nKind && a.m_wOption == b.m_wOption && a.m_wStartFlag == b.m_wStartFlag &&
           a.m_dwLink == b.m_dwLink && a.m_nLength == b.m_nLength && a.m_dwParam1 == b.m_dwParam1 &&
           a.m_dwParam2 == b.m_dwParam2 && a.m_dwParam3 == b.m_dwParam3 && a.m_strText == b.m_strText &&
           a.m_strStateText0 == b.m_strStateText0 && a.m_strStateText1 == b.m_strStateText1 &&
           a.m_strStateText2 == b.m_strStateText2 && a.m_strStateText3 == b.m_strStateText3 &&
           a.m_rect == b.m_rect && a.m_nState == b.m_nState;
}

void ReadBml(std::span<const std::uint8_t> file)
{
    CQuObject object;
    if (!DecodeBml(file, object))
        return;
    if (object.GetState() < 0 || object.GetState() > 3 || object.GetKind() > kLastObjectKind)
        __builtin_trap();
    CQuObject again;
    if (!DecodeBml(EncodeBml(object), again) || !SameRecord(object, again))
        __builtin_trap();
}

void ReadTaggedRecords(std::span<const std::uint8_t> input, int version)
{
    plat::ArchiveReader in(input);
    plat::Archive ar(in);
    for (int i = 0; i < kMaxTaggedRecords && in.Ok(); ++i) {
        if (in.ReadObjectTag(CQuObject::kClassName, CQuObject::kSchema) != plat::ObjectTag::Object)
            continue;
        CQuObject object;
        object.m_nArchiveVersion = version;
        object.m_bArchiveOK = true;
        object.Serialize(ar);
        if (in.Ok() != object.m_bArchiveOK)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    ReadBml(input);
    if (size > 0)
        ReadTaggedRecords(input.subspan(1), (data[0] & 1) ? 5 : 4);
    return 0;
}
