/*
 * Holds one table for the whole process and turns string ids into message requests: the id is
 * looked up, a missing one gives empty text, and the id goes along with the text to the message
 * service.
 */
#include "platform/stringtable.h"

namespace plat {

StringTable& StringTable::Run()
{
    static StringTable table;
    return table;
}

void StringTable::Set(int id, std::string text)
{
    m_strings[id] = std::move(text);
}

void StringTable::Clear()
{
    m_strings.clear();
}

const std::string* StringTable::Find(int id) const
{
    const auto it = m_strings.find(id);
    // Points into the map, so it must not be kept past a Clear.
    return it == m_strings.end() ? nullptr : &it->second;
}

std::string LoadResString(int id)
{
    const std::string* text = StringTable::Run().Find(id);
    return text == nullptr ? std::string() : *text;
}

MsgAnswer MessageBoxId(int id, MsgButtons buttons, MsgIcon icon)
{
    return MessageService::Instance().Show({id, LoadResString(id), buttons, icon});
}

MsgAnswer ShowFormatted(int id, MsgStyle style, const std::vector<FormatArg>& args)
{
    return MessageService::Instance().Show(
        {id, FormatChecked(LoadResString(id), args), style.buttons, style.icon});
}

} // namespace plat
