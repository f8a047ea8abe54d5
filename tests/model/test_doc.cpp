// The document: new documents, the question before a changed display is
// closed, and importing and exporting the current page.
#include "tests/model/test_quobject_support.h"
#include "tests/model/vplfixture.h"

#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/support/hostiletarget.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using vpltest::Bytes;
using vpltest::Pattern;

namespace {

class Document : public vpltest::VplTest
{
  protected:
    // Asks the document's question as the frame does; the document itself
    // shows nothing.
    bool SaveModified()
    {
        // The document returns its question and leaves the asking to the caller. No question means
        // that closing may go on; otherwise the user's answer is handed to the question's own
        // callback, which does the saving and returns whether to go on.
        const auto question = Doc().SaveModifiedQuestion();
        // Holds only if the list of shown messages is empty beforehand, so callers clear it before
        // each use.
        EXPECT_TRUE(model.messages->shown.empty()) << "the document asked by itself";
        return !question ||
               question->answer(plat::MessageBoxId(question->stringId, question->buttons, question->icon));
    }
};

} // namespace

TEST_F(Document, OnlyTheRunsFirstDocumentAsksForTheLoad)
{
    // A second page and the modified flag give OnNewDocument something to undo: it must go back to
    // a single page and to unmodified.
    Pages().InsertPage(1);
    Pages().SetDocModified();
    EXPECT_TRUE(Doc().OnNewDocument({true, true, true}));
    EXPECT_EQ(Pages().GetPageCount(), 1);
    EXPECT_FALSE(Pages().IsDocModified());
    // The call returned true with all three flags set; each of the next three calls turns off a
    // different one, and a single false is enough to refuse.
    EXPECT_FALSE(Doc().OnNewDocument({true, true, false}));
    EXPECT_FALSE(Doc().OnNewDocument({false, true, true}));
    EXPECT_FALSE(Doc().OnNewDocument({true, false, true}));
}

TEST_F(Document, SaveQueryAnswersDecideWhatHappens)
{
    struct Case
    {
        bool displayLoaded;
        plat::MsgAnswer answer;
        // Matters only for Yes, as No and Cancel must call neither callback.
        bool written; // the transfer, or the page export without a device display
        bool goesOn;
        bool stillModified;
        int question;
    };
    // The four answers give the same outcome with and without a loaded display. Yes that succeeds
    // goes on and clears the flag, Yes that fails stops and keeps it, No goes on and gives the
    // changes up, and Cancel stops with the changes still marked. Only the question and the way of
    // saving differ.
    const Case cases[] = {
        {true, plat::MsgAnswer::Yes, true, true, false, IDS_SAVE_DISPLAY_QUERY},
        {true, plat::MsgAnswer::Yes, false, false, true, IDS_SAVE_DISPLAY_QUERY},
        {true, plat::MsgAnswer::No, false, true, false, IDS_SAVE_DISPLAY_QUERY},
        {true, plat::MsgAnswer::Cancel, false, false, true, IDS_SAVE_DISPLAY_QUERY},
        {false, plat::MsgAnswer::Yes, true, true, false, IDS_SAVE_UNLOADED_QUERY},
        {false, plat::MsgAnswer::Yes, false, false, true, IDS_SAVE_UNLOADED_QUERY},
        {false, plat::MsgAnswer::No, false, true, false, IDS_SAVE_UNLOADED_QUERY},
        {false, plat::MsgAnswer::Cancel, false, false, true, IDS_SAVE_UNLOADED_QUERY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.displayLoaded << " " << static_cast<int>(c.answer) << " " << c.written);
        // Set before the question is requested, because it decides both the wording and which
        // callback Yes leads to.
        model.m_env.m_bDisplayLoaded = c.displayLoaded;
        int transfers = 0;
        int exports = 0;
        // The transfer marks the pages as saved by itself when it succeeds. The page export below
        // does not, yet the flag is expected to be cleared there too, so in that case the document
        // has to do it.
        model.exportToDevice = [&] {
            ++transfers;
            if (c.written)
                Pages().MarkSaved();
            return c.written;
        };
        Doc().SetExportPageFile([&] {
            ++exports;
            return c.written;
        });
        // An earlier pass may have cleared the flag, and without it no question would come up.
        Pages().SetDocModified();
        model.messages->shown.clear();
        model.messages->answers = {c.answer};
        EXPECT_EQ(SaveModified(), c.goesOn);
        EXPECT_EQ(Pages().IsDocModified(), c.stillModified);
        ASSERT_EQ(model.messages->shown.size(), 1u);
        EXPECT_EQ(model.messages->shown[0].stringId, c.question);
        EXPECT_EQ(model.messages->shown[0].buttons, plat::MsgButtons::YesNoCancel);
        const bool yes = c.answer == plat::MsgAnswer::Yes;
        // Counting both callbacks shows that Yes takes exactly one of the two ways, once, and that
        // the other answers take none.
        EXPECT_EQ(transfers, yes && c.displayLoaded ? 1 : 0);
        EXPECT_EQ(exports, yes && !c.displayLoaded ? 1 : 0);
    }
    // Nothing changed: no question.
    model.messages->shown.clear();
    Pages().MarkSaved();
    EXPECT_TRUE(SaveModified());
    EXPECT_TRUE(model.messages->shown.empty());
}

TEST_F(Document, ImportReplacesTheCurrentPageAndGivesEveryPageItsTitle)
{
    AddEveryKind(Page());
    // Nonzero links make it visible later that the import resets them.
    for (int i = 0; i < Page().GetObjectCount(); ++i)
        Page().GetObjectAt(i)->SetLink(40 + static_cast<std::uint32_t>(i));
    // Fourteen characters, ten of text and four blanks, matching the bitmap's 112 = 14 x 8
    // columns.
    Page().GetObjectAt(0)->SetText("File title    ");
    Page().GetObjectAt(0)->SetCurrentBitmap(Pattern(112, 16, 5));
    Page().GetBackground()->SetPixel(10, 10, false);
    ASSERT_TRUE(Doc().ExportPage(File("page.vpl"), glyphs));
    // A copy is needed because OnNewDocument below discards the page it was made from.
    const CDisplayPage exported(Page());

    // Three pages of their own, the middle one current.
    Doc().OnNewDocument({});
    Pages().InsertPage(1);
    Pages().InsertPage(2);
    Pages().GoToPage(1, true);
    // Gives the last page an object besides its two lines, and the next line a bottom text of its
    // own, so that an import replacing more than the title there would be noticed.
    Pages().GetPage(2)->AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{0, 16, 8, 24}));
    Pages().GetPage(2)->GetObjectAt(1)->SetText("Own bottom");
    const CDisplayPage third(*Pages().GetPage(2));

    const std::optional<GlyphList> read = Doc().ImportPage(File("page.vpl"), 5);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 128u);
    EXPECT_TRUE(model.messages->shown.empty());
    EXPECT_TRUE(Pages().IsDocModified());
    // The whole import is one undo step. Its snapshot holds 2 objects, the bare title and bottom
    // line that the current page had before.
    EXPECT_EQ(Pages().GetUndoCount(), 1);
    EXPECT_EQ(Pages().GetUndoPage(0)->GetObjectCount(), 2) << "the snapshot is the page before";
    EXPECT_EQ(*Page().GetBackground(), *exported.GetBackground());
    ASSERT_EQ(Page().GetObjectCount(), exported.GetObjectCount());
    for (int i = 0; i < Page().GetObjectCount(); ++i) {
        SCOPED_TRACE(i);
        // Links are not taken from the file: they come back as 0 with the text " - ". Setting 40 +
        // i again afterwards lets the complete records be compared with the exported ones.
        EXPECT_EQ(Page().GetObjectAt(i)->GetLink(), 0u);
        EXPECT_EQ(Page().GetObjectAt(i)->m_strLinkText, " - ");
        EXPECT_FALSE(Page().IsSelected(i));
        Page().GetObjectAt(i)->SetLink(40 + static_cast<std::uint32_t>(i));
        detest::ExpectSameRecord(*Page().GetObjectAt(i), *exported.GetObjectAt(i));
    }
    // Page 1 is the current one and was compared above; 0 and 2 are the others, which take over
    // only the title's text, rectangle and bitmap.
    for (int p : {0, 2}) {
        SCOPED_TRACE(p);
        const CQuObject& title = *Pages().GetPage(p)->GetObjectAt(0);
        EXPECT_EQ(title.GetText(), "File title    ");
        EXPECT_EQ(title.GetRect(), exported.GetObjectAt(0)->GetRect());
        detest::ExpectSameBitmap(title.GetCurrentBitmap(), exported.GetObjectAt(0)->GetCurrentBitmap());
    }
    ASSERT_EQ(Pages().GetPage(2)->GetObjectCount(), 3) << "other pages keep their objects";
    detest::ExpectSameRecord(*Pages().GetPage(2)->GetObjectAt(1), *third.GetObjectAt(1));
}

TEST_F(Document, FailedExportLeavesNoFileAndTheOldOneWhole)
{
    // A folder that is not there.
    EXPECT_FALSE(Doc().ExportPage(File("gone") / "page.vpl", glyphs));
    ASSERT_EQ(model.messages->shown.size(), 1u);
    // The message names the file without its folder.
    EXPECT_EQ(model.messages->shown[0].text, "not written page.vpl");
    EXPECT_FALSE(std::filesystem::exists(File("gone")));

    // A page that cannot be written whole over a file that was.
    ASSERT_TRUE(Doc().ExportPage(File("page.vpl"), glyphs));
    const Bytes old = vpltest::ReadAll(File("page.vpl"));
    // Object 1 is the bottom line; a bitmap 40000 pixels wide makes the export fail. The bytes of
    // the earlier file must be identical afterwards, so an export may not touch the target before
    // the new content is complete.
    Page().GetObjectAt(1)->SetCurrentBitmap(Pattern(40000, 1, 0));
    EXPECT_FALSE(Doc().ExportPage(File("page.vpl"), glyphs));
    EXPECT_EQ(vpltest::ReadAll(File("page.vpl")), old);

    // A folder the user may not write.
    std::filesystem::create_directory(File("locked"));
    ::chmod(File("locked").c_str(), 0500);
    // Root may write here in spite of mode 0500, and the export would then succeed, so the check
    // runs only where access is really denied.
    if (::access(File("locked").c_str(), W_OK) != 0) {
        EXPECT_FALSE(Doc().ExportPage(File("locked") / "page.vpl", glyphs));
        EXPECT_TRUE(std::filesystem::is_empty(File("locked")));
    }
    ::chmod(File("locked").c_str(), 0700);
    // The list is not cleared in this test, so this covers every failure above.
    for (const auto& shown : model.messages->shown)
        EXPECT_EQ(shown.stringId, 3096);
}

// An export never replaces a pipe, a device, a folder or a read-only file
// that stands at the chosen name, root or not, and says why.
TEST_F(Document, ExportRefusesWhatIsNoWritableFileAndSaysWhy)
{
    plat::StringTable& strings = plat::StringTable::Run();
    // Known texts for the two reasons, so that the message can be compared word for word.
    strings.Set(3150, "no permission");
    strings.Set(3152, "no file");
    const std::string page = File("page.vpl").string();
    const struct
    {
        detest::HostileTarget target;
        const char* reason;
    } cases[] = {{detest::HostileTarget::Fifo, "no file"},
                 {detest::HostileTarget::Folder, "no file"},
                 {detest::HostileTarget::ReadOnlyFile, "no permission"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(detest::HostileLabel(c.target));
        // Puts the obstacle at the export's own path before the attempt, and lives until the end
        // of the pass so that it can tell whether anything was altered.
        const detest::PlantedTarget planted(c.target, page, File("outside"));
        model.messages->shown.clear();
        EXPECT_FALSE(Doc().ExportPage(page, glyphs));
        ASSERT_EQ(model.messages->shown.size(), 1u);
        // The reason follows on a second line, after the file name.
        EXPECT_EQ(model.messages->shown[0].text, std::string("not written page.vpl\n") + c.reason);
        EXPECT_TRUE(planted.Unchanged());
    }
    // A device node, where root can make one.
    std::filesystem::remove_all(page);
    // The name has to be free first, as mknod fails on an existing path. Without the privilege to
    // make a device the block is skipped and the test still passes.
    if (::mknod(page.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_FALSE(Doc().ExportPage(page, glyphs));
        EXPECT_TRUE(std::filesystem::is_character_file(page));
    }
}

TEST_F(Document, PageFileDialogsStartInTheLastFolder)
{
    // The argument is only the fallback while no page file has been used; after that the folder of
    // the last file wins, even when the same fallback is passed.
    EXPECT_EQ(Doc().GetPageFolder("/srv/templates"), "/srv/templates");
    Doc().SetLastPageFile("/home/user/pages/one.vpl");
    EXPECT_EQ(Doc().GetPageFolder("/srv/templates"), "/home/user/pages");
}
