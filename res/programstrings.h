#pragma once
// The two texts the program carries itself, available before any language
// bundle is loaded (the registry clean-up needs the title). Every other text
// comes from the bundle, which never holds these two ids.
#include "platform/stringtable.h"
#include "res/resourceids.h"

namespace res {

// Window title, no document name, new-file name, filter name, extension,
// file type and its name.
inline constexpr char kDocumentTemplateText[] =
    "Zurazer Arivir\n\nDisplay\nDisplay (*.vpl)\n.vpl\nDisplayEditor.Display\nZurazer Arivir Bild";
inline constexpr char kProgramTitle[] = "Zurazer Arivir";

inline void InstallProgramStrings(plat::StringTable& table)
{
    table.Set(IDR_MAINFRAME, kDocumentTemplateText);
    table.Set(IDS_PROGRAM_NAME, kProgramTitle);
}

} // namespace res
