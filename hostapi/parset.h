#pragma once
// The whole device parameter set: the tree of parameters, the universal texts
// (UTF-16, by directory and number), the plain texts and the tool stamp of
// the last write. Reading keeps every node it does not understand, so a write
// changes nothing but what the caller changed.
#include "hostapi/parnode.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One directory of universal texts, in number order.
class CUniTextDir
{
  public:
    const std::map<std::uint16_t, std::u16string>& GetTexts() const { return m_texts; }
    bool IsEmpty() const { return m_texts.empty(); }

  private:
    friend class CPSet;
    std::map<std::uint16_t, std::u16string> m_texts;
};

// Who wrote the file last, and when.
struct ParToolStamp
{
    std::string tool;
    std::string version;
    tParTime time;
    std::string errorFile;
};

class CPSet : public CPObj
{
  public:
    CPSet() : CPObj(parid::ClassSet) {}
    ParKind GetKind() const override { return ParKind::Set; }

    // Replace the whole set with the file's content. Throw CParSetError when
    // the file cannot be read, is malformed, exceeds the reader's limits or
    // was written in the other mode; the set is then empty.
    void ReadPcSet(const std::filesystem::path& file, ParFileMode mode);
    void ReadPcSetFromMemory(std::string_view data, ParFileMode mode);
    // Write the set whole or not at all: a failure throws CParSetError and
    // leaves the old file as it was. Takes the stamp of CPar::SetToolInfo.
    void WritePcSet(const std::filesystem::path& file, ParFileMode mode);
    std::string WritePcSetToMemory(ParFileMode mode);

    // The first record of structure sid anywhere in the set.
    CPSidStruc* GetPSidStruc(int sid, bool reserved = false) const;

    // The bytes of one user character: (width + 7) / 8 x height bytes as the
    // set's pixel block holds them. Empty when the set, the character or its
    // bytes are not there.
    std::vector<std::uint8_t> GetCharInfo(int charNumber, int setNumber) const;

    bool ExistUniText(tTextRef ref) const;
    std::u16string GetUniText(tTextRef ref) const; // empty when missing
    // Stores the text, making the directory when missing. Visible at once.
    void SetUniText(tTextRef ref, const std::u16string& text, bool reserved = false);
    // The lowest free number from 1 up in the directory; 0 when none is free.
    std::uint16_t GetFreeUniTextNr(int dir) const;
    // The directory, made empty when missing and create is set; nullptr
    // otherwise, and for a directory outside 0..65535.
    CUniTextDir* GetUniTextDirEntry(int dir, bool create, bool reserved = false);
    // Texts are visible at once, so there is nothing to synchronise.
    void UniTeLiSync() {}
    const std::map<std::uint16_t, CUniTextDir>& GetUniTextDirs() const { return m_uniTexts; }

    // The plain (code-page) texts, the fallback of a text reference without
    // a universal text.
    std::string GetText(tTextRef ref) const; // empty when missing
    void SetText(tTextRef ref, std::string text);
    const std::map<std::uint32_t, std::string>& GetTextTable() const { return m_texts; }

    const std::optional<ParToolStamp>& GetToolStamp() const { return m_toolStamp; }
    void SetToolStamp(std::optional<ParToolStamp> stamp) { m_toolStamp = std::move(stamp); }

    // Empties the tree and the tables.
    void Clear();

    static std::uint32_t TextKey(tTextRef ref) { return (std::uint32_t{ref.dir} << 16) | ref.num; }

  private:
    std::map<std::uint16_t, CUniTextDir> m_uniTexts;
    std::map<std::uint32_t, std::string> m_texts;
    std::optional<ParToolStamp> m_toolStamp;
};
