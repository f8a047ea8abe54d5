// State mode in the started frame on a copy of the sample library: a lamp
// template given four pictures of the sample's state gallery by dragging
// them with the mouse, a current state chosen, the states applied, and the
// template read back from its file.
#include "editview/view/viewedit.h"
#include "gallery/symboldialogs.h"
#include "gallery/viewgallery.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "tests/app/samplelibraryframe.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <set>
#include <string>

namespace {

constexpr int ID_SWITCH_EDIT_MODE = 2009;
constexpr int ID_STATE_FOLDER_FIRST = 2950;
constexpr int ID_APPLY_STATES = 2062;
constexpr int ID_STATE_FOLDER_DIALOG = 2061;

class FrameStates : public frametest::SampleLibraryFrame
{
  protected:
    // A mouse message on the edit view's viewport at a client point (view pixels).
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) const
    {
        QWidget* viewport = View().viewport();
        const QRect logical = View().LogicalRect({at.x(), at.y(), at.x() + 1, at.y() + 1});
        const QPointF local = logical.topLeft();
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    static QPoint Centre(const plat::Rect& rc)
    {
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // Drags state-gallery picture from onto state tile to, with three moves on the way.
    void DragPicture(int from, int to) const
    {
        const QPoint start = Centre(View().GetStateItemRect(from));
        const QPoint end = Centre(View().GetStateItemRect(CStateEditor::kFirstStateTile + to));
        Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= CStateEditor::kDragMoves; ++i)
            Send(QEvent::MouseMove, start + (end - start) * i / CStateEditor::kDragMoves, Qt::NoButton,
                 Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    }
    int GalleryIndex(const std::string& path) const { return Gallery().Library().FindGallery(path); }
};

TEST_F(FrameStates, FourStatesDraggedFromTheStateGalleryAreAppliedToTheTemplateFile)
{
    const CSymbolLibrary& library = Gallery().Library();
    Trigger(2900 + GalleryIndex("bml\\Indicators"));
    ASSERT_TRUE(library.IsDynamicShown());
    QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
    const CGalleryItem& lamp = *library.GetSelectedItem();
    ASSERT_TRUE(View().States().m_bStateObjectLoaded);

    Trigger(ID_SWITCH_EDIT_MODE);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
    Trigger(ID_STATE_FOLDER_FIRST + GalleryIndex("bmp\\Symbols") - library.m_nDynGalleries);
    EXPECT_EQ(frame->m_settings.m_strSelDynGallery, "bmp\\Symbols");
    const CStateEditor& states = View().States();
    ASSERT_GE(states.GetStateGalleryCount(), 4);
    EXPECT_FALSE(frame->CommandAction(ID_APPLY_STATES)->isEnabled()) << "nothing changed yet";

    // Gallery picture 3 - i onto state i, then state 2 made the current one.
    for (int i = 0; i < 4; ++i)
        DragPicture(3 - i, i);
    Send(QEvent::MouseButtonPress, Centre(View().GetStateItemRect(CStateEditor::kFirstStateTile + 2)),
         Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Centre(View().GetStateItemRect(CStateEditor::kFirstStateTile + 2)),
         Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(states.m_nCurState, 2);
    std::vector<plat::MonoBitmap> expected;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(states.GetStateBitmap(i), nullptr) << i;
        expected.push_back(*states.GetStateGalleryBitmap(3 - i));
        EXPECT_EQ(*states.GetStateBitmap(i), expected.back()) << i;
    }
    // The page shows the four tiles raised but the current one pressed, with the pictures inside.
    const QImage shown = View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(4, 46), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(204, 46), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(8, 50), qRgb(0xC0, 0xC0, 0xC0));

    // Its properties changed meanwhile, as Gallery > Properties changes them:
    // the gallery's object and its file.
    CSymbolLibrary& changing = Gallery().Library();
    CQuObject& object = *changing.m_arrItems[static_cast<std::size_t>(changing.m_nSel)].pObject;
    const auto option = static_cast<std::uint16_t>(object.GetOption() ^ 1U);
    CQuObject backup(object);
    object.SetOption(option);
    ASSERT_TRUE(changing.SaveTemplate(changing.m_nSel, backup));

    Trigger(ID_APPLY_STATES);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(states.m_bStatesModified);

    CQuObject read;
    ASSERT_TRUE(read.LoadFromBml((Data() / "bml" / "Indicators" / (lamp.strName + ".bml")).string()));
    EXPECT_EQ(read.GetOption(), option) << "Apply keeps the properties";
    EXPECT_EQ(library.GetSelectedItem()->pObject->GetOption(), option);
    EXPECT_EQ(read.GetState(), 2);
    EXPECT_EQ(read.GetText(), "2");
    for (unsigned i = 0; i < 4; ++i) {
        ASSERT_NE(read.GetStateBitmap(i), nullptr) << i;
        EXPECT_EQ(*read.GetStateBitmap(i), expected[i]) << i;
    }
    // The gallery shows the template's new face, the picture of its current state.
    ASSERT_NE(library.GetSelectedItem()->pBitmap, nullptr);
    EXPECT_EQ(*library.GetSelectedItem()->pBitmap, expected[2]);
    EXPECT_EQ(library.GetSelectedItem()->pObject->GetState(), 2);
}

TEST_F(FrameStates, ChooseStateGalleryTakesAStaticGalleryFromItsList)
{
    const CSymbolLibrary& library = Gallery().Library();
    Trigger(2900 + GalleryIndex("bml\\Indicators"));
    QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
    Trigger(ID_SWITCH_EDIT_MODE);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
    ASSERT_NE(frame->m_settings.m_strSelDynGallery, "bmp\\Arrows");

    // The list answers as the user would: the row of the arrows, then OK.
    int listed = -1;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CSelectGalleryDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        answer.stop();
        auto* list = dialog->findChild<QListWidget*>("1027");
        listed = list->count();
        list->setCurrentRow(GalleryIndex("bmp\\Arrows") - library.m_nDynGalleries);
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start();
    Trigger(ID_STATE_FOLDER_DIALOG);

    EXPECT_EQ(listed, library.GetGalleryCount() - library.m_nDynGalleries);
    EXPECT_EQ(frame->m_settings.m_strSelDynGallery, "bmp\\Arrows");
    // The state gallery holds the arrows as large as the template, by their names.
    std::set<std::string> arrows;
    for (const auto& entry : std::filesystem::directory_iterator(Data() / "bmp" / "Arrows"))
        if (entry.path().extension() == ".txt")
            arrows.insert(library.ReadSymbolText(entry.path()));
    const CStateEditor& states = View().States();
    ASSERT_GT(states.GetStateGalleryCount(), 0);
    for (int i = 0; i < states.GetStateGalleryCount(); ++i)
        EXPECT_TRUE(arrows.contains(states.GetStateGalleryName(i))) << states.GetStateGalleryName(i);
    EXPECT_EQ(frame->m_settings.m_strSelGallery, "bml\\Indicators");
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
