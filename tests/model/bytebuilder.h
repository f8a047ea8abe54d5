/*
 * Appends bytes, words and texts to a vector in little-endian order, and since each call returns
 * the builder, a file layout can be written as one chain.
 */
#pragma once
// File bytes put together by hand, independent of the archive under test.
#include <cstdint>
#include <string>
#include <vector>

namespace detest {

using Bytes = std::vector<std::uint8_t>;

struct ByteBuilder
{
    Bytes bytes;
    ByteBuilder& Word(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    ByteBuilder& DWord(std::uint32_t v)
    {
        // The low half goes first, so 0x12345678 is stored as 78 56 34 12.
        return Word(static_cast<std::uint16_t>(v)).Word(static_cast<std::uint16_t>(v >> 16));
    }
    ByteBuilder& Raw(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& Text(const std::string& s) { return Raw(Bytes(s.begin(), s.end())); }
};

} // namespace detest
