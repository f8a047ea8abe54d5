#pragma once
// What was wrong with a host file that is there but could not be used, so
// the editor can name the file and the fault instead of going on silently.
#include <string>

struct HostFileDamage
{
    std::string file; // the file's name; empty when nothing was wrong
    std::string what; // the reader's words, with the line where it knows it

    bool IsDamaged() const { return !file.empty(); }
};
