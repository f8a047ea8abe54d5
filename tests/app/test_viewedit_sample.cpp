// The sample device's pages, as read and loaded from the device with its own
// font: the first page in the edit view with its objects marked as linked or
// unlinked at zoom 2, inside the frame at the display origin, and every
// page's texts drawn whole.
#include "editview/view/editcommands.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "tests/devicelink/devicehostfixture.h"
#include "tests/res/defaultbundle.h"

#include <QDialog>
#include <QTest>

namespace {

class SampleView : public devtest::DeviceHostTest
{
  protected:
    SampleView()
    {
        plat::StringTable::Run().Set(57344, "Zurazer Arivir");
        plat::StringTable::Run().Set(3136, "Level 1");
        EXPECT_TRUE(edit.ReadDeviceParameters());
        edit.ResetPages();
        loaded = edit.LoadDisplay(1).result == CDisplayLoader::Result::Loaded;
        view = std::make_unique<CViewEdit>(edit.m_doc, edit.m_env, edit.m_settings);
        view->resize(600, 200);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // The colours shown over an object's rectangle at zoom 2 from (8, 8).
    std::set<QRgb> ColoursOver(const QImage& shown, int index) const
    {
        const plat::Rect rc = view->GetCurrentPage()->GetObjectAt(index)->GetRect();
        std::set<QRgb> colours;
        for (int y = rc.top * 2 + 8; y < rc.bottom * 2 + 8; ++y)
            for (int x = rc.left * 2 + 8; x < rc.right * 2 + 8; ++x)
                colours.insert(shown.pixel(x, y));
        return colours;
    }

    bool loaded = false;
    std::unique_ptr<CViewEdit> view;
};

TEST_F(SampleView, FirstPageMarksLinkedAndUnlinkedObjects)
{
    ASSERT_TRUE(loaded);
    edit.m_settings.m_nDisplayZoom = 2;
    edit.m_settings.m_bShowObj = true;
    edit.m_settings.m_bDisplayGrid = false;
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    const QRgb linked = qRgb(0x00, 0xC0, 0xFF);
    const QRgb unlinked = qRgb(0x00, 0x00, 0x80);
    // Object 3 is a TS value linked to 0x0202, object 11 a text object.
    ASSERT_EQ(view->GetCurrentPage()->GetObjectAt(3)->GetLink(), 0x0202u);
    EXPECT_EQ(ColoursOver(shown, 3), (std::set<QRgb>{linked, grey}));
    ASSERT_EQ(view->GetCurrentPage()->GetObjectAt(11)->GetKind(), OBJ_KIND_TEXT);
    EXPECT_EQ(ColoursOver(shown, 11), (std::set<QRgb>{unlinked, grey}));
    // The title line is no data object either.
    EXPECT_EQ(ColoursOver(shown, 0), (std::set<QRgb>{unlinked, grey}));
    EXPECT_EQ(shown.pixel(4, 4), qRgb(0, 0, 0)) << "the frame's outer corner";
}

// Every ink pixel of every text on every page of both levels lands on the
// rendered page: no line is cut by its rectangle or the display's edge.
TEST_F(SampleView, EveryTextOfEveryPageShowsWhole)
{
    ASSERT_TRUE(loaded);
    for (const int level : {1, 3}) {
        ASSERT_EQ(edit.LoadDisplay(level).result, CDisplayLoader::Result::Loaded);
        for (int p = 0; p < view->GetPageCount(); ++p) {
            const CDisplayPage& page = *view->GetPage(p);
            const auto shown = page.Render(false);
            ASSERT_NE(shown, nullptr);
            for (int i = 0; i < page.GetObjectCount(); ++i) {
                const CQuObject& object = *page.GetObjectAt(i);
                const plat::MonoBitmap* text = object.GetCurrentBitmap();
                if (object.GetKind() != OBJ_KIND_TEXT || text == nullptr)
                    continue;
                const plat::Rect rc = object.GetRect();
                int cut = 0;
                for (int y = 0; y < text->Height(); ++y)
                    for (int x = 0; x < text->Width(); ++x) {
                        const int sx = rc.left + x;
                        const int sy = rc.top + y;
                        const bool inside =
                            x < rc.Width() && y < rc.Height() && sx < shown->Width() && sy < shown->Height();
                        if (!text->GetPixel(x, y) && (!inside || shown->GetPixel(sx, sy)))
                            ++cut;
                    }
                EXPECT_EQ(cut, 0) << "level " << level << ", page " << p + 1 << ", object " << i << " \""
                                  << object.GetText() << "\"";
            }
        }
    }
}

// The sample as the program shows it, with the bundle's texts: an OK on the
// dialog of any object of any page of either level that changes nothing
// leaves no undo step and the display as saved.
TEST_F(SampleView, AnOkThatChangesNothingOnAnyObjectIsNoEdit)
{
    ASSERT_TRUE(loaded);
    plat::InstallLanguageBundle(detest::DefaultBundle(), plat::StringTable::Run());
    LayoutHooks& hooks = view->LayoutMode().Hooks();
    hooks.doCache = &edit.m_doCache;
    int dialogs = 0;
    hooks.runEditDialog = [&dialogs](QDialog& dlg) {
        ++dialogs;
        dlg.accept();
        return dlg.result();
    };
    plat::CommandRouter router(
        [this] { return std::vector<const plat::CommandMap*>{&view->GetCommandMap()}; });
    std::set<int> kinds;
    for (const int level : {1, 3}) {
        ASSERT_EQ(edit.LoadDisplay(level).result, CDisplayLoader::Result::Loaded);
        for (int p = 0; p < view->GetPageCount(); ++p) {
            view->GoToPage(p, true);
            for (int i = 0; i < view->GetCurrentPage()->GetObjectCount(); ++i) {
                // The dialog's OK may put the page back as it was, object and all.
                const CQuObject& object = *view->GetCurrentPage()->GetObjectAt(i);
                const int kind = object.GetKind();
                SCOPED_TRACE(testing::Message() << "level " << level << ", page " << p + 1 << ", object " << i
                                                << " of kind " << kind << " \"" << object.GetText() << "\"");
                view->SelectDisplayObject(i, false);
                edit.Pages().MarkSaved();
                const int undos = edit.Pages().GetUndoCount();
                const int before = dialogs;
                router.Route(ID_OBJECT_PROPERTIES);
                if (dialogs > before)
                    kinds.insert(kind);
                EXPECT_EQ(edit.Pages().GetUndoCount(), undos);
                EXPECT_FALSE(edit.Pages().IsDocModified());
            }
        }
    }
    hooks = {};
    plat::StringTable::Run().Clear();
    EXPECT_EQ(kinds,
              (std::set<int>{OBJ_KIND_TEXT, OBJ_KIND_SYMBOL, OBJ_KIND_MDTEXT, OBJ_KIND_TSWERT, OBJ_KIND_WERT,
                             OBJ_KIND_ZEIT, OBJ_KIND_BMWERT, OBJ_KIND_STATUS, OBJ_KIND_VERRIEGELUNG}))
        << "a dialog of each kind the sample has";
}

} // namespace
