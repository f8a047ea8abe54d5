/*
 * Reads a file together with a stamp and a content hash, and later reads it again to tell whether
 * it has changed.
 */
#include "gallery/symbolversion.h"

#include "platform/files.h"

#include <sys/stat.h>

#include <QByteArrayView>
#include <QHash>

std::uint64_t SymbolFileDigest(std::span<const std::uint8_t> bytes)
{
    // Compared only within one run, so the seed need not be the same in the next.
    return qHash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), 0x5eed);
}

std::optional<VersionedBytes> ReadVersioned(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    struct stat opened = {};
    auto bytes = plat::ReadFileBounded(path, maxBytes, &opened);
    if (!bytes)
        return std::nullopt;
    VersionedBytes read{std::move(*bytes), {plat::StampOf(opened), 0}};
    // Hashed from read.bytes, because the buffer was moved there and bytes no longer holds it.
    read.version.digest = SymbolFileDigest(read.bytes);
    return read;
}

bool IsStillVersion(const std::filesystem::path& path, const SymbolFileVersion& version,
                    std::uint64_t maxBytes)
{
    // A file that is gone, unreadable or grown past maxBytes yields no version and so counts as
    // changed.
    const std::optional<VersionedBytes> now = ReadVersioned(path, maxBytes);
    return now && now->version.SameAs(version);
}
