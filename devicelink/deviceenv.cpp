// Reading the device environment from the host's libraries.
#include "devicelink/deviceenv.h"

#include "hostapi/hostparams.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

// The ranges the editor's settings accept for a display; anything else
// cannot be laid out in cells.
constexpr int kMinDisplaySize = 5;
constexpr int kMaxDisplaySize = 1000;
constexpr int kMinCellSize = 5;
constexpr int kMaxCellSize = 20;

// One integer child of the geometry record for each value ReadDeviceGeometry needs.
constexpr int kGeometryFields = 6;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The cell size is capped by the display, so at least one whole cell fits: a width of 12 allows a
// charWidth of 5 to 12. The display's own minimum keeps that cap from falling below kMinCellSize.
// Title and footer share the height: with height 240 and title 40 the footer may take 0 to 200.
bool IsUsable(const plat::DisplayGeometry& g)
{
    return InRange(g.width, kMinDisplaySize, kMaxDisplaySize) &&
           InRange(g.height, kMinDisplaySize, kMaxDisplaySize) &&
           InRange(g.charWidth, kMinCellSize, std::min(kMaxCellSize, g.width)) &&
           InRange(g.charHeight, kMinCellSize, std::min(kMaxCellSize, g.height)) &&
           InRange(g.titleHeight, 0, g.height) && InRange(g.footerHeight, 0, g.height - g.titleHeight);
}

} // namespace

// The refusal text is written only when the host parameters cannot be read; a path that cannot be
// joined also gives nullopt but leaves the text untouched.
std::optional<EditorParameters> ReadEditorParameters(const std::string& exeDir, int levelOverride,
                                                     std::string* refusal)
{
    VIZUrizezeZodaveRez host;
    if (!host.Read(exeDir)) {
        if (refusal != nullptr)
            *refusal = host.GetRefusal();
        return std::nullopt;
    }
    const std::string workDir = host.GetWorkDir();
    const std::optional<std::filesystem::path> path =
        plat::JoinPath(workDir.empty() ? exeDir : workDir, {host.GetParFileName()});
    if (!path)
        return std::nullopt;

    EditorParameters params;
    params.parFilePath = path->string();
    params.parFileFormat = host.GetParFileFormat();
    // An override of -1 means none; any other value, 0 included, replaces the host's level.
    params.operatingLevel = levelOverride != -1 ? levelOverride : host.GetBedienEbeneNr();
    params.catalogDir = host.GetCatalogDir();
    params.imageName = host.GetImageName();
    return params;
}

// Defined here, where CPSet is a complete type, which destroying the owned set requires.
CKeptParameterSet::CKeptParameterSet() = default;
CKeptParameterSet::~CKeptParameterSet() = default;

// An offer without a set or a usable stamp changes nothing, so a set kept earlier stays. An
// accepted one replaces and destroys the earlier set.
void CKeptParameterSet::Keep(const EditorParameters& params, std::unique_ptr<CPSet> set,
                             const std::optional<plat::FileStamp>& stamp)
{
    if (set == nullptr || !stamp || stamp->IsRacy())
        return;
    const std::scoped_lock hold(m_mutex);
    m_strPath = params.parFilePath;
    m_nFormat = params.parFileFormat;
    m_stamp = *stamp;
    m_pSet = std::move(set);
}

std::unique_ptr<CPSet> CKeptParameterSet::Take(const EditorParameters& params,
                                               const std::optional<plat::FileStamp>& stamp)
{
    const std::scoped_lock hold(m_mutex);
    // Moved out before the comparison, so every call empties the store: on a mismatch the set is
    // destroyed, and a match can be taken only once until the next Keep.
    std::unique_ptr<CPSet> set = std::move(m_pSet);
    if (set == nullptr || !stamp || m_strPath != params.parFilePath || m_nFormat != params.parFileFormat ||
        !m_stamp.SameVersion(*stamp))
        return nullptr;
    return set;
}

// Does not call Keep itself: a caller that wants the next read served from the store hands the set
// back with the stamp filled in here.
std::unique_ptr<CPSet> ReadParameterSet(const EditorParameters& params, HostFileDamage& damage,
                                        std::optional<plat::FileStamp>* stamp, CKeptParameterSet* kept)
{
    damage = {};
    const std::filesystem::path path(params.parFilePath);
    // Stamped before the read: a write during it makes the stamp older than the set.
    const std::optional<plat::FileStamp> fileStamp = plat::StampFile(path);
    // Filled before the store is asked, so the caller has it whether the set is kept, newly read
    // or null.
    if (stamp != nullptr)
        *stamp = fileStamp;
    if (kept != nullptr) {
        if (std::unique_ptr<CPSet> set = kept->Take(params, fileStamp))
            return set;
    }
    auto set = std::make_unique<CPSet>();
    try {
        set->ReadPcSet(path, ParFileModeForFormat(params.parFileFormat));
    } catch (const CParSetError& e) {
        // A missing file is the host's to explain; one that is there is named with its fault.
        std::error_code error;
        // The error_code overload does not throw; a file that cannot be examined counts as missing
        // and leaves damage empty.
        if (std::filesystem::is_regular_file(path, error))
            damage = {path.filename().string(), e.what()};
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return set;
}

// Gives a geometry only when the record has the right class, all six fields are integers and the
// values pass IsUsable, so no partly filled one gets out.
std::optional<plat::DisplayGeometry> ReadDeviceGeometry(const CPSet& set)
{
    const CPSidStruc* record = set.GetPSidStruc(parid::SidGeometry, false);
    if (record == nullptr || !record->IsClass(parid::ClassGeometry))
        return std::nullopt;
    std::array<int, kGeometryFields> fields{};
    for (int i = 0; i < kGeometryFields; ++i) {
        // A missing field would read as 0; only a field that is there counts.
        const auto* leaf = dynamic_cast<const CPInt*>(record->GetChild(i));
        // The cast also gives null for a child of another type.
        if (leaf == nullptr)
            return std::nullopt;
        fields[static_cast<std::size_t>(i)] = leaf->Get();
    }
    // Fields go in by position: child 0 is the first value, child 5 the last.
    const plat::DisplayGeometry geometry{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (!IsUsable(geometry))
        return std::nullopt;
    return geometry;
}
