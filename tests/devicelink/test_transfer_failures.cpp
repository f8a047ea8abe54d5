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
    // Set 200 at its 255 patterns, each one the other level's display uses,
    // and a page with a tile it does not hold.
    std::shared_ptr<void> FillSet200ForTheOtherLevel()
    {
        CUserCharSet& set200 = *Frame().FindUserCharSet(CUserCharSet::kBackgroundSet);
        for (int n = 0; !set200.IsFull(); ++n)
            set200.AddPattern(CCharPattern({0x5A, static_cast<std::uint8_t>(n), 0, 0, 0, 0, 0, 0x81}));
        set200.SetKeptCodes(CUserCharSet::Codes().set());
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
