#pragma once
// The ".bml" template file of the dynamic galleries: "BML ", a version and
// one object record without a class tag.
#include "platform/files.h"

#include <cstdint>
#include <span>
#include <vector>

class CQuObject;

constexpr std::uint32_t kBmlMagic = 0x204C4D42; // "BML " as a little-endian DWORD
constexpr std::uint32_t kBmlVersion = 5;
constexpr std::uint32_t kBmlOldestVersion = 4;
// Four state bitmaps as large as any display fit many times over. The bound
// of both the reader and the writer, so that every template written reads back.
constexpr std::uint64_t kBmlMaxFileSize = 16u << 20;

// The bytes of the file holding object; clears object.m_bArchiveOK when a part
// of it could not be stored.
std::vector<std::uint8_t> EncodeBml(CQuObject& object);

// The file to write for object, or why none is: a part that cannot be
// stored, or more bytes than the reader takes.
struct BmlFileBytes
{
    std::vector<std::uint8_t> data;
    plat::WriteResult result; // Ok when data is to be written
};
BmlFileBytes EncodeBmlToWrite(CQuObject& object);

// Reads a file's bytes into object. When the file is refused the object keeps
// everything it had, except that a refused version is kept in m_nArchiveVersion.
bool DecodeBml(std::span<const std::uint8_t> data, CQuObject& object);
