/*
 * Keeps a parameter set in memory as a tree of child records with two text tables and a tool stamp
 * beside it, and moves it to and from files. Reading a file goes through the in-memory reader,
 * which empties the set before it parses; writing formats the whole set to a string and then
 * stores that. Universal texts are kept by directory and number, plain texts in one map under a
 * packed key. Looking up an absent text gives an empty string.
 */
#include "hostapi/parset.h"

#include "hostsim/hostfolder.h"
#include "hostsim/parfile.h"
#include "hostsim/partoolinfo.h"
#include "platform/files.h"

void CPSet::Clear()
{
    RemoveAllChildren();
    m_uniTexts.clear();
    m_texts.clear();
    m_toolStamp.reset();
}

void CPSet::ReadPcSet(const std::filesystem::path& file, ParFileMode mode)
{
    auto data = plat::ReadFileBounded(file, hostsim::ParFileLimits::kMaxFileBytes);
    if (!data) {
        // The old contents go even though nothing was parsed, so a failed read ends with an empty
        // set whichever step failed.
        Clear();
        throw CParSetError(0, "cannot read " + file.string() + " (missing, unreadable or larger than " +
                                  std::to_string(hostsim::ParFileLimits::kMaxFileBytes) + " bytes)");
    }
    ReadPcSetFromMemory(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), mode);
}

void CPSet::ReadPcSetFromMemory(std::string_view data, ParFileMode mode)
{
    Clear();
    try {
        hostsim::ParseParFile(data, mode, *this);
    } catch (...) {
        // The parser fills this set directly, so whatever it added before it threw is dropped.
        Clear();
        throw;
    }
}

void CPSet::WritePcSet(const std::filesystem::path& file, ParFileMode mode)
{
    // Formatting comes first, so an exception from it leaves the file untouched.
    const std::string data = WritePcSetToMemory(mode);
    if (const std::string refusal = hostsim::WriteGuardedHostFile(file, data); !refusal.empty())
        throw CParSetError(0, refusal);
}

std::string CPSet::WritePcSetToMemory(ParFileMode mode)
{
    // A pending stamp is handed out once; a later write without one keeps the stamp the set
    // already has.
    if (auto stamp = hostsim::TakePendingToolStamp())
        m_toolStamp = std::move(stamp);
    return hostsim::FormatParFile(*this, mode);
}

CPSidStruc* CPSet::GetPSidStruc(int sid, bool /*reserved*/) const
{
    return FindPSidStruc(sid);
}

bool CPSet::ExistUniText(tTextRef ref) const
{
    auto dir = m_uniTexts.find(ref.dir);
    return dir != m_uniTexts.end() && dir->second.m_texts.count(ref.num) != 0;
}

std::u16string CPSet::GetUniText(tTextRef ref) const
{
    auto dir = m_uniTexts.find(ref.dir);
    if (dir == m_uniTexts.end())
        return {};
    auto text = dir->second.m_texts.find(ref.num);
    return text == dir->second.m_texts.end() ? std::u16string() : text->second;
}

void CPSet::SetUniText(tTextRef ref, const std::u16string& text, bool /*reserved*/)
{
    m_uniTexts[ref.dir].m_texts[ref.num] = text;
}

std::uint16_t CPSet::GetFreeUniTextNr(int dir) const
{
    // Tested before the cast, which would turn 0x10000 into directory 0.
    if (dir < 0 || dir > 0xFFFF)
        return 0;
    auto entry = m_uniTexts.find(static_cast<std::uint16_t>(dir));
    if (entry == m_uniTexts.end())
        return 1;
    // The walk relies on ascending numbers: with 1, 2 and 4 in use the candidate rises to 3, and
    // the 4 ends the loop. A text numbered 0 is passed over.
    std::uint32_t candidate = 1;
    for (const auto& [num, text] : entry->second.m_texts) {
        if (num > candidate)
            break;
        if (num == candidate)
            ++candidate;
    }
    // With 1 to 0xFFFF all taken the candidate reaches 0x10000, which is why it has 32 bits; the
    // result 0 means that no number is free.
    return candidate > 0xFFFF ? 0 : static_cast<std::uint16_t>(candidate);
}

CUniTextDir* CPSet::GetUniTextDirEntry(int dir, bool create, bool /*reserved*/)
{
    if (dir < 0 || dir > 0xFFFF)
        return nullptr;
    auto entry = m_uniTexts.find(static_cast<std::uint16_t>(dir));
    if (entry != m_uniTexts.end())
        return &entry->second;
    if (!create)
        return nullptr;
    return &m_uniTexts[static_cast<std::uint16_t>(dir)];
}

std::string CPSet::GetText(tTextRef ref) const
{
    auto text = m_texts.find(TextKey(ref));
    return text == m_texts.end() ? std::string() : text->second;
}

void CPSet::SetText(tTextRef ref, std::string text)
{
    m_texts[TextKey(ref)] = std::move(text);
}
