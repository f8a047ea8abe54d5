#pragma once
// The pieces of the device environment that the start-up read and every
// display load take from the host: where the parameter file lies, the
// operating level, the catalog folder, the parameter set and its geometry.
// Each gives nothing rather than part of a value when the host's data is
// unusable.
#include "hostapi/hostfiledamage.h"
#include "platform/displaygeometry.h"
#include "platform/filestamp.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class CPSet;

struct EditorParameters
{
    std::string parFilePath;
    int parFileFormat = 0;
    int operatingLevel = 0;
    std::string catalogDir;
    std::string imageName; // the device's name for window titles
};

// The editor parameters of the program folder exeDir; a levelOverride other
// than -1 replaces the host's operating level. Nothing when the host's
// parameters cannot be read or name no plain parameter file; when the host
// refused one of its folders, refusal (when given) says which and why.
std::optional<EditorParameters> ReadEditorParameters(const std::string& exeDir, int levelOverride,
                                                     std::string* refusal = nullptr);

// The set the start-up read for its geometry, kept for the display load that
// follows, which would read the whole file again. Each run keeps its own.
class CKeptParameterSet
{
  public:
    CKeptParameterSet();
    ~CKeptParameterSet();
    CKeptParameterSet(const CKeptParameterSet&) = delete;
    CKeptParameterSet& operator=(const CKeptParameterSet&) = delete;

    // Keeps set, read for params from the file of stamp; a stamp too close
    // to the file's last write keeps nothing.
    void Keep(const EditorParameters& params, std::unique_ptr<CPSet> set,
              const std::optional<plat::FileStamp>& stamp);
    // The kept set when it was read from the file of params, unchanged since
    // stamp; null otherwise. Nothing stays kept either way.
    std::unique_ptr<CPSet> Take(const EditorParameters& params, const std::optional<plat::FileStamp>& stamp);

  private:
    std::mutex m_mutex;
    std::string m_strPath;
    int m_nFormat = 0;
    plat::FileStamp m_stamp;
    std::unique_ptr<CPSet> m_pSet;
};

// The parameter set of the file the parameters name, read in the mode of
// their format; null when the file cannot be opened or read. damage names a
// file that is there but could not be used, for the caller to report once
// it holds nothing the host waits for. A set kept in kept from the same
// file, unchanged since, is taken in place of a new read. stamp, when given,
// receives the file's stamp from just before the read.
std::unique_ptr<CPSet> ReadParameterSet(const EditorParameters& params, HostFileDamage& damage,
                                        std::optional<plat::FileStamp>* stamp = nullptr,
                                        CKeptParameterSet* kept = nullptr);

// The geometry record of set; nothing when it is missing, of another class,
// or not a display the editor can show (the ranges its settings accept).
std::optional<plat::DisplayGeometry> ReadDeviceGeometry(const CPSet& set);
