#pragma once
// What display objects and pages need of the run they belong to: the device
// environment (geometry, character table, file version), the settings (data
// folder) and the pages being edited. The main frame fills the run's
// context; tests fill their own. Any part may be missing: objects then make
// no pictures, as they do before the device was read.
#include "platform/monobitmap.h"

#include <memory>
#include <string>

class CDeviceEnvironment;
struct CEditorSettings;
class CPageList;

struct CModelContext
{
    const CDeviceEnvironment* m_pEnv = nullptr;
    const CEditorSettings* m_pSettings = nullptr;
    CPageList* m_pPages = nullptr;

    // The context objects made from now on belong to.
    static CModelContext& Run();

    // A device text drawn with the environment's character table; null
    // without an environment or when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(const std::string& text) const;
};
