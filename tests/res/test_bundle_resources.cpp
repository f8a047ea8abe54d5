// The menus, accelerators, pictures and cursors of the default bundle: all
// that the frame and the views look up is there and fits the bars' tables.
#include "platform/pixelart.h"
#include "res/resourceids.h"
#include "res/toolbars.h"
#include "tests/res/defaultbundle.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using plat::MenuEntry;

// Adds the commands of all levels to the set without clearing it first. Popups give only what lies
// below them, separators nothing, and a command found twice is kept once.
void CollectCommands(const std::vector<MenuEntry>& entries, std::set<int>& commands)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Command)
            commands.insert(entry.command);
        CollectCommands(entry.entries, commands);
    }
}

// A menu the bundle does not have gives an empty set. Loops over a range of ids can thus pass over
// gaps, while a test that looks for a certain command still fails.
std::set<int> CommandsOf(int menu)
{
    std::set<int> commands;
    if (const std::vector<MenuEntry>* entries = detest::DefaultBundle().Menu(menu))
        CollectCommands(*entries, commands);
    return commands;
}

// A mnemonic marks the letter after it; "&&" stands for the sign itself.
bool MnemonicsWellFormed(const std::string& text)
{
    // In \"Cut && &Paste\" the doubled sign is stepped over and one mark is counted, which is well
    // formed. A lone sign at the end marks nothing and fails at once, and two marks in one text
    // fail at the end.
    int marks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (i + 1 >= text.size())
            return false;
        if (text[i + 1] == '&')
            ++i;
        else
            ++marks;
    }
    return marks <= 1;
}

// Goes down through all popups. Separators need no text, and the menu's id is handed on only for
// the messages.
void CheckTexts(const std::vector<MenuEntry>& entries, int menu)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind != MenuEntry::Kind::Separator) {
            EXPECT_FALSE(entry.text.empty()) << "menu " << menu;
            EXPECT_TRUE(MnemonicsWellFormed(entry.text)) << "menu " << menu << ": " << entry.text;
        }
        CheckTexts(entry.entries, menu);
    }
}

TEST(BundleMenus, MainMenuLeavesPositionFiveToTheModeMenu)
{
    const std::vector<MenuEntry>* main = detest::DefaultBundle().Menu(IDR_MAINFRAME);
    ASSERT_NE(main, nullptr);
    // Five popups before the mode menu goes in at position 5, Help after it.
    ASSERT_EQ(main->size(), 6u);
    for (const MenuEntry& popup : *main)
        EXPECT_EQ(popup.kind, MenuEntry::Kind::Popup) << popup.text;
    std::set<int> help;
    // Takes the last popup alone, so that the command does not count when it stands elsewhere in
    // the bar.
    CollectCommands(main->back().entries, help);
    EXPECT_TRUE(help.contains(57664));
    // The gallery retitles its main-menu entry 2017 by command.
    EXPECT_TRUE(CommandsOf(IDR_MAINFRAME).contains(2017));
}

TEST(BundleMenus, ModeMenusAreEntriesAndContextMenusOnePopup)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    // A mode menu has to be a flat list of entries; a popup in it would fail.
    for (const int id : {IDR_MODE_LAYOUT, IDR_MODE_SYMBOL, IDR_MODE_STATE}) {
        const std::vector<MenuEntry>* menu = bundle.Menu(id);
        ASSERT_NE(menu, nullptr) << id;
        ASSERT_FALSE(menu->empty()) << id;
        for (const MenuEntry& entry : *menu)
            EXPECT_NE(entry.kind, MenuEntry::Kind::Popup) << id;
    }
    // Counts through the ids, so each number between the two ends must be a menu of the bundle,
    // apart from the mode menus checked above. Each is one popup, and its entries are what the
    // context menu shows.
    for (int id = IDR_BAR_MENU; id <= IDR_LAYOUT_OBJECT; ++id) {
        if (id >= IDR_MODE_LAYOUT && id <= IDR_MODE_STATE)
            continue;
        const std::vector<MenuEntry>* menu = bundle.Menu(id);
        ASSERT_NE(menu, nullptr) << id;
        ASSERT_EQ(menu->size(), 1u) << id;
        EXPECT_EQ(menu->front().kind, MenuEntry::Kind::Popup) << id;
        EXPECT_FALSE(menu->front().entries.empty()) << id;
    }
    for (int id = IDR_GALLERY_NONE; id <= IDR_GALLERY_DYNAMIC; ++id)
        EXPECT_TRUE(CommandsOf(id).contains(2017)) << "the gallery retitles entry 2017 of menu " << id;
    for (int id = IDR_MAINFRAME; id <= IDR_LAYOUT_OBJECT; ++id)
        if (const std::vector<MenuEntry>* menu = bundle.Menu(id))
            CheckTexts(*menu, id);
}

// The letter a text's mnemonic marks, lower case; 0 for none.
char MnemonicOf(const std::string& text)
{
    // Gives the first mark only: \"Cu&t\" yields 't', and a doubled sign is skipped as a pair.
    // Writing the bound as i + 1 also keeps an empty text from wrapping below zero. The cast is
    // needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Entries of one menu level; a popup's own entries are checked apart.
void CheckMnemonicsUnique(const std::vector<MenuEntry>& entries, const std::string& where)
{
    // Each call has a map of its own, so a letter may be used again in a popup below. The popup's
    // title still counts on the level where it stands.
    std::map<char, std::string> taken;
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Popup)
            CheckMnemonicsUnique(entry.entries, where + " > " + entry.text);
        const char letter = MnemonicOf(entry.text);
        if (letter == 0)
            continue;
        // emplace leaves an existing entry untouched and points to it, which lets the message name
        // both texts.
        const auto [it, fresh] = taken.emplace(letter, entry.text);
        EXPECT_TRUE(fresh) << where << ": \"" << entry.text << "\" and \"" << it->second << "\"";
    }
}

TEST(BundleMenus, NoTwoEntriesOfAMenuShareTheirMnemonic)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    for (int id = IDR_MAINFRAME; id <= IDR_LAYOUT_OBJECT; ++id)
        if (const std::vector<MenuEntry>* menu = bundle.Menu(id))
            CheckMnemonicsUnique(*menu, "menu " + std::to_string(id));
    // The mode menu goes into the main bar under its own title.
    const std::string* modeTitle = bundle.String(IDS_MODE_MENU);
    ASSERT_NE(modeTitle, nullptr);
    // Works on a copy with the popups emptied, so only the titles in the bar are compared. The
    // mode title goes at the end and not at position 5, as the place has no bearing on whether
    // letters clash.
    std::vector<MenuEntry> bar = *bundle.Menu(IDR_MAINFRAME);
    for (MenuEntry& popup : bar)
        popup.entries.clear();
    bar.push_back(MenuEntry{MenuEntry::Kind::Command, *modeTitle, 0, {}});
    CheckMnemonicsUnique(bar, "main bar");
}

TEST(BundleMenus, EveryCommandOfMenusAndBarsHasPromptAndTip)
{
    // Gathers commands from the menus, the three bars, the two single buttons and the
    // accelerators. A set keeps one reached in several ways from being checked more than once.
    std::set<int> commands;
    for (int id = IDR_MAINFRAME; id <= IDR_LAYOUT_OBJECT; ++id)
        commands.merge(CommandsOf(id));
    // The bars are arrays of different lengths and so of different types; as spans they share one
    // type and fit in one list.
    for (const auto bar :
         {std::span<const res::BarButton>(res::kMainToolbar),
          std::span<const res::BarButton>(res::kLayoutBar), std::span<const res::BarButton>(res::kSymbolBar)})
        for (const res::BarButton& button : bar)
            if (button.command != 0)
                commands.insert(button.command);
    commands.insert(res::kGalleryMagnifyButton.command);
    commands.insert(res::kApplyStatesButton.command);
    const std::vector<plat::Accelerator>* keys = detest::DefaultBundle().Accelerators(IDR_MAINFRAME);
    ASSERT_NE(keys, nullptr);
    for (const plat::Accelerator& key : *keys)
        commands.insert(key.command);
    for (const int command : commands) {
        const std::string* text = detest::DefaultBundle().String(command);
        ASSERT_NE(text, nullptr) << command;
        // One string holds both texts, the prompt before the line break and the tip after it.
        // \"Saves the file\\nSave\" has its break at 14 and a size of 19: 14 > 0 and 15 < 19, so
        // neither part is empty.
        const std::size_t newline = text->find('\n');
        ASSERT_NE(newline, std::string::npos) << command << ": " << *text;
        EXPECT_GT(newline, 0u) << command;
        EXPECT_LT(newline + 1, text->size()) << command;
        // A tip names what the button is, also for a button that is never enabled.
        EXPECT_NE(text->substr(newline + 1), "Not available") << command;
    }
}

TEST(BundleAccelerators, EachKeyDoesOneThing)
{
    const std::vector<plat::Accelerator>* table = detest::DefaultBundle().Accelerators(IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    std::set<int> keys;
    // toCombined packs the key and its modifiers into one number, so Z and Ctrl+Z are different
    // keys, while the same combination listed twice fails to insert.
    for (const plat::Accelerator& key : *table)
        EXPECT_TRUE(keys.insert(key.key.toCombined()).second) << key.command;
    EXPECT_TRUE(keys.contains(QKeyCombination(Qt::CTRL, Qt::Key_Z).toCombined()));
}

// Entries with command 0 take up no picture in the strip, so they are left out. The array's length
// is part of its type, hence the template.
template <std::size_t N> int PictureCount(const std::array<res::BarButton, N>& bar)
{
    int count = 0;
    for (const res::BarButton& button : bar)
        count += button.command != 0 ? 1 : 0;
    return count;
}

TEST(BundlePictures, BarBitmapsHoldOnePictureForEachButton)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    const struct
    {
        int bitmap;
        int pictures;
    } bars[] = {
        {IDB_MAIN_TOOLBAR, PictureCount(res::kMainToolbar)},
        {IDB_LAYOUT_BAR, PictureCount(res::kLayoutBar)},
        {IDB_SYMBOL_BAR, PictureCount(res::kSymbolBar)},
        {IDB_GAL_MAGNIFY, 1},
        {IDB_APPLY_STATES, 1},
    };
    for (const auto& bar : bars) {
        const QImage* strip = bundle.Bitmap(bar.bitmap);
        ASSERT_NE(strip, nullptr) << bar.bitmap;
        // The width must match exactly: a strip with one picture too many or too few would no
        // longer fit the picture numbers in the tables.
        EXPECT_EQ(strip->size(), QSize(bar.pictures * res::kBarPictureWidth, res::kBarPictureHeight))
            << bar.bitmap;
    }
    EXPECT_EQ(PictureCount(res::kMainToolbar), 18);
    // Picture numbers start at 0 and run apart from the positions in the bar: the button at 25
    // shows picture 17, the last of 18. A command added to a bar therefore needs a new picture,
    // and may shift the numbers after it.
    EXPECT_EQ(res::kMainToolbar[25].picture, 17);
    EXPECT_EQ(res::kLayoutBar[10].picture, 5);
    EXPECT_EQ(res::kSymbolBar[9].picture, 8);
    // The last picture ends at 18 times the picture width, just on the strip's edge, so a strip
    // that is too short would give a null image here.
    const QImage last = plat::StripPicture(*bundle.Bitmap(IDB_MAIN_TOOLBAR), res::kMainToolbar[25].picture,
                                           {res::kBarPictureWidth, res::kBarPictureHeight});
    EXPECT_FALSE(last.isNull());
}

// A single pixel with an alpha below 255 is enough to fail; an image without pixels passes.
bool AllOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

TEST(BundlePictures, KindIconsButtonsAndTheProgramIcon)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    // The kind icons are eight bitmaps with consecutive ids.
    for (int id = IDB_KIND_ICON_FIRST; id < IDB_KIND_ICON_FIRST + 8; ++id) {
        const QImage* icon = bundle.Bitmap(id);
        ASSERT_NE(icon, nullptr) << id;
        // Icons stand for symbols, which are drawn opaque.
        EXPECT_TRUE(AllOpaque(*icon)) << id;
    }
    EXPECT_NE(bundle.Bitmap(IDB_BUTTON_OK), nullptr);
    EXPECT_NE(bundle.Bitmap(IDB_BUTTON_CANCEL), nullptr);
    EXPECT_NE(bundle.Icon(IDR_MAINFRAME), nullptr);
}

TEST(BundlePictures, CursorsHaveTheirHotSpotOnThePicture)
{
    // The tool cursors start one above their base id, and the numbers from there up to the drag
    // cursor must all be cursors of the bundle.
    for (int id = IDC_LAYOUT_TOOL_BASE + 1; id <= IDC_OBJECT_DRAG; ++id) {
        const plat::BundleCursor* cursor = detest::DefaultBundle().Cursor(id);
        ASSERT_NE(cursor, nullptr) << id;
        // The last pixel is the limit: in a picture 32 wide a hot spot at 31 is inside and one at
        // 32 is not.
        const QRect picture(QPoint(0, 0), cursor->image.size());
        EXPECT_TRUE(picture.contains(cursor->hotSpot.x, cursor->hotSpot.y)) << id;
        const QImage twice = plat::PixelArtAt(cursor->image, 2);
        EXPECT_EQ(twice.size(), cursor->image.size() * 2) << id;
    }
}

} // namespace
