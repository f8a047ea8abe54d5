// State mode's editor without a window: the state gallery read from a
// library of pictures, its order, the tiles under a point, the press, drag
// and drop of pictures onto the states, and applying them to the template.
#include "editview/state/stateeditor.h"
#include "editview/state/statelibrary.h"
#include "model/editorsettings.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "tests/editview/pictureart.h"
#include "tests/support/scopedrecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A picture of w x h with a black pixel at (mark, 0), so that copies can be told apart.
plat::MonoBitmap Picture(int w, int h, int mark = 0)
{
    plat::MonoBitmap picture(w, h);
    // The mark must be below w. Comparing two bitmaps of equal size then comes down to comparing
    // their marks.
    picture.SetPixel(mark, 0, false);
    return picture;
}

// Static galleries in memory; a name "" stands for a picture without a text file.
class FakeLibrary : public CStateLibrary
{
  public:
    struct File
    {
        std::string fileName;
        std::optional<plat::MonoBitmap> picture; // none: unreadable
        std::string name;
        bool hasText = true;
    };

    // An unknown folder gives nullopt, while a known folder without files gives an empty list; the
    // tests use both. Files come in the order they were put in, which lets a test see whether the
    // editor sorted them.
    std::optional<std::vector<StatePictureFile>> ListPictures(const std::string& galleryPath) const override
    {
        const auto it = folders.find(galleryPath);
        if (it == folders.end())
            return std::nullopt;
        std::vector<StatePictureFile> files;
        for (const File& file : it->second)
            files.push_back({file.fileName, file.hasText ? file.fileName + ".txt" : ""});
        return files;
    }
    // A file that is not there and a file marked unreadable both come back as nullopt.
    std::optional<plat::MonoBitmap> ReadPicture(const std::string& galleryPath,
                                                const std::string& fileName) const override
    {
        const File* file = Find(galleryPath, fileName);
        return file != nullptr ? file->picture : std::nullopt;
    }
    std::string ReadName(const std::string& galleryPath, const std::string& textFile) const override
    {
        // Takes off the four characters of ".txt" that ListPictures put on, so "a.bmp.txt" finds
        // the entry "a.bmp".
        const File* file = Find(galleryPath, textFile.substr(0, textFile.size() - 4));
        return file != nullptr ? file->name : "";
    }
    int ItemSize() const override { return 40; }
    std::string StaticGalleryPath(int n) const override
    {
        // An index out of range gives an empty path, which the editor has to take as no such
        // gallery.
        return n >= 0 && n < static_cast<int>(statics.size()) ? statics[static_cast<std::size_t>(n)] : "";
    }
    TemplateRead ReadTemplate(const std::string&, const std::string&, CQuObject& object) const override
    {
        // A null written plays the part of a template file that cannot be read; the text returned
        // here is expected to turn up in the editor's message.
        if (written == nullptr)
            return {false, "The file is gone."};
        // The record is taken from a copy, so the stored template can be read again whatever
        // TakeRecord does with its argument.
        CQuObject copy(*written);
        object.TakeRecord(copy);
        return {true, {}};
    }
    plat::WriteResult SaveTemplate(const std::string& galleryPath, const std::string& name,
                                   CQuObject& object) override
    {
        // Recorded before the failure check, so writes counts attempts, failed ones included,
        // while written changes only on success.
        writes.push_back(galleryPath + "\\" + name);
        if (failWrites)
            return {plat::WriteFault::DiskFull, ENOSPC};
        written = std::make_unique<CQuObject>(object);
        return {};
    }
    void TemplateSaved(const std::string& galleryPath, const std::string& name, const CQuObject&) override
    {
        // Kept apart from writes so that a test can tell a template that was announced as saved
        // from one that was merely tried.
        shown.push_back(galleryPath + "\\" + name);
    }

    std::map<std::string, std::vector<File>> folders;
    std::vector<std::string> statics;
    bool failWrites = false;
    std::vector<std::string> writes;
    std::vector<std::string> shown;
    // The template's file: what the last write left; none when it cannot be read.
    std::unique_ptr<CQuObject> written;

  private:
    // The pointer leads into folders and holds only until that folder's list is changed. Null
    // means that the folder or the file is unknown.
    const File* Find(const std::string& galleryPath, const std::string& fileName) const
    {
        const auto it = folders.find(galleryPath);
        if (it == folders.end())
            return nullptr;
        for (const File& file : it->second)
            if (file.fileName == fileName)
                return &file;
        return nullptr;
    }
};

class StateEditorTest : public ::testing::Test
{
  protected:
    StateEditorTest()
    {
        // The texts are set here so that the tests can compare whole messages, with numbers and
        // names filled in.
        plat::StringTable::Run().Set(3075, "%d of %d symbol files could not be read.");
        plat::StringTable::Run().Set(3085, "The symbol <%s> could not be saved.");
        plat::StringTable::Run().Set(3261, "Another size.");
        settings.m_strSelDynGallery = "bmp\\States";
        object = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{8, 8, 24, 24});
        // State i carries its black pixel at column i, so a bitmap found later tells which state
        // or gallery picture it came from.
        for (unsigned i = 0; i < 4; ++i)
            object->SetStateBitmap(i,
                                   std::make_unique<plat::MonoBitmap>(Picture(16, 16, static_cast<int>(i))));
        // State and text agree from the start; applying another state is expected to change both.
        object->SetState(1);
        object->SetText("1");
    }

    void Load()
    {
        // The library's file gets a fresh copy of the object first, because applying reads the
        // template back from it. Calling Load again also undoes what an earlier round wrote.
        library.written = std::make_unique<CQuObject>(*object);
        ASSERT_TRUE(editor.LoadObject(*object, "bml\\Lamps", "00000004", "Lamp"));
    }

    // A state gallery of count fitting pictures named "Name<i>", then loaded.
    void LoadGallery(int count)
    {
        // The names sort in the order of their numbers only up to Name9, as Name10 would come
        // before Name2. Up to ten pictures, tile i therefore shows the picture with mark i. The
        // marks also need i below 16.
        auto& files = library.folders[settings.m_strSelDynGallery];
        files.clear();
        for (int i = 0; i < count; ++i)
            files.push_back(
                {"p" + std::to_string(i) + ".bmp", Picture(16, 16, i), "Name" + std::to_string(i)});
        // The object is loaded before the gallery because a picture fits by having the size of the
        // object's states, here 16 x 16.
        Load();
        ASSERT_TRUE(editor.LoadStateGallery());
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < editor.GetStateGalleryCount(); ++i)
            names.push_back(editor.GetStateGalleryName(i));
        return names;
    }

    detest::ScopedMessageRecorder messages;
    CEditorSettings settings;
    FakeLibrary library;
    // The editor works on the settings and the library declared above it, so they have to be built
    // before it and outlive it.
    CStateEditor editor{settings, &library};
    std::unique_ptr<CQuObject> object;
    // Gallery tiles of 40 stand 44 apart, so the width of 200 holds four columns and the rest
    // stays unused.
    const StateTileGrid grid{200, 40, 40}; // four tiles a row
};

TEST_F(StateEditorTest, GalleryTakesFittingNamedPicturesAndCountsUnreadableOnes)
{
    using File = FakeLibrary::File;
    const plat::MonoBitmap fits = Picture(16, 16);
    struct Case
    {
        const char* what;
        std::vector<File> files;
        bool result;
        std::vector<std::string> names;
        std::string message; // empty: none shown
    };
    // Pictures of another size are left out of the total: 10 files less 3 leave 7, and 2 of those
    // cannot be read, hence "2 of 7". A load with unreadable files returns false but keeps the
    // good pictures in file order. An empty result is also false, yet shows no message.
    const Case cases[] = {
        {"10 files: 2 unreadable, 3 of another size; the 5 others stay unsorted",
         {{"a.bmp", fits, "Kilo"},
          {"b.bmp", std::nullopt, "x"},
          {"c.bmp", Picture(16, 8), "x"},
          {"d.bmp", fits, "Bravo"},
          {"e.bmp", Picture(8, 16), "x"},
          {"f.bmp", fits, "Alpha"},
          {"g.bmp", std::nullopt, "x"},
          {"h.bmp", Picture(17, 16), "x"},
          {"i.bmp", fits, "echo"},
          {"j.bmp", fits, "Delta"}},
         false,
         {"Kilo", "Bravo", "Alpha", "echo", "Delta"},
         "2 of 7 symbol files could not be read."},
        {"sorted without regard to case",
         {{"a.bmp", fits, "charlie"}, {"b.bmp", fits, "Bravo"}, {"c.bmp", fits, "alpha"}},
         true,
         {"alpha", "Bravo", "charlie"},
         ""},
        {"without a text file, with an empty text or an empty base name nothing is offered",
         {{"a.bmp", fits, "Shown"}, {"b.bmp", fits, "x", false}, {"c.bmp", fits, ""}, {".bmp", fits, "x"}},
         true,
         {"Shown"},
         ""},
        {"no picture fits", {{"a.bmp", Picture(8, 8), "Small"}}, false, {}, ""},
        {"an empty folder", {}, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library.folders[settings.m_strSelDynGallery] = c.files;
        messages->shown.clear();
        // Loading anew for each case gives the editor the same template to measure the pictures
        // against.
        Load();
        EXPECT_EQ(editor.LoadStateGallery(), c.result);
        EXPECT_EQ(Names(), c.names);
        // The owner is the gallery path and the template name joined by a backslash, and it is set
        // even when the load returns false.
        EXPECT_EQ(editor.m_strStateGalleryOwner, "bml\\Lamps\\00000004");
        if (c.message.empty()) {
            EXPECT_TRUE(messages->shown.empty());
        } else {
            // One message covers the whole folder, however many files failed.
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].stringId, 3075);
            EXPECT_EQ(messages->shown[0].text, c.message);
        }
    }

    // A folder that cannot be listed, or a path that names no static gallery.
    settings.m_strSelDynGallery = "bmp\\Missing";
    EXPECT_FALSE(editor.LoadStateGallery());
    EXPECT_EQ(editor.GetStateGalleryCount(), 0);
}

TEST_F(StateEditorTest, SortCutsNamesTo80CharactersAndTheSelectionFollowsItsPicture)
{
    // 100 characters, of which the sorted list must keep the first 80. The leading z puts the name
    // behind Beta.
    const std::string longName = "z" + std::string(99, 'y');
    library.folders[settings.m_strSelDynGallery] = {{"a.bmp", Picture(16, 16, 1), longName},
                                                    {"b.bmp", Picture(16, 16, 2), "Beta"}};
    Load();
    // With a failing third file the list stays unsorted, so the selection can be set first.
    library.folders[settings.m_strSelDynGallery].push_back({"c.bmp", std::nullopt, "x"});
    EXPECT_FALSE(editor.LoadStateGallery());
    // Index 0 is the long name as long as the list is unsorted; the sort moves it to 1, and the
    // selection must go with it.
    editor.m_nStateGallerySel = 0;
    ASSERT_TRUE(editor.SortStateGallery());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", longName.substr(0, 80)}));
    EXPECT_EQ(editor.m_nStateGallerySel, 1);
    // The bitmap with mark 1 has moved together with its name.
    EXPECT_EQ(*editor.GetStateGalleryBitmap(1), Picture(16, 16, 1));
}

TEST_F(StateEditorTest, HitTestsAndTileRectangles)
{
    LoadGallery(6);
    struct Case
    {
        plat::Point at;
        int index;
    };
    // State tiles answer with 1000 plus the state, gallery tiles with their plain index. A state
    // tile is hit slightly outside its rectangle, x 2 to 85 and y 42 to 125 for the first, with a
    // gap before the next. Gallery tiles leave no gap: x 45 is still tile 0 and x 46 is tile 1. At
    // x 199 a fifth column would begin, which is none, and (90, 238) would be index 6 of six
    // pictures.
    const Case hits[] = {
        {{4, 46}, 1000}, {{2, 42}, 1000}, {{1, 42}, -1},     {{85, 125}, 1000}, {{86, 100}, -1},
        {{85, 126}, -1}, {{2, 41}, -1},   {{104, 46}, 1001}, {{385, 60}, 1003}, {{90, 100}, -1},
        {{10, 193}, -1}, {{2, 194}, 0},   {{45, 230}, 0},    {{46, 230}, 1},    {{199, 200}, -1},
        {{10, 238}, 4},  {{50, 238}, 5},  {{90, 238}, -1},   {{10, 282}, -1},
    };
    for (const Case& c : hits)
        EXPECT_EQ(editor.HitTestStates(c.at, grid), c.index) << c.at.x << ", " << c.at.y;
    // A client narrower than one tile still has one column.
    EXPECT_EQ(editor.HitTestStates({10, 238}, {20, 40, 40}), 1);

    // State tiles are 80 wide and 100 apart, so state 3 starts at 4 + 300.
    EXPECT_EQ(editor.GetStateItemRect(1000, grid), (plat::Rect{4, 46, 84, 126}));
    EXPECT_EQ(editor.GetStateItemRect(1003, grid), (plat::Rect{304, 46, 384, 126}));
    // Index 5 in four columns is row 1, column 1: x is 4 + 44 and y is 196 + 44.
    EXPECT_EQ(editor.GetStateItemRect(5, grid), (plat::Rect{48, 240, 88, 280}));
    // These lie just outside the two ranges, 0 to 5 for the gallery and 1000 to 1003 for the
    // states; the answer is an empty rectangle.
    for (const int none : {-1, 6, 999, 1004})
        EXPECT_TRUE(editor.GetStateItemRect(none, grid).IsRectEmpty()) << none;
    // The last state tile ends at x 384 and the second gallery row at y 280, each with 4 more as a
    // margin. Without pictures the state tiles still set the width.
    EXPECT_EQ(editor.DocumentSize(grid), (plat::Size{388, 284}));
    editor.ClearStateGallery();
    EXPECT_EQ(editor.DocumentSize(grid), (plat::Size{388, 200}));
}

TEST_F(StateEditorTest, ClickingAStateTileChoosesTheCurrentState)
{
    // No gallery is loaded, as choosing a state must work without one.
    Load();
    // The current state's own tile changes nothing.
    StateMouseResult result = editor.OnLButtonDown({140, 80}, grid);
    EXPECT_FALSE(editor.m_bStatesModified);
    EXPECT_TRUE(result.repaint.empty());
    EXPECT_EQ(editor.m_nCurState, 1);

    // x 340 lies in the tile of state 3, which runs from 304 to 384.
    result = editor.OnLButtonDown({340, 80}, grid);
    EXPECT_TRUE(editor.m_bStatesModified);
    EXPECT_EQ(editor.m_nCurState, 3);
    // Both the tile that loses the mark of the current state and the one that gains it are
    // repainted, the old one first.
    EXPECT_EQ(result.repaint, (std::vector<plat::Rect>{{104, 46, 184, 126}, {304, 46, 384, 126}}));
}

TEST_F(StateEditorTest, APressedPictureIsDraggedOnTheThirdMove)
{
    LoadGallery(3);
    // A press and a release without moving only select.
    StateMouseResult result = editor.OnLButtonDown({50, 210}, grid);
    EXPECT_EQ(editor.m_nStateGallerySel, 1);
    // The press asks for the mouse capture, and the release below has to give it back even though
    // no drag began.
    EXPECT_TRUE(result.capture);
    EXPECT_TRUE(result.updateNow);
    result = editor.OnLButtonUp({50, 210}, grid);
    EXPECT_TRUE(result.release);
    EXPECT_FALSE(result.dragEnded);

    // The press starts the count of moves anew; the first two do not yet start a drag.
    editor.OnLButtonDown({50, 210}, grid);
    EXPECT_FALSE(editor.OnMouseMove(true).dragStarted);
    EXPECT_FALSE(editor.OnMouseMove(true).dragStarted);
    result = editor.OnMouseMove(true);
    EXPECT_TRUE(result.dragStarted);
    ASSERT_NE(editor.GetDragBitmap(), nullptr);
    // The dragged bitmap is the one pressed: x 50 lies in the second column, so mark 1.
    EXPECT_EQ(*editor.GetDragBitmap(), Picture(16, 16, 1));

    // A move without the button ends it with nothing dropped.
    result = editor.OnMouseMove(false);
    // The drag ends as if cancelled: the bitmap is gone and no state has changed.
    EXPECT_TRUE(result.dragEnded);
    EXPECT_EQ(editor.GetDragBitmap(), nullptr);
    EXPECT_FALSE(editor.m_bStatesModified);
}

TEST_F(StateEditorTest, ADropOnAStateTileReplacesItsPictureAndNowhereElse)
{
    struct Case
    {
        plat::Point drop;
        int state; // -1: nothing changes
    };
    // The tile of state 2 runs from x 204 to 284, and (2, 42) is the outermost corner that still
    // counts as state 0. The others are the gap between two tiles, the space above them and a
    // gallery picture.
    const Case cases[] = {{{240, 100}, 2}, {{2, 42}, 0}, {{90, 100}, -1}, {{150, 20}, -1}, {{10, 200}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drop.x) + ", " + std::to_string(c.drop.y));
        // Loading again puts the four states back, so a drop in one case does not show in the
        // next.
        LoadGallery(3);
        // x 90 is the third column, so the picture with mark 2 is dragged.
        editor.OnLButtonDown({90, 210}, grid);
        for (int i = 0; i < CStateEditor::kDragMoves; ++i)
            editor.OnMouseMove(true);
        ASSERT_TRUE(editor.m_bStateDragging);
        const StateMouseResult result = editor.OnLButtonUp(c.drop, grid);
        EXPECT_TRUE(result.dragEnded);
        EXPECT_FALSE(editor.m_bStateDragging);
        EXPECT_EQ(editor.m_bStatesModified, c.state >= 0);
        for (int i = 0; i < 4; ++i) {
            // With a drop on (2, 42), state 0 goes from mark 0 to mark 2 and the others keep the
            // mark of their own number.
            const plat::MonoBitmap expected = i == c.state ? Picture(16, 16, 2) : Picture(16, 16, i);
            ASSERT_NE(editor.GetStateBitmap(i), nullptr);
            EXPECT_EQ(*editor.GetStateBitmap(i), expected) << "state " << i;
        }
    }
}

TEST_F(StateEditorTest, ApplyWritesTheLoadedTemplateAndReportsOnlyAFailedWrite)
{
    LoadGallery(3);
    // Two kinds of change are applied together: state 3 becomes the current one, and picture 0 is
    // then dropped on state 1.
    editor.OnLButtonDown({340, 80}, grid);
    editor.OnLButtonDown({10, 210}, grid);
    for (int i = 0; i < CStateEditor::kDragMoves; ++i)
        editor.OnMouseMove(true);
    editor.OnLButtonUp({140, 80}, grid);
    ASSERT_TRUE(editor.CanApply());

    library.failWrites = true;
    EXPECT_FALSE(editor.OnApplyStates());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].stringId, 3085);
    EXPECT_EQ(messages->shown[0].text, "The symbol <Lamp> could not be saved.");
    // The changes stay pending after a failed write, so the same apply can be tried again below.
    EXPECT_TRUE(editor.m_bStatesModified);
    EXPECT_TRUE(library.shown.empty()) << "the gallery keeps the template it had";

    library.failWrites = false;
    messages->shown.clear();
    EXPECT_TRUE(editor.OnApplyStates());
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(editor.m_bStatesModified);
    // The failed attempt and the successful one both appear here; shown below has just the one
    // that succeeded.
    EXPECT_EQ(library.writes, (std::vector<std::string>{"bml\\Lamps\\00000004", "bml\\Lamps\\00000004"}));
    EXPECT_EQ(library.shown, (std::vector<std::string>{"bml\\Lamps\\00000004"}));
    const CQuObject& written = *library.written;
    EXPECT_EQ(written.GetState(), 3);
    // The text is the number of the current state and follows it from 1 to 3.
    EXPECT_EQ(written.GetText(), "3");
    EXPECT_EQ(*written.GetStateBitmap(0), Picture(16, 16, 0));
    EXPECT_EQ(*written.GetStateBitmap(1), Picture(16, 16, 0)) << "the dropped picture";
    EXPECT_EQ(*written.GetStateBitmap(3), Picture(16, 16, 3));
    EXPECT_EQ(written.GetRect(), object->GetRect());

    // Unloaded, nothing is written.
    editor.Unload();
    // After Unload there is no template to apply to, so the count of writes stays at 2.
    EXPECT_FALSE(editor.CanApply());
    EXPECT_FALSE(editor.OnApplyStates());
    EXPECT_EQ(library.writes.size(), 2u);
}

TEST_F(StateEditorTest, ApplyKeepsWhatTheTemplatesFileHoldsNowAndChangesOnlyTheStates)
{
    LoadGallery(3);
    // The properties dialog changed the file after the template was taken over.
    library.written->SetOption(1);
    // Picture 0 is dragged to state 2, whose tile holds (240, 80).
    editor.OnLButtonDown({10, 210}, grid);
    for (int i = 0; i < CStateEditor::kDragMoves; ++i)
        editor.OnMouseMove(true);
    editor.OnLButtonUp({240, 80}, grid);
    ASSERT_TRUE(editor.CanApply());
    ASSERT_TRUE(editor.OnApplyStates());
    EXPECT_EQ(library.written->GetOption(), 1) << "the property stays";
    EXPECT_EQ(*library.written->GetStateBitmap(2), Picture(16, 16, 0)) << "the dropped picture";
    EXPECT_EQ(*library.written->GetStateBitmap(3), Picture(16, 16, 3));
    // No state tile was clicked, so the current state is still the one the template came with.
    EXPECT_EQ(library.written->GetState(), 1);

    // A file that cannot be read now, or no longer holds a template of the
    // pictures' size: nothing is written, and the message names the symbol
    // and says why.
    const auto unreadable = [](FakeLibrary& lib) { lib.written.reset(); };
    // 24 x 16 differs from the 16 x 16 of the loaded pictures, so they no longer belong in this
    // template.
    const auto resized = [](FakeLibrary& lib) {
        lib.written = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{0, 0, 24, 16});
    };
    const std::pair<std::function<void(FakeLibrary&)>, const char*> changes[] = {
        {unreadable, "The file is gone."}, {resized, "Another size."}};
    for (const auto& [change, why] : changes) {
        change(library);
        // The successful apply above cleared the flag; without setting it by hand there would be
        // nothing to apply in this round.
        editor.m_bStatesModified = true;
        messages->shown.clear();
        const std::size_t writes = library.writes.size();
        EXPECT_FALSE(editor.OnApplyStates());
        EXPECT_EQ(library.writes.size(), writes);
        ASSERT_EQ(messages->shown.size(), 1u);
        // The reason stands on a line of its own after the symbol's name. For an unreadable file
        // it is the library's text, for another size the editor's string 3261.
        EXPECT_EQ(messages->shown[0].text, std::string("The symbol <Lamp> could not be saved.\n") + why);
        EXPECT_TRUE(editor.m_bStatesModified);
    }
}

TEST_F(StateEditorTest, AFolderCommandLoadsAnotherStaticGalleryOnlyWhenItChanges)
{
    // The position in statics is the number SelectStateFolder takes, so 5 finds nothing.
    library.statics = {"bmp\\States", "bmp\\Other"};
    library.folders["bmp\\Other"] = {{"a.bmp", Picture(16, 16), "Other"}};
    LoadGallery(2);
    EXPECT_FALSE(editor.SelectStateFolder(0, settings.m_strSelDynGallery)) << "already chosen";
    EXPECT_FALSE(editor.SelectStateFolder(5, settings.m_strSelDynGallery)) << "no such gallery";
    // Neither refused call may touch the gallery that is loaded.
    EXPECT_EQ(editor.GetStateGalleryCount(), 2);
    // The chosen path is passed in and changed by the call, which also loads the new gallery, so
    // no separate LoadStateGallery follows.
    EXPECT_TRUE(editor.SelectStateFolder(1, settings.m_strSelDynGallery));
    EXPECT_EQ(settings.m_strSelDynGallery, "bmp\\Other");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Other"}));
}

} // namespace
