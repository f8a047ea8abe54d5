#pragma once
// Files a harness lays out for its input. A plain write: the program's
// writer syncs every file, which would cost each input more than the load
// it feeds.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

inline void WriteFuzzFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
