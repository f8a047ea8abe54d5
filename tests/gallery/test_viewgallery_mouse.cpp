// The mouse in the gallery: selecting and the save query, the context
// menus, the drag toward the edit view, and the gallery buttons' command.
#include "platform/commandrouter.h"
#include "res/galleryids.h"
#include "tests/gallery/viewfixture.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using detest::ViewFixture;

// Sends mouse events and commands to a gallery view and checks what it selects, asks, drags and
// passes on. Press, Release and Move act on the viewport in its own coordinates, while the
// fixture's links log the view's calls in members such as taken, menus and routed. A left press
// may first ask to save edits, then selects and arms a drag, which the following moves count down.
// Commands go through a CommandRouter that is given the view's command map.
void Press(ViewFixture& f, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(f.view.viewport(), button, {}, p);
}

void Release(ViewFixture& f, QPoint p)
{
    QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, p);
}

// Pass Qt::NoButton to imitate a release that the view never received.
void Move(ViewFixture& f, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // A move names no causing button; the held ones go in the buttons argument. sendEvent returns
    // after the view has handled it, so callers can check at once.
    QMouseEvent move(QEvent::MouseMove, p, f.view.viewport()->mapToGlobal(p), Qt::NoButton, buttons, {});
    QApplication::sendEvent(f.view.viewport(), &move);
}

// A dynamic gallery of a four-state template and a value template.
void LoadTemplates(ViewFixture& f)
{
    f.AddGallery("bml\\t", "T");
    CQuObject lamp(OBJ_KIND_SYMBOL, {0, 0, 16, 16});
    f.AddBml("bml\\t", "00000000", lamp, "a lamp");
    // The lamp is cell 0 and this value template cell 1; the menu, drag and double-click tests
    // rely on that order.
    CQuObject value(OBJ_KIND_WERT, {});
    value.SetText("12.5");
    f.AddBml("bml\\t", "00000001", value, "b value");
    f.Load("bml\\t");
}

TEST(GalleryMouse, AClickSelectsASymbolForTheEditView)
{
    ViewFixture f;
    f.LoadStatic(3);
    Press(f, f.CellCentre(1));
    Release(f, f.CellCentre(1));
    EXPECT_EQ(f.view.Library().m_nSel, 1);
    // The link logs m_nSel when it is called, so this also shows that the new selection was in
    // place before the edit view was told.
    EXPECT_EQ(f.taken, (std::vector<int>{1}));
    EXPECT_EQ(f.deselected, 1) << "the select tool gives way to the stamp tool";
    EXPECT_EQ(f.m_settings.m_nLayoutTool, 1);

    Press(f, {150, 280}); // below the last symbol
    Release(f, {150, 280});
    Press(f, f.CellCentre(1));
    Release(f, f.CellCentre(1));
    EXPECT_EQ(f.view.Library().m_nSel, 1);
    EXPECT_EQ(f.taken, (std::vector<int>{1})) << "neither empty space nor the same symbol changes anything";
    EXPECT_EQ(f.deselected, 1);
}

TEST(GalleryMouse, ASelectionChangeAsksToSaveWhatTheEditViewChanged)
{
    ViewFixture f;
    f.LoadStatic(3);
    // The question names the symbol being left, so s0 has to be selected first.
    f.view.Library().SetSel(0);
    f.symbolModified = true;
    f.statesModified = true;
    // Answers are used in order: Yes goes to the symbol's question, No to the states'. That gives
    // one save and no apply.
    f.messages->answers = {plat::MsgAnswer::Yes, plat::MsgAnswer::No};
    std::vector<int> modes;
    CGalleryLinks links = f.Links();
    // These replace the fixture's links, which would set editMode; here just the order of the
    // calls is kept.
    links.showSymbolMode = [&] { modes.push_back(1); };
    links.showStateMode = [&] { modes.push_back(2); };
    f.view.SetLinks(links);

    Press(f, f.CellCentre(2));
    ASSERT_EQ(f.messages->shown.size(), 2u);
    EXPECT_EQ(f.messages->shown[0].text, "Save the changes of \"s0\"?");
    EXPECT_EQ(f.messages->shown[0].buttons, plat::MsgButtons::YesNo);
    EXPECT_EQ(modes, (std::vector<int>{1, 2})) << "each edit is shown before it is asked about";
    EXPECT_EQ(f.saved, 1);
    EXPECT_EQ(f.applied, 0);
    EXPECT_EQ(f.view.Library().m_nSel, 2) << "No does not stop the change";
}

TEST(GalleryMouse, AFailedSaveOfTheEditsStopsTheSelectionChangeAndTheGalleryChange)
{
    // The symbol's save, then the states' apply, fails after the user said Yes.
    for (const bool symbol : {true, false}) {
        ViewFixture f;
        f.AddGallery("bmp\\t", "T");
        f.m_settings.m_strSpecialGallery = "bmp\\t";
        f.LoadStatic(3);
        f.view.Library().SetSel(0);
        // One kind of edit is pending in each pass, so every attempt below raises a single
        // question.
        f.symbolModified = symbol;
        f.statesModified = !symbol;
        // Both the save and the apply link now return false, and the modified flags stay set, so
        // each attempt asks again.
        f.savesWork = false;
        f.view.SetLinks(f.Links());
        f.taken.clear();
        const plat::CommandRouter router(
            [&f] { return std::vector<const plat::CommandMap*>{&f.view.Commands()}; });

        // Four ways to leave the symbol: a left press, a right press, choosing a gallery by its
        // index and the special gallery command. The commands count as handled even though the
        // change is refused.
        Press(f, f.CellCentre(2));
        Press(f, f.CellCentre(1), Qt::RightButton);
        EXPECT_TRUE(router.Route(ID_GAL_SELECT_FIRST + f.view.Library().FindGallery("bmp\\t")));
        EXPECT_TRUE(router.Route(ID_GAL_SPECIAL));
        EXPECT_EQ(f.saved + f.applied, 4) << "each was asked and tried";
        EXPECT_EQ(f.messages->shown.size(), 4u);
        EXPECT_EQ(f.view.Library().m_nSel, 0) << symbol;
        EXPECT_EQ(f.m_settings.m_strSelGallery, "bmp\\s");
        EXPECT_TRUE(f.menus.empty()) << "no menu of another symbol";
        EXPECT_TRUE(f.taken.empty()) << "the edit view keeps its edits";
    }
}

TEST(GalleryMouse, TheRightButtonShowsTheMenuOfWhatIsUnderIt)
{
    ViewFixture f;
    f.LoadStatic(2);
    Press(f, f.CellCentre(1), Qt::RightButton);
    Press(f, {150, 280}, Qt::RightButton);
    // The first right press moved the selection to cell 1, and the one on empty space must not
    // clear it.
    EXPECT_EQ(f.view.Library().m_nSel, 1) << "empty space keeps the selection";
    ASSERT_EQ(f.menus.size(), 2u);
    EXPECT_EQ(f.menus[0].menuId, 106);
    EXPECT_EQ(f.menus[0].global, f.view.viewport()->mapToGlobal(f.CellCentre(1)));
    EXPECT_TRUE(f.menus[0].relabel.empty());
    EXPECT_EQ(f.menus[1].menuId, 105);

    LoadTemplates(f);
    // LoadTemplates leaves the recorded menus alone, so they are cleared for the indexes below to
    // start at 0.
    f.menus.clear();
    Press(f, f.CellCentre(0), Qt::RightButton);
    Press(f, f.CellCentre(1), Qt::RightButton);
    ASSERT_EQ(f.menus.size(), 2u);
    EXPECT_EQ(f.menus[0].menuId, 107);
    EXPECT_EQ(f.menus[1].menuId, 108);
    // The value template's menu carries its own text for command 2017, while the static symbol's
    // menu above needed none.
    EXPECT_EQ(f.menus[1].relabel, (std::map<int, std::string>{{2017, "New template..."}}));

    // The context-menu key: the menu of the selection, which stays.
    plat::CommandRouter router([&] { return std::vector<const plat::CommandMap*>{&f.view.Commands()}; });
    EXPECT_TRUE(router.Route(2049));
    EXPECT_EQ(f.menus.back().menuId, 108);
    EXPECT_EQ(f.view.Library().m_nSel, 1);
}

TEST(GalleryMouse, ADragStartsOnTheThirdMoveAndHandsOverInTheDisplay)
{
    ViewFixture f;
    f.LoadStatic(2);
    const QPoint start = f.CellCentre(0);
    // The area is in screen coordinates, like the pointer it is compared with, and covers viewport
    // points (150, 200) to (189, 239).
    f.dropArea = QRect(f.view.viewport()->mapToGlobal(QPoint(150, 200)), QSize(40, 40));
    Press(f, start);
    // The press sets the count to 3 and each move with the button held takes one off, so the first
    // two moves must not start a drag.
    EXPECT_EQ(f.view.GetDragArm(), 3);
    Move(f, start + QPoint(1, 0));
    Move(f, start + QPoint(2, 0));
    EXPECT_FALSE(f.view.IsDragging());
    Move(f, start + QPoint(3, 0));
    ASSERT_TRUE(f.view.IsDragging());
    ASSERT_TRUE(f.view.GetDragImage().Window());
    EXPECT_TRUE(f.view.GetDragImage().Window()->isVisible());
    // The picture is 16 x 8, so its window starts 16 left of and 8 above the pointer.
    const QPoint pointer = f.view.viewport()->mapToGlobal(start + QPoint(3, 0));
    EXPECT_EQ(f.view.GetDragImage().Window()->geometry(), QRect(pointer - QPoint(16, 8), QSize(16, 8)))
        << "the pointer at the picture's bottom-right corner";
    EXPECT_EQ(*f.view.GetDragBitmap(), *f.view.Library().m_arrItems[0].pBitmap);
    EXPECT_EQ(f.status, "Ready");

    // Both points lie inside the drop area, but only the first entry may hand the drag over.
    Move(f, {160, 210});
    Move(f, {165, 215});
    EXPECT_EQ(f.tookDrag, 1) << "the edit view takes the drag once";
    f.view.MoveDragImage(f.dropArea.center());
    // QRect's bottomRight is left + width - 1, so it lies one pixel short of the pointer both
    // ways.
    EXPECT_EQ(f.view.GetDragImage().Window()->geometry().bottomRight(), f.dropArea.center() - QPoint(1, 1));
    // Ending the drag gives up both the window and the bitmap.
    f.view.EndDrag();
    EXPECT_FALSE(f.view.IsDragging());
    EXPECT_FALSE(f.view.GetDragImage().Window());
    EXPECT_FALSE(f.view.GetDragBitmap());
}

TEST(GalleryMouse, ADragEndsWhenTheButtonGoesUp)
{
    ViewFixture f;
    f.LoadStatic(2);
    int editArmCleared = 0;
    CGalleryLinks links = f.Links();
    links.clearEditDragArm = [&] { ++editArmCleared; };
    f.view.SetLinks(links);
    const QPoint start = f.CellCentre(1);

    Press(f, start);
    Release(f, start);
    // The release must clear the count, or later moves could go on from it.
    EXPECT_EQ(f.view.GetDragArm(), 0) << "released before the third move";
    EXPECT_FALSE(f.view.IsDragging());

    Press(f, start);
    for (int i = 1; i <= 3; ++i)
        Move(f, start + QPoint(i, i));
    ASSERT_TRUE(f.view.IsDragging());
    Move(f, start, Qt::NoButton); // the button went up where the gallery did not see it
    EXPECT_FALSE(f.view.IsDragging());
    EXPECT_FALSE(f.view.GetDragImage().Window());
    // The fixture's default drop area lies at (-100, -100), away from these moves, so no handover
    // may be logged.
    EXPECT_EQ(f.tookDrag, 0);
    // A lower bound, since the test covers two endings but does not fix how often the link is
    // called.
    EXPECT_GE(editArmCleared, 2);
}

TEST(GalleryMouse, OnlyTheLayoutTakesADrag)
{
    ViewFixture f;
    f.LoadStatic(2);
    // This makes the showsPages link return false. Pressing still selects, but the count stays 0.
    f.editMode = 1;
    Press(f, f.CellCentre(1));
    EXPECT_EQ(f.view.Library().m_nSel, 1);
    EXPECT_EQ(f.view.GetDragArm(), 0);
    // Four moves, one more than an armed drag needs.
    for (int i = 1; i <= 4; ++i)
        Move(f, f.CellCentre(1) + QPoint(i, 0));
    EXPECT_FALSE(f.view.IsDragging());
}

TEST(GalleryMouse, ADataTemplateIsDraggedAsItsText)
{
    ViewFixture f;
    LoadTemplates(f);
    const QPoint start = f.CellCentre(1);
    Press(f, start);
    for (int i = 1; i <= 3; ++i)
        Move(f, start + QPoint(i, 0));
    ASSERT_TRUE(f.view.GetDragBitmap());
    // The picture is read back as text: it shows the template's content, not its name "b value".
    EXPECT_EQ(f.ReadText(*f.view.GetDragBitmap()), "12.5");
    f.view.EndDrag();
}

TEST(GalleryMouse, ADoubleClickOpensTheSymbolForEditingOrItsProperties)
{
    ViewFixture f;
    f.LoadStatic(1);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, f.CellCentre(0));
    LoadTemplates(f);
    f.view.Library().SetSel(0);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, f.CellCentre(0));
    f.view.Library().SetSel(1);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, f.CellCentre(1));
    // Load does not clear routed, so the list spans all three double-clicks: the static symbol and
    // the lamp give 2059, the value template 2008.
    EXPECT_EQ(f.routed, (std::vector<int>{2059, 2059, 2008}));
}

TEST(GalleryCommands, TheGalleryButtonsShowTheirGallery)
{
    ViewFixture f;
    f.AddGallery("bmp\\a", "A");
    f.AddGallery("bmp\\b", "B");
    f.AddBmp("bmp\\a", "00000000", detest::Picture(8, 8), "in a");
    f.AddBmp("bmp\\b", "00000000", detest::Picture(8, 8), "in b");
    f.Load("bmp\\a");
    f.menuTexts.clear();
    plat::CommandRouter router([&] { return std::vector<const plat::CommandMap*>{&f.view.Commands()}; });

    // Command 2900 plus an index stands for the gallery at that index; the one shown is checked,
    // and an index past the last is disabled.
    EXPECT_TRUE(router.Update(2900).checked);
    EXPECT_FALSE(router.Update(2901).checked);
    EXPECT_FALSE(router.Update(2902).enabled) << "no third gallery";
    EXPECT_TRUE(router.Route(2901));
    EXPECT_EQ(f.m_settings.m_strSelGallery, "bmp\\b");
    EXPECT_EQ(f.view.Library().m_arrItems.front().strText, "in b");
    EXPECT_TRUE(router.Update(2901).checked);

    // A load writes menu texts, so a map still empty after the command shows that nothing was
    // loaded.
    f.menuTexts.clear();
    // With a selected symbol and a pending edit, a real change of gallery would raise the save
    // question.
    f.symbolModified = true;
    f.view.Library().SetSel(0);
    EXPECT_TRUE(router.Route(2901));
    EXPECT_TRUE(f.menuTexts.empty()) << "the gallery shown is not loaded again";
    EXPECT_TRUE(f.messages->shown.empty()) << "nor asked about";
    // A disabled command is not routed, unlike 2901 above, which counts as handled although it
    // changes nothing.
    EXPECT_FALSE(router.Route(2902));
}

} // namespace
