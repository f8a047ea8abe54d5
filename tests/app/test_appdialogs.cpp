// The about box and the settings dialog, opened through their commands on a
// frame started on the sample: what their controls show, and what the
// settings dialog's OK leaves in the frame and its gallery.
#include "app/aboutdlg.h"
#include "app/settingsdlg.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Ids stand as plain numbers in these tests, so a changed value in res/resourceids.h fails them
// instead of moving along unnoticed.
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_SETTINGS_DIALOG = 2045;

// Must be called before the command that opens the dialog: the modal dialog blocks the caller, and
// the zero timer fires inside the dialog's own event loop. What the answer captures by reference
// has to live until then.
template <typename Dialog> void Answer(std::function<void(Dialog&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        // A failed ASSERT in the answer leaves only the answer, so this still runs. Without it a
        // dialog left open would keep its loop going and the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Entry k of the font list: the k-th gallery after the dynamic ones.
const CGalleryEntry& StaticGallery(const CSymbolLibrary& library, int k)
{
    // With 3 dynamic galleries, k = 1 gives index 4; at() throws when k runs past the end.
    return library.m_arrGalleries.at(static_cast<std::size_t>(library.m_nDynGalleries) +
                                     static_cast<std::size_t>(k));
}

template <typename Control> Control* Find(const QWidget& dialog, int id)
{
    // The dialogs name each control by its id in decimal, so id 400 is found as "400". ASSERT
    // needs a void function, so a missing control is recorded as a failure here and null is
    // returned.
    auto* control = dialog.findChild<Control*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The frame is a member of the derived class, so it is destroyed before the store, the command
// link and the recorder that the base class keeps for it.
class FrameDialogs : public frametest::FrameTest
{
  protected:
    FrameDialogs()
    {
        // This is the sample library in the source tree, not a copy, so tests on this fixture must
        // not write into the library.
        WriteConfig("DataDir " + std::string(DE_SOURCE_DIR) + "/sample/data\nStartImport 0\n");
        // The system's user information is the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QString::fromStdString(SystemFolder().string()));
        // Made after the configuration is written and the settings path is set. That path holds
        // for the whole process, and each test's fixture points it at a folder of its own.
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        // Trigger checks whether an action is enabled without refreshing it first, so the refresh
        // is done here.
        frame->UpdateCommandUI();
    }
    std::filesystem::path SystemFolder() const { return Host().parent_path() / "system"; }
    void WriteUserInfo(const std::string& text) const
    {
        // On Unix, QSettings looks in the system scope for organisation/application.conf below the
        // path set in the constructor.
        std::filesystem::create_directories(SystemFolder() / "VELMONT");
        // Each call replaces the whole file, so a key missing from text is gone. The temporary
        // stream closes at the end of the statement, before any dialog can read the file.
        std::ofstream(SystemFolder() / "VELMONT" / "KARVO4.conf", std::ios::binary) << text;
    }
    // Returns once the dialog has closed, so results can be checked right after it. A failed
    // ASSERT leaves only this function, not the test.
    void Trigger(int id)
    {
        QAction* action = frame->CommandAction(id);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameDialogs, AboutShowsTheVersionAndTheRegisteredUserWhenThereIsOne)
{
    const QString name = QStringLiteral("Registered User With A Forty Letter Name");
    ASSERT_EQ(name.size(), 40);
    WriteUserInfo("[UserInfo]\nName=" + name.toStdString() + "\nCompany=Ten Letter\n");
    // If no dialog opened, the checks in the answer might not run at all and the test would pass;
    // the flag rules that out.
    bool shown = false;
    Answer<CAboutDlg>([&](CAboutDlg& about) {
        shown = true;
        EXPECT_EQ(Find<QLabel>(about, 400)->text(), name);
        EXPECT_EQ(Find<QLabel>(about, 406)->text(), QStringLiteral("Ten Letter"));
        EXPECT_EQ(Find<QLabel>(about, 403)->text(), QStringLiteral("2.41.17 SP1"));
        EXPECT_EQ(Find<QLabel>(about, 404)->text(), QStringLiteral("14.12.10"));
        EXPECT_EQ(about.parentWidget(), frame.get());
    });
    Trigger(ID_APP_ABOUT);
    EXPECT_TRUE(shown);

    // Without the user information the fields keep what the bundle names them;
    // a name that looks like markup is shown as written.
    std::filesystem::remove_all(SystemFolder());
    // The same frame opens all three boxes, so these texts are right only if each opening looks up
    // the user information again.
    Answer<CAboutDlg>([](CAboutDlg& about) {
        EXPECT_EQ(Find<QLabel>(about, 400)->text(), QStringLiteral("(no user registered)"));
        EXPECT_EQ(Find<QLabel>(about, 406)->text(), QStringLiteral("(no company registered)"));
        EXPECT_EQ(Find<QLabel>(about, 403)->text(), QStringLiteral("2.41.17 SP1"));
    });
    Trigger(ID_APP_ABOUT);
    WriteUserInfo("[UserInfo]\nName=<b>Bold</b>\n");
    Answer<CAboutDlg>([](CAboutDlg& about) {
        // A label left to detect its format would take the tags for markup and show a bold word;
        // plain text shows them as characters.
        EXPECT_EQ(Find<QLabel>(about, 400)->textFormat(), Qt::PlainText);
        // The file has a name but no company: each field falls back on its own.
        EXPECT_EQ(Find<QLabel>(about, 406)->text(), QStringLiteral("(no company registered)"));
    });
    Trigger(ID_APP_ABOUT);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(FrameDialogs, EachFrameOwnsItsPanesAndOpensItsAboutBoxOverItself)
{
    // A second frame made after the first, then gone: the first still opens
    // its box over itself and its panes stay its own.
    QWidget* owner = nullptr;
    const auto aboutOwner = [&](CMainFrame& asked) {
        // Cleared so that an owner found by an earlier call cannot pass for this one's.
        owner = nullptr;
        Answer<CAboutDlg>([&](CAboutDlg& about) { owner = about.parentWidget(); });
        asked.CommandAction(ID_APP_ABOUT)->trigger();
        return owner;
    };
    {
        const std::unique_ptr<CMainFrame> second = MakeFrame();
        ASSERT_TRUE(second->LoadFrame());
        EXPECT_NE(second->m_pGallery, frame->m_pGallery);
        EXPECT_NE(second->m_pEditView, frame->m_pEditView);
        const auto* splitter = qobject_cast<QSplitter*>(second->centralWidget());
        ASSERT_NE(splitter, nullptr);
        EXPECT_EQ(splitter->widget(0), second->m_pGallery);
        EXPECT_EQ(splitter->widget(1), second->m_pEditView);
        // Asked while the second, newer frame exists: a pointer to the latest frame shared by both
        // would give the wrong owner here.
        EXPECT_EQ(aboutOwner(*frame), frame.get());
        EXPECT_EQ(aboutOwner(*second), second.get());
    }
    // The second frame is destroyed by now; this shows that its end took nothing from the first.
    EXPECT_EQ(aboutOwner(*frame), frame.get());
    const auto* splitter = qobject_cast<QSplitter*>(frame->centralWidget());
    EXPECT_EQ(splitter->widget(0), frame->m_pGallery);
    EXPECT_EQ(splitter->widget(1), frame->m_pEditView);
}

TEST_F(FrameDialogs, SettingsShowTheFramesValuesAndOkAppliesThem)
{
    const CSymbolLibrary& library = frame->m_pGallery->Library();
    // With no dynamic galleries the offset in StaticGallery would be 0, and a list that ignored it
    // would go unnoticed.
    ASSERT_GT(library.m_nDynGalleries, 0);
    ASSERT_EQ(frame->m_settings.m_strDefFont, "bmp\\Font");
    bool shown = false;
    Answer<CSettingsDlg>([&](CSettingsDlg& settings) {
        shown = true;
        struct Expected
        {
            int id, value, low, high;
        };
        // Each row is id, value, lowest and highest. Ids 1023 and 1025 are left out because they
        // are a check box and a combo box, checked below.
        for (const Expected& e :
             {Expected{1017, 240, 5, 1000}, Expected{1018, 64, 5, 1000}, Expected{1019, 8, 5, 20},
              Expected{1020, 8, 5, 20}, Expected{1021, 40, 10, 200}, Expected{1022, 80, 30, 200},
              Expected{1024, 1, 1, 8}}) {
            QSpinBox* spin = Find<QSpinBox>(settings, e.id);
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->value(), e.value) << e.id;
            EXPECT_EQ(spin->minimum(), e.low) << e.id;
            EXPECT_EQ(spin->maximum(), e.high) << e.id;
        }
        EXPECT_TRUE(Find<QCheckBox>(settings, 1023)->isChecked());
        QComboBox* brush = Find<QComboBox>(settings, 1025);
        ASSERT_EQ(brush->count(), 8);
        EXPECT_EQ(brush->itemText(0), QStringLiteral("1 x 1"));
        EXPECT_EQ(brush->itemText(7), QStringLiteral("8 x 8"));
        // The index is the brush size less one: size 2 is entry 1, and entry 3, chosen below, is
        // stored as size 4.
        EXPECT_EQ(brush->currentIndex(), 1) << "brush size 2";
        // The font list holds the static galleries alone; the sample's font
        // folder has no title, so it is none of them and nothing is chosen.
        QComboBox* font = Find<QComboBox>(settings, 1016);
        ASSERT_EQ(font->count(), library.GetGalleryCount() - library.m_nDynGalleries);
        EXPECT_EQ(font->currentIndex(), -1);
        for (int k = 0; k < font->count(); ++k) {
            const CGalleryEntry& entry = StaticGallery(library, k);
            EXPECT_EQ(font->itemText(k).toStdString(), entry.strTitle);
            // rfind from position 0 can match only at the start, so this tests the prefix.
            EXPECT_EQ(entry.strPath.rfind("bmp\\", 0), 0U) << entry.strPath;
        }
        font->setCurrentIndex(1);

        Find<QSpinBox>(settings, 1021)->setValue(50);
        // The field allows 30, but it lies below the new minimum of 50. OK raises the maximum to
        // the minimum, so both end as 50.
        Find<QSpinBox>(settings, 1022)->setValue(30);
        Find<QComboBox>(settings, 1025)->setCurrentIndex(3);
        settings.accept();
        EXPECT_FALSE(settings.isVisible()) << "OK closes the dialog";
    });
    Trigger(ID_SETTINGS_DIALOG);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages->shown.empty()) << "only the gallery changed: no question";
    EXPECT_EQ(frame->m_settings.m_nSymMagMin, 50);
    EXPECT_EQ(frame->m_settings.m_nSymMagMax, 50);
    EXPECT_EQ(frame->m_settings.m_nBrushSize, 4);
    EXPECT_EQ(frame->m_settings.m_strDefFont, StaticGallery(library, 1).strPath);
    EXPECT_EQ(frame->m_env.m_geometry.width, 240);
}

TEST_F(FrameDialogs, SettingsStayOpenUntilTheNumbersFitAndTheNewGeometryIsTaken)
{
    const int displayWidth = frame->m_doc.GetPages().GetGeometry().width;
    Answer<CSettingsDlg>([this, displayWidth](CSettingsDlg& settings) {
        QSpinBox* width = Find<QSpinBox>(settings, 1017);
        // Typed into the inner line edit because setValue(4) would be clamped to 5, and the range
        // check would see nothing wrong.
        width->findChild<QLineEdit*>()->setText(QStringLiteral("4"));
        settings.accept();
        EXPECT_TRUE(settings.isVisible());
        // Exactly one message: the range check stops OK before the question about a new geometry.
        ASSERT_EQ(messages->shown.size(), 1U);
        EXPECT_EQ(messages->shown[0].stringId, 61716);
        EXPECT_EQ(messages->shown[0].text, "Enter a whole number from 5 to 1000.");

        width->setValue(128);
        // Queued before accept, since the question is asked and answered inside that call.
        messages->answers.push_back(plat::MsgAnswer::Cancel);
        settings.accept();
        EXPECT_TRUE(settings.isVisible());
        ASSERT_EQ(messages->shown.size(), 2U);
        EXPECT_EQ(messages->shown[1].stringId, 3095);

        // Yes, then Cancel to saving the changed display: the old geometry stays.
        frame->m_doc.GetPages().SetDocModified();
        // The first answer goes to the geometry question, the second to the one about saving,
        // which comes up because the display was just marked modified. assign also drops any
        // answer left over.
        messages->answers.assign({plat::MsgAnswer::Yes, plat::MsgAnswer::Cancel});
        settings.accept();
        EXPECT_TRUE(settings.isVisible());
        EXPECT_EQ(frame->m_env.m_geometry.width, 240);
        EXPECT_EQ(frame->m_doc.GetPages().GetGeometry().width, displayWidth) << "no new document";

        // Yes, then No to saving: a new display of the new width.
        messages->answers.assign({plat::MsgAnswer::Yes, plat::MsgAnswer::No});
        settings.accept();
        EXPECT_FALSE(settings.isVisible());
    });
    Trigger(ID_SETTINGS_DIALOG);
    // The new width has to reach the frame's setting, the document's geometry and the pages alike,
    // and the new display starts unmodified.
    EXPECT_EQ(frame->m_env.m_geometry.width, 128);
    EXPECT_EQ(frame->m_env.m_docGeometry.width, 128);
    EXPECT_EQ(frame->m_doc.GetPages().GetGeometry().width, 128);
    EXPECT_FALSE(frame->m_doc.GetPages().IsDocModified());
}

// A click on OK takes the focus from the field first: the entry out of range
// must survive that, so that OK names the range and keeps the dialog open.
TEST_F(FrameDialogs, SettingsKeepAnEntryOutOfRangeWhenTheFocusMovesToOk)
{
    Answer<CSettingsDlg>([this](CSettingsDlg& settings) {
        // Focus works only in an active window; without this wait the focus changes below might
        // not happen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
        QSpinBox* width = Find<QSpinBox>(settings, 1017);
        width->setFocus();
        // Selected so that the typed digit replaces the 240 instead of being added to it.
        width->selectAll();
        QTest::keyClicks(width->findChild<QLineEdit*>(), QStringLiteral("3"));
        QPushButton* ok = settings.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(ok->hasFocus());
        // A plain spin box corrects its text when it loses the focus, and OK would then find a
        // valid number and close.
        EXPECT_EQ(width->text(), QStringLiteral("3"));
        settings.accept();
        EXPECT_TRUE(settings.isVisible());
        ASSERT_EQ(messages->shown.size(), 1U);
        EXPECT_EQ(messages->shown[0].stringId, 61716);
    });
    Trigger(ID_SETTINGS_DIALOG);
    // The refused entry left nothing behind: the width is still the one from the start.
    EXPECT_EQ(frame->m_env.m_geometry.width, 240);
}

// Return in a field goes on to OK: the same check, with every digit typed.
TEST_F(FrameDialogs, SettingsCheckAnEntryOutOfRangeOnReturn)
{
    Answer<CSettingsDlg>([this](CSettingsDlg& settings) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
        QSpinBox* width = Find<QSpinBox>(settings, 1017);
        width->setFocus();
        width->selectAll();
        // A plain spin box with a maximum of 1000 refuses the last digit. The field would then
        // hold 200, which is in range, and Return would accept a number the user did not mean.
        QTest::keyClicks(width, QStringLiteral("2000"));
        EXPECT_EQ(width->text(), QStringLiteral("2000"));
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_TRUE(settings.isVisible());
        EXPECT_EQ(width->text(), QStringLiteral("2000"));
        // One message, so Return runs the check once and not a second time for leaving the field.
        ASSERT_EQ(messages->shown.size(), 1U);
        EXPECT_EQ(messages->shown[0].stringId, 61716);
    });
    Trigger(ID_SETTINGS_DIALOG);
    EXPECT_EQ(frame->m_env.m_geometry.width, 240);
}

} // namespace
