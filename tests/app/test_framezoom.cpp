// Zooming through the whole range on the largest display, in the frame as
// the program shows it, with the device picture at zoom 1: each click on a
// zoom button paints the edit view once, also where the scroll bars come or go.
#include "app/settingsdlg.h"
#include "editview/view/editcommands.h"
#include "editview/view/viewedit.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <string>

namespace {

constexpr int ID_SETTINGS_DIALOG = 2045;
constexpr int IDC_LCD_WIDTH = 1017;
constexpr int IDC_LCD_HEIGHT = 1018;

class PaintCount : public QObject
{
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class FrameZoom : public frametest::FrameTest
{
  protected:
    FrameZoom()
    {
        // The sample panel (320 x 200) fits the window at zoom 1; the
        // display at zoom 2 does not.
        WriteConfig(
            "DataDir " + std::string(DE_SOURCE_DIR) +
            "/sample/data\nStartImport 0\nShowDevBitmap 1\nDevBitmapName panel\nDevBitmapOffset 40,32\n");
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        frame->resize(1280, 900);
        QApplication::processEvents();
    }

    // The largest display, as the settings dialog makes it.
    void SetLargestDisplay()
    {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<CSettingsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QSpinBox*>(QString::number(IDC_LCD_WIDTH))->setValue(1000);
            dialog->findChild<QSpinBox*>(QString::number(IDC_LCD_HEIGHT))->setValue(1000);
            messages->answers.assign({plat::MsgAnswer::Yes, plat::MsgAnswer::No});
            dialog->accept();
            if (dialog->isVisible())
                dialog->reject();
        });
        frame->CommandAction(ID_SETTINGS_DIALOG)->trigger();
    }

    // A click on the command's tool bar button (the menu's command when no
    // bar has one), then what the program does until it waits again: the
    // paints, and the idle pass that updates the buttons.
    void Click(int id)
    {
        QAction* action = frame->CommandAction(id);
        ASSERT_TRUE(action->isEnabled()) << id;
        QWidget* button = nullptr;
        for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
            if (bar->isVisible() && bar->widgetForAction(action) != nullptr)
                button = bar->widgetForAction(action);
        }
        if (button != nullptr)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::processEvents();
            frame->UpdateCommandUI();
        }
        QApplication::processEvents();
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameZoom, EveryStepThroughTheRangePaintsTheViewOnce)
{
    SetLargestDisplay();
    ASSERT_EQ(frame->m_env.m_geometry.width, 1000);
    ASSERT_EQ(frame->m_env.m_geometry.height, 1000);
    if (frame->m_settings.m_nDisplayZoom != 1)
        Click(ID_ZOOM_NORMAL);
    ASSERT_EQ(frame->m_settings.m_nDisplayZoom, 1);
    QWidget* viewport = frame->m_pEditView->viewport();
    const bool barsAtZoom1 = frame->m_pEditView->horizontalScrollBar()->isVisible();
    PaintCount count;
    viewport->installEventFilter(&count);
    // Up to the top end, down to the bottom one, and away from each again.
    const int steps[] = {ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_OUT,    ID_ZOOM_OUT,
                         ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_NORMAL, ID_ZOOM_IN};
    for (const int id : steps) {
        const int from = frame->m_settings.m_nDisplayZoom;
        count.paints = 0;
        Click(id);
        EXPECT_NE(frame->m_settings.m_nDisplayZoom, from) << id;
        EXPECT_EQ(count.paints, 1) << "from zoom " << from << " to " << frame->m_settings.m_nDisplayZoom;
    }
    EXPECT_FALSE(barsAtZoom1) << "the panel fits at zoom 1";
    EXPECT_TRUE(frame->m_pEditView->horizontalScrollBar()->isVisible()) << "the display does not at zoom 2";
}

// A call queued for the view, as the document queues the display's load,
// is not run inside a zoom step, also where the bars come or go, but after
// it as the program waits again.
TEST_F(FrameZoom, AZoomStepRunsNoCallQueuedForTheView)
{
    SetLargestDisplay();
    if (frame->m_settings.m_nDisplayZoom != 1)
        Click(ID_ZOOM_NORMAL);
    CViewEdit* view = frame->m_pEditView;
    const struct
    {
        int id;
        bool bars;
    } steps[] = {{ID_ZOOM_IN, true}, {ID_ZOOM_IN, true}, {ID_ZOOM_NORMAL, false}};
    for (const auto& step : steps) {
        const int from = frame->m_settings.m_nDisplayZoom;
        bool ran = false;
        QMetaObject::invokeMethod(
            view, [&ran] { ran = true; }, Qt::QueuedConnection);
        frame->UpdateCommandUI();
        frame->CommandAction(step.id)->trigger();
        EXPECT_NE(frame->m_settings.m_nDisplayZoom, from);
        EXPECT_FALSE(ran) << "from zoom " << from;
        // The bars are there or gone as the step ends.
        EXPECT_EQ(view->horizontalScrollBar()->isVisible(), step.bars) << "from zoom " << from;
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), step.bars) << "from zoom " << from;
        QApplication::processEvents();
        EXPECT_TRUE(ran) << "from zoom " << from;
    }
}

} // namespace
