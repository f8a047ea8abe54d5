// Layout undo: deep snapshots of the current page, as many as "UndoLevels"
// allows (at most 50), the oldest dropped; each Undo puts back the page as it
// was before the last change, byte for byte.
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "tests/support/modelfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const plat::MonoBitmap* bitmap)
{
    if (bitmap == nullptr) {
        out.push_back(0xEE);
        return;
    }
    for (const int v : {bitmap->Width(), bitmap->Height()})
        out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    out.insert(out.end(), bitmap->Bits().begin(), bitmap->Bits().end());
}

// Everything that makes up a page: background, label, and per object its
// kind, rectangle, text, current bitmap and selection flag.
Bytes PageBytes(const CDisplayPage& page)
{
    Bytes out;
    Append(out, page.GetBackground());
    Append(out, page.GetLabel());
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQuObject* object = page.GetObjectAt(i);
        const plat::Rect r = object->GetRect();
        for (const int v : {static_cast<int>(object->GetKind()), r.left, r.top, r.right, r.bottom})
            out.push_back(static_cast<std::uint8_t>(v));
        const std::string text = object->GetText();
        out.insert(out.end(), text.begin(), text.end());
        Append(out, object->GetCurrentBitmap());
        out.push_back(page.IsSelected(i) ? 1 : 0);
    }
    return out;
}

// The page as Undo gives it back: the same in every byte, no object selected.
Bytes Unselected(const CDisplayPage& page)
{
    CDisplayPage copy(page);
    copy.DeselectAll();
    return PageBytes(copy);
}

// Change k: a snapshot first, then a new object selected and a dot on the background.
void Change(detest::ModelFixture& fixture, int k)
{
    CPageTransaction(fixture.Pages(), fixture.m_settings.m_nUndoLevels).Commit();
    CDisplayPage& page = *fixture.Pages().GetCurrentPage();
    page.DeselectAll();
    auto object =
        std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{k % 30 * 8, 16, k % 30 * 8 + 8, 24});
    auto bitmap = std::make_unique<plat::MonoBitmap>(8, 8);
    bitmap->SetPixel(k % 8, k / 8 % 8, false);
    object->SetCurrentBitmap(std::move(bitmap));
    page.AddObject(std::move(object));
    page.Select(page.GetObjectCount() - 1);
    page.GetBackground()->SetPixel(k % 240, 30 + k / 240, false);
}

struct UndoCase
{
    int levels;
    int changes;
    int kept;
};

class LayoutUndo : public ::testing::TestWithParam<UndoCase>
{
};

TEST_P(LayoutUndo, KeepsTheLastSnapshotsAndRestoresThemInTurn)
{
    const UndoCase& c = GetParam();
    detest::ModelFixture fixture;
    CPageList& view = fixture.Pages();
    fixture.m_settings.m_nUndoLevels = c.levels;
    fixture.ResetPages();

    std::vector<Bytes> before; // before[k - 1]: the page before change k
    for (int k = 1; k <= c.changes; ++k) {
        Bytes state = Unselected(*view.GetCurrentPage());
        Change(fixture, k);
        before.push_back(std::move(state));
        EXPECT_EQ(view.GetUndoCount(), std::min(k, c.kept));
    }
    const Bytes last = PageBytes(*view.GetCurrentPage());

    for (int j = 0; j < c.kept; ++j) {
        ASSERT_TRUE(view.OnUpdateEditUndoLayout()) << "undo " << j + 1;
        const bool hadSelection = view.GetUndoPage(view.GetUndoCount() - 1)->GetSelectedCount() == 1;
        EXPECT_EQ(hadSelection, c.changes - j > 1) << "the snapshot keeps the flags it was taken with";
        view.MarkSaved();
        view.OnEditUndoLayout();
        const CDisplayPage& page = *view.GetCurrentPage();
        EXPECT_EQ(page.GetSelectedCount(), 0);
        EXPECT_EQ(PageBytes(page), before[static_cast<std::size_t>(c.changes - 1 - j)]) << "undo " << j + 1;
        EXPECT_TRUE(view.IsDocModified());
        EXPECT_EQ(view.GetCurrentPageIndex(), 0);
    }
    EXPECT_FALSE(view.OnUpdateEditUndoLayout());
    const Bytes end = PageBytes(*view.GetCurrentPage());
    view.OnEditUndoLayout();
    EXPECT_EQ(PageBytes(*view.GetCurrentPage()), end);
    if (c.kept == 0) {
        EXPECT_EQ(end, last);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LayoutUndo,
                         ::testing::Values(UndoCase{0, 3, 0},    // undo off: never enabled
                                           UndoCase{3, 5, 3},    // back to before the third change
                                           UndoCase{50, 60, 50}, // the deepest stack
                                           UndoCase{80, 55, 50}, // more than 50 counts as 50
                                           UndoCase{-4, 2, 0}));

TEST(LayoutUndoDefaults, TwentyLevelsWhenTheConfigurationIsSilent)
{
    detest::ModelFixture fixture;
    fixture.ResetPages();
    for (int k = 1; k <= 25; ++k)
        Change(fixture, k);
    EXPECT_EQ(fixture.Pages().GetUndoCount(), 20);
}

// Undo takes a snapshot of the current page only, and an unchanged page still
// counts as a change of the document.
TEST(LayoutUndoDefaults, UndoOfAnUnchangedPageDeselectsAndMarksModified)
{
    detest::ModelFixture fixture;
    CPageList& view = fixture.Pages();
    fixture.ResetPages();
    view.InsertPage(1);
    CDisplayPage& page = *view.GetCurrentPage();
    page.Select(0);
    CPageTransaction(view, fixture.m_settings.m_nUndoLevels).Commit();
    const Bytes snapshot = PageBytes(*view.GetUndoPage(0));
    view.MarkSaved();

    view.OnEditUndoLayout();
    EXPECT_EQ(view.GetPageCount(), 2);
    EXPECT_EQ(view.GetCurrentPageIndex(), 1);
    EXPECT_EQ(view.GetCurrentPage()->GetSelectedCount(), 0);
    EXPECT_TRUE(view.IsDocModified());
    EXPECT_NE(PageBytes(*view.GetCurrentPage()), snapshot) << "the flags were cleared";
    EXPECT_EQ(view.GetPage(0)->GetObjectCount(), 2);
}

// The page list says what to ask before a page goes and leaves the asking to
// its caller; only Yes deletes, and a single page offers no question.
TEST(PageDeleteQuestion, OnlyYesDeletesAndNothingIsShownByTheList)
{
    detest::ModelFixture fixture;
    CPageList& pages = fixture.Pages();
    fixture.ResetPages();
    EXPECT_FALSE(pages.DeletePageQuestion().has_value());
    pages.InsertPage(1);
    pages.MarkSaved();

    for (const plat::MsgAnswer answer : {plat::MsgAnswer::No, plat::MsgAnswer::Yes}) {
        const auto question = pages.DeletePageQuestion();
        ASSERT_TRUE(question.has_value());
        EXPECT_EQ(question->buttons, plat::MsgButtons::YesNo);
        const bool yes = answer == plat::MsgAnswer::Yes;
        EXPECT_EQ(question->answer(answer), yes);
        EXPECT_EQ(pages.GetPageCount(), yes ? 1 : 2);
        EXPECT_EQ(pages.IsDocModified(), yes);
    }
    EXPECT_TRUE(fixture.messages->shown.empty());
}

} // namespace
