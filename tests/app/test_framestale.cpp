// A symbol edited in the started frame while another editor replaces it on
// disk: every way the user saves it is refused with one message, the other
// editor's files stay, the gallery shows what the disk holds, and the next
// symbol is edited and saved as usual.
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "res/galleryids.h"
#include "tests/app/samplelibraryframe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int ID_SWITCH_EDIT_MODE = 2009;
constexpr int ID_PENCIL = 2037;
constexpr int ID_SAVE_SYMBOL = 2044;
constexpr int ID_STATE_FOLDER_FIRST = 2950;
constexpr int ID_APPLY_STATES = 2062;

std::vector<std::uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What the other editor left on disk for one symbol.
struct OnDisk
{
    fs::path picture;
    fs::path text;
    std::vector<std::uint8_t> pictureBytes;
    std::vector<std::uint8_t> textBytes;
};

class FrameStale : public frametest::SampleLibraryFrame
{
  protected:
    CSymbolLibrary& Library() const { return Gallery().Library(); }
    void ShowGallery(const std::string& path) const { Trigger(2900 + Library().FindGallery(path)); }
    void Click(int item) const
    {
        QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(item).center());
    }
    QPoint At(plat::Point p) const
    {
        const int zoom = frame->m_settings.m_nSymbolZoom;
        return {8 + p.x * zoom + zoom / 2, 8 + p.y * zoom + zoom / 2};
    }
    // The selected symbol opened in symbol mode and one pixel of it turned over.
    void DrawOnSelected() const
    {
        Trigger(ID_SWITCH_EDIT_MODE);
        ASSERT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
        Trigger(ID_PENCIL);
        const bool black = !View().Symbol().Picture().GetPixel(1, 1);
        QTest::mouseClick(View().viewport(), black ? Qt::RightButton : Qt::LeftButton, {}, At({1, 1}));
        ASSERT_TRUE(View().Symbol().IsModified());
    }
    // Another editor deletes the selected symbol and writes one of its own
    // under the same number: the picture turned over, another name.
    OnDisk ReplaceSelectedOnDisk() const
    {
        const CGalleryItem& item = *Library().GetSelectedItem();
        OnDisk disk{Library().GetItemPicturePath(Library().m_nSel).value(), {}, {}, {}};
        disk.text = disk.picture.parent_path() / item.strTextFile;
        plat::MonoBitmap picture = *item.pBitmap;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixel(x, y, !picture.GetPixel(x, y));
        disk.pictureBytes = plat::WriteMonoBmp(picture);
        const std::string text = "Zebra\r\nZebra\r\n";
        disk.textBytes.assign(text.begin(), text.end());
        fs::remove(disk.picture);
        fs::remove(disk.text);
        Write(disk.picture, disk.pictureBytes);
        Write(disk.text, disk.textBytes);
        return disk;
    }
    // The gallery read again, as the queued read does it once the user's
    // command has returned.
    void LetTheGalleryReadAgain() const { QApplication::processEvents(); }
    void ExpectTheOtherEditorsFilesAndNothingSelected(const OnDisk& disk) const
    {
        EXPECT_EQ(Bytes(disk.picture), disk.pictureBytes) << "the other editor's picture stays";
        EXPECT_EQ(Bytes(disk.text), disk.textBytes);
        EXPECT_EQ(Library().m_nSel, -1);
        EXPECT_EQ(View().GetEditMode(), EDIT_MODE_LAYOUT);
        EXPECT_FALSE(View().Symbol().IsModified());
        EXPECT_FALSE(View().States().m_bStatesModified);
    }
    // After all that, another symbol is opened, drawn on and saved as usual.
    void ExpectTheNextSymbolSaves(int item) const
    {
        messages->shown.clear();
        Click(item);
        ASSERT_EQ(Library().m_nSel, item);
        DrawOnSelected();
        Trigger(ID_SAVE_SYMBOL);
        EXPECT_TRUE(ShownIds().empty());
        EXPECT_FALSE(View().Symbol().IsModified());
        const std::optional<plat::MonoBitmap> saved =
            plat::ReadMonoBmp(Bytes(Library().GetItemPicturePath(item).value()));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, View().Symbol().Picture());
    }
};

TEST_F(FrameStale, EveryWayOfSavingASymbolChangedOnDiskIsRefusedOnceAndTheGalleryIsReadAgain)
{
    struct Way
    {
        const char* name;
        std::function<void()> save;
        std::vector<int> shown;
    };
    const std::vector<Way> ways = {
        {"Save Symbol", [this] { Trigger(ID_SAVE_SYMBOL); }, {IDS_GAL_CHANGED_ON_DISK}},
        {"another symbol selected, Yes to saving",
         [this] { Click(1); },
         {IDS_GAL_SAVE_SYMBOL, IDS_GAL_CHANGED_ON_DISK}},
        {"the mode switch, Yes to saving",
         [this] { Trigger(ID_SWITCH_EDIT_MODE); },
         {IDS_GAL_SAVE_SYMBOL, IDS_GAL_CHANGED_ON_DISK}},
        {"the close, Yes to saving",
         [this] { EXPECT_FALSE(frame->OnClose()); },
         {IDS_GAL_SAVE_SYMBOL, IDS_GAL_CHANGED_ON_DISK}},
    };
    ShowGallery("bmp\\Symbols");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Click(0);
        ASSERT_EQ(Library().m_nSel, 0);
        DrawOnSelected();
        const OnDisk disk = ReplaceSelectedOnDisk();
        const std::string file = Library().GetSelectedItem()->strName;

        messages->shown.clear();
        way.save();
        EXPECT_EQ(ShownIds(), way.shown);
        LetTheGalleryReadAgain();
        EXPECT_EQ(ShownIds(), way.shown) << "nothing more is asked or said";
        ExpectTheOtherEditorsFilesAndNothingSelected(disk);

        // The gallery shows the other editor's symbol.
        const CGalleryItem* shown = Library().GetItem(Library().FindItem(file));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->strText, "Zebra");
        ASSERT_NE(shown->pBitmap, nullptr);
        EXPECT_EQ(plat::WriteMonoBmp(*shown->pBitmap), disk.pictureBytes);
        EXPECT_TRUE(frame->isVisible());
    }
    // "Zebra" sorts after the sample's names, so the first cell is another symbol.
    ASSERT_NE(Library().GetItem(0)->strText, "Zebra");
    ExpectTheNextSymbolSaves(0);
}

TEST_F(FrameStale, ApplyToAFourStateTemplateChangedOnDiskIsRefusedOnceAndTheGalleryIsReadAgain)
{
    ShowGallery("bml\\Indicators");
    Click(0);
    ASSERT_TRUE(View().States().m_bStateObjectLoaded);
    Trigger(ID_SWITCH_EDIT_MODE);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
    Trigger(ID_STATE_FOLDER_FIRST + Library().FindGallery("bmp\\Symbols") - Library().m_nDynGalleries);
    // A picture of the state gallery dropped on the first state tile.
    const auto send = [this](QEvent::Type type, const plat::Rect& rc, Qt::MouseButtons held) {
        QWidget* viewport = View().viewport();
        const QPoint at{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        const QPointF local = View().LogicalRect({at.x(), at.y(), at.x() + 1, at.y() + 1}).topLeft();
        QMouseEvent event(type, local, viewport->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    const plat::Rect from = View().GetStateItemRect(3);
    const plat::Rect to = View().GetStateItemRect(CStateEditor::kFirstStateTile);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= CStateEditor::kDragMoves; ++i)
        send(QEvent::MouseMove,
             {from.left + (to.left - from.left) * i / CStateEditor::kDragMoves,
              from.top + (to.top - from.top) * i / CStateEditor::kDragMoves,
              from.right + (to.right - from.right) * i / CStateEditor::kDragMoves,
              from.bottom + (to.bottom - from.bottom) * i / CStateEditor::kDragMoves},
             Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_TRUE(View().States().m_bStatesModified);

    // The other editor writes another template over the file.
    const fs::path file = Library().GetItemPicturePath(Library().m_nSel).value();
    const fs::path other = Library().GetItemPicturePath(1).value();
    OnDisk disk{file, file, Bytes(other), {}};
    disk.text = file.parent_path() / Library().GetSelectedItem()->strTextFile;
    disk.textBytes = Bytes(disk.text);
    ASSERT_NE(Bytes(file), disk.pictureBytes);
    Write(file, disk.pictureBytes);
    const std::string name = Library().GetSelectedItem()->strName;

    messages->shown.clear();
    Trigger(ID_APPLY_STATES);
    EXPECT_EQ(ShownIds(), (std::vector<int>{IDS_GAL_CHANGED_ON_DISK}));
    LetTheGalleryReadAgain();
    EXPECT_EQ(ShownIds(), (std::vector<int>{IDS_GAL_CHANGED_ON_DISK}));
    ExpectTheOtherEditorsFilesAndNothingSelected(disk);
    CQuObject read;
    ASSERT_TRUE(read.LoadFromBml(other.string()));
    const CGalleryItem* shown = Library().GetItem(Library().FindItem(name));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->pObject, nullptr);
    EXPECT_EQ(shown->pObject->GetOption(), read.GetOption());
    EXPECT_EQ(shown->pObject->GetText(), read.GetText());

    // The template read again takes new states and applies them.
    messages->shown.clear();
    Click(Library().FindItem(name));
    ASSERT_TRUE(View().States().m_bStateObjectLoaded);
    Trigger(ID_SWITCH_EDIT_MODE);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= CStateEditor::kDragMoves; ++i)
        send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_TRUE(View().States().m_bStatesModified);
    Trigger(ID_APPLY_STATES);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_FALSE(View().States().m_bStatesModified);
    EXPECT_NE(Bytes(file), disk.pictureBytes) << "the states are written";
}

} // namespace
