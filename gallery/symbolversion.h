#pragma once
// Which version of a symbol's file the gallery read: its place on the
// device, its size and times, and a digest of what it held. A change of the
// symbol acts only while its files are still those versions, so that a view
// another editor made stale never acts on a symbol it does not show.
#include "platform/filestamp.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

struct SymbolFileVersion
{
    plat::FileStamp stamp;
    std::uint64_t digest = 0;

    // The same file holding the same bytes. A number the system gave a
    // removed file again, with times in the same tick, still differs by
    // its bytes.
    bool SameAs(const SymbolFileVersion& other) const
    {
        return stamp.SameVersion(other.stamp) && digest == other.digest;
    }
};

std::uint64_t SymbolFileDigest(std::span<const std::uint8_t> bytes);

struct VersionedBytes
{
    std::vector<std::uint8_t> bytes;
    SymbolFileVersion version;
};

// The regular file at path, of at most maxBytes, with its version: the stamp
// of the file the bytes were read from, taken when it was opened.
std::optional<VersionedBytes> ReadVersioned(const std::filesystem::path& path, std::uint64_t maxBytes);

// True when the file at path is still that version.
bool IsStillVersion(const std::filesystem::path& path, const SymbolFileVersion& version,
                    std::uint64_t maxBytes);
