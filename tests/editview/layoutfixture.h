#pragma once
// Layout mode on the screen for the tools and the mouse: the sample
// geometry (240 x 64, 8 x 8 cells) at zoom 2, a static gallery symbol, the
// strings the tools show, and what the frame's hooks and the editing
// dialogs were asked.
#include "editview/view/editcommands.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/editview/dialogscript.h"
#include "tests/editview/pictureart.h"
#include "tests/editview/viewfixture.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace detest {

class LayoutFixture : public ViewOnScreen
{
  protected:
    LayoutFixture()
    {
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(IDS_ROW_COLUMN_PANE, "Row %d, column %d");
        strings.Set(IDS_IDLE, "Ready");
        fixture.m_settings.m_nDisplayZoom = 2;
        fixture.m_settings.m_nUndoLevels = 20;
        view().ResetPages();
        symbol = ArtBitmap(
            {"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"});
        gallery.dynamic = false;
        gallery.item = {.index = 0, .picture = &symbol, .fileName = "00000000", .text = "Box"};
        CViewEdit& v = view();
        v.m_hooks.setStatusText = [this](const std::string& text) { status = text; };
        LayoutHooks& hooks = v.LayoutMode().Hooks();
        hooks.showContextMenu = [this](int id, const QPoint&) { menus.push_back(id); };
        hooks.doCache = &fixture.m_doCache;
        // The editing dialogs are counted, and answered by the test or cancelled.
        hooks.runEditDialog = [this](QDialog& dlg) {
            ++(dlg.objectName() == kLinkDialog ? linkDialogs : editorsOpened);
            return answerDialog ? answerDialog(dlg) : static_cast<int>(QDialog::Rejected);
        };
        hooks.popupMatrix = [this] {
            ++popups;
            return true;
        };
        // The trackers' loops wait for the mouse: a placement stays where
        // it starts, as a click without a move leaves it, and no stroke runs.
        v.LayoutMode().Trackers().floating = [](plat::Rect&, plat::Point, int) { return true; };
        v.LayoutMode().Trackers().stroke = [](plat::Rect&, plat::Point) { return false; };
    }

    // The hooks write into this fixture, which goes before the view does.
    ~LayoutFixture() override
    {
        view().m_hooks = {};
        view().LayoutMode().Hooks() = {};
    }

    // The client point at the middle of a cell (column, row) at zoom 2.
    static QPoint Cell(int column, int row) { return {(column * 8 + 4) * 2 + 8, (row * 8 + 4) * 2 + 8}; }

    void SelectTool(int tool) { ASSERT_TRUE(router.Route(ID_LAYOUT_TOOL_FIRST + tool)); }
    // The release is queued first: a drag's loop that the press starts ends on it.
    void Click(QPoint at, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTimer::singleShot(0,
                           [this, at, keys, button] { QTest::mouseRelease(viewport(), button, keys, at); });
        QTest::mousePress(viewport(), button, keys, at);
        QApplication::processEvents();
    }
    // A move with buttons held (QTest's own moves carry no buttons).
    void Move(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = {})
    {
        QMouseEvent event(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, buttons, keys);
        QApplication::sendEvent(viewport(), &event);
    }

    int Undos() const { return fixture.Pages().GetUndoCount(); }
    bool Modified() const { return fixture.Pages().IsDocModified(); }
    // The ink of display pixel (x, y) in the page's background.
    bool InkAt(int x, int y) { return !Page().GetBackground()->GetPixel(x, y); }
    void Undo() { ASSERT_TRUE(router.Route(ID_EDIT_UNDO)); }

    plat::MonoBitmap symbol{1, 1};
    TextEntryScript texts;
    std::string status;
    std::vector<int> menus;
    static constexpr const char* kLinkDialog = "1083";
    // Answers each editing dialog the view opens; empty cancels it.
    std::function<int(QDialog&)> answerDialog;
    int editorsOpened = 0;
    int linkDialogs = 0;
    int popups = 0;
};

} // namespace detest
