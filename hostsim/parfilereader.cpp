/*
 * Parses a parameter file into a CPSet, line by line. Run checks the header, then hands the tokens
 * of a line to TopLevel while no container is open and to Node while one is. The stack of open
 * containers links the two: "root {" pushes the set itself, Open pushes a nested container, and
 * "}" pops one. A fault throws through Fail with the current line number, so the set may be left
 * partly filled.
 */
#include "hostapi/parleaf.h"
#include "hostsim/linereader.h"
#include "hostsim/parfile.h"
#include "hostsim/recordfactory.h"
#include "hostsim/textcodec.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace hostsim {

namespace {

// Bounds for ParseDecimal as 64-bit values, so that a number which passes them fits the later cast
// to int.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// One parser serves one Run: nothing resets the stack, the node count or the closed flag.
class ParFileParser
{
  public:
    ParFileParser(std::string_view data, ParFileMode mode, CPSet& set)
        : m_lines(data, mode == ParFileMode::Byte ? LineEnds::LfOnly : LineEnds::CrLfOrLf,
                  ParFileLimits::kMaxLine, mode == ParFileMode::Text),
          m_mode(mode), m_set(set)
    {
    }

    void Run()
    {
        ReadHeader();
        std::string_view line;
        while (m_lines.Next(line)) {
            // Indentation means nothing; skipped once here, Tokenize starts at the first token.
            line.remove_prefix(LeadingBlanks(line));
            if (IsBlankOrComment(line))
                continue;
            if (!Tokenize(line, m_tokens))
                Fail("bad quoting");
            // Once "}" has emptied the stack, only blank and comment lines may follow; another
            // line stops here before TopLevel sees it.
            if (m_stack.empty() && m_rootClosed)
                Fail("text after the end of the tree");
            if (m_stack.empty())
                TopLevel();
            else
                Node();
        }
        // Next also returns false at a plain end of data, so its error text must be tested before
        // the tree is; otherwise a bad line would be reported as an unfinished file.
        if (!m_lines.Error().empty())
            Fail(m_lines.Error());
        if (!m_stack.empty())
            Fail("the file ends inside the tree");
        if (!m_rootClosed)
            Fail("the file has no tree");
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const { throw CParSetError(m_lines.LineNumber(), what); }

    void ReadHeader()
    {
        // The header must be the very first line and match exactly: no blank or comment line is
        // skipped before it.
        std::string_view line;
        if (!m_lines.Next(line))
            Fail(m_lines.Error().empty() ? "empty file" : m_lines.Error());
        const bool byte = line == "#DPS 1 byte";
        if (!byte && line != "#DPS 1 text")
            Fail("not a parameter file of version 1");
        // Catches a byte-mode file opened in text mode, since a bare LF is accepted there. A CRLF
        // file opened in byte mode already fails in Next, at its first carriage return.
        if (byte != (m_mode == ParFileMode::Byte))
            Fail(byte ? "a byte-mode file opened in text mode" : "a text-mode file opened in byte mode");
    }

    void Expect(std::size_t count) const
    {
        if (m_tokens.size() != count)
            Fail("wrong number of fields");
    }

    // Bare and QuotedBytes insist on the quoting, so a quoted 5 is not taken for a number, nor a
    // quoted brace for the start of a container.
    std::string_view Bare(std::size_t i) const
    {
        if (i >= m_tokens.size() || m_tokens[i].quoted)
            Fail("expected a word");
        return m_tokens[i].text;
    }

    std::int64_t Number(std::size_t i, std::int64_t min, std::int64_t max) const
    {
        auto v = ParseDecimal(Bare(i), min, max);
        if (!v)
            Fail("bad number");
        return *v;
    }

    std::string QuotedBytes(std::size_t i) const
    {
        if (i >= m_tokens.size() || !m_tokens[i].quoted)
            Fail("expected a quoted text");
        auto text = DecodeBytes(m_tokens[i].text);
        if (!text)
            Fail("bad text");
        return *text;
    }

    // Reads two neighbouring tokens, directory then number, each limited to 16 bits so that the
    // casts lose nothing.
    tTextRef TextRef(std::size_t i) const
    {
        return {static_cast<std::uint16_t>(Number(i, 0, 0xFFFF)),
                static_cast<std::uint16_t>(Number(i + 1, 0, 0xFFFF))};
    }

    void TopLevel()
    {
        const std::string_view key = Bare(0);
        if (key == "tool") {
            Expect(6);
            if (m_set.GetToolStamp())
                Fail("second tool stamp");
            ParToolStamp stamp;
            stamp.tool = QuotedBytes(1);
            stamp.version = QuotedBytes(2);
            stamp.time.seconds =
                static_cast<std::time_t>(Number(3, 0, std::numeric_limits<std::int64_t>::max()));
            stamp.time.milliseconds = static_cast<int>(Number(4, 0, 999));
            stamp.errorFile = QuotedBytes(5);
            m_set.SetToolStamp(stamp);
        } else if (key == "text") {
            Expect(4);
            const tTextRef ref = TextRef(1);
            if (m_set.GetTextTable().count(CPSet::TextKey(ref)))
                Fail("second text with one number");
            m_set.SetText(ref, QuotedBytes(3));
        } else if (key == "unitext") {
            Expect(4);
            const tTextRef ref = TextRef(1);
            // Tested here rather than through QuotedBytes, which would decode the token as bytes
            // instead of UTF-16 text.
            if (!m_tokens[3].quoted)
                Fail("expected a quoted text");
            auto text = DecodeUtf16(m_tokens[3].text);
            if (!text)
                Fail("bad universal text");
            if (m_set.ExistUniText(ref))
                Fail("second universal text with one number");
            m_set.SetUniText(ref, *text);
        } else if (key == "dir") {
            Expect(2);
            // The line carries no text; it keeps an empty directory through a write and a read.
            m_set.GetUniTextDirEntry(static_cast<int>(Number(1, 0, 0xFFFF)), true);
        } else if (key == "root") {
            Expect(2);
            if (Bare(1) != "{")
                Fail("expected '{'");
            if (m_rootClosed)
                Fail("second tree");
            // The set is the bottom entry of the stack, so first-level nodes become its own
            // children, and the "}" that pops it closes the tree.
            m_stack.push_back(&m_set);
        } else {
            Fail("unknown line");
        }
    }

    // An optional @label at index i; advances i past it.
    std::string_view Label(std::size_t& i) const
    {
        // A missing label is no error: i stays put and the caller reads the same token as its next
        // field. For the line "list 5 @a {" i goes from 2 to 3, and Expect(4) then holds.
        if (i < m_tokens.size() && !m_tokens[i].quoted && m_tokens[i].text.starts_with('@')) {
            std::string_view label = m_tokens[i].text.substr(1);
            if (label.empty() || !CPar::IsValidLabel(label))
                Fail("bad label");
            ++i;
            return label;
        }
        return {};
    }

    void Add(std::unique_ptr<CPar> node, std::string_view label)
    {
        // Counts leaves and containers alike but not the set itself, just as the writer does.
        if (++m_nodes > ParFileLimits::kMaxNodes)
            Fail("too many nodes");
        if (!label.empty())
            node->SetLabel(label);
        m_stack.back()->AppendChild(std::move(node));
    }

    void Open(std::unique_ptr<CPObj> node, std::string_view label)
    {
        // The set takes the first of the 64 places, so containers nest at most 63 deep below it.
        if (static_cast<int>(m_stack.size()) >= ParFileLimits::kMaxDepth)
            Fail("nested too deeply");
        // Taken before ownership moves to the parent. The pointer stays good on the stack because
        // parsing appends nodes and never erases one.
        CPObj* raw = node.get();
        Add(std::move(node), label);
        m_stack.push_back(raw);
    }

    void Node()
    {
        const std::string_view key = Bare(0);
        std::size_t i = 1;
        if (key == "}") {
            Expect(1);
            m_stack.pop_back();
            m_rootClosed = m_stack.empty();
        } else if (key == "list" || key == "listh") {
            const int cls = static_cast<int>(Number(i++, 0, kIntMax));
            std::string_view label = Label(i);
            Expect(i + 1);
            if (Bare(i) != "{")
                Fail("expected '{'");
            if (key == "list")
                Open(std::make_unique<CParList>(cls), label);
            else
                Open(std::make_unique<CPListWHead>(cls), label);
        } else if (key == "rec") {
            const int cls = static_cast<int>(Number(i++, 0, kIntMax));
            std::string_view label = Label(i);
            Expect(i + 1);
            if (Bare(i) != "{")
                Fail("expected '{'");
            Open(std::make_unique<CPStruc>(cls), label);
        } else if (key == "struc") {
            const int sid = static_cast<int>(Number(i++, 0, kIntMax));
            const int cls = static_cast<int>(Number(i++, 0, kIntMax));
            std::string_view label = Label(i);
            Expect(i + 1);
            if (Bare(i) != "{")
                Fail("expected '{'");
            Open(MakeRecord(sid, cls), label);
        } else {
            // Label needs a statement of its own before Leaf, as it moves i on to the first value
            // token.
            std::string_view label = Label(i);
            Add(Leaf(key, i), label);
        }
    }

    std::unique_ptr<CPar> Leaf(std::string_view key, std::size_t i) const
    {
        if (key == "int") {
            Expect(i + 1);
            return std::make_unique<CPInt>(static_cast<int>(Number(i, kIntMin, kIntMax)));
        }
        if (key == "bool") {
            Expect(i + 1);
            return std::make_unique<CPBool>(Number(i, 0, 1) != 0);
        }
        if (key == "tref") {
            Expect(i + 2);
            return std::make_unique<CPTextRef>(TextRef(i));
        }
        if (key == "tnum") {
            Expect(i + 1);
            return std::make_unique<CPTextNr>(static_cast<std::uint16_t>(Number(i, 0, 0xFFFF)));
        }
        if (key == "str") {
            Expect(i + 1);
            return std::make_unique<CPStr>(QuotedBytes(i));
        }
        if (key == "bytes") {
            Expect(i + 2);
            // The stated size is bounded before any digit is decoded, and the decoded length must
            // then equal it: "bytes 3 010203" passes, "bytes 2 010203" fails. An empty block is
            // written as "-" with size 0 and in no other way.
            const auto size = static_cast<std::size_t>(Number(i, 0, ParFileLimits::kMaxBlock));
            const std::string_view hex = Bare(i + 1);
            if (hex == "-" && size == 0)
                return std::make_unique<CPChar>();
            auto bytes = DecodeHex(hex);
            if (!bytes || bytes->size() != size || size == 0)
                Fail("byte block does not match its size");
            return std::make_unique<CPChar>(std::move(*bytes));
        }
        Fail("unknown node");
    }

    LineReader m_lines;
    ParFileMode m_mode;
    CPSet& m_set;
    std::vector<Token> m_tokens;
    // Open containers, outermost first. They are not owned here: each nested one belongs to its
    // parent, and the set to the caller.
    std::vector<CPObj*> m_stack;
    std::size_t m_nodes = 0;
    bool m_rootClosed = false;
};

} // namespace

void ParseParFile(std::string_view data, ParFileMode mode, CPSet& set)
{
    ParFileParser(data, mode, set).Run();
}

} // namespace hostsim
