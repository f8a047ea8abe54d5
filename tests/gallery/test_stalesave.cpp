// What a user is asked when a save of edits finds the symbol changed on
// disk, and what each button of that box does.
#include "gallery/stalesave.h"

#include "res/galleryids.h"

#include <gtest/gtest.h>

namespace {

using plat::MsgAnswer;
using plat::MsgButtons;

TEST(StaleSave, ASymbolStillOnDiskOffersAllThreeAndADeletedOneOnlyANewSymbol)
{
    struct Row
    {
        SymbolNow now;
        int stringId;
        MsgButtons buttons;
        bool namesNow;
        // The choice of each answer: Yes, No, Ok, Cancel.
        StaleChoice yes, no, ok, cancel;
    };
    constexpr StaleChoice over = StaleChoice::SaveOver;
    constexpr StaleChoice asNew = StaleChoice::SaveAsNew;
    constexpr StaleChoice keep = StaleChoice::GoOnEditing;
    // An answer the box does not offer (as a script may give) keeps the edits.
    const Row rows[] = {
        {SymbolNow::Renamed, IDS_GAL_SAVE_RENAMED, MsgButtons::YesNoCancel, true, over, asNew, keep, keep},
        {SymbolNow::Changed, IDS_GAL_SAVE_CHANGED, MsgButtons::YesNoCancel, true, over, asNew, keep, keep},
        {SymbolNow::Deleted, IDS_GAL_SAVE_DELETED, MsgButtons::OkCancel, false, keep, keep, asNew, keep},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.now));
        const StaleQuestion question = QuestionFor(row.now);
        EXPECT_EQ(question.stringId, row.stringId);
        EXPECT_EQ(question.buttons, row.buttons);
        EXPECT_EQ(question.namesNow, row.namesNow);
        EXPECT_EQ(ChoiceOf(row.now, MsgAnswer::Yes), row.yes);
        EXPECT_EQ(ChoiceOf(row.now, MsgAnswer::No), row.no);
        EXPECT_EQ(ChoiceOf(row.now, MsgAnswer::Ok), row.ok);
        EXPECT_EQ(ChoiceOf(row.now, MsgAnswer::Cancel), row.cancel);
    }
}

} // namespace
