// The object's archive record, the same inside a ".vpl" page and a ".bml" template.
#include "model/deviceenvironment.h"
#include "model/modelcontext.h"
#include "model/quobject.h"
#include "platform/archive.h"

#include <climits>

namespace {

// Files before this version have no start-flag field.
constexpr int kStartFlagVersion = 5;
constexpr int kCurrentVersion = 5;
// Sizes are read back as signed WORDs.
constexpr int kMaxBitmapSide = 0x7FFF;

void WriteRect(plat::ArchiveWriter& out, const plat::Rect& rect)
{
    out.WriteLong(rect.left);
    out.WriteLong(rect.top);
    out.WriteLong(rect.right);
    out.WriteLong(rect.bottom);
}

// Placement, hit tests and drawing take a rectangle's right and bottom edges
// as lying at or after its left and top ones, and its sides as ints.
bool IsOrdered(const plat::Rect& rect)
{
    return rect.left <= rect.right && rect.top <= rect.bottom && rect.WideWidth() <= INT_MAX &&
           rect.WideHeight() <= INT_MAX;
}

plat::Rect ReadRect(plat::ArchiveReader& in)
{
    plat::Rect rect;
    rect.left = in.ReadLong();
    rect.top = in.ReadLong();
    rect.right = in.ReadLong();
    rect.bottom = in.ReadLong();
    return rect;
}

// False when the bitmap cannot be stored in the entry's WORD sizes; the entry
// is then written empty so the stream stays readable.
bool WriteBitmapEntry(plat::ArchiveWriter& out, const plat::MonoBitmap* bitmap)
{
    if (!bitmap) {
        out.WriteWord(0);
        return true;
    }
    if (bitmap->Width() > kMaxBitmapSide || bitmap->Height() > kMaxBitmapSide) {
        out.WriteWord(0);
        return false;
    }
    out.WriteWord(1);
    out.WriteWord(static_cast<std::uint16_t>(bitmap->Width()));
    out.WriteWord(static_cast<std::uint16_t>(bitmap->Height()));
    out.WriteMonoBits(*bitmap);
    return true;
}

} // namespace

void CQuObject::Serialize(plat::Archive& ar)
{
    if (ar.IsStoring()) {
        StoreRecord(ar);
    } else if (!LoadRecord(ar)) {
        m_bArchiveOK = false;
        ar.Reader().Fail(plat::ArchiveError::BadData);
    }
}

int CQuObject::ReadVersion() const
{
    if (m_nArchiveVersion != -1)
        return m_nArchiveVersion;
    return m_context.m_pEnv ? m_context.m_pEnv->m_nFileVersion : kCurrentVersion;
}

void CQuObject::StoreRecord(plat::Archive& ar)
{
    plat::ArchiveWriter& out = ar.Writer();
    out.WriteWord(m_nKind);
    out.WriteWord(m_wOption);
    out.WriteWord(m_wStartFlag);
    out.WriteDWord(m_dwLink);
    out.WriteWord(m_nLength);
    out.WriteDWord(m_dwParam1);
    out.WriteDWord(m_dwParam2);
    out.WriteDWord(m_dwParam3);
    out.WriteString(m_strText);
    if (m_nKind == OBJ_KIND_ANWTEXT) {
        out.WriteString(m_strStateText0);
        out.WriteString(m_strStateText1);
        out.WriteString(m_strStateText2);
        out.WriteString(m_strStateText3);
    }
    // A record its reader would refuse is written, but fails.
    if (!IsOrdered(m_rect))
        m_bArchiveOK = false;
    WriteRect(out, m_rect);
    out.WriteLong(m_nState);
    out.WriteWord(kStateCount);
    for (const auto& bitmap : m_arrStateBitmaps) {
        if (!WriteBitmapEntry(out, bitmap.get()))
            m_bArchiveOK = false;
    }
}

bool CQuObject::LoadRecord(plat::Archive& ar)
{
    plat::ArchiveReader& in = ar.Reader();
    m_nKind = in.ReadWord();
    m_wOption = in.ReadWord();
    if (ReadVersion() >= kStartFlagVersion)
        m_wStartFlag = in.ReadWord();
    m_dwLink = in.ReadDWord();
    m_nLength = in.ReadWord();
    m_dwParam1 = in.ReadDWord();
    m_dwParam2 = in.ReadDWord();
    m_dwParam3 = in.ReadDWord();
    m_strText = in.ReadString();
    if (m_nKind == OBJ_KIND_ANWTEXT) {
        m_strStateText0 = in.ReadString();
        m_strStateText1 = in.ReadString();
        m_strStateText2 = in.ReadString();
        m_strStateText3 = in.ReadString();
    }
    m_rect = ReadRect(in);
    const std::int32_t state = in.ReadLong();
    // Kind and state index tables and bitmap slots everywhere: refuse what lies outside.
    if (!in.Ok() || m_nKind > kLastObjectKind || state < 0 || state >= kStateCount || !IsOrdered(m_rect))
        return false;
    m_nState = state;

    const int count = in.ReadShort();
    for (int i = 0; i < count && in.Ok(); ++i) {
        if (in.ReadShort() != 1)
            continue;
        const int width = in.ReadShort();
        const int height = in.ReadShort();
        std::unique_ptr<plat::MonoBitmap> bitmap = in.ReadMonoBitmap(width, height);
        if (!bitmap)
            return false;
        if (i < kStateCount)
            m_arrStateBitmaps[i] = std::move(bitmap);
    }
    return in.Ok();
}
