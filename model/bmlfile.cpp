#include "model/bmlfile.h"

#include "model/quobject.h"
#include "platform/archive.h"
#include "platform/files.h"

#include <utility>

namespace {

// Moves what a record holds from the object it was read into.
void TakeRecord(CQuObject& target, CQuObject& source)
{
    target.m_nKind = source.m_nKind;
    target.m_wOption = source.m_wOption;
    target.m_wStartFlag = source.m_wStartFlag;
    target.m_dwLink = source.m_dwLink;
    target.m_nLength = source.m_nLength;
    target.m_dwParam1 = source.m_dwParam1;
    target.m_dwParam2 = source.m_dwParam2;
    target.m_dwParam3 = source.m_dwParam3;
    target.m_strText = std::move(source.m_strText);
    target.m_strStateText0 = std::move(source.m_strStateText0);
    target.m_strStateText1 = std::move(source.m_strStateText1);
    target.m_strStateText2 = std::move(source.m_strStateText2);
    target.m_strStateText3 = std::move(source.m_strStateText3);
    target.m_rect = source.m_rect;
    target.m_nState = source.m_nState;
    target.m_arrStateBitmaps = std::move(source.m_arrStateBitmaps);
}

} // namespace

std::vector<std::uint8_t> EncodeBml(CQuObject& object)
{
    plat::ArchiveWriter out;
    out.WriteDWord(kBmlMagic);
    out.WriteDWord(kBmlVersion);
    plat::Archive ar(out);
    object.Serialize(ar);
    return out.Data();
}

bool DecodeBml(std::span<const std::uint8_t> data, CQuObject& object)
{
    plat::ArchiveReader in(data);
    if (in.ReadDWord() != kBmlMagic || !in.Ok())
        return false;
    const std::uint32_t version = in.ReadDWord();
    if (!in.Ok())
        return false;
    object.m_nArchiveVersion = static_cast<int>(version);
    if (version < kBmlOldestVersion || version > kBmlVersion)
        return false;

    // Read into a fresh object so that a refused file changes nothing.
    CQuObject read;
    read.m_nArchiveVersion = static_cast<int>(version);
    read.m_bArchiveOK = true;
    plat::Archive ar(in);
    read.Serialize(ar);
    if (!read.m_bArchiveOK || !in.Ok())
        return false;
    TakeRecord(object, read);
    return true;
}

bool CQuObject::SaveToBml(const std::string& strPath)
{
    m_bArchiveOK = true;
    const std::vector<std::uint8_t> data = EncodeBml(*this);
    // A file that cannot be whole is not written at all.
    return m_bArchiveOK && plat::WriteFileAtomic(strPath, data);
}

bool CQuObject::LoadFromBml(const std::string& strPath)
{
    const auto data = plat::ReadFileBounded(strPath, kBmlMaxFileSize);
    if (!data)
        return false;
    m_bArchiveOK = true;
    const bool ok = DecodeBml(*data, *this);
    m_bArchiveOK = ok;
    return ok;
}
