#pragma once
// The record a change of a symbol's two files writes before either file
// changes. A change killed half way leaves one file of the two: the picture
// of a new symbol or copy, the text file of a deleted symbol. The record
// names that file, its size and digest, and the file whose absence shows the
// half. Its writer holds it locked while it works and removes it when done,
// so a record that nobody holds was left by a killed writer, and the file it
// names, still as it names it, is that writer's own half.
#include "platform/files.h"
#include "platform/ipcfd.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SymbolRecord
{
    // The file that goes when the other is missing.
    std::string loose;
    std::string other;
    std::uint64_t size = 0;
    // SymbolRecordDigest of the loose file's bytes.
    std::string digest;
};

// Two names, a number and a digest; a larger file is no record.
inline constexpr std::uint64_t kMaxSymbolRecordBytes = 1024;

// SHA-256 of bytes in lower-case hexadecimal.
std::string SymbolRecordDigest(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodeSymbolRecord(const SymbolRecord& record);
// Null unless bytes are a record as EncodeSymbolRecord writes one: four
// lines, two plain file names, a decimal size and a digest.
std::optional<SymbolRecord> DecodeSymbolRecord(std::span<const std::uint8_t> bytes);

// ".symbolchange.<16 hex digits>": hidden, and by its name a record.
bool IsSymbolRecordName(std::string_view name);

// A record written into a folder and held until the object goes, which
// removes it.
class CSymbolRecordHold
{
  public:
    // Writes the record whole and on disk, or leaves nothing and says why in Result.
    CSymbolRecordHold(const std::filesystem::path& folder, const SymbolRecord& record);
    ~CSymbolRecordHold();
    CSymbolRecordHold(const CSymbolRecordHold&) = delete;
    CSymbolRecordHold& operator=(const CSymbolRecordHold&) = delete;

    const plat::WriteResult& Result() const { return m_result; }

  private:
    plat::UniqueFd m_folder;
    plat::UniqueFd m_file;
    std::string m_name;
    plat::WriteResult m_result;
};
