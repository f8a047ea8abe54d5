#pragma once
// The editor's parameters as the host keeps them in editor.par (UTF-8):
//
//   #EDITORPAR 1
//   WorkDir=                 (empty: the host folder; relative: below it)
//   ParFileName=device.dps   (one plain file name)
//   ParFileFormat=0          (0 or 1: byte mode, else text mode)
//   OperatingLevel=1         (1 or 3)
//   CatalogDir=catalog
//   ImageName=Sample feeder
//   PageField1=... PageField6=...   ({page} stands for the sheet number)
#include <string>
#include <string_view>

namespace hostsim {

struct EditorParams
{
    std::string workDir;
    std::string parFileName;
    int parFileFormat = 0;
    int operatingLevel = 1;
    std::string catalogDir;
    std::string imageName;
    std::string pageFields[6];
};

inline constexpr std::size_t kMaxEditorParamsBytes = 64 * 1024;

// Fills params with every valid line; false and the first fault in error when
// a line is malformed, a key unknown or a value refused (a value refused
// keeps the default).
bool ParseEditorParams(std::string_view data, EditorParams& params, std::string& error);
std::string FormatEditorParams(const EditorParams& params);

// Sets one KEY=VALUE; false and the reason when the key is unknown or the
// value refused.
bool SetEditorParam(EditorParams& params, std::string_view key, std::string_view value, std::string& error);

} // namespace hostsim
