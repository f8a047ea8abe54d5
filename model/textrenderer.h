#pragma once
// Device texts are drawn cell by cell from the character definition table,
// never with a screen font, so the editor shows what the device will show.
#include "platform/monobitmap.h"

#include <memory>
#include <string>

class CDeviceEnvironment;
class CEVCharDefTable;

// A new bitmap of text.size() cells of cw x ch by two cell rows, the glyph of
// each character drawn at the cell of its first byte; a null table draws
// nothing. Null when no bitmap can be made.
std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const CEVCharDefTable* table, int cw, int ch,
                                                   const std::string& text);
// With the device environment's table and cell size.
std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const CDeviceEnvironment& env, const std::string& text);
