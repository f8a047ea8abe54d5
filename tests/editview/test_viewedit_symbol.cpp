// Symbol mode in the view: tools driven by the mouse, the trackers'
// bands, paste placement, what the view shows, the commands' enabling and
// saving the symbol's file.
#include "editview/view/editcommands.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/stringtable.h"
#include "tests/editview/viewfixture.h"
#include "tests/support/hostiletarget.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr int kZoom = 10;

class SymbolView : public detest::ViewOnScreen
{
  protected:
    SymbolView()
    {
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(3011, "Pixel row %d, column %d");
        strings.Set(3085, "The symbol <%s> could not be saved.");
        strings.Set(57345, "Ready");
        fixture.m_settings.m_nSymbolZoom = kZoom;
        fixture.m_settings.m_nUndoLevels = 10;
        view().m_hooks.setStatusText = [this](const std::string& text) { status = text; };
        symbol = plat::MonoBitmap(16, 8);
        gallery.item = {.index = 3, .picture = &symbol, .fileName = "00000003", .text = "Pump"};
        view().LoadGalleryItem();
        EXPECT_TRUE(router.Route(ID_SWITCH_EDIT_MODE));
        EXPECT_EQ(view().GetEditMode(), EDIT_MODE_SYMBOL);
        QApplication::processEvents();
    }

    // The view outlives this fixture's members.
    ~SymbolView() override { view().m_hooks.setStatusText = {}; }

    const plat::MonoBitmap& Picture() { return view().Symbol().Picture(); }
    bool Black(int x, int y) { return !Picture().GetPixel(x, y); }
    void Tool(int tool) { EXPECT_TRUE(router.Route(ID_SYMBOL_TOOL_FIRST + tool)); }
    // The view point in the middle of symbol pixel p.
    static QPoint At(plat::Point p) { return {8 + p.x * kZoom + kZoom / 2, 8 + p.y * kZoom + kZoom / 2}; }

    // A press; once a tracker's loop runs (or right after the press when
    // none does) the mouse goes along path and the button goes up at its end.
    void Press(QPoint at, std::vector<QPoint> path = {}, Qt::MouseButton button = Qt::LeftButton,
               bool esc = false)
    {
        const QPoint end = path.empty() ? at : path.back();
        QTimer::singleShot(0, [this, path = std::move(path), button, esc, end] {
            for (const QPoint& p : path)
                QTest::mouseMove(viewport(), p);
            if (esc)
                QTest::keyClick(viewport(), Qt::Key_Escape);
            QTest::mouseRelease(viewport(), button, {}, end);
        });
        QTest::mousePress(viewport(), button, {}, at);
        QApplication::processEvents();
    }

    plat::MonoBitmap symbol{1, 1};
    std::string status;
};

TEST_F(SymbolView, PencilStrokesWithEitherButtonAndTheStatusPane)
{
    Tool(SYMBOL_TOOL_PENCIL);
    EXPECT_FALSE(router.Update(ID_EDIT_UNDO).enabled) << "nothing to undo after loading";
    Press(At({2, 2}), {At({6, 2})});
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Black(x, 2), x >= 2 && x <= 6) << x;
    EXPECT_EQ(status, "Pixel row 3, column 7");
    EXPECT_TRUE(router.Update(ID_SAVE_SYMBOL).enabled);

    Press(At({4, 2}), {}, Qt::RightButton);
    EXPECT_FALSE(Black(4, 2)) << "the right button paints white";
    QTest::mouseMove(viewport(), QPoint(2, 2));
    EXPECT_EQ(status, "Ready") << "off the picture";

    EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_TRUE(Black(4, 2));
    EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_FALSE(Black(2, 2));
    EXPECT_FALSE(router.Update(ID_EDIT_UNDO).enabled);
}

// A stroke pressed off the picture, left of it or above it, that comes onto
// it: one undo takes exactly that stroke, also as the first step after loading.
TEST_F(SymbolView, AStrokeStartingOffThePictureIsOneUndoStep)
{
    for (const int tool : {SYMBOL_TOOL_PENCIL, SYMBOL_TOOL_BRUSH}) {
        SCOPED_TRACE(tool);
        view().LoadGalleryItem();
        Tool(tool);
        Press(QPoint(3, At({5, 0}).y()), {At({1, 5}), At({4, 5})});
        EXPECT_TRUE(Black(2, 5));
        ASSERT_TRUE(router.Update(ID_EDIT_UNDO).enabled) << "a freshly loaded symbol";
        EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
        EXPECT_EQ(Picture(), symbol);
        EXPECT_FALSE(router.Update(ID_EDIT_UNDO).enabled);

        Press(At({10, 1}), {At({12, 1})});
        Press(QPoint(At({6, 0}).x(), 2), {At({6, 6})});
        EXPECT_TRUE(Black(6, 6));
        EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
        EXPECT_FALSE(Black(6, 6));
        EXPECT_TRUE(Black(11, 1)) << "the step before stays";
        EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
        EXPECT_EQ(Picture(), symbol);
    }
}

// Undone back to the picture last saved, the symbol is not changed: nothing
// to save, and the gallery is told so.
TEST_F(SymbolView, UndoneBackToTheSavedPictureTheSymbolIsNotChanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    gallery.symbolFile = dir.filePath("00000003.bmp").toStdString();
    Tool(SYMBOL_TOOL_PENCIL);
    Press(At({1, 1}));
    EXPECT_TRUE(router.Update(ID_SAVE_SYMBOL).enabled);
    EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_FALSE(router.Update(ID_SAVE_SYMBOL).enabled) << "back at the loaded picture";
    EXPECT_FALSE(view().Symbol().IsModified());

    Press(At({2, 2}));
    EXPECT_TRUE(router.Route(ID_SAVE_SYMBOL));
    Press(At({3, 3}));
    Press(At({4, 4}));
    EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_TRUE(view().Symbol().IsModified());
    EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_FALSE(view().Symbol().IsModified()) << "back at the saved picture";
    EXPECT_TRUE(router.Route(ID_EDIT_UNDO));
    EXPECT_TRUE(view().Symbol().IsModified()) << "before the saved picture";
}

TEST_F(SymbolView, BandToolsDrawOnReleaseAndNothingWhenCancelled)
{
    fixture.m_settings.m_nLineWidth = 1;
    Tool(SYMBOL_TOOL_LINE);
    Press(At({1, 1}), {At({3, 2}), At({5, 3})});
    EXPECT_TRUE(Black(1, 1));
    EXPECT_TRUE(Black(5, 3));

    Tool(SYMBOL_TOOL_RECTANGLE);
    Press(At({8, 1}), {At({10, 2}), At({12, 5})});
    EXPECT_TRUE(Black(8, 1));
    EXPECT_TRUE(Black(12, 5));
    EXPECT_TRUE(Black(12, 1));
    EXPECT_FALSE(Black(10, 3)) << "only the outline";

    Tool(SYMBOL_TOOL_FILL);
    Press(At({10, 3}));
    EXPECT_TRUE(Black(10, 3));
    EXPECT_FALSE(Black(14, 3)) << "the fill stays inside the outline";

    const plat::MonoBitmap before = Picture();
    Tool(SYMBOL_TOOL_ELLIPSE);
    Press(At({1, 4}), {At({3, 5}), At({6, 7})}, Qt::LeftButton, true);
    EXPECT_EQ(Picture(), before) << "Esc draws nothing";
}

TEST_F(SymbolView, SelectionCutAndPastePlacedAtTheClick)
{
    symbol.Fill({0, 0, 5, 1}, plat::RasterOp::Blackness);
    view().LoadGalleryItem();
    Tool(SYMBOL_TOOL_SELECT);
    Press(At({0, 0}), {At({2, 0}), At({4, 0})});
    ASSERT_TRUE(view().Symbol().HasSelection());
    EXPECT_EQ(view().Symbol().Selection(), (plat::Rect{0, 0, 5, 1}));
    EXPECT_TRUE(router.Route(ID_EDIT_CUT));
    EXPECT_FALSE(Black(0, 0));

    EXPECT_TRUE(router.Route(ID_EDIT_PASTE));
    EXPECT_TRUE(view().Symbol().IsPasteArmed());
    Press(At({10, 4}));
    EXPECT_FALSE(view().Symbol().IsPasteArmed());
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Black(x, 4), x >= 8 && x <= 12) << x;

    // A tool choice disarms a pending paste; leaving select drops the
    // selection, a change between two other tools keeps it.
    EXPECT_TRUE(router.Route(ID_EDIT_PASTE));
    Tool(SYMBOL_TOOL_PENCIL);
    EXPECT_FALSE(view().Symbol().IsPasteArmed());
    EXPECT_FALSE(view().Symbol().HasSelection());
    EXPECT_TRUE(router.Route(ID_SELECT_ALL));
    Tool(SYMBOL_TOOL_BRUSH);
    EXPECT_TRUE(view().Symbol().HasSelection());
    plat::CmdUI ui = router.Update(ID_SYMBOL_TOOL_FIRST + SYMBOL_TOOL_BRUSH);
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(ui.checked);
    EXPECT_FALSE(router.Update(ID_SYMBOL_TOOL_FIRST + SYMBOL_TOOL_PENCIL).checked);
}

TEST_F(SymbolView, ShowsThePictureGreyGridAndZoomLimits)
{
    symbol.SetPixel(1, 0, false);
    view().LoadGalleryItem();
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixel(At({1, 0})), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(At({2, 0})), qRgb(0xC0, 0xC0, 0xC0));
    // Grid lines at the pixels' left edges: black over white pixels, grey over black ones.
    EXPECT_EQ(shown.pixel(8 + 2 * kZoom, 8 + 5), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(8 + 1 * kZoom, 8 + 5), qRgb(0xC0, 0xC0, 0xC0));
    // The cell boundary after 8 columns is marked by a second line.
    EXPECT_EQ(shown.pixel(8 + 8 * kZoom - 1, 8 + 25), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(8 + 7 * kZoom - 1, 8 + 25), qRgb(0xC0, 0xC0, 0xC0));

    EXPECT_FALSE(router.Update(ID_ZOOM_IN).enabled) << "at the largest zoom";
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(router.Route(ID_ZOOM_OUT));
    EXPECT_EQ(fixture.m_settings.m_nSymbolZoom, 3);
    EXPECT_FALSE(router.Update(ID_GRID).enabled) << "no grid at zoom 3";
    const QImage small = Shown();
    EXPECT_EQ(small.pixel(8 + 2 * 3, 8 + 1), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(router.Route(ID_ZOOM_NORMAL));
    EXPECT_FALSE(router.Update(ID_ZOOM_OUT).enabled);
}

TEST_F(SymbolView, SaveWritesTheFileWholeAndTheGalleryShowsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path file = dir.filePath("00000003.bmp").toStdString();
    ASSERT_TRUE(plat::WriteFileAtomic(file, plat::WriteMonoBmp(symbol)));
    gallery.symbolFile = file;
    Tool(SYMBOL_TOOL_PENCIL);
    Press(At({3, 3}));

    EXPECT_TRUE(router.Route(ID_SAVE_SYMBOL));
    EXPECT_TRUE(fixture.messages->shown.empty()) << "a save that worked reports nothing";
    EXPECT_FALSE(view().Symbol().IsModified());
    EXPECT_FALSE(router.Update(ID_SAVE_SYMBOL).enabled);
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto written = plat::ReadMonoBmp(bytes);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, Picture());
    EXPECT_EQ(gallery.shownIndex, 3);
    EXPECT_EQ(gallery.shown, Picture());

    // A file that cannot be written, or a gallery that no longer shows the
    // symbol under its name: the message names the symbol, which stays modified.
    Press(At({4, 3}));
    gallery.symbolFile = dir.filePath("missing/00000003.bmp").toStdString();
    EXPECT_FALSE(view().SaveSymbolBitmap());
    gallery.symbolFile = file;
    gallery.item.fileName = "00000009";
    EXPECT_FALSE(view().SaveSymbolBitmap());
    ASSERT_EQ(fixture.messages->shown.size(), 2u);
    EXPECT_EQ(fixture.messages->shown[0].stringId, 3085);
    EXPECT_EQ(fixture.messages->shown[0].text, "The symbol <Pump> could not be saved.");
    EXPECT_TRUE(view().Symbol().IsModified());
    std::ifstream again(file, std::ios::binary);
    const std::vector<std::uint8_t> kept{std::istreambuf_iterator<char>(again), {}};
    EXPECT_EQ(kept, bytes) << "the saved file stays as it was";
}

// A pipe, a link, a read-only file or a folder at the symbol's file is
// refused and left as it was; the message says why.
TEST_F(SymbolView, SaveRefusesWhatStandsAtTheFileAndSaysWhy)
{
    plat::StringTable& strings = plat::StringTable::Run();
    strings.Set(3150, "No permission.");
    strings.Set(3152, "No file.");
    strings.Set(3153, "A link.");
    const std::map<plat::WriteFault, std::string> reasons = {
        {plat::WriteFault::NoPermission, "No permission."},
        {plat::WriteFault::NotRegularFile, "No file."},
        {plat::WriteFault::SymbolicLink, "A link."}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path file = dir.filePath("00000003.bmp").toStdString();
    gallery.symbolFile = file;
    Tool(SYMBOL_TOOL_PENCIL);
    for (const detest::HostileTarget target : detest::HostileTargets()) {
        SCOPED_TRACE(detest::HostileLabel(target));
        const detest::PlantedTarget planted(target, file, dir.filePath("outside").toStdString());
        Press(At({3, 3}));
        fixture.messages->shown.clear();
        EXPECT_FALSE(view().SaveSymbolBitmap());
        ASSERT_EQ(fixture.messages->shown.size(), 1u);
        EXPECT_EQ(fixture.messages->shown[0].text,
                  "The symbol <Pump> could not be saved.\n" + reasons.at(planted.Refusal()));
        EXPECT_TRUE(planted.Unchanged());
        EXPECT_TRUE(view().Symbol().IsModified());
    }
}

} // namespace
