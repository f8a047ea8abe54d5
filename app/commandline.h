#pragma once
// What the program reads from its command line, once Qt has taken the
// options that are its own: the language letter, and whether the user's
// settings are to be wiped instead of starting.
#include <string>
#include <vector>

struct CommandLine
{
    // 'a' to 'l'; 'b', the default language, for anything else.
    char language = 'b';
    // A '-' anywhere: the settings are deleted and the program ends.
    bool wipeSettings = false;
};

// Arguments longer than this are cut: no letter or minus sign beyond them
// changes what the program does.
inline constexpr std::size_t kMaxCommandLineBytes = 32 * 1024;

// arguments: what follows the program's name, each in the run's code page.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);
