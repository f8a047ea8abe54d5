#pragma once
// A save of an edited symbol whose files changed on disk since the gallery
// read them: what the user is asked, and what each answer does. Nothing the
// user drew is dropped and nothing another editor wrote is replaced unless
// the user chose it; a symbol no longer on disk can only be saved as new.
#include "platform/messageservice.h"

// What stands at the symbol's number now, as the gallery would read it.
enum class SymbolNow {
    Renamed, // the same picture under another name
    Changed, // another picture, under its name now
    Deleted, // no symbol the gallery would show
};

enum class StaleChoice {
    SaveOver,    // into the symbol's files as they now stand
    SaveAsNew,   // under a free number, as New does
    GoOnEditing, // nothing written; the edits and the mode stay
};

struct StaleQuestion
{
    int stringId = 0;
    plat::MsgButtons buttons = plat::MsgButtons::OkCancel;
    // The text takes the symbol's name now after the name the user knows.
    bool namesNow = false;
};

StaleQuestion QuestionFor(SymbolNow now);
StaleChoice ChoiceOf(SymbolNow now, plat::MsgAnswer answer);
