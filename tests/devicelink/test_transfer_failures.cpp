// Every way a transfer fails: its message, the parameter file left as it was,
// nothing sent to the host, the document still modified and the device free.
#include "devicelink/hostglobals.h"
#include "devicelink/usercharset.h"
#include "tests/devicelink/test_transfer_fixture.h"

#include <random>

namespace {

using transfertest::FileSizeLimit;
using transfertest::ForeignLock;
using transfertest::ReadFile;
using transfertest::Transfer;

constexpr int IDS_CELLS_NOT_8X8 = 3100;
constexpr int IDS_CONVERSION_FAILED = 3102;
constexpr int IDS_PARFILE_NOT_READ = 3103;
constexpr int IDS_DEVICE_BUSY = 3180;
constexpr int IDS_WRITE_SYMBOLIC_LINK = 3153;
constexpr int IDS_HOST_FILE_DAMAGED = 3991;
constexpr int IDS_PARFILE_NOT_WRITTEN = 3105;
constexpr int IDS_NO_DISPLAY_LIST = 3106;

class TransferFailure;

struct FailureCase
{
    const char* what;
    // Sets the failure up; what it returns lives until the transfer is over.
    std::shared_ptr<void> (TransferFailure::*arrange)();
    std::vector<int> messages;
};

class TransferFailure : public Transfer, public testing::WithParamInterface<FailureCase>
{
  public:
    std::shared_ptr<void> HoldLock()
    {
        auto lock = std::make_shared<ForeignLock>(Host() / "device.lock");
        EXPECT_TRUE(lock->IsHeld());
        return lock;
    }
    std::shared_ptr<void> NarrowCells()
    {
        Frame().m_env.m_geometry.charWidth = 6;
        return nullptr;
    }
    // Since the load, the device's set 200 has reached its 255 patterns,
    // each one the other level's display uses; a page has a tile it does not hold.
    std::shared_ptr<void> FillSet200ForTheOtherLevel()
    {
        transfertest::FillSet200ForLevel3(ParFile());
        Page(2).GetBackground()->SetPixel(3, 30, false);
        return nullptr;
    }
    // Pages whose backgrounds hold more distinct tiles than a set has codes.
    std::shared_ptr<void> DrawMoreTilesThanCodes()
    {
        std::mt19937 rng(43);
        for (int p = 0; p < 3; ++p) {
            plat::MonoBitmap& background = *Page(p).GetBackground();
            for (int y = 16; y < 48; ++y)
                for (int x = 0; x < background.Width(); ++x)
                    background.SetPixel(x, y, rng() % 2 != 0);
        }
        return nullptr;
    }
    std::shared_ptr<void> BreakFile()
    {
        WriteHostFile("device.dps", "#DPS 1 byte\nroot {\n");
        return nullptr;
    }
    std::shared_ptr<void> RemoveLevel1()
    {
        EditSet([](CPSet& set) {
            CPListWHead* list = CDisplayLoader::FindDisplayList(set, 1);
            CPObj& parent = *list->GetParent();
            for (int i = parent.GetChildCount() - 1; i >= 0; --i) {
                if (parent.GetChild(i) == list)
                    parent.EraseChild(i);
            }
        });
        return nullptr;
    }
    // Big enough for the host's small files, too small for the parameter file.
    std::shared_ptr<void> FillDisk() { return std::make_shared<FileSizeLimit>(8192); }
};

TEST_P(TransferFailure, ShowsItsMessageLeavesTheFileAndSendsNothing)
{
    const FailureCase& c = GetParam();
    Modify();
    std::string before;
    {
        const std::shared_ptr<void> arranged = (this->*c.arrange)();
        before = ReadFile(ParFile());
        EXPECT_FALSE(Frame().ExportToDevice());
    }
    EXPECT_EQ(ShownIds(), c.messages);
    EXPECT_EQ(ReadFile(ParFile()), before);
    EXPECT_EQ(Sent(), "");
    EXPECT_FALSE(ResponseSignalled());
    EXPECT_TRUE(Modified());
    EXPECT_EQ(m_pauses, 0);
    EXPECT_FALSE(Frame().m_run.m_bDeviceBusy);
    EXPECT_TRUE(LockFree());
    for (int p = 0; p < edit.Pages().GetPageCount(); ++p)
        EXPECT_EQ(Page(p).GetCodes(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, TransferFailure,
    testing::Values(
        FailureCase{"LockHeldElsewhere", &TransferFailure::HoldLock, {IDS_DEVICE_BUSY}},
        FailureCase{"CellsNot8By8", &TransferFailure::NarrowCells, {IDS_CELLS_NOT_8X8}},
        FailureCase{"UserSetFullForTheOtherLevel",
                    &TransferFailure::FillSet200ForTheOtherLevel,
                    {IDS_CONVERSION_FAILED}},
        FailureCase{"MoreTilesThanCodes", &TransferFailure::DrawMoreTilesThanCodes, {IDS_CONVERSION_FAILED}},
        FailureCase{"ParameterFileDamaged",
                    &TransferFailure::BreakFile,
                    {IDS_HOST_FILE_DAMAGED, IDS_PARFILE_NOT_READ}},
        FailureCase{"NoDisplayForTheLevel", &TransferFailure::RemoveLevel1, {IDS_NO_DISPLAY_LIST}},
        FailureCase{"ParameterFileNotWritable", &TransferFailure::FillDisk, {IDS_PARFILE_NOT_WRITTEN}}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.what); });

} // namespace

namespace {

// Where another user could aim the write, the transfer writes nothing and
// names the file and what stood in the way: a link planted at the parameter
// file's name is not written through, and a host folder that another user
// can change is not written into.
TEST_F(Transfer, WritesTheParameterFileOnlyWhereNoOtherUserCanAimIt)
{
    namespace fs = std::filesystem;
    plat::StringTable::Run().Set(IDS_WRITE_SYMBOLIC_LINK, "A link, not written through.");
    const fs::path outside = Host().parent_path() / "other.dps";
    fs::copy_file(ParFile(), outside);
    const std::string outsideBefore = ReadFile(outside);
    const struct
    {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
        std::string reason;
    } cases[] = {
        {"link at the name",
         [&] {
             fs::rename(ParFile(), Host().parent_path() / "device.dps.kept");
             fs::create_symlink(outside, ParFile());
         },
         [&] {
             fs::remove(ParFile());
             fs::rename(Host().parent_path() / "device.dps.kept", ParFile());
         },
         "A link, not written through."},
        {"folder open to all", [&] { fs::permissions(Host(), fs::perms::all); },
         [&] {
             fs::permissions(Host(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
         },
         "its folder \"" + Host().string() + "\" can be written by other users (mode 0777)"},
        {"folder of another user", [&] { ASSERT_EQ(::chown(Host().c_str(), 4321, 4321), 0); },
         [&] { ASSERT_EQ(::chown(Host().c_str(), ::geteuid(), ::getegid()), 0); },
         "its folder \"" + Host().string() + "\" belongs to user 4321"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Messages()->shown.clear();
        Modify();
        const std::string before = ReadFile(ParFile());
        c.arrange();
        EXPECT_FALSE(Frame().ExportToDevice());
        c.undo();
        ASSERT_EQ(ShownIds(), std::vector<int>{3105});
        const std::string& text = Messages()->shown.front().text;
        EXPECT_NE(text.find("cannot write \"" + ParFile().string() + "\": " + c.reason), std::string::npos)
            << text;
        EXPECT_EQ(ReadFile(ParFile()), before);
        EXPECT_EQ(ReadFile(outside), outsideBefore);
        EXPECT_EQ(Sent(), "");
        EXPECT_TRUE(Modified());
    }
    Messages()->shown.clear();
    EXPECT_TRUE(Frame().ExportToDevice()) << "a folder of this user's alone is written";
    EXPECT_NE(ReadFile(ParFile()), outsideBefore);
}

} // namespace
