#pragma once
// What display objects and pages need of the run they belong to: the device
// environment (character table, cell size, file version) and the settings
// (data folder). A value: the page list hands its own to each page it makes,
// and pages and their owners hand it to the objects they make. Either part
// may be missing: objects then make no pictures, as they do before the
// device was read.
#include "platform/monobitmap.h"

#include <memory>
#include <string>

class CDeviceEnvironment;
struct CEditorSettings;

struct CModelContext
{
    const CDeviceEnvironment* m_pEnv = nullptr;
    const CEditorSettings* m_pSettings = nullptr;

    // A device text drawn with the environment's character table; null
    // without an environment or when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(const std::string& text) const;
};
