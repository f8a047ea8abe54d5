/*
 * Writes, reads back and names the small record files that guard a change of two files.
 * CSymbolRecordHold makes a random name, creates the file, locks it, fills it through
 * EncodeSymbolRecord and syncs it, and its destructor removes it. DecodeSymbolRecord is the strict
 * reverse of the encoder, and IsSymbolRecordName accepts just the names that RecordName makes.
 */
#include "gallery/symbolrecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>

namespace {

constexpr std::string_view kRecordPrefix = ".symbolchange.";
constexpr std::size_t kRecordDigits = 16;
constexpr std::size_t kDigestDigits = 64;

bool IsLowerHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string RecordName()
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char digits[kRecordDigits + 1];
    // Padded with zeros to 16 digits, since IsSymbolRecordName tests the exact length: the number
    // 255 gives "00000000000000ff".
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(rng()));
    return std::string(kRecordPrefix) + digits;
}

bool WriteEncoded(int fd, const SymbolRecord& record)
{
    const std::vector<std::uint8_t> bytes = EncodeSymbolRecord(record);
    return plat::WriteAll(fd, bytes.data(), bytes.size());
}

// A name as the writers give a symbol's files: plain and printable.
bool IsRecordedName(std::string_view name)
{
    // Spaces, control characters and bytes from 0x7F up are refused, so a name can never hold the
    // line feed that separates the record's lines.
    return plat::IsPlainComponent(name) &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

std::string SymbolRecordDigest(std::span<const std::uint8_t> bytes)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::vector<std::uint8_t> EncodeSymbolRecord(const SymbolRecord& record)
{
    const std::string text =
        record.loose + "\n" + record.other + "\n" + std::to_string(record.size) + "\n" + record.digest + "\n";
    return {text.begin(), text.end()};
}

std::optional<SymbolRecord> DecodeSymbolRecord(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > kMaxSymbolRecordBytes)
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Each line feed closes a line and moves start past it, so after the loop start equals the
    // text's size only when the last line was closed too. A record cut short fails that test
    // below.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start != text.size() || lines.size() != 4 || !IsRecordedName(lines[0]) || !IsRecordedName(lines[1]) ||
        lines[0] == lines[1] || lines[3].size() != kDigestDigits || !IsLowerHex(lines[3]))
        return std::nullopt;
    SymbolRecord record{std::string(lines[0]), std::string(lines[1]), 0, std::string(lines[3])};
    const std::string_view size = lines[2];
    // from_chars takes no sign or leading space and reports a number too large for 64 bits.
    // Together with the tests below, each size has one spelling: "0" and "120" pass, "012", "12a"
    // and an empty line do not.
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), record.size);
    if (error != std::errc() || end != size.data() + size.size() || size.empty() ||
        (size.size() > 1 && size.front() == '0'))
        return std::nullopt;
    return record;
}

bool IsSymbolRecordName(std::string_view name)
{
    return name.size() == kRecordPrefix.size() + kRecordDigits && name.starts_with(kRecordPrefix) &&
           IsLowerHex(name.substr(kRecordPrefix.size()));
}

CSymbolRecordHold::CSymbolRecordHold(const std::filesystem::path& folder, const SymbolRecord& record)
    : m_folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_name(RecordName())
{
    if (!m_folder.Valid()) {
        m_result = plat::FailedWith(errno);
        return;
    }
    // O_EXCL makes the call fail if the name is already there, so another writer's record is never
    // opened or overwritten.
    m_file.Reset(
        ::openat(m_folder.Get(), m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    // Locked before it holds anything, so a record that can be read whole is
    // held for as long as its writer works.
    const bool written = m_file.Valid() && ::flock(m_file.Get(), LOCK_EX) == 0 &&
                         WriteEncoded(m_file.Get(), record) && ::fsync(m_file.Get()) == 0 &&
                         (::fsync(m_folder.Get()) == 0 || errno == EINVAL);
    if (written)
        return;
    // errno is read before unlinkat, which may set it anew. EINVAL from syncing the folder is let
    // through above, as some file systems cannot sync a directory.
    m_result = plat::FailedWith(errno);
    if (m_file.Valid())
        ::unlinkat(m_folder.Get(), m_name.c_str(), 0);
    // With m_file empty the destructor has nothing to remove, so a failed hold does not touch the
    // folder again.
    m_file.Reset();
}

CSymbolRecordHold::~CSymbolRecordHold()
{
    // Removed while still held, so no clean-up ever reads a record of a change at work.
    if (m_file.Valid())
        ::unlinkat(m_folder.Get(), m_name.c_str(), 0);
}
