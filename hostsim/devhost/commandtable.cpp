/*
 * Holds the commands that registrations add and that Find, All and Usage read.
 */
#include "hostsim/devhost/commandtable.h"

#include <algorithm>
#include <iostream>

namespace devhost {

CommandTable& CommandTable::Instance()
{
    // Created on first use, so registrations running during static initialisation find it ready in
    // whatever order the source files are initialised.
    static CommandTable table;
    return table;
}

void CommandTable::Add(const Command& command)
{
    m_commands.push_back(command);
}

// The result points into the vector, so a later Add can invalidate it.
const Command* CommandTable::Find(std::string_view name) const
{
    for (const Command& c : m_commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::vector<Command> CommandTable::All() const
{
    std::vector<Command> all = m_commands;
    // Sorts a copy; the table keeps its registration order.
    std::sort(all.begin(), all.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    return all;
}

CommandRegistration::CommandRegistration(std::initializer_list<Command> commands)
{
    for (const Command& c : commands)
        CommandTable::Instance().Add(c);
}

int Usage(std::string_view name)
{
    if (const Command* c = CommandTable::Instance().Find(name))
        std::cerr << "usage: devhost " << c->name << " " << c->usage << "\n";
    return kUsage;
}

} // namespace devhost
