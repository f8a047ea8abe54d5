#pragma once
// An edit view on the screen with what the frame would connect: a gallery
// pane beside it, the three mode bars, a menu bar with the mode popup and a
// command router that asks the view's map.
#include "editview/view/modemenu.h"
#include "model/displaypage.h"
#include "tests/editview/fakegallery.h"
#include "tests/support/editfixture.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace detest {

class ViewOnScreen : public ::testing::Test
{
  protected:
    explicit ViewOnScreen(const DisplayGeometry& geometry = kTestGeometry) : fixture(geometry)
    {
        view().setParent(&window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(&gallery);
        layout->addWidget(&view(), 1);
        gallery.view = &view();
        view().AttachGallery(&gallery);
        for (QWidget& bar : bars)
            bar.setParent(&barHolder);
        view().SetModeControls(&modes, {&bars[0], &bars[1], &bars[2]});
        // No test waits on an editing dialog: unanswered, it is cancelled.
        view().LayoutMode().Hooks().runEditDialog = [](QDialog&) {
            return static_cast<int>(QDialog::Rejected);
        };
        window.resize(640, 360);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~ViewOnScreen() override { view().setParent(nullptr); }

    CViewEdit& view() { return *fixture.view; }
    QWidget* viewport() { return view().viewport(); }
    CDisplayPage& Page() { return *view().GetCurrentPage(); }
    // The indexes of the current page's selected objects.
    std::vector<int> Selected()
    {
        std::vector<int> selected;
        for (int i = 0; i < Page().GetObjectCount(); ++i)
            if (Page().IsSelected(i))
                selected.push_back(i);
        return selected;
    }

    // The sequence a double click gives: press, release, double click, release.
    void DoubleClick(QPoint at)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
    }

    // Which bar shows: 0, 1 or 2, or -1 when not exactly one.
    int ShownBar() const
    {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (!bars[static_cast<std::size_t>(i)].isHidden())
                shown = shown == -1 ? i : -2;
        }
        return shown < 0 ? -1 : shown;
    }

    // The menu id the mode popup was loaded from, 0 when none is in the bar.
    int ModeMenuId() const
    {
        return modes.Current() != nullptr ? modes.Current()->actions().front()->text().toInt() : 0;
    }

    QImage Shown() { return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    EditFixture fixture;
    QWidget window;
    FakeGallery gallery;
    QWidget barHolder;
    std::array<QWidget, 3> bars;
    QMenuBar menuBar;
    CModeMenu modes{menuBar, 0, [](int id) {
                        auto menu = std::make_unique<QMenu>();
                        menu->addAction(QString::number(id));
                        return menu;
                    }};
    plat::CommandRouter router{
        [this] { return std::vector<const plat::CommandMap*>{&view().GetCommandMap()}; }};
};

} // namespace detest
