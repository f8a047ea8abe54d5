/*
 * Writes a complete sample folder and reports the first failure through a false result and a
 * reason. The parameter set is built in memory and written first; the link list is then made from
 * that same set and the object list, so the files agree. The set's writer throws where the other
 * steps return false, and its exception is turned into the same form. Files written before a
 * failure stay in the folder.
 */
#include "hostsim/sampledevice.h"

#include "hostsim/chardeffile.h"
#include "hostsim/displaylists.h"
#include "hostsim/hostfolder.h"
#include "hostsim/smallhostfiles.h"

#include <system_error>

namespace hostsim {

EditorParams SampleEditorParams(const SampleOptions& options)
{
    EditorParams params;
    // WriteSampleDevice uses the same constant and the same format option for the parameter file,
    // so these parameters describe the file beside them.
    params.parFileName = kSampleParFile;
    params.parFileFormat = options.parFileFormat;
    params.operatingLevel = 1;
    params.catalogDir = "catalog";
    params.imageName = options.large ? "Sample feeder (large)" : "Sample feeder";
    params.pageFields[0] = "Sample feeder";
    params.pageFields[1] = "Front panel displays";
    // The placeholder is stored as it stands; nothing here replaces it.
    params.pageFields[2] = "Sheet {page}";
    // The escapes are the two UTF-8 bytes of a u with umlaut. The h that follows is no hex digit,
    // so the second escape ends before it.
    params.pageFields[3] = "Zuf\xc3\xbchrung Nord";
    return params;
}

namespace {

bool CopyFont(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t maxBytes,
              std::string& error)
{
    std::error_code ec;
    // If the sample is written over the font folder itself, source and target are one file and
    // need no copy. A target that does not exist yet gives false through ec, without an exception,
    // and the copy goes ahead.
    if (std::filesystem::equivalent(from, to, ec))
        return true;
    auto data = ReadHostFile(from, maxBytes);
    if (!data || !WriteHostFile(to, *data)) {
        error = "cannot copy " + from.string() + " to " + to.string();
        return false;
    }
    return true;
}

bool Write(const std::filesystem::path& path, const std::string& data, std::string& error)
{
    if (WriteHostFile(path, data))
        return true;
    error = "cannot write " + path.string();
    return false;
}

} // namespace

bool WriteSampleDevice(const std::filesystem::path& folder, const std::filesystem::path& fontFolder,
                       const SampleOptions& options, std::string& error)
{
    std::error_code ec;
    // Creating the subfolder creates folder as well, and folders that exist already are no error.
    std::filesystem::create_directories(folder / "catalog", ec);
    if (ec) {
        error = "cannot create " + (folder / "catalog").string() + ": " + ec.message();
        return false;
    }
    CPSet set;
    BuildSampleSet(set, options);
    try {
        set.WritePcSet(folder / kSampleParFile, ParFileModeForFormat(options.parFileFormat));
    } catch (const CParSetError& e) {
        error = e.what();
        return false;
    }
    const std::vector<DoEntry> objects = SampleDoList();
    // The chain stops at the first step that fails, so error keeps that step's reason.
    return Write(folder / kEditorParamsFile, FormatEditorParams(SampleEditorParams(options)), error) &&
           Write(folder / kDoListFile, FormatDoList(objects), error) &&
           Write(folder / kLinkListFile, FormatLinkList(BuildLinkList(set, 1, objects)), error) &&
           CopyFont(fontFolder / kFixedCharSetFile, folder / kFixedCharSetFile, kMaxFixedCharSetBytes,
                    error) &&
           CopyFont(fontFolder / "catalog" / kCharDefFile, folder / "catalog" / kCharDefFile,
                    kMaxCharDefBytes, error);
}

} // namespace hostsim
