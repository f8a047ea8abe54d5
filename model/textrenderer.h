#pragma once
// Device texts are drawn cell by cell from the character definition table,
// never with a screen font, so the editor shows what the device will show.
#include "platform/monobitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDeviceEnvironment;
class CEVCharDefTable;

// One character of a device text: the offset of its first byte, the cells
// (bytes) it takes and the code the character table knows it by: the byte
// value, or the UTF-16 unit of a double-byte character.
struct DeviceChar
{
    int offset = 0;
    int cells = 1;
    std::uint32_t code = 0;
};
// The characters of text in the run's code page; a lead byte at the very end
// stands alone.
std::vector<DeviceChar> SplitDeviceText(const std::string& text);

// A new bitmap of text.size() cells of cw x ch by two cell rows, the glyph of
// each character drawn at the cell of its first byte; a null table draws
// nothing. Null when no bitmap can be made.
std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const CEVCharDefTable* table, int cw, int ch,
                                                   const std::string& text);
// With the device environment's table and cell size.
std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const CDeviceEnvironment& env, const std::string& text);
