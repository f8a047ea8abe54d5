// devhost, the command-line host: plays the host's part for the editor on a
// host folder of our own files.
#include "hostsim/devhost/commandtable.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

void PrintHelp()
{
    std::cout << "usage: devhost [--host FOLDER] COMMAND [ARGUMENTS]\n"
                 "The host folder is FOLDER, else $DISPLAYEDITOR_HOST_DIR, else the current folder.\n\n";
    for (const devhost::Command& c : devhost::CommandTable::Instance().All())
        std::cout << "  " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // --host sets the host folder for the library as well, through the
    // variable it reads.
    if (args.size() >= 2 && args[0] == "--host") {
        ::setenv("DISPLAYEDITOR_HOST_DIR", args[1].c_str(), 1);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "help" || args[0] == "--help") {
        PrintHelp();
        return args.empty() ? devhost::kUsage : devhost::kOk;
    }
    const devhost::Command* command = devhost::CommandTable::Instance().Find(args[0]);
    if (!command) {
        std::cerr << "devhost: unknown command \"" << args[0] << "\"; try devhost help\n";
        return devhost::kUsage;
    }
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
}
