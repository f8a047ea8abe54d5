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
    EXPECT_EQ(static_cast<int>(pages.m_arrUndo.size()), c.steps) << c.what;
    EXPECT_EQ(pages.m_bDocModified, c.modified) << c.what;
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
                                   p.m_bDocModified = false;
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
    EXPECT_TRUE(pages.m_arrUndo.empty());
    EXPECT_TRUE(pages.m_bDocModified);
    EXPECT_FALSE(pages.OnUpdateEditUndoLayout());
}

} // namespace
