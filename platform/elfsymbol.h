#pragma once
// Data symbols of a shared object's file, read as data: the module is never
// loaded, so nothing in it runs.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace plat {

// The bytes that the dynamic symbol name of a 64-bit little-endian ELF file
// defines, as they lie in the file; nullopt when the file is no such object,
// has no such symbol, or any part of the way to it lies outside the file.
// Whatever the file holds, the lookup looks at no more than a few times its
// size: bytesRead, when given, receives how many bytes of it were looked at.
std::optional<std::span<const std::uint8_t>>
ElfDataSymbol(std::span<const std::uint8_t> file, std::string_view name, std::uint64_t* bytesRead = nullptr);

} // namespace plat
