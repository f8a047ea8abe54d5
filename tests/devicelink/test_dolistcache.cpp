// The data-object list cache: placeholders, reading, look-ups by address,
// and the link update over every page.
#include "model/displaypage.h"
#include "model/linkrules.h"
#include "model/quobject.h"
#include "platform/stringconstants.h"
#include "tests/devicelink/devicehostfixture.h"

#include <memory>

namespace {

// Group and type are the same for all entries, so link texts are told apart by their middle part,
// as in "Feeder, Current, Double".
hostsim::DoEntry MakeDO(int level, const char* text, std::uint16_t adr, std::uint32_t infoArt,
                        std::uint32_t infoType, std::uint16_t displayTypes, bool routed1, bool routed2)
{
    hostsim::DoEntry e;
    e.level = level;
    e.group = u"Feeder";
    // Widens one char at a time, which is right for ASCII text alone.
    for (const char* c = text; *c; ++c)
        e.displayText += static_cast<char16_t>(*c);
    e.type = u"Double";
    // Address 0x0102 gives 0x10102, above the 16 bits of an address, so a mix-up of hobj and
    // objAdr shows in the compared columns.
    e.hobj = 0x10000u + adr;
    e.objAdr = adr;
    e.infoArt = infoArt;
    e.infoType = infoType;
    e.displayTypes = displayTypes;
    e.routed[0] = routed1;
    e.routed[1] = routed2;
    return e;
}

// Four entries belong to level 1 and two to level 3. Two of the first four share address 0x0102
// but differ in display types, 0x13 and 4, which tells which one a look-up took. The last two
// values are the routing to levels 1 and 2.
const std::vector<hostsim::DoEntry> kList = {
    MakeDO(1, "Breaker", 0x0101, 2, 0, 0x0000, true, false),
    MakeDO(1, "Current", 0x0102, 7, 0, 0x0013, true, true),
    MakeDO(1, "Shadow", 0x0102, 8, 0, 0x0004, true, true),
    MakeDO(1, "Alarm", 0x0103, 1, 0, 0x0001, false, false),
    MakeDO(3, "Voltage", 0x0201, 7, 0, 0x0002, false, true),
    MakeDO(3, "Isolator", 0x0202, 3, 0, 0x0000, true, false),
};

// The cache's entries as the columns the tests compare.
template <typename T> std::vector<T> Column(const detest::DeviceRig& rig, T CDOEntry::*field)
{
    std::vector<T> column;
    for (const CDOEntry& entry : rig.m_doCache.GetEntries())
        column.push_back(entry.*field);
    return column;
}

std::vector<std::string> Texts(const detest::DeviceRig& rig)
{
    // Three strings go in per entry, so the text of entry i is at 3 * i + 1.
    std::vector<std::string> texts;
    for (const CDOEntry& entry : rig.m_doCache.GetEntries())
        texts.insert(texts.end(), {entry.strGroup, entry.strText, entry.strType});
    return texts;
}

// Only entries read from the device have display types.
std::vector<std::uint32_t> DisplayTypes(const detest::DeviceRig& rig)
{
    // An entry read with display types of 0 is still listed, since its optional is set; a
    // placeholder adds nothing.
    std::vector<std::uint32_t> types;
    for (const CDOEntry& entry : rig.m_doCache.GetEntries())
        if (entry.dwDisplayTypes)
            types.push_back(*entry.dwDisplayTypes);
    return types;
}

class DOListCache : public devtest::DeviceHostTest
{
  protected:
    // The page takes over the object. The returned pointer does not own it and serves to check the
    // link after an update, while the page still holds the object.
    CQuObject* Place(int page, std::uint16_t kind, std::uint32_t link, const char* linkText)
    {
        auto object = std::make_unique<CQuObject>(kind, plat::Rect{0, 16, 40, 32});
        object->SetLink(link);
        object->SetLinkText(linkText);
        CQuObject* raw = object.get();
        edit.Pages().GetPage(page)->AddObject(std::move(object));
        return raw;
    }
    // Call it before Place, because it starts the pages afresh.
    void TwoPages()
    {
        edit.ResetPages();
        edit.Pages().InsertPage(1);
        ASSERT_EQ(edit.Pages().GetPageCount(), 2);
    }
};

} // namespace

TEST_F(DOListCache, PlaceholdersServeLinksUntilTheFirstRead)
{
    detest::DeviceRig& frame = Frame();
    EXPECT_EQ(frame.GetLinkText(10), "A, A, A");
    EXPECT_EQ(frame.GetLinkText(11), "B, B, B");
    // The display types have no placeholders: both look-ups stay inside that array.
    EXPECT_EQ(frame.FindDisplayTypes(10), 0u);
    EXPECT_EQ(frame.FindDisplayTypes(11), 0u);
    for (std::uint16_t kind = 0; kind <= 12; ++kind) {
        const CQuObject object(kind, {0, 16, 40, 32});
        // Of the kinds 0 to 12 the placeholders suit these three. The same kinds are refused once
        // an empty list has been read.
        const bool expected = kind == 4 || kind == 9 || kind == 10;
        EXPECT_EQ(frame.HasCompatibleDO(&object), expected) << "kind " << kind;
    }
}

TEST_F(DOListCache, ReadingTakesTheListOfTheOperatingLevel)
{
    WriteDOs(kList);
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 1;
    ASSERT_TRUE(frame.ReadDOList());
    // The four entries of level 1 give 4 * 3 = 12 strings, and index 3 * 3 + 1 = 10 is the text of
    // the fourth.
    EXPECT_EQ(Texts(frame).size(), 12u);
    EXPECT_EQ(Texts(frame)[3 * 3 + 1], "Alarm");
    EXPECT_EQ(Column(frame, &CDOEntry::dwHObj),
              (std::vector<std::uint32_t>{0x10101, 0x10102, 0x10102, 0x10103}));
    EXPECT_EQ(Column(frame, &CDOEntry::dwObjAdr), (std::vector<std::uint32_t>{0x101, 0x102, 0x102, 0x103}));
    EXPECT_EQ(Column(frame, &CDOEntry::dwInfoArt), (std::vector<std::uint32_t>{2, 7, 8, 1}));
    EXPECT_EQ(Column(frame, &CDOEntry::dwInfoType), (std::vector<std::uint32_t>{0, 0, 0, 0}));
    EXPECT_EQ(DisplayTypes(frame), (std::vector<std::uint32_t>{0, 0x13, 4, 1}));

    // The second read replaces the first list: two entries must be left, not six.
    frame.m_env.m_nOperatingLevel = 3;
    ASSERT_TRUE(frame.ReadDOList());
    EXPECT_EQ(Column(frame, &CDOEntry::dwObjAdr), (std::vector<std::uint32_t>{0x201, 0x202}));
    EXPECT_EQ(DisplayTypes(frame).size(), 2u);
}

TEST_F(DOListCache, LookUpsByAddressTakeTheFirstEntryOfTheFullAddress)
{
    WriteDOs(kList);
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 1;
    ASSERT_TRUE(frame.ReadDOList());
    struct Case
    {
        std::uint32_t address;
        const char* linkText;
        std::uint32_t displayTypes;
    };
    // Address 0x0102 finds Current and not Shadow, whose display types are 4. Display types of 0
    // do not tell a miss from a hit: Breaker has 0 of its own, and its link text is what shows
    // that it was found.
    const Case cases[] = {
        {0x0102, "Feeder, Current, Double", 0x13},
        {0x0101, "Feeder, Breaker, Double", 0},
        {0, " - ", 0},
        {0x10102, " - ", 0}, // above 0xFFFF: no entry, although its low half is one
        {0x0999, " - ", 0},
        {0xFFFFFFFF, " - ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame.GetLinkText(c.address), c.linkText) << std::hex << c.address;
        EXPECT_EQ(frame.FindDisplayTypes(c.address), c.displayTypes) << std::hex << c.address;
    }
    // The index counts from 0 within the list of the current level, where Alarm is the fourth
    // entry.
    EXPECT_EQ(frame.FindDOIndex(0x0103), 3);
    EXPECT_EQ(frame.FindDOIndex(0x0999), -1);
}

TEST_F(DOListCache, AListThatCannotBeReadLeavesTheCacheAsItWas)
{
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 1;
    // Nothing has been read yet, so these are the placeholders' addresses.
    const auto before = Column(frame, &CDOEntry::dwObjAdr);
    std::filesystem::remove(Host() / "dolist.txt");
    EXPECT_FALSE(frame.ReadDOList()) << "no list file at all";
    EXPECT_EQ(Column(frame, &CDOEntry::dwObjAdr), before);
    EXPECT_EQ(frame.GetLinkText(10), "A, A, A");

    WriteDOs(kList);
    ASSERT_TRUE(frame.ReadDOList());
    // The header is as it should be but the entry is cut short. The four entries of the good read
    // before it must all remain, with their display types.
    WriteHostFile("dolist.txt", "#DOLIST 1\ndo 1 \"a\" \"b\"\n");
    EXPECT_FALSE(frame.ReadDOList()) << "a malformed list";
    EXPECT_EQ(Column(frame, &CDOEntry::dwObjAdr).size(), 4u);
    EXPECT_EQ(DisplayTypes(frame).size(), 4u);
    EXPECT_EQ(frame.GetLinkText(0x0103), "Feeder, Alarm, Double");
}

TEST_F(DOListCache, AnEmptyListIsCompatibleWithNothing)
{
    // An empty list is a good read, unlike a missing file, so it clears the placeholders too.
    WriteDOs({});
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 1;
    ASSERT_TRUE(frame.ReadDOList());
    EXPECT_TRUE(Texts(frame).empty());
    EXPECT_TRUE(Column(frame, &CDOEntry::dwHObj).empty());
    for (std::uint16_t kind = 0; kind <= 12; ++kind) {
        const CQuObject object(kind, {0, 16, 8, 24});
        EXPECT_FALSE(frame.HasCompatibleDO(&object)) << "kind " << kind;
    }
}

TEST_F(DOListCache, LinkUpdateChecksTheRoutingOfEveryPage)
{
    WriteDOs(kList);
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 1;
    ASSERT_TRUE(frame.ReadDOList());
    TwoPages();
    CQuObject* routed = Place(0, OBJ_KIND_MDTEXT, 0x0101, "old");
    CQuObject* unrouted = Place(1, OBJ_KIND_STATUS, 0x0103, "Feeder, Alarm, Double");
    CQuObject* unknown = Place(1, OBJ_KIND_STATUS, 0x0777, "gone");
    // Links above 0xFFFF are cleared but keep their text, while the unrouted and the unknown
    // address get csNoLinkText. The low half of 0x80000102 is 0x0102, which is listed and routed,
    // and it must still not match.
    CQuObject* stale = Place(1, OBJ_KIND_WERT, 0xFFFFFFFF, "kept");
    CQuObject* routedHigh = Place(0, OBJ_KIND_WERT, 0x80000102, "kept too");
    CQuObject* none = Place(0, OBJ_KIND_ZEIT, 0, "untouched");
    // The object at index 0 of page 1 is none of those placed above: the first one placed there
    // ends with csNoLinkText, while this text has to stay as it is.
    const std::string title = edit.Pages().GetPage(1)->GetObjectAt(0)->m_strLinkText;
    // Placing objects may count as a change, so the mark is cleared here and the last check speaks
    // for the update alone.
    edit.Pages().MarkSaved();

    ASSERT_TRUE(frame.UpdateLinks());
    EXPECT_EQ(routed->GetLink(), 0x0101u);
    EXPECT_EQ(routed->m_strLinkText, "Feeder, Breaker, Double");
    EXPECT_EQ(unrouted->GetLink(), 0u);
    EXPECT_EQ(unrouted->m_strLinkText, csNoLinkText);
    EXPECT_EQ(unknown->GetLink(), 0u);
    EXPECT_EQ(unknown->m_strLinkText, csNoLinkText);
    EXPECT_EQ(stale->GetLink(), 0u);
    EXPECT_EQ(stale->m_strLinkText, "kept");
    EXPECT_EQ(routedHigh->GetLink(), 0u);
    EXPECT_EQ(routedHigh->m_strLinkText, "kept too");
    EXPECT_EQ(none->m_strLinkText, "untouched");
    EXPECT_EQ(edit.Pages().GetPage(1)->GetObjectAt(0)->m_strLinkText, title);
    EXPECT_FALSE(edit.Pages().IsDocModified());
}

TEST_F(DOListCache, OperatingLevelThreeAsksForRoutingLevelTwo)
{
    WriteDOs(kList);
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 3;
    ASSERT_TRUE(frame.ReadDOList());
    TwoPages();
    // Level 3 asks for routing level 2. Voltage at 0x0201 is routed there and keeps its link;
    // Isolator at 0x0202 is routed to level 1 alone and loses it.
    CQuObject* toTwo = Place(0, OBJ_KIND_WERT, 0x0201, "");
    CQuObject* toOne = Place(1, OBJ_KIND_STATUS, 0x0202, "");
    ASSERT_TRUE(frame.UpdateLinks());
    EXPECT_EQ(toTwo->GetLink(), 0x0201u);
    EXPECT_EQ(toTwo->m_strLinkText, "Feeder, Voltage, Double");
    EXPECT_EQ(toOne->GetLink(), 0u);
    EXPECT_EQ(RoutingLevelFor(1), 1);
    EXPECT_EQ(RoutingLevelFor(3), 2);
    EXPECT_EQ(RoutingLevelFor(0), 2);
}

TEST_F(DOListCache, AListThatCannotBeReadLeavesEveryLinkAsItWas)
{
    WriteDOs(kList);
    detest::DeviceRig& frame = Frame();
    frame.m_env.m_nOperatingLevel = 1;
    ASSERT_TRUE(frame.ReadDOList());
    TwoPages();
    CQuObject* first = Place(0, OBJ_KIND_MDTEXT, 0x0101, "Feeder, Breaker, Double");
    CQuObject* second = Place(1, OBJ_KIND_WERT, 0x0102, "Feeder, Current, Double");
    // The cache still holds the good list, so UpdateLinks can fail here only because it reads the
    // list anew. The links on both pages must come through that failure.
    std::filesystem::remove(Host() / "dolist.txt");
    EXPECT_FALSE(frame.UpdateLinks());
    EXPECT_EQ(first->GetLink(), 0x0101u);
    EXPECT_EQ(second->GetLink(), 0x0102u);
    EXPECT_EQ(second->m_strLinkText, "Feeder, Current, Double");
}
