/*
 * Turns one object into the bytes of a template file and back. Saving serializes into memory,
 * decides whether the result may be written, and only then goes to disk. Loading reads a bounded
 * file, checks magic and version, and fills a scratch object whose record is taken over last. The
 * object's m_bArchiveOK carries failure out of both directions.
 */
#include "model/bmlfile.h"

#include "model/quobject.h"
#include "platform/archive.h"
#include "platform/files.h"

std::vector<std::uint8_t> EncodeBml(CQuObject& object)
{
    plat::ArchiveWriter out;
    out.WriteDWord(kBmlMagic);
    out.WriteDWord(kBmlVersion);
    plat::Archive ar(out);
    object.Serialize(ar);
    return out.Data();
}

BmlFileBytes EncodeBmlToWrite(CQuObject& object)
{
    // EncodeBml clears this flag but does not set it, so a false left by an earlier load would
    // make this save give up.
    object.m_bArchiveOK = true;
    BmlFileBytes file{EncodeBml(object), {}};
    if (!object.m_bArchiveOK)
        file.result = plat::WriteResult::GivenUp();
    else if (file.data.size() > kBmlMaxFileSize)
        file.result = plat::WriteResult::TooLarge(kBmlMaxFileSize);
    if (!file.result)
        file.data = {};
    return file;
}

bool DecodeBml(std::span<const std::uint8_t> data, CQuObject& object)
{
    plat::ArchiveReader in(data);
    if (in.ReadDWord() != kBmlMagic || !in.Ok())
        return false;
    const std::uint32_t version = in.ReadDWord();
    if (!in.Ok())
        return false;
    // Kept before the range check: a file of version 6 is refused, yet the caller can still read
    // the 6 here.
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
    object.TakeRecord(read);
    return true;
}

plat::WriteResult CQuObject::SaveToBml(const std::string& strPath)
{
    // A file that cannot be whole, or could not be read back, is not written at all.
    const BmlFileBytes file = EncodeBmlToWrite(*this);
    if (!file.result)
        return file.result;
    return plat::WriteFileAtomic(strPath, file.data, plat::Links::Refuse);
}

bool CQuObject::LoadFromBml(const std::string& strPath)
{
    const auto data = plat::ReadFileBounded(strPath, kBmlMaxFileSize);
    if (!data)
        return false;
    m_bArchiveOK = true;
    const bool ok = DecodeBml(*data, *this);
    // DecodeBml raises the flag on its scratch object only, so the outcome is copied here. A file
    // that cannot be read returns earlier and leaves the flag as it was.
    m_bArchiveOK = ok;
    return ok;
}
