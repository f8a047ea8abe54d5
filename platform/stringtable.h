#pragma once
// The run's resource strings: id -> text in the run's code page, filled from
// the language bundle at start. Message boxes by string id go through here.
#include "platform/format.h"
#include "platform/messageservice.h"

#include <string>
#include <unordered_map>

namespace plat {

class StringTable
{
  public:
    // The table of this run.
    static StringTable& Run();

    void Set(int id, std::string text);
    void Clear();
    // Null when the table has no string with that id.
    const std::string* Find(int id) const;
    // No bundle installed: a tool that runs without the editor's bundle.
    bool IsEmpty() const { return m_strings.empty(); }

  private:
    std::unordered_map<int, std::string> m_strings;
};

// The string with that id; empty when there is none.
std::string LoadResString(int id);

struct MsgStyle
{
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

// Shows string id through the message service.
MsgAnswer MessageBoxId(int id, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

// Shows string id used as a format for args (user and file text only ever
// go in as arguments). The request records the id.
MsgAnswer ShowFormatted(int id, MsgStyle style, const std::vector<FormatArg>& args);

template <typename... Args> MsgAnswer MessageBoxFormat(int id, MsgStyle style, const Args&... args)
{
    return ShowFormatted(id, style, {detail::ToFormatArg(args)...});
}

template <typename... Args> MsgAnswer MessageBoxFormat(int id, const Args&... args)
{
    return MessageBoxFormat(id, MsgStyle{}, args...);
}

} // namespace plat
