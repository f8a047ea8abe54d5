#pragma once
// Whether a name the user typed can be a symbol's name. A name is kept in
// the symbol's text file, one line per language, and must come back from
// it as typed. Symbol files are numbered, so a name never becomes a path;
// nothing that reads like one (a separator, "..", a device name) is taken
// either, so that no later use of a name as a file name can leave the data
// folder. Widget-free.
#include "platform/codepage.h"

#include <string>
#include <string_view>

// The longest name in bytes of the run's code page: as long as the sort
// key, so that names sort and compare whole.
inline constexpr int kMaxSymbolNameBytes = 80;

// The name in the run's code page, or the message that refuses it.
struct SymbolNameCheck
{
    std::string name;  // the typed name in the code page; empty when refused
    int messageId = 0; // 0 when the name can be used
    bool IsOk() const { return messageId == 0; }
};

// Refuses (with the "please enter a name" message) an empty or blank name,
// "." and "..", a name holding "/", "\", "//", a control character or a
// character the code page cannot hold, a device name such as "CON" or
// "lpt1.txt", and a name longer than kMaxSymbolNameBytes.
SymbolNameCheck CheckSymbolName(std::u16string_view typed, const plat::CodePage& codePage);
