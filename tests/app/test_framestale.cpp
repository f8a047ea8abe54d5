// A symbol or four-state template edited in the started frame while another
// editor renames, changes or deletes it: every way the user saves it asks
// once what to do, and each answer keeps what the user drew, in the view or
// on disk, and changes the other editor's files only when the user chose so.
#include "editview/view/viewedit.h"
#include "gallery/stalesave.h"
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
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Command numbers the tests send through Trigger(). ID_STATE_FOLDER_FIRST is a base: the offset of
// the wanted gallery is added to it.
constexpr int ID_SWITCH_EDIT_MODE = 2009;
constexpr int ID_PENCIL = 2037;
constexpr int ID_SAVE_SYMBOL = 2044;
constexpr int ID_STATE_FOLDER_FIRST = 2950;
constexpr int ID_APPLY_STATES = 2062;
constexpr int ID_OBJECT_PROPERTIES = 2008;

// Reads the raw bytes, white space included. A file that cannot be opened gives an empty vector,
// not an error, so a missing file shows up as a difference in the comparison that follows.
std::vector<std::uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The buttons of a box of that kind.
std::vector<plat::MsgAnswer> Offered(plat::MsgButtons buttons)
{
    // The order of each list matters, since the tests take the first button that gives the wanted
    // choice. YesNoCancel leaves the switch so that the function ends in a return for whatever
    // value comes in.
    switch (buttons) {
    case plat::MsgButtons::Ok:
        return {plat::MsgAnswer::Ok};
    case plat::MsgButtons::OkCancel:
        return {plat::MsgAnswer::Ok, plat::MsgAnswer::Cancel};
    case plat::MsgButtons::YesNo:
        return {plat::MsgAnswer::Yes, plat::MsgAnswer::No};
    case plat::MsgButtons::YesNoCancel:
        break;
    }
    return {plat::MsgAnswer::Yes, plat::MsgAnswer::No, plat::MsgAnswer::Cancel};
}

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Maps each file name to its contents, so comparing two snapshots with == finds added, removed and
// rewritten files at once. The map is sorted by name, which the check of newly saved files relies
// on.
Files Snapshot(const fs::path& folder)
{
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = Bytes(entry.path());
    return files;
}

// What another editor does to the symbol being edited.
enum class Other { Rename, Change, Delete };

// The tests drive the started frame by commands and mouse events, while OtherEditor() changes the
// same folders on disk through a library of its own. The outcome is then read from three places:
// the messages shown, the drawing in the view and the files. The helpers that contain ASSERT
// return void, and a caller has to wrap them in ASSERT_NO_FATAL_FAILURE to stop with them.
class FrameStale : public frametest::SampleLibraryFrame
{
  protected:
    static constexpr const char* kSymbols = "bmp\\Symbols";
    static constexpr const char* kTemplates = "bml\\Indicators";

    CSymbolLibrary& Library() const { return Gallery().Library(); }
    void ShowGallery(const std::string& path) const
    {
        // The command number is 2900 plus the gallery's index, so index 3 sends 2903. Nothing is
        // sent when that gallery is already shown.
        if (frame->m_settings.m_strSelGallery != path)
            Trigger(2900 + Library().FindGallery(path));
    }
    fs::path Folder(bool states) const { return Data() / (states ? "bml/Indicators" : "bmp/Symbols"); }
    void Click(int item) const
    {
        QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(item).center());
    }
    QPoint At(plat::Point p) const
    {
        // Turns a picture pixel into a viewport point: a margin of 8, then zoom screen pixels for
        // each picture pixel, and half a zoom to hit the middle. At zoom 6, pixel (1, 1) is
        // clicked at 8 + 6 + 3 = 17 both ways.
        const int zoom = frame->m_settings.m_nSymbolZoom;
        return {8 + p.x * zoom + zoom / 2, 8 + p.y * zoom + zoom / 2};
    }
    // The selected symbol opened in symbol mode and one pixel of it turned over.
    void DrawOnSelected() const
    {
        // The same command enters and leaves the mode, so this has to start from layout mode.
        Trigger(ID_SWITCH_EDIT_MODE);
        ASSERT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
        Trigger(ID_PENCIL);
        // The button depends on the pixel's present value so that the click changes it. Painting
        // the value it already has would leave the symbol unmodified, and there would be nothing
        // to save.
        const bool black = !View().Symbol().Picture().GetPixel(1, 1);
        QTest::mouseClick(View().viewport(), black ? Qt::RightButton : Qt::LeftButton, {}, At({1, 1}));
        ASSERT_TRUE(View().Symbol().IsModified());
    }
    // The selected four-state template opened in state mode, a picture of
    // the state gallery dragged onto its first state.
    void DropStateOnSelected() const
    {
        Trigger(ID_SWITCH_EDIT_MODE);
        ASSERT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
        // The offset counts galleries from index m_nDynGalleries on: with that at 2 and the
        // symbols at index 5, the command is 2950 + 5 - 2 = 2953.
        Trigger(ID_STATE_FOLDER_FIRST + Library().FindGallery(kSymbols) - Library().m_nDynGalleries);
        // Sends one mouse event to the middle of a tile. The tile is in logical coordinates, so
        // its middle is passed through LogicalRect() as a rectangle of one by one to get the
        // viewport position. As Qt has it, a move names no button of its own and tells of the
        // pressed one through the held buttons; a release no longer counts its button as held.
        const auto send = [this](QEvent::Type type, const plat::Rect& rc, Qt::MouseButtons held) {
            QWidget* viewport = View().viewport();
            const QPoint at{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            const QPointF local = View().LogicalRect({at.x(), at.y(), at.x() + 1, at.y() + 1}).topLeft();
            QMouseEvent event(type, local, viewport->mapToGlobal(local),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        const plat::Rect from = View().GetStateItemRect(3);
        const plat::Rect to = View().GetStateItemRect(CStateEditor::kFirstStateTile);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The count comes from the editor's own constant, so the drag stays long enough if that
        // changes. Each move goes straight to the target tile.
        for (int i = 1; i <= CStateEditor::kDragMoves; ++i)
            send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        ASSERT_TRUE(View().States().m_bStatesModified);
    }
    // Asks both editors, so one test body serves symbols and templates alike.
    bool Modified() const { return View().Symbol().IsModified() || View().States().m_bStatesModified; }
    // What the user drew and has not saved: the symbol's picture or the template's states.
    using Drawing = std::vector<std::optional<plat::MonoBitmap>>;
    // Returns copies, so a drawing taken before a save can be compared with the view or the file
    // after it. A symbol gives one entry, a template four.
    Drawing InTheView(bool states) const
    {
        if (!states)
            return {View().Symbol().Picture()};
        Drawing drawn;
        for (int state = 0; state < 4; ++state) {
            const plat::MonoBitmap* picture = View().States().GetStateBitmap(state);
            // A state without a picture is kept as an empty entry, so the later states stay at
            // their own index.
            drawn.push_back(picture != nullptr ? std::optional(*picture) : std::nullopt);
        }
        return drawn;
    }
    // Gives the same shape as InTheView(), so the two can be compared directly. A bitmap that
    // cannot be decoded becomes an empty entry, which does not match a symbol's drawing.
    static Drawing InTheFile(bool states, const fs::path& file)
    {
        if (!states)
            return {plat::ReadMonoBmp(Bytes(file))};
        CQuObject read;
        EXPECT_TRUE(read.LoadFromBml(file.string())) << file;
        Drawing drawn;
        for (unsigned state = 0; state < 4; ++state) {
            const plat::MonoBitmap* picture = read.GetStateBitmap(state);
            drawn.push_back(picture != nullptr ? std::optional(*picture) : std::nullopt);
        }
        return drawn;
    }
    // The option is a template field that dropping a state doesn't touch. It shows whether saving
    // over kept what the other editor changed.
    static std::uint16_t OptionOf(const fs::path& file)
    {
        CQuObject read;
        EXPECT_TRUE(read.LoadFromBml(file.string())) << file;
        return read.GetOption();
    }
    // Another editor, a library of its own on the gallery shown, renames,
    // changes (the picture turned over, a template's option) or deletes symbol base.
    void OtherEditor(Other what, const std::string& base) const
    {
        // This library reads the gallery from disk for itself, so the frame's library still holds
        // what it loaded before and must notice the difference when it saves.
        CSymbolLibrary other(frame->m_settings, 'a');
        other.LoadGallery();
        const int i = other.FindItem(base);
        ASSERT_GE(i, 0);
        if (what == Other::Rename) {
            // Renaming changes the item's strText; its strName stays base, by which the tests find
            // it again afterwards.
            ASSERT_TRUE(other.RenameSymbol(i, "Zebra"));
        } else if (what == Other::Delete) {
            ASSERT_TRUE(other.DeleteSymbol(i));
        } else if (const CQuObject* object = other.GetItem(i)->pObject.get()) {
            CQuObject changed(*object);
            // XOR with 1 turns the lowest bit over, so the option differs whatever it was: 4
            // becomes 5, and 5 becomes 4. The pictures of the states are left as they are.
            changed.SetOption(static_cast<std::uint16_t>(changed.GetOption() ^ 1));
            ASSERT_TRUE(other.WriteTemplate(i, changed).Ok());
        } else {
            // Works on a copy and turns over every pixel, so the file differs both from what the
            // frame loaded and from the user's drawing, which has one pixel changed.
            plat::MonoBitmap picture = *other.GetItem(i)->pBitmap;
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x)
                    picture.SetPixel(x, y, !picture.GetPixel(x, y));
            ASSERT_TRUE(other.SaveSymbolPicture(i, picture).Ok());
        }
    }
    // Back in layout mode, the edits let go as the user lets them go, and
    // both galleries as the sample has them.
    void StartOver()
    {
        // Events still waiting from the last case run first, so they can't act on the fresh files.
        QApplication::processEvents();
        if (View().GetEditMode() != EDIT_MODE_LAYOUT) {
            // Leaving a mode with unsaved edits asks whether to save them, and No drops them.
            // Clearing the answers afterwards keeps an unused No from answering a question of the
            // next case.
            messages->answers = {plat::MsgAnswer::No};
            Trigger(ID_SWITCH_EDIT_MODE);
            messages->answers.clear();
        }
        ASSERT_EQ(View().GetEditMode(), EDIT_MODE_LAYOUT);
        for (const bool states : {false, true}) {
            // The whole folder goes before the copy, otherwise files that the last case saved as
            // new would stay. The relative path turns the test's own folder into the matching one
            // of the sample, such as bmp/Symbols.
            fs::remove_all(Folder(states));
            fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "data" / Folder(states).lexically_relative(Data()),
                     Folder(states), fs::copy_options::recursive);
        }
        // The selection is dropped before the reload, so that no item of the last case is still
        // selected over the new files.
        Library().SetSel(-1);
        Gallery().LoadGallery();
        messages->shown.clear();
    }
    // After all that, another symbol is opened, drawn on and saved as usual.
    void ExpectTheNextSymbolSaves(int item) const
    {
        messages->shown.clear();
        Click(item);
        ASSERT_EQ(Library().m_nSel, item);
        DrawOnSelected();
        Trigger(ID_SAVE_SYMBOL);
        // Nobody else touched this symbol, so the save must go through without a question.
        EXPECT_TRUE(ShownIds().empty());
        EXPECT_FALSE(View().Symbol().IsModified());
        const std::optional<plat::MonoBitmap> saved =
            plat::ReadMonoBmp(Bytes(Library().GetItemPicturePath(item).value()));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, View().Symbol().Picture());
    }
};

// Runs 8 ways of saving against 3 changes by the other editor and 3 answers. Saving over a deleted
// symbol is not offered, which takes 8 of the 72 combinations away and leaves 64. Each one starts
// from fresh sample files.
TEST_F(FrameStale, EveryWayOfSavingAsksOnceAndEachAnswerKeepsTheDrawing)
{
    // A way of saving, on a symbol or a template; went tells whether what
    // the user asked for went ahead (the save, the selection, the switch, the close).
    struct Way
    {
        const char* name;
        bool states;
        bool asksFirst; // "save the changes?" comes before
        std::function<bool()> save;
    };
    // The selection lambdas below capture this by reference, so it has to live as long as the list
    // of ways.
    std::string clicked;
    const std::vector<Way> ways = {
        {"Save Symbol", false, false,
         [this] {
             Trigger(ID_SAVE_SYMBOL);
             return !Modified();
         }},
        {"Apply", true, false,
         [this] {
             Trigger(ID_APPLY_STATES);
             return !Modified();
         }},
        {"another symbol selected", false, true,
         [this, &clicked] {
             // The name is taken before the click and compared after it. Saving as new adds an
             // item, so index 1 may stand for another symbol by then.
             clicked = Library().GetItem(1)->strName;
             Click(1);
             return Library().GetSelectedItem()->strName == clicked;
         }},
        {"another template selected", true, true,
         [this, &clicked] {
             clicked = Library().GetItem(1)->strName;
             Click(1);
             return Library().GetSelectedItem()->strName == clicked;
         }},
        {"the mode switch", false, true,
         [this] {
             Trigger(ID_SWITCH_EDIT_MODE);
             return View().GetEditMode() == EDIT_MODE_LAYOUT;
         }},
        {"the mode switch in state mode", true, true,
         [this] {
             Trigger(ID_SWITCH_EDIT_MODE);
             return View().GetEditMode() == EDIT_MODE_LAYOUT;
         }},
        {"the close", false, true, [this] { return frame->MayEndRun(); }},
        {"the close in state mode", true, true, [this] { return frame->MayEndRun(); }},
    };
    struct Answer
    {
        const char* name;
        StaleChoice choice;
    };
    const Answer answers[] = {{"save over", StaleChoice::SaveOver},
                              {"save as new", StaleChoice::SaveAsNew},
                              {"go on editing", StaleChoice::GoOnEditing}};
    const std::map<Other, std::pair<const char*, SymbolNow>> others = {
        {Other::Rename, {"rename", SymbolNow::Renamed}},
        {Other::Change, {"change", SymbolNow::Changed}},
        {Other::Delete, {"delete", SymbolNow::Deleted}}};

    for (const Way& way : ways) {
        for (const auto& [other, seen] : others) {
            const auto& [otherName, now] = seen;
            // The question depends on what happened to the symbol, not on the way of saving. Its
            // string number and buttons are what the box is checked against below.
            const StaleQuestion question = QuestionFor(now);
            for (const Answer& answer : answers) {
                // The box's button that gives this answer; none when it is not offered.
                std::optional<plat::MsgAnswer> button;
                // ChoiceOf() tells what a button means for this question, so the test doesn't lay
                // down which button is which. When two buttons give the same choice, the first is
                // kept.
                for (const plat::MsgAnswer b : Offered(question.buttons))
                    if (!button && ChoiceOf(now, b) == answer.choice)
                        button = b;
                if (now == SymbolNow::Deleted && answer.choice == StaleChoice::SaveOver) {
                    EXPECT_FALSE(button) << "a deleted symbol can only be saved as new";
                    continue;
                }
                // The trace names the combination in each failure message, and lasts until this
                // round of the loop ends.
                SCOPED_TRACE(std::string(way.name) + ", the other editor's " + otherName + ", " +
                             answer.name);
                ASSERT_TRUE(button);
                // A fatal failure inside a helper ends just that helper. This macro ends the test
                // too, so it doesn't go on from a half-made state.
                ASSERT_NO_FATAL_FAILURE(StartOver());
                ShowGallery(way.states ? kTemplates : kSymbols);
                // Item 0 is the one edited, which leaves item 1 for the ways that select another.
                Click(0);
                ASSERT_EQ(Library().m_nSel, 0);
                if (way.states)
                    ASSERT_NO_FATAL_FAILURE(DropStateOnSelected());
                else
                    ASSERT_NO_FATAL_FAILURE(DrawOnSelected());
                const int mode = View().GetEditMode();
                // The drawing, both names and the path are noted before the other editor acts,
                // because afterwards the library or the disk may no longer give them.
                const Drawing drawn = InTheView(way.states);
                const std::string base = Library().GetSelectedItem()->strName;
                const std::string known = Library().GetSelectedItem()->strText;
                const fs::path picture = Library().GetItemPicturePath(0).value();
                ASSERT_NO_FATAL_FAILURE(OtherEditor(other, base));
                // Read after the other editor's change, so it is the value that saving over must
                // keep. The 0 for a symbol or a deleted template is a filler that is not compared.
                const std::uint16_t otherOption =
                    way.states && other != Other::Delete ? OptionOf(picture) : std::uint16_t{0};
                // Taken after the other editor has finished, so any later difference is the work
                // of this save.
                const Files before = Snapshot(Folder(way.states));

                messages->shown.clear();
                // Answers are used from the front. Where the plain "save the changes?" comes
                // first, its Yes is put before the answer to the second question, and the expected
                // numbers below follow the same order.
                messages->answers = {button.value()};
                if (way.asksFirst)
                    messages->answers.push_front(plat::MsgAnswer::Yes);
                const bool went = way.save();
                std::vector<int> asked = {question.stringId};
                if (way.asksFirst)
                    asked.insert(asked.begin(), IDS_GAL_SAVE_SYMBOL);
                EXPECT_EQ(ShownIds(), asked);
                ASSERT_FALSE(messages->shown.empty());
                EXPECT_EQ(messages->shown.back().buttons, question.buttons);
                // Work that was queued by the save runs now; a second question put off until later
                // would appear in this repeated check.
                QApplication::processEvents();
                EXPECT_EQ(ShownIds(), asked) << "nothing more is asked or said";
                EXPECT_TRUE(frame->isVisible());

                const Files after = Snapshot(Folder(way.states));
                if (answer.choice == StaleChoice::GoOnEditing) {
                    EXPECT_FALSE(went);
                    EXPECT_EQ(after, before) << "nothing is written";
                    EXPECT_TRUE(Modified());
                    EXPECT_EQ(InTheView(way.states), drawn) << "the drawing stays";
                    EXPECT_EQ(View().GetEditMode(), mode);
                    ASSERT_NE(Library().GetSelectedItem(), nullptr);
                    EXPECT_EQ(Library().GetSelectedItem()->strName, base);
                    continue;
                }
                EXPECT_TRUE(went);
                EXPECT_FALSE(Modified());
                if (answer.choice == StaleChoice::SaveOver) {
                    // The other editor's name and the template's other fields stay.
                    Files expected = before;
                    // The picture file is the one that may differ, so it is taken out of both
                    // snapshots and the rest must be equal. Its own contents are checked next.
                    expected.erase(picture.filename().string());
                    Files written = after;
                    written.erase(picture.filename().string());
                    EXPECT_EQ(written, expected);
                    EXPECT_EQ(InTheFile(way.states, picture), drawn);
                    if (way.states) {
                        EXPECT_EQ(OptionOf(picture), otherOption);
                    }
                    // After a rename, the item must show the other editor's "Zebra", which proves
                    // that the save didn't put the old name back.
                    const CGalleryItem* shown = Library().GetItem(Library().FindItem(base));
                    ASSERT_NE(shown, nullptr);
                    EXPECT_EQ(shown->strText, other == Other::Rename ? "Zebra" : known);
                    continue;
                }
                // Saved as new: two files more, the other editor's all as they were.
                std::vector<std::string> added;
                for (const auto& [name, bytes] : after) {
                    const auto was = before.find(name);
                    if (was == before.end())
                        added.push_back(name);
                    else
                        EXPECT_EQ(bytes, was->second) << name;
                }
                EXPECT_EQ(after.size(), before.size() + 2);
                ASSERT_EQ(added.size(), 2u);
                // Snapshots are sorted by name, so added[0] is the first of the two new files. It
                // is the one holding the picture, and its stem is the name the library knows the
                // new item by.
                const fs::path made = Folder(way.states) / added[0];
                EXPECT_EQ(InTheFile(way.states, made), drawn);
                const int item = Library().FindItem(made.stem().string());
                ASSERT_GE(item, 0);
                // The new item takes the name the symbol had before the other editor's change, so
                // a renamed one is saved as new under its earlier name.
                EXPECT_EQ(Library().GetItem(item)->strText, known);
                // In the other ways the user was leaving the symbol, so there the new one need not
                // be selected or stay open.
                if (!way.asksFirst) {
                    EXPECT_EQ(Library().m_nSel, item) << "the new symbol is the one edited";
                    EXPECT_EQ(View().GetEditMode(), mode);
                    EXPECT_EQ(InTheView(way.states), drawn);
                }
            }
        }
    }
    ASSERT_NO_FATAL_FAILURE(StartOver());
    ShowGallery(kSymbols);
    ExpectTheNextSymbolSaves(0);
}

// The gallery's Properties on a template whose states were edited and not
// saved, after another editor renamed it: the states are asked about first,
// as at a selection, and the answer keeps them, in the view or on disk.
TEST_F(FrameStale, PropertiesAsksAboutUnsavedStatesFirst)
{
    // Rename stands for the three kinds of change here; the test before this one goes through all
    // of them.
    const StaleQuestion question = QuestionFor(SymbolNow::Renamed);
    const std::pair<const char*, StaleChoice> answers[] = {{"go on editing", StaleChoice::GoOnEditing},
                                                           {"save over", StaleChoice::SaveOver}};
    for (const auto& [answerName, choice] : answers) {
        SCOPED_TRACE(answerName);
        std::optional<plat::MsgAnswer> button;
        for (const plat::MsgAnswer b : Offered(question.buttons))
            if (!button && ChoiceOf(SymbolNow::Renamed, b) == choice)
                button = b;
        ASSERT_TRUE(button);
        ASSERT_NO_FATAL_FAILURE(StartOver());
        ShowGallery(kTemplates);
        Click(0);
        ASSERT_NO_FATAL_FAILURE(DropStateOnSelected());
        const Drawing drawn = InTheView(true);
        const std::string base = Library().GetSelectedItem()->strName;
        const fs::path picture = Library().GetItemPicturePath(0).value();
        ASSERT_NO_FATAL_FAILURE(OtherEditor(Other::Rename, base));
        const Files before = Snapshot(Folder(true));

        int dialogs = 0;
        // Stands in for running the dialog, which would wait for a user: it counts the call and
        // accepts at once. It refers to the local counter, so it is taken out again before that
        // goes out of scope.
        Gallery().m_runDialog = [&dialogs](QDialog& dlg) {
            ++dialogs;
            dlg.accept();
            return dlg.result();
        };
        Gallery().setFocus();
        QApplication::processEvents();
        messages->shown.clear();
        // Yes to saving the changes, then the answer to the question about the rename.
        messages->answers = {plat::MsgAnswer::Yes, button.value()};
        Trigger(ID_OBJECT_PROPERTIES);
        QApplication::processEvents();
        Gallery().m_runDialog = nullptr;
        EXPECT_EQ(ShownIds(), (std::vector<int>{IDS_GAL_SAVE_SYMBOL, question.stringId}));
        // Properties must not throw the user out of state mode or move the selection, whichever
        // answer was given.
        EXPECT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
        ASSERT_NE(Library().GetSelectedItem(), nullptr);
        EXPECT_EQ(Library().GetSelectedItem()->strName, base);
        if (choice == StaleChoice::GoOnEditing) {
            EXPECT_EQ(dialogs, 0) << "Properties does nothing";
            EXPECT_EQ(Snapshot(Folder(true)), before);
            EXPECT_TRUE(Modified());
            EXPECT_EQ(InTheView(true), drawn);
            continue;
        }
        EXPECT_EQ(dialogs, 1) << "Properties goes on with the symbol as saved";
        EXPECT_FALSE(Modified());
        // After saving over, the file and the view must agree: the save wrote the new states, and
        // going through the dialog didn't undo them.
        EXPECT_EQ(InTheFile(true, picture), drawn);
        EXPECT_EQ(InTheView(true), drawn);
    }
}

} // namespace
