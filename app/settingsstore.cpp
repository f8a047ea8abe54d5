/*
 * Reads the editor's settings from a QSettings store, writes them back, and decides beforehand
 * whether a store file may be used at all. RefusalOf looks at folder, file and lock, and
 * OpenSettingsFile makes a store only when it finds no reason against it. Reading goes through
 * SettingsGroup, which selects the section for its lifetime and supplies defaults; with a null
 * store every value is a default, so LoadSettings and DefaultSettings share one reader. The window
 * placement travels as a text of ten numbers, which is parsed and then fitted to the work area.
 */
#include "app/settingsstore.h"

#include "editview/layout/layouttoolnumbers.h"
#include "editview/symbol/symboleditor.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ownfolder.h"
#include "platform/programstrings.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"

#include "res/resourceids.h"

#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

// Longer texts are no gallery key the editor wrote.
constexpr int kMaxText = 1024;
// The zoom commands keep the layout zoom within 1 to 4; a stored 9 stays 9,
// but nothing beyond this is drawn.
constexpr int kMaxDisplayZoom = 16;

constexpr unsigned kShowNormal = 1;
constexpr unsigned kShowMaximized = 3;
constexpr unsigned kRestoreToMaximized = 2;

// The section on store; without a store, a section with nothing in it.
class SettingsGroup
{
  public:
    // From here to the destructor the store's keys are relative to the section. The store is not
    // owned and must outlive this object.
    explicit SettingsGroup(QSettings* store) : m_store(store)
    {
        if (m_store != nullptr)
            m_store->beginGroup(QLatin1String(csRegSettings));
    }
    ~SettingsGroup()
    {
        if (m_store != nullptr)
            m_store->endGroup();
    }
    // A copy would call endGroup a second time for a single beginGroup.
    SettingsGroup(const SettingsGroup&) = delete;
    SettingsGroup& operator=(const SettingsGroup&) = delete;

    // A missing value and a text that is no number, such as "abc", both fail toInt and take the
    // fallback.
    int Int(const char* name, int fallback) const
    {
        bool ok = false;
        const int value = Value(name).toInt(&ok);
        return ok ? value : fallback;
    }
    // Unlike Tool, this takes a number outside the range to the nearest edge: 20 with a range of 1
    // to 8 gives 8, not the fallback. low must not exceed high, as std::clamp requires.
    int Int(const char* name, int fallback, int low, int high) const
    {
        return std::clamp(Int(name, fallback), low, high);
    }
    // A tool's number, 0 to count - 1; any other takes the default.
    int Tool(const char* name, int fallback, int count) const
    {
        const int tool = Int(name, fallback);
        return tool >= 0 && tool < count ? tool : fallback;
    }
    // A stored 7 counts as true, while the text "true" is no number and takes the fallback.
    bool Bool(const char* name, bool fallback) const { return Int(name, fallback ? 1 : 0) != 0; }
    std::string Text(const char* name, const std::string& fallback) const
    {
        const QVariant value = Value(name);
        if (!value.isValid() || value.toString().size() > kMaxText)
            return fallback;
        return plat::CodePage::Current().FromQString(value.toString());
    }
    // A text that is no gallery key takes the fallback; the fallback itself is handed back as the
    // caller gave it.
    std::string Gallery(const char* name, const std::string& fallback) const
    {
        const std::string key = Text(name, fallback);
        return IsGalleryKey(key) ? key : fallback;
    }

    // Unlike the readers, the setters use the store without asking whether there is one, so they
    // may be called only on a group made with a store.
    void Set(const char* name, int value) { m_store->setValue(QLatin1String(name), value); }
    void Set(const char* name, const std::string& text)
    {
        m_store->setValue(QLatin1String(name), plat::CodePage::Current().ToQString(text));
    }

  private:
    QVariant Value(const char* name) const
    {
        return m_store != nullptr ? m_store->value(QLatin1String(name)) : QVariant();
    }

    QSettings* m_store;
};

// One number of the "WindowPos" text as "%u" or "%d" reads it; false when
// no digit is there. Values beyond 32 bits stop at the edge.
bool ReadWindowPosNumber(std::string_view& text, long long& value)
{
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool digits = false;
    value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        // The cap is applied after each digit, so the product stays below 43 billion and no run of
        // digits, however long, can overflow.
        value = std::min(value * 10 + (text.front() - '0'), 0xFFFFFFFFLL);
        digits = true;
        text.remove_prefix(1);
    }
    if (negative)
        value = -value;
    // The sign and blanks are used up even when no digit follows, so after false the caller must
    // not go on with text.
    return digits;
}

// Stops at the int range instead of wrapping: 4294967295 becomes 2147483647, not -1.
int AsInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Whoever may write the store's folder may swap the store for a link to any
// file of this user, which the end of the run would then replace. The folder
// not made yet is made in the nearest one that stands.
StoreRefusal FolderRefusal(const std::filesystem::path& folder, const plat::AccountBook& accounts)
{
    const plat::FolderCheck check =
        plat::CheckFolder(folder, plat::MissingFolder::JudgesWhereMade, plat::FolderAccess::Write, accounts);
    switch (check.verdict.fault) {
    case plat::FolderFault::None:
        return {};
    case plat::FolderFault::NotFolder:
        return {IDS_SETTINGS_FOLDER_NOT_A_FOLDER, check.folder.string()};
    case plat::FolderFault::OtherOwner:
        return {IDS_SETTINGS_FOLDER_OTHER_USER, check.folder.string(), check.verdict.reason};
    case plat::FolderFault::OpenToOthers:
    case plat::FolderFault::OpenToGroup:
    case plat::FolderFault::AccessList:
        // These three share the message below, which also carries the check's reason.
        break;
    }
    return {IDS_SETTINGS_FOLDER_OPEN, check.folder.string(), check.verdict.reason};
}

} // namespace

std::filesystem::path UserSettingsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The parentheses join title and ".conf" into one name before the slash operator adds it as
    // the last part of the path.
    return std::filesystem::path(folder.toStdString()) / csRegCompany /
           (std::string(res::kProgramTitle) + ".conf");
}

std::filesystem::path StoreLockFile(const std::filesystem::path& file)
{
    // Where the settings class puts the lock it writes under.
    return std::filesystem::path(file.string() + ".lock");
}

StoreRefusal RefusalOf(const std::filesystem::path& file, const plat::AccountBook& accounts)
{
    // Only what is not there at all is left to be made.
    struct stat info = {};
    // stat follows links, so a link to a folder passes this test. The second half catches a plain
    // file further up: for a folder /a/b/c where b is a file, the first stat fails and the second
    // reports ENOTDIR. A folder that is merely missing gives ENOENT and goes on.
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && ((::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ||
                            (::stat(file.c_str(), &info) != 0 && errno == ENOTDIR)))
        return {IDS_SETTINGS_FOLDER_NOT_A_FOLDER, folder.string()};
    if (StoreRefusal refusal = FolderRefusal(folder, accounts); refusal.messageId != 0)
        return refusal;
    // lstat looks at the link itself, not its target. The link is tested first because it would
    // also fail the test for a regular file and get that message instead. A file not there yet
    // passes, as saving makes it.
    if (::lstat(file.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            return {IDS_SETTINGS_LINK, file.string()};
        if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsFileBytes)
            return {IDS_SETTINGS_NOT_A_FILE, file.string()};
        if (!plat::MayWrite(AT_FDCWD, file.string(), info))
            return {IDS_SETTINGS_READ_ONLY, file.string()};
    }
    const std::filesystem::path lock = StoreLockFile(file);
    // A missing lock file is no hindrance. A link in its place is refused like a pipe or a folder,
    // since lstat does not follow it.
    if (::lstat(lock.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return {IDS_SETTINGS_NOT_A_FILE, lock.string()};
    return {};
}

void ShowStoreRefusal(const StoreRefusal& refusal)
{
    if (refusal.messageId == 0)
        return;
    // Messages with a reason take two texts, the others only the path, so the arguments must match
    // the message.
    if (refusal.reason.empty())
        plat::MessageBoxFormat(refusal.messageId, refusal.path);
    else
        plat::MessageBoxFormat(refusal.messageId, refusal.path, refusal.reason);
}

bool IsStoreLockFree(const std::filesystem::path& file, std::chrono::milliseconds limit)
{
    QLockFile lock(QString::fromStdString(StoreLockFile(file).string()));
    if (lock.tryLock(static_cast<int>(limit.count()))) {
        lock.unlock();
        return true;
    }
    // Only a holder keeps the settings out: a folder not made yet is made
    // by the write, and one that refuses the lock refuses the write too.
    return lock.error() != QLockFile::LockFailedError;
}

std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file)
{
    // The refusal is asked for before the store exists, so QSettings never gets a path that was
    // refused.
    if (RefusalOf(file).messageId != 0)
        return nullptr;
    return std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
}

bool IsDamagedStore(QSettings& store)
{
    // The keys themselves are not needed; asking for them makes the store read its file, so that
    // the status below tells of that reading.
    [[maybe_unused]] const QStringList keys = store.allKeys();
    return store.status() != QSettings::NoError;
}

WindowPlacement DefaultPlacement(const SettingsContext& context)
{
    WindowPlacement placement;
    placement.flags = 0;
    placement.showCmd = kShowNormal;
    placement.rcNormalPosition = {0, 0, context.workArea.Width(), context.workArea.Height()};
    return placement;
}

// The numbers are flags, show command, minimized point, maximized point and the normal rectangle
// as left, top, right, bottom. "0,1,-1,-1,-1,-1,10,20,810,620" gives a normal window of 800 by 600
// at 10, 20.
std::optional<WindowPlacement> ParseWindowPos(std::string_view text)
{
    long long n[10] = {};
    for (int i = 0; i < 10; ++i) {
        if (!ReadWindowPosNumber(text, n[i]))
            return std::nullopt;
        // A comma must follow each of the first nine numbers; whatever stands after the tenth is
        // not looked at.
        if (i < 9) {
            if (text.empty() || text.front() != ',')
                return std::nullopt;
            text.remove_prefix(1);
        }
    }
    WindowPlacement placement;
    // The two unsigned fields wrap where the coordinates stop at the edge: a stored -1 becomes
    // 4294967295.
    placement.flags = static_cast<unsigned>(static_cast<std::uint32_t>(n[0]));
    placement.showCmd = static_cast<unsigned>(static_cast<std::uint32_t>(n[1]));
    placement.ptMinPosition = {AsInt(n[2]), AsInt(n[3])};
    placement.ptMaxPosition = {AsInt(n[4]), AsInt(n[5])};
    placement.rcNormalPosition = {AsInt(n[6]), AsInt(n[7]), AsInt(n[8]), AsInt(n[9])};
    return placement;
}

// The arguments go in the order of the indexes in ParseWindowPos; a change to one needs the same
// change to the other.
std::string FormatWindowPos(const WindowPlacement& p)
{
    const plat::Rect& r = p.rcNormalPosition;
    return plat::Format(csFmtWindowPos, p.flags, p.showCmd, p.ptMinPosition.x, p.ptMinPosition.y,
                        p.ptMaxPosition.x, p.ptMaxPosition.y, r.left, r.top, r.right, r.bottom);
}

WindowPlacement ShowablePlacement(WindowPlacement placement, const SettingsContext& context)
{
    // A window stored as minimized, show command 2, comes back as 1.
    if (placement.showCmd != kShowNormal && placement.showCmd != kShowMaximized)
        placement.showCmd = kShowNormal;
    placement.flags &= kRestoreToMaximized;
    plat::Rect& rect = placement.rcNormalPosition;
    const plat::Rect& area = context.workArea;
    // Widths in 64 bits: a stored rectangle may span the whole int range.
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    // An empty or inverted rectangle has no size worth keeping, so the default one replaces it.
    // The show command and flags settled above stay.
    if (width <= 0 || height <= 0) {
        rect = DefaultPlacement(context).rcNormalPosition;
        return placement;
    }
    // With no work area there is nothing to fit the window to, so its rectangle stays as stored.
    if (area.IsRectEmpty())
        return placement;
    // Shrinking comes before moving: a window no larger than the area keeps the upper limits of
    // the clamps below from falling under the lower ones.
    const int w = static_cast<int>(std::min<long long>(width, area.Width()));
    const int h = static_cast<int>(std::min<long long>(height, area.Height()));
    // On an area from 0 to 1920, a window from 1800 to 2600 is 800 wide, its left edge may be at
    // most 1120, and it moves to 1120 to 1920.
    const int left = std::clamp(rect.left, area.left, area.right - w);
    const int top = std::clamp(rect.top, area.top, area.bottom - h);
    rect = {left, top, left + w, top + h};
    return placement;
}

bool IsGalleryKey(std::string_view key)
{
    // The first prefix that fits decides. The rest of the key must pass as one plain name, so a
    // key cannot lead to a folder elsewhere.
    for (const std::string_view prefix : {std::string_view(csBmlPrefix), std::string_view(csBmpPrefix)})
        if (key.starts_with(prefix))
            return plat::IsPlainComponent(key.substr(prefix.size()));
    return false;
}

namespace {

// What store holds, every value missing from it taking its default.
RegistrySettings ReadSettings(QSettings* store, const SettingsContext& context)
{
    const SettingsGroup group(store);
    RegistrySettings s;
    const std::string windowPos = group.Text(csRegWindowPos, {});
    // A missing or unreadable text gives the default placement, which goes through the same
    // fitting as a stored one.
    s.m_wpWindow = ShowablePlacement(ParseWindowPos(windowPos).value_or(DefaultPlacement(context)), context);
    s.m_nRegVersion = group.Int(csRegRegVersion, 1);
    const int areaWidth = std::max(context.workArea.Width(), 0);
    // On a work area 1920 wide the default is 480, and a stored 3000 comes back as 1920.
    s.m_nGalWidth = group.Int(csRegGalWidth, areaWidth / 4, 0, areaWidth);
    s.m_bToolTips = group.Bool(csRegToolTips, true);
    s.m_bShowObj = group.Bool(csRegShowObj, true);
    s.m_strDefFont = group.Gallery(csRegDefFont, context.defFontDefault);
    s.m_nLineWidth = group.Int(csRegLineWidth, 1, 1, 8);
    s.m_nBrushSize = group.Int(csRegBrushSize, 2, 1, 8);
    s.m_nSymMagMin = group.Int(csRegSymMagMin, 40, 10, 200);
    // The smaller size is read first because it is the lower bound here: with a stored 120 and 80,
    // the larger one becomes 120. As the smaller never exceeds 200, the bounds cannot cross.
    s.m_nSymMagMax = group.Int(csRegSymMagMax, 80, std::max(30, s.m_nSymMagMin), 200);
    s.m_bSymMagText = group.Bool(csRegSymMagText, true);
    s.m_strSelGallery = group.Gallery(csRegSelGallery, context.selGalleryDefault);
    s.m_bGalByName = group.Bool(csRegGalByName, true);
    s.m_bGalAscending = group.Bool(csRegGalAscending, true);
    s.m_bGalMagnify = group.Bool(csRegGalMagnify, false);
    // A tool number out of range takes the default tool, since the nearest number would be an
    // unrelated tool.
    s.m_nLayoutTool = group.Tool(csRegDisplayMode, layouttool::kSelect, layouttool::kCount);
    s.m_nDisplayZoom = group.Int(csRegDisplayZoom, 2, 1, kMaxDisplayZoom);
    s.m_bDisplayGrid = group.Bool(csRegDisplayGrid, true);
    s.m_nSymbolTool = group.Tool(csRegSymbolMode, SYMBOL_TOOL_PENCIL, CSymbolEditor::kToolCount);
    s.m_nSymbolZoom = group.Int(csRegSymbolZoom, 10, 1, 10);
    s.m_bSymbolGrid = group.Bool(csRegSymbolGrid, true);
    s.m_strSelDynGallery = group.Gallery(csRegSelDynGallery, context.selGalleryDefault);
    return s;
}

} // namespace

RegistrySettings LoadSettings(QSettings& store, const SettingsContext& context)
{
    return ReadSettings(&store, context);
}

RegistrySettings DefaultSettings(const SettingsContext& context)
{
    return ReadSettings(nullptr, context);
}

// The values are only handed to the store here; QSettings writes its file when it syncs or is
// destroyed. Yes-or-no values go in as 1 or 0, the form in which Bool reads them.
void SaveSettings(QSettings& store, const RegistrySettings& s)
{
    SettingsGroup group(&store);
    group.Set(csRegWindowPos, FormatWindowPos(s.m_wpWindow));
    // The version written is 1, whatever number was loaded into s.
    group.Set(csRegRegVersion, 1);
    group.Set(csRegGalWidth, s.m_nGalWidth);
    group.Set(csRegToolTips, s.m_bToolTips ? 1 : 0);
    group.Set(csRegShowObj, s.m_bShowObj ? 1 : 0);
    group.Set(csRegDefFont, s.m_strDefFont);
    group.Set(csRegLineWidth, s.m_nLineWidth);
    group.Set(csRegBrushSize, s.m_nBrushSize);
    group.Set(csRegSymMagMin, s.m_nSymMagMin);
    group.Set(csRegSymMagMax, s.m_nSymMagMax);
    group.Set(csRegSymMagText, s.m_bSymMagText ? 1 : 0);
    group.Set(csRegSelGallery, s.m_strSelGallery);
    group.Set(csRegGalByName, s.m_bGalByName ? 1 : 0);
    group.Set(csRegGalAscending, s.m_bGalAscending ? 1 : 0);
    group.Set(csRegGalMagnify, s.m_bGalMagnify ? 1 : 0);
    group.Set(csRegDisplayMode, s.m_nLayoutTool);
    group.Set(csRegDisplayZoom, s.m_nDisplayZoom);
    group.Set(csRegDisplayGrid, s.m_bDisplayGrid ? 1 : 0);
    group.Set(csRegSymbolMode, s.m_nSymbolTool);
    group.Set(csRegSymbolZoom, s.m_nSymbolZoom);
    group.Set(csRegSymbolGrid, s.m_bSymbolGrid ? 1 : 0);
    group.Set(csRegSelDynGallery, s.m_strSelDynGallery);
}

void DeleteSettings(QSettings& store)
{
    // No group is opened here, so clear reaches the keys outside the section too. The sync writes
    // the emptied store at once.
    store.clear();
    store.sync();
}
