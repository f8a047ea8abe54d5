#pragma once
// devhost's commands. Each command group is a file of its own that adds its
// commands to the table with a CommandRegistration, so adding a group needs
// no other change.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace devhost {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

struct Command
{
    std::string_view name;
    std::string_view usage;   // the arguments after the name
    std::string_view summary; // one line
    int (*run)(const std::vector<std::string>& args);
};

class CommandTable
{
  public:
    static CommandTable& Instance();
    void Add(const Command& command);
    const Command* Find(std::string_view name) const;
    // In name order.
    std::vector<Command> All() const;

  private:
    std::vector<Command> m_commands;
};

struct CommandRegistration
{
    CommandRegistration(std::initializer_list<Command> commands);
};

// Prints "usage: devhost NAME USAGE" to standard error; returns kUsage.
int Usage(std::string_view name);

} // namespace devhost
