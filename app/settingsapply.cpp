#include "app/settingsapply.h"

#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>
#include <cstddef>

namespace {

// The display and cell size of from, with the bands of to.
void TakeCells(const plat::DisplayGeometry& from, plat::DisplayGeometry& to)
{
    to.width = from.width;
    to.height = from.height;
    to.charWidth = from.charWidth;
    to.charHeight = from.charHeight;
}

// A display holds at least one cell.
void TakeGeometry(const SettingsValues& values, CDeviceEnvironment& env)
{
    plat::DisplayGeometry g = values.m_geometry;
    g.width = std::max(g.width, g.charWidth);
    g.height = std::max(g.height, g.charHeight);
    TakeCells(g, env.m_geometry);
}

} // namespace

SettingsValues CurrentSettings(const CDeviceEnvironment& env, const CEditorSettings& settings,
                               const std::vector<std::string>& fontGalleries)
{
    SettingsValues values;
    TakeCells(env.m_geometry, values.m_geometry);
    values.m_nSymMagMin = settings.m_nSymMagMin;
    values.m_nSymMagMax = settings.m_nSymMagMax;
    values.m_bSymMagText = settings.m_bSymMagText;
    values.m_nLineWidth = settings.m_nLineWidth;
    const auto font = std::find(fontGalleries.begin(), fontGalleries.end(), settings.m_strDefFont);
    values.nFontGallery = font != fontGalleries.end() ? static_cast<int>(font - fontGalleries.begin()) : -1;
    values.nBrushSize =
        settings.m_nBrushSize >= 1 && settings.m_nBrushSize <= kBrushSizes ? settings.m_nBrushSize - 1 : -1;
    return values;
}

SettingsResult ApplySettings(SettingsValues values, SettingsTarget& target)
{
    CDeviceEnvironment& env = target.env;
    if (!values.m_geometry.SameCells(env.m_geometry)) {
        switch (
            plat::MessageBoxId(IDS_NEW_GEOMETRY, plat::MsgButtons::YesNoCancel, plat::MsgIcon::Question)) {
        case plat::MsgAnswer::Yes:
            // Saved or transferred in the geometry it was drawn in: under the
            // new one its pages would no longer fit the device.
            if (target.saveModified && !target.saveModified())
                return SettingsResult::KeepOpen;
            TakeGeometry(values, env);
            TakeCells(env.m_geometry, env.m_docGeometry);
            if (target.newDocument)
                target.newDocument();
            break;
        case plat::MsgAnswer::No:
            break;
        default:
            return SettingsResult::KeepOpen;
        }
    }

    CEditorSettings& settings = target.settings;
    if (values.nFontGallery >= 0 &&
        static_cast<std::size_t>(values.nFontGallery) < target.fontGalleries.size())
        settings.m_strDefFont = target.fontGalleries[static_cast<std::size_t>(values.nFontGallery)];
    settings.m_nSymMagMin = values.m_nSymMagMin;
    settings.m_nSymMagMax = std::max(values.m_nSymMagMax, values.m_nSymMagMin);
    settings.m_bSymMagText = values.m_bSymMagText;
    settings.m_nLineWidth = values.m_nLineWidth;
    // No entry chosen keeps the brush the symbol tools draw with: a size of
    // 0 would make the brush draw nothing.
    settings.m_nBrushSize = values.nBrushSize >= 0 && values.nBrushSize < kBrushSizes
                                ? values.nBrushSize + 1
                                : std::clamp(settings.m_nBrushSize, 1, kBrushSizes);
    return SettingsResult::Applied;
}
