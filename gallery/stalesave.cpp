/*
 * Maps what became of a symbol on disk to a question, and the user's answer to an action. Both
 * functions must be given the same SymbolNow, because the buttons QuestionFor picks decide which
 * answers ChoiceOf accepts.
 */
#include "gallery/stalesave.h"

#include "res/galleryids.h"

StaleQuestion QuestionFor(SymbolNow now)
{
    switch (now) {
    case SymbolNow::Renamed:
        return {IDS_GAL_SAVE_RENAMED, plat::MsgButtons::YesNoCancel, true};
    case SymbolNow::Changed:
        return {IDS_GAL_SAVE_CHANGED, plat::MsgButtons::YesNoCancel, true};
    case SymbolNow::Deleted:
        break;
    }
    return {IDS_GAL_SAVE_DELETED, plat::MsgButtons::OkCancel, false};
}

StaleChoice ChoiceOf(SymbolNow now, plat::MsgAnswer answer)
{
    // A box closed without a button answers Cancel; any answer the box did not offer keeps the edits.
    const bool offersOver = now != SymbolNow::Deleted;
    // Yes after Changed saves over the files; Yes after Deleted, where the box had just OK and
    // Cancel, goes on editing.
    switch (answer) {
    case plat::MsgAnswer::Yes:
        return offersOver ? StaleChoice::SaveOver : StaleChoice::GoOnEditing;
    case plat::MsgAnswer::No:
        return offersOver ? StaleChoice::SaveAsNew : StaleChoice::GoOnEditing;
    case plat::MsgAnswer::Ok:
        return offersOver ? StaleChoice::GoOnEditing : StaleChoice::SaveAsNew;
    case plat::MsgAnswer::Cancel:
        break;
    }
    return StaleChoice::GoOnEditing;
}
