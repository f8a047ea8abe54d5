#include "hostapi/parleaf.h"
#include "hostsim/parfile.h"
#include "hostsim/textcodec.h"

#include <string>

namespace hostsim {

namespace {

class ParFileFormatter
{
  public:
    explicit ParFileFormatter(ParFileMode mode) : m_eol(mode == ParFileMode::Byte ? "\n" : "\r\n") {}

    std::string Run(const CPSet& set, ParFileMode mode)
    {
        Line(mode == ParFileMode::Byte ? "#DPS 1 byte" : "#DPS 1 text");
        if (const auto& stamp = set.GetToolStamp()) {
            Line("tool " + QuoteBytes(stamp->tool) + " " + QuoteBytes(stamp->version) + " " +
                 std::to_string(stamp->time.seconds) + " " + std::to_string(stamp->time.milliseconds) + " " +
                 QuoteBytes(stamp->errorFile));
        }
        for (const auto& [key, text] : set.GetTextTable())
            Line("text " + std::to_string(key >> 16) + " " + std::to_string(key & 0xFFFF) + " " +
                 QuoteBytes(text));
        for (const auto& [dir, entry] : set.GetUniTextDirs()) {
            if (entry.IsEmpty())
                Line("dir " + std::to_string(dir));
            for (const auto& [num, text] : entry.GetTexts())
                Line("unitext " + std::to_string(dir) + " " + std::to_string(num) + " " + QuoteUtf16(text));
        }
        Line("root {");
        Children(set, 1);
        Line("}");
        if (m_out.size() > ParFileLimits::kMaxFileBytes)
            throw CParSetError(0, "the parameter set is too large to be written");
        return std::move(m_out);
    }

  private:
    void Line(const std::string& text)
    {
        m_out += text;
        m_out += m_eol;
    }

    void Children(const CPObj& node, int depth)
    {
        for (int i = 0; i < node.GetChildCount(); ++i)
            Node(*node.GetChild(i), depth);
    }

    static std::string Label(const CPar& node)
    {
        return node.GetLabel().empty() ? std::string() : " @" + node.GetLabel();
    }

    void Node(const CPar& node, int depth)
    {
        if (++m_nodes > ParFileLimits::kMaxNodes)
            throw CParSetError(0, "the parameter tree has too many nodes to be written");
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        const std::string label = Label(node);
        switch (node.GetKind()) {
        case ParKind::List:
        case ParKind::ListWHead:
        case ParKind::Struc:
        case ParKind::Record: {
            if (depth >= ParFileLimits::kMaxDepth)
                throw CParSetError(0, "the parameter tree is nested too deeply to be written");
            std::string head = node.GetKind() == ParKind::List        ? "list "
                               : node.GetKind() == ParKind::ListWHead ? "listh "
                               : node.GetKind() == ParKind::Struc     ? "rec "
                                                                      : "struc ";
            if (node.GetKind() == ParKind::Record)
                head += std::to_string(static_cast<const CPSidStruc&>(node).GetSid()) + " ";
            Line(indent + head + std::to_string(node.GetClassId()) + label + " {");
            Children(static_cast<const CPObj&>(node), depth + 1);
            Line(indent + "}");
            break;
        }
        case ParKind::Int:
            Line(indent + "int" + label + " " + std::to_string(static_cast<const CPInt&>(node).Get()));
            break;
        case ParKind::Bool:
            Line(indent + "bool" + label + (static_cast<const CPBool&>(node).Get() ? " 1" : " 0"));
            break;
        case ParKind::Bytes: {
            const auto& bytes = static_cast<const CPChar&>(node).Get();
            if (bytes.size() > ParFileLimits::kMaxBlock)
                throw CParSetError(0, "a byte block is too large to be written");
            Line(indent + "bytes" + label + " " + std::to_string(bytes.size()) + " " +
                 (bytes.empty() ? std::string("-") : EncodeHex(bytes.data(), bytes.size())));
            break;
        }
        case ParKind::TextRef: {
            const tTextRef ref = static_cast<const CPTextRef&>(node).Get();
            Line(indent + "tref" + label + " " + std::to_string(ref.dir) + " " + std::to_string(ref.num));
            break;
        }
        case ParKind::TextNr:
            Line(indent + "tnum" + label + " " + std::to_string(static_cast<const CPTextNr&>(node).Get()));
            break;
        case ParKind::Str:
            Line(indent + "str" + label + " " + QuoteBytes(static_cast<const CPStr&>(node).Get()));
            break;
        case ParKind::Set:
            throw CParSetError(0, "a parameter set inside the tree cannot be written");
        }
    }

    const char* m_eol;
    std::string m_out;
    std::size_t m_nodes = 0;
};

} // namespace

std::string FormatParFile(const CPSet& set, ParFileMode mode)
{
    return ParFileFormatter(mode).Run(set, mode);
}

} // namespace hostsim
