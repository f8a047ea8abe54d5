#pragma once
// What OK in the settings dialog does with the values it was given: a new
// display geometry only after the user's answer, once the changed display
// was saved under the old one, and with a new document;
// then the gallery used as the text font, the gallery's cell sizes, the
// names under magnified symbols and the symbol tools' pen and brush.
#include "platform/displaygeometry.h"

#include <functional>
#include <string>
#include <vector>

class CDeviceEnvironment;
struct CEditorSettings;

// The brush list offers sizes 1 x 1 to kBrushSizes x kBrushSizes.
inline constexpr int kBrushSizes = 8;

struct SettingsValues
{
    // The display and cell size; the bands are the device's own.
    plat::DisplayGeometry m_geometry;
    int m_nSymMagMin = 0;
    int m_nSymMagMax = 0;
    bool m_bSymMagText = false;
    int m_nLineWidth = 0;
    // The entries chosen in the font gallery and brush lists; -1 for none.
    int nFontGallery = -1;
    int nBrushSize = -1;
};

// The frame's values, with the lists' entries that match them.
SettingsValues CurrentSettings(const CDeviceEnvironment& env, const CEditorSettings& settings,
                               const std::vector<std::string>& fontGalleries);

struct SettingsTarget
{
    CDeviceEnvironment& env;
    CEditorSettings& settings;
    // The paths of the galleries the font list offers, in its order.
    std::vector<std::string> fontGalleries;
    // Offers to save a changed display while the geometry it was drawn in
    // still holds; false when the user kept it.
    std::function<bool()> saveModified = {};
    // Starts the new document, asking nothing.
    std::function<void()> newDocument = {};
};

enum class SettingsResult { Applied, KeepOpen };

// Asks with message IDS_NEW_GEOMETRY when the geometry differs; KeepOpen
// when the user cancelled, then nothing is applied.
SettingsResult ApplySettings(SettingsValues values, SettingsTarget& target);
