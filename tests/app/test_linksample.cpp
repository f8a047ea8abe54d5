// Linking objects of the sample device's display with the link dialog, at
// operating levels 1 and 3, each against that level's data-object list; the
// transfer then carries the new link into the device's parameter set.
#include "app/editorsession.h"
#include "devicelink/dolinks.h"
#include "devicelink/hostcommandlink.h"
#include "devicelink/transfersteps.h"
#include "editview/dialogs/linkdlg.h"
#include "editview/dialogs/rowlistctrl.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/parset.h"
#include "hostsim/parsetdump.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/scopedrecorder.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Follows a link from the dialog into the device's parameter file, on a temporary copy of the
// sample host folder. Open() reads the device's parameters and loads one level's display into the
// session, FindOnPages() picks an object there, and LinkWithDialog() gives it a link by mouse
// clicks in the real dialog. Dump() reads the file on disk and not the session, so a new link
// appears in it after ExportToDevice() has run. The second test uses the same path up to the
// dialog and compares the texts drawn in its rows.
class SampleLinks : public testing::Test
{
  protected:
    SampleLinks()
    {
        // Takes the waiting out of the steps that pause, so a transfer runs straight through.
        session.m_run.m_pause = [](std::chrono::milliseconds) {};
        // The export writes to the device's files, so it must work on a copy and leave the sample
        // in the source tree as it is.
        fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "host", Host(), fs::copy_options::recursive);
        EXPECT_TRUE(commandLink.Open());
        session.m_run.m_pCommandLink = &commandLink;
    }

    fs::path Host() const { return fs::path(m_temp.path().toStdString()) / "host"; }
    // Uses a parameter set of its own, read afresh on each call, so nothing held in the session
    // can pass for a written value.
    std::string Dump(int level) const
    {
        CPSet set;
        set.ReadPcSet(Host() / "device.dps", ParFileMode::Byte);
        return hostsim::DumpParSet(set, level);
    }
    // Called once per level on the same session, hence the new document before the display is
    // loaded. A failed ASSERT leaves this method but not the test that called it.
    void Open(int level)
    {
        session.m_env.m_strExeDir = Host().string();
        CEVProgressInfo progress;
        ASSERT_TRUE(session.ReadDeviceParameters(progress));
        session.m_doc.OnNewDocument({});
        ASSERT_EQ(session.LoadDisplay(level).result, CDisplayLoader::Result::Loaded);
    }
    // The first object of kind on any page, whose page becomes the current one.
    CQuObject* FindOnPages(std::uint16_t kind)
    {
        CPageList& pages = session.m_doc.GetPages();
        for (int p = 0; p < pages.GetPageCount(); ++p) {
            const CDisplayPage& page = *pages.GetPage(p);
            for (int i = 0; i < page.GetObjectCount(); ++i) {
                if (page.GetObjectAt(i)->GetKind() == kind) {
                    // Goes to the page before returning, so that object and current page belong
                    // together. Without a match the current page stays and null is returned, which
                    // callers have to check.
                    pages.GoToPage(p, true);
                    return page.GetObjectAt(i);
                }
            }
        }
        return nullptr;
    }
    // Points into the session and takes the level and geometry as they are now, so build a new one
    // after each Open().
    LinkDialogContext Context()
    {
        LinkDialogContext context;
        context.pages = &session.m_doc.GetPages();
        context.undoLevels = 10;
        context.cache = &session.m_doCache;
        context.readDOList = [this] { return CDOLinks(session.DeviceParts()).ReadDOList(); };
        context.displayLoaded = true;
        context.operatingLevel = session.m_env.m_nOperatingLevel;
        context.geometry = session.m_env.m_geometry;
        return context;
    }
    // Opens the dialog on object, chooses the row of text and presses OK.
    static void LinkWithDialog(CQuObject& object, const LinkDialogContext& context, const QString& text)
    {
        CDataObjectLinkDlg dlg(&object, context);
        dlg.show();
        // The rows need their final layout first, as the click below is aimed at a row's
        // rectangle.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        CRowListCtrl* list = dlg.GetList();
        const QList<QTreeWidgetItem*> rows = list->findItems(text, Qt::MatchExactly, 1);
        // Column 1 must hold the text exactly once; with two matches the click could link the
        // wrong data object.
        ASSERT_EQ(rows.size(), 1);
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
        QTest::mouseClick(dlg.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }

    detest::ScopedMessageRecorder messages;
    CEditorSession session;

  private:
    QTemporaryDir m_temp;
    // m_temp is declared above these two because their values use its path. The command link comes
    // after them, so both variables are set while it is constructed, opened and destroyed.
    hosttest::ScopedEnv m_host{"DISPLAYEDITOR_HOST_DIR", m_temp.path().toStdString() + "/host"};
    hosttest::ScopedEnv m_ipc{"DISPLAYEDITOR_IPC_DIR", m_temp.path().toStdString() + "/ipc"};
    CHostCommandLink commandLink;
};

TEST_F(SampleLinks, ALinkMadeAtEachLevelReachesTheDevice)
{
    struct Case
    {
        int level;
        std::uint16_t kind;
        const char* row; // a data object the level routes
        std::uint32_t address;
        const char* dumped;
    };
    // The dumped text repeats the address: choosing "Pressure" must give the object link 0x0302
    // and, after the export, a line with "value link 0x0302".
    const Case cases[] = {
        {1, OBJ_KIND_WERT, "Pressure", 0x0302, "value link 0x0302"},
        {3, OBJ_KIND_MDTEXT, "Breaker Q0", 0x0A03, "message text link 0x0A03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        CQuObject* object = FindOnPages(c.kind);
        ASSERT_NE(object, nullptr);
        // The link must be absent beforehand, or finding it after the export would prove nothing.
        ASSERT_EQ(Dump(c.level).find(c.dumped), std::string::npos);

        LinkWithDialog(*object, Context(), c.row);
        EXPECT_EQ(object->GetLink(), c.address);
        EXPECT_TRUE(session.m_doc.GetPages().IsDocModified());
        ASSERT_TRUE(session.ExportToDevice());
        // No routing check took the link away again.
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_NE(Dump(c.level).find(c.dumped), std::string::npos) << Dump(c.level);
    }
    // Each level's display keeps its own link.
    for (const Case& c : cases)
        EXPECT_NE(Dump(c.level).find(c.dumped), std::string::npos) << c.level;
}

// No cell of the rows the dialog offers for any linked object of the
// sample, at either level, is cut short, whatever the font's advances round to.
TEST_F(SampleLinks, NoCellOfTheSamplesRowsIsElided)
{
    int rowsSeen = 0;
    for (const int level : {1, 3}) {
        Open(level);
        for (std::uint16_t kind = OBJ_KIND_SYMBOL; kind <= OBJ_KIND_ANWTEXT; ++kind) {
            CQuObject* object = FindOnPages(kind);
            // A kind that the sample does not use at this level is passed over; the row count at
            // the end makes sure that enough was compared.
            if (object == nullptr)
                continue;
            SCOPED_TRACE(testing::Message() << "level " << level << ", kind " << kind);
            CDataObjectLinkDlg dlg(object, Context());
            dlg.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
            const CRowListCtrl* list = dlg.GetList();
            // rowsSeen runs on across all dialogs, while row starts again at 0 in each.
            for (int row = 0; row < list->topLevelItemCount(); ++row, ++rowsSeen)
                for (int column = 0; column < list->columnCount(); ++column)
                    EXPECT_EQ(list->DrawnText(row, column), list->topLevelItem(row)->text(column))
                        << "row " << row << ", column " << column;
            dlg.reject();
        }
    }
    // Without this the test would also pass if the dialogs offered no rows at all.
    EXPECT_GT(rowsSeen, 10);
}

} // namespace
