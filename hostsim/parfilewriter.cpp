/*
 * Turns a CPSet into the text of a parameter file. Run emits the header, tool stamp, texts and
 * directories, then walks the tree, with Node and Children calling each other for containers.
 * Every line goes through Line, which reserves room in the block buffer, lets a LineCursor write
 * there without checks and commits what was used. Variable pieces are therefore quoted or encoded
 * before their line starts, so that their size is known. Exceeding a limit on nodes, depth, byte
 * blocks or total size throws CParSetError, and the blocks are joined only after these checks.
 */
#include "hostapi/parleaf.h"
#include "hostsim/parfile.h"
#include "hostsim/textcodec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace hostsim {

namespace {

// Where the next bytes of a line go, in room the formatter reserved for the
// whole line, so that the pieces of a line are written without a check each.
class LineCursor
{
  public:
    explicit LineCursor(char* at) : m_at(at) {}
    char* At() const { return m_at; }

    void Put(std::string_view text)
    {
        // Most pieces are a few bytes: copied inline rather than through a call.
        if (text.size() > 16) {
            std::memcpy(m_at, text.data(), text.size());
            m_at += text.size();
            return;
        }
        for (const char c : text)
            *m_at++ = c;
    }
    // A 64-bit integer takes at most 20 characters with its sign, so to_chars cannot run out of
    // the 24 given and its error code is not looked at.
    template <typename Int> void Number(Int value)
    {
        m_at = std::to_chars(m_at, m_at + kMaxDigits, value).ptr;
    }
    // Eight spaces at a time; the last word may pass the indent into room that
    // the line's next piece overwrites.
    void Indent(int depth)
    {
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
        // At depth 5, n is 10: two words write 16 bytes and the cursor moves on by 10, leaving 6
        // spaces to be overwritten.
        const auto n = static_cast<std::size_t>(depth) * 2;
        for (std::size_t i = 0; i < n; i += sizeof kEightSpaces)
            std::memcpy(m_at + i, &kEightSpaces, sizeof kEightSpaces);
        m_at += n;
    }
    void Label(const CPar& node)
    {
        if (!node.GetLabel().empty()) {
            Put(" @");
            Put(node.GetLabel());
        }
    }

    static constexpr std::size_t kMaxDigits = 24;
    // Room for an indent, its overrun, a keyword, a label, two numbers and a line end.
    static std::size_t RoomFor(int depth, const CPar* node, std::size_t text)
    {
        // The sum must cover the longest line a caller can write, because nothing checks it later.
        // An integer leaf labelled "col" at depth 2 gets 4 + 8 + 16 + 5 + 50 + 0 + 2 = 85 bytes
        // and, in text mode, uses 16 of them for the value 0. Check the sum again before adding a
        // longer keyword or a third number to a line.
        return static_cast<std::size_t>(depth) * 2 + 8 + 16 + (node ? node->GetLabel().size() + 2 : 0) +
               2 * (kMaxDigits + 1) + text + 2;
    }

  private:
    char* m_at;
};

// The file's bytes in blocks that are written once and never moved; joined
// into one string at the end. Growing one string instead would zero and copy
// it at every doubling, touching twice the file's size in fresh pages.
class BlockBuffer
{
  public:
    // Room for n bytes; Commit(end) keeps what was written up to end.
    char* Room(std::size_t n)
    {
        // A line is never split over two blocks: when the last one lacks n bytes, its tail stays
        // unused and a new block starts, larger than 64 KiB if n is.
        if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < n) {
            const std::size_t size = std::max(kBlockSize, n);
            m_blocks.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
        }
        return m_blocks.back().bytes.get() + m_blocks.back().used;
    }
    // The end must come from the latest Room call, since only the last block is measured. It is a
    // position, not a length: with 100 bytes used and end at offset 116, the total grows by 16.
    void Commit(const char* end)
    {
        Block& block = m_blocks.back();
        const auto used = static_cast<std::size_t>(end - block.bytes.get());
        m_total += used - block.used;
        block.used = used;
    }
    std::size_t Size() const { return m_total; }
    std::string Join() const
    {
        std::string out;
        // Reserved at the exact final size, so the appends below do not reallocate.
        out.reserve(m_total);
        for (const Block& block : m_blocks)
            out.append(block.bytes.get(), block.used);
        return out;
    }

  private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
        std::size_t used;
    };
    std::vector<Block> m_blocks;
    std::size_t m_total = 0;
};

// Serves one Run: the buffer and the node count are not reset.
class ParFileFormatter
{
  public:
    explicit ParFileFormatter(ParFileMode mode) : m_eol(mode == ParFileMode::Byte ? "\n" : "\r\n") {}

    std::string Run(const CPSet& set, ParFileMode mode)
    {
        Line(0, nullptr, 0,
             [&](LineCursor& out) { out.Put(mode == ParFileMode::Byte ? "#DPS 1 byte" : "#DPS 1 text"); });
        if (const auto& stamp = set.GetToolStamp()) {
            const std::string tool = QuoteBytes(stamp->tool);
            const std::string version = QuoteBytes(stamp->version);
            const std::string errorFile = QuoteBytes(stamp->errorFile);
            Line(0, nullptr, tool.size() + version.size() + errorFile.size(), [&](LineCursor& out) {
                out.Put("tool ");
                out.Put(tool);
                out.Put(" ");
                out.Put(version);
                out.Put(" ");
                out.Number(stamp->time.seconds);
                out.Put(" ");
                out.Number(stamp->time.milliseconds);
                out.Put(" ");
                out.Put(errorFile);
            });
        }
        // Texts and directories must come before the tree, because the reader refuses any entry
        // after the closing brace.
        for (const auto& text : set.GetTextTable()) {
            const auto key = text.first;
            const std::string quoted = QuoteBytes(text.second);
            Line(0, nullptr, quoted.size(), [&](LineCursor& out) {
                out.Put("text ");
                // The key holds the directory above its low 16 bits and the number in them:
                // 0x00030007 is written as 3 and 7.
                out.Number(key >> 16);
                out.Put(" ");
                out.Number(key & 0xFFFF);
                out.Put(" ");
                out.Put(quoted);
            });
        }
        for (const auto& directory : set.GetUniTextDirs()) {
            const auto dir = directory.first;
            // A directory with texts shows up through its unitext lines. An empty one has none and
            // needs a line of its own, or it would be lost on reading back.
            if (directory.second.IsEmpty()) {
                Line(0, nullptr, 0, [&](LineCursor& out) {
                    out.Put("dir ");
                    out.Number(dir);
                });
            }
            for (const auto& text : directory.second.GetTexts()) {
                const auto num = text.first;
                const std::string quoted = QuoteUtf16(text.second);
                Line(0, nullptr, quoted.size(), [&](LineCursor& out) {
                    out.Put("unitext ");
                    out.Number(dir);
                    out.Put(" ");
                    out.Number(num);
                    out.Put(" ");
                    out.Put(quoted);
                });
            }
        }
        // The set itself is written as root here and not through Node, so it does not count as a
        // node and does not reach the Set case there.
        Line(0, nullptr, 0, [](LineCursor& out) { out.Put("root {"); });
        Children(set, 1);
        Line(0, nullptr, 0, [](LineCursor& out) { out.Put("}"); });
        // Tested before Join, so an oversized set is not copied once more. The size is in bytes
        // and includes the line ends.
        if (m_out.Size() > ParFileLimits::kMaxFileBytes)
            throw CParSetError(0, "the parameter set is too large to be written");
        return m_out.Join();
    }

  private:
    // One line: room reserved for it (text: the bytes of its variable pieces),
    // written by write, ended.
    template <typename Write> void Line(int depth, const CPar* node, std::size_t text, Write write)
    {
        LineCursor out(m_out.Room(LineCursor::RoomFor(depth, node, text)));
        out.Indent(depth);
        // The callback runs at once and before the next Room call, so it may capture locals by
        // reference, and Commit still measures the block that was reserved.
        write(out);
        out.Put(m_eol);
        m_out.Commit(out.At());
    }

    // A leaf's line: keyword, label, then its value.
    template <typename Write>
    void Leaf(int depth, const CPar& node, std::string_view keyword, std::size_t text, Write write)
    {
        Line(depth, &node, text, [&](LineCursor& out) {
            out.Put(keyword);
            out.Label(node);
            out.Put(" ");
            write(out);
        });
    }

    void Children(const CPObj& node, int depth)
    {
        for (int i = 0; i < node.GetChildCount(); ++i)
            Node(*node.GetChild(i), depth);
    }

    void Node(const CPar& node, int depth)
    {
        // The same count and bound as the reader's Add: 2,000,000 nodes pass, one more throws.
        if (++m_nodes > ParFileLimits::kMaxNodes)
            throw CParSetError(0, "the parameter tree has too many nodes to be written");
        // The kind tells which class a node has, and each static_cast below rests on that. A new
        // kind needs a case here and a keyword in the reader.
        switch (node.GetKind()) {
        case ParKind::List:
        case ParKind::ListWHead:
        case ParKind::Struc:
        case ParKind::Record:
            // Children of the root stand at depth 1, so the deepest container stands at 63, the
            // bound the reader also gets from its stack of 64. A leaf inside that container may
            // stand at 64.
            if (depth >= ParFileLimits::kMaxDepth)
                throw CParSetError(0, "the parameter tree is nested too deeply to be written");
            Line(depth, &node, 0, [&](LineCursor& out) {
                // The keywords cross the kind names: ParKind::Struc is written as "rec", while
                // ParKind::Record, which has a structure id, is written as "struc". The reader
                // maps them back the same way.
                out.Put(node.GetKind() == ParKind::List        ? "list "
                        : node.GetKind() == ParKind::ListWHead ? "listh "
                        : node.GetKind() == ParKind::Struc     ? "rec "
                                                               : "struc ");
                if (node.GetKind() == ParKind::Record) {
                    out.Number(static_cast<const CPSidStruc&>(node).GetSid());
                    out.Put(" ");
                }
                out.Number(node.GetClassId());
                out.Label(node);
                out.Put(" {");
            });
            Children(static_cast<const CPObj&>(node), depth + 1);
            Line(depth, nullptr, 0, [](LineCursor& out) { out.Put("}"); });
            break;
        case ParKind::Int:
            Leaf(depth, node, "int", 0,
                 [&](LineCursor& out) { out.Number(static_cast<const CPInt&>(node).Get()); });
            break;
        case ParKind::Bool:
            Leaf(depth, node, "bool", 0,
                 [&](LineCursor& out) { out.Put(static_cast<const CPBool&>(node).Get() ? "1" : "0"); });
            break;
        case ParKind::Bytes: {
            const auto& bytes = static_cast<const CPChar&>(node).Get();
            // Each byte becomes two hex digits, so the largest block gives 2,097,152 of them;
            // testing first avoids encoding a block that is refused anyway.
            if (bytes.size() > ParFileLimits::kMaxBlock)
                throw CParSetError(0, "a byte block is too large to be written");
            // An empty block still needs a token after its size, or the reader would count too few
            // fields.
            const std::string hex = bytes.empty() ? std::string("-") : EncodeHex(bytes.data(), bytes.size());
            Leaf(depth, node, "bytes", hex.size(), [&](LineCursor& out) {
                out.Number(bytes.size());
                out.Put(" ");
                out.Put(hex);
            });
            break;
        }
        case ParKind::TextRef:
            Leaf(depth, node, "tref", 0, [&](LineCursor& out) {
                const tTextRef ref = static_cast<const CPTextRef&>(node).Get();
                out.Number(ref.dir);
                out.Put(" ");
                out.Number(ref.num);
            });
            break;
        case ParKind::TextNr:
            Leaf(depth, node, "tnum", 0,
                 [&](LineCursor& out) { out.Number(static_cast<const CPTextNr&>(node).Get()); });
            break;
        case ParKind::Str: {
            const std::string quoted = QuoteBytes(static_cast<const CPStr&>(node).Get());
            Leaf(depth, node, "str", quoted.size(), [&](LineCursor& out) { out.Put(quoted); });
            break;
        }
        // The format has no keyword for a set below the root.
        case ParKind::Set:
            throw CParSetError(0, "a parameter set inside the tree cannot be written");
        }
    }

    std::string_view m_eol;
    BlockBuffer m_out;
    std::size_t m_nodes = 0;
};

} // namespace

std::string FormatParFile(const CPSet& set, ParFileMode mode)
{
    return ParFileFormatter(mode).Run(set, mode);
}

} // namespace hostsim
