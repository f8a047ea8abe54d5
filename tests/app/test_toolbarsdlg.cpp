// The toolbars dialog: its controls show and give back its values, and the
// frame shows and hides its bars and switches the tool tips of the bars
// and the gallery by the answer.
#include "app/flattoolbar.h"
#include "app/toolbarsdlg.h"
#include "gallery/viewgallery.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

// Buttons are looked up by object name, which is the control's id in decimal, so 1013 is found as
// "1013". The result is null when no child button has that name.
QAbstractButton* Control(const QWidget& dialog, int id)
{
    return dialog.findChild<QAbstractButton*>(QString::number(id));
}

// Answers the dialog that the next command opens.
void Answer(std::function<void(CToolbarsDlg&)> answer)
{
    // A zero timer fires only once an event loop runs, here the dialog's own, so Answer has to be
    // called before the dialog is opened.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<CToolbarsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

// In the order of m_bShowBar: 1009 stands for element 0 and 1118 for element 4.
constexpr int kChecks[] = {1009, 1010, 1011, 1012, 1118};

TEST(ToolbarsDialog, ControlsShowTheValuesAndOkGivesThemBack)
{
    CToolbarsDlg dialog;
    dialog.m_bShowBar = {true, false, true, false, false};
    Answer([](CToolbarsDlg& shown) {
        for (std::size_t i = 0; i < std::size(kChecks); ++i) {
            ASSERT_NE(Control(shown, kChecks[i]), nullptr) << kChecks[i];
            EXPECT_EQ(Control(shown, kChecks[i])->isChecked(), i == 0 || i == 2) << kChecks[i];
        }
        EXPECT_FALSE(Control(shown, 1013)->isChecked()) << "neither choice before one is given";
        EXPECT_FALSE(Control(shown, 1014)->isChecked());
        // 1012 is element 3, so this click turns false into true and the other four values come
        // back as they were set.
        Control(shown, 1012)->click();
        Control(shown, 1014)->click();
        shown.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_bShowBar, (std::array<bool, 5>{true, false, true, true, false}));
    EXPECT_EQ(dialog.m_nToolTipsOff, 1);
}

class FrameToolbars : public frametest::FrameTest
{
  protected:
    FrameToolbars()
    {
        WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) + "/sample/data\nStartImport 0\n");
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        frame->UpdateCommandUI();
    }
    CFlatToolBar* Bar(int id) const { return frame->findChild<CFlatToolBar*>(QString::number(id)); }
    // isVisibleTo asks whether the bar would show if the frame did, so the answer does not depend
    // on the frame being on screen.
    bool Shown(int id) const { return Bar(id)->isVisibleTo(frame.get()); }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameToolbars, OkShowsTheChosenBarsAndSwitchesEveryToolTip)
{
    ASSERT_TRUE(frame->m_settings.m_bToolTips);
    ASSERT_TRUE(frame->CommandAction(2016)->isEnabled());
    Answer([](CToolbarsDlg& shown) {
        EXPECT_EQ(shown.m_bShowBar, (std::array<bool, 5>{true, true, true, false, false}))
            << "layout mode's bars";
        EXPECT_TRUE(Control(shown, 1013)->isChecked());
        for (const int id : {1009, 1010, 1011, 1012, 1118, 1013, 1014})
            EXPECT_FALSE(Control(shown, id)->text().isEmpty()) << "the bundle names control " << id;
        // From true, true, true, false, false these clicks clear element 1, which hides bar
        // 0xE804, and set element 4, which shows 0xE807; 0xE800 keeps its state.
        Control(shown, 1010)->click();
        Control(shown, 1118)->click();
        Control(shown, 1014)->click();
        shown.accept();
    });
    frame->CommandAction(2016)->trigger();
    EXPECT_FALSE(Shown(0xE804));
    EXPECT_TRUE(Shown(0xE807));
    EXPECT_TRUE(Shown(0xE800));
    EXPECT_FALSE(frame->m_settings.m_bToolTips);
    // The bar just hidden is checked too: the switch reaches bars whether they show or not.
    for (const int id : {0xE800, 0xE804, 0xE805, 0xE806, 0xE807})
        EXPECT_FALSE(Bar(id)->HasToolTips()) << id;
    EXPECT_FALSE(frame->m_pGallery->AreToolTipsActive());

    Answer([](CToolbarsDlg& shown) {
        // Accepted, these two clicks would turn the tool tips on again and hide 0xE800, so both
        // checks after the reject would notice a value that got through.
        Control(shown, 1013)->click();
        Control(shown, 1009)->click();
        shown.reject();
    });
    frame->CommandAction(2016)->trigger();
    EXPECT_TRUE(Shown(0xE800)) << "cancel changes nothing";
    EXPECT_FALSE(frame->m_settings.m_bToolTips);
}

} // namespace
