#pragma once
// The steps of the display load that have files of their own.
class CDeviceEnvironment;
class CDisplayLoader;
class CEVDevFixedCharSet;
class CPListWHead;
class CPSet;

namespace loader {

// The most codes the fixed font may fill: the device's own characters lie below 128.
inline constexpr int kFixedFontCodes = 128;

// Clears the environment's character patterns and copies the font's into codes
// offset to offset + n - 1, when it has characters and they all fit.
void CopyFixedCharPatterns(CDeviceEnvironment& env, const CEVDevFixedCharSet& font);

enum class PagesResult { Loaded, TooManyPages };

// Every page of the display list into the document: page 0 is the new
// document's first page, the others are appended; each gets its title,
// background and objects. Stops when the document would pass its 99 pages.
PagesResult LoadPages(CDisplayLoader& loader, const CPSet& set, const CPListWHead& list);

} // namespace loader
