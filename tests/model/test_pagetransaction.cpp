// An edit of the current page leaves an undo step and marks the document
// modified only when it changed the page: once per edit however often it
// says so, never for a page other than the one it began on, and without the
// step (the change still marked) when the snapshot could not be made.
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "tests/support/failingallocation.h"
#include "tests/support/modelfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

void Scribble(CPageList& pages)
{
    pages.GetCurrentPage()->AddObject(
        std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{8, 16, 16, 24}));
}

struct EditCase
{
    const char* what;
    int undoLevels;
    std::function<void(CPageList&, CPageTransaction&)> edit;
    int steps;
    bool modified;
};

class PageTransaction : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(PageTransaction, StepAndModifiedOnlyForAChange)
{
    const EditCase& c = GetParam();
    detest::ModelFixture fixture;
    CPageList& pages = fixture.Pages();
    fixture.ResetPages();
    const int before = pages.GetCurrentPage()->GetObjectCount();
    {
        CPageTransaction edit(pages, c.undoLevels);
        c.edit(pages, edit);
    }
    EXPECT_EQ(pages.GetUndoCount(), c.steps) << c.what;
    EXPECT_EQ(pages.IsDocModified(), c.modified) << c.what;
    if (c.steps == 1) {
        pages.OnEditUndoLayout();
        EXPECT_EQ(pages.GetCurrentPage()->GetObjectCount(), before) << c.what << ": undo gives the page back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PageTransaction,
    ::testing::Values(EditCase{"changed", 20,
                               [](CPageList& p, CPageTransaction& e) {
                                   Scribble(p);
                                   e.Commit();
                               },
                               1, true},
                      EditCase{"ended without a change", 20, [](CPageList&, CPageTransaction&) {}, 0, false},
                      EditCase{"reported unchanged", 20,
                               [](CPageList&, CPageTransaction& e) { EXPECT_FALSE(e.Commit(false)); }, 0,
                               false},
                      EditCase{"a press and its moves, each changing", 20,
                               [](CPageList& p, CPageTransaction& e) {
                                   for (int i = 0; i < 3; ++i) {
                                       Scribble(p);
                                       EXPECT_TRUE(e.Commit(true));
                                   }
                               },
                               1, true},
                      EditCase{"undo switched off", 0,
                               [](CPageList& p, CPageTransaction& e) {
                                   Scribble(p);
                                   e.Commit();
                               },
                               0, true},
                      EditCase{"its page left before the change was reported", 20,
                               [](CPageList& p, CPageTransaction& e) {
                                   p.InsertPage(1);
                                   Scribble(p);
                                   e.Commit();
                               },
                               0, true},
                      EditCase{"its page put back by undo before the change was reported", 20,
                               [](CPageList& p, CPageTransaction& e) {
                                   CPageTransaction earlier(p, 20);
                                   earlier.Commit();
                                   p.OnEditUndoLayout();
                                   p.MarkSaved();
                                   Scribble(p);
                                   e.Commit();
                               },
                               0, true}));

// The page copy that runs out of memory: the edit goes on, marked, with no
// step to undo it.
TEST(PageTransactionMemory, ChangeStandsWithoutItsStepWhenTheSnapshotFails)
{
    if (!detest::ScopedAllocationFailure::Supported())
        GTEST_SKIP() << "allocations cannot fail under the address sanitizer";
    detest::ModelFixture fixture;
    CPageList& pages = fixture.Pages();
    fixture.ResetPages();
    std::optional<CPageTransaction> edit;
    {
        // The background's bits are the page's one large block.
        const detest::ScopedAllocationFailure outOfMemory(1024);
        edit.emplace(pages, 20);
        EXPECT_GT(outOfMemory.Refused(), 0);
    }
    Scribble(pages);
    edit->Commit();
    EXPECT_TRUE(pages.GetUndoCount() == 0);
    EXPECT_TRUE(pages.IsDocModified());
    EXPECT_FALSE(pages.OnUpdateEditUndoLayout());
}

// Modified means "not the version last saved": undoing back to it leaves
// nothing to save, a change the undo cannot take back keeps it modified
// until the next save, and a rolled-back edit leaves the flag as it was.
struct SaveCase
{
    const char* what;
    // e: an edit with its step, f: a change without one, u: undo, s: save,
    // r: an edit rolled back after a dialog's own edit took its step.
    const char* steps;
    bool modified;
};

class SavedVersion : public ::testing::TestWithParam<SaveCase>
{
};

TEST_P(SavedVersion, ModifiedOnlyAwayFromIt)
{
    const SaveCase& c = GetParam();
    detest::ModelFixture fixture;
    CPageList& pages = fixture.Pages();
    fixture.ResetPages();
    pages.MarkSaved();
    for (const char* step = c.steps; *step != '\0'; ++step) {
        switch (*step) {
        case 'e': {
            CPageTransaction edit(pages, 20);
            Scribble(pages);
            edit.Commit();
            break;
        }
        case 'f':
            CPageTransaction(pages).Commit();
            break;
        case 'u':
            pages.OnEditUndoLayout();
            break;
        case 's':
            pages.MarkSaved();
            break;
        case 'r': {
            const int steps = pages.GetUndoCount();
            CPageTransaction before(pages, 20, CPageTransaction::Step::None);
            {
                CPageTransaction edit(pages, 20);
                Scribble(pages);
                edit.Commit();
            }
            before.Rollback();
            EXPECT_EQ(pages.GetUndoCount(), steps) << c.what;
            break;
        }
        default:
            FAIL() << *step;
        }
    }
    EXPECT_EQ(pages.IsDocModified(), c.modified) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SavedVersion,
    ::testing::Values(SaveCase{"an edit", "e", true}, SaveCase{"an edit undone", "eu", false},
                      SaveCase{"two edits, one undone", "eeu", true},
                      SaveCase{"two edits, both undone", "eeuu", false},
                      SaveCase{"saved after an edit, then undone", "esu", true},
                      SaveCase{"undone past the save and edited again", "eseuue", true},
                      SaveCase{"a change without a step under an edit", "feu", true},
                      SaveCase{"saved after the change without a step", "fseu", false},
                      SaveCase{"rolled back while saved", "r", false},
                      SaveCase{"rolled back while modified", "er", true},
                      SaveCase{"rolled back, then the earlier edit undone", "eru", false}));

} // namespace
