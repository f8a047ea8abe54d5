#include "app/settingsapply.h"

#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>
#include <cstddef>

namespace {

bool SameGeometry(const SettingsValues& values, const CDeviceEnvironment& env)
{
    return values.m_nLcdWidth == env.m_nLcdWidth && values.m_nLcdHeight == env.m_nLcdHeight &&
           values.m_nCharWidth == env.m_nCharWidth && values.m_nCharHeight == env.m_nCharHeight;
}

// A display holds at least one cell.
void TakeGeometry(const SettingsValues& values, CDeviceEnvironment& env)
{
    env.m_nLcdWidth = std::max(values.m_nLcdWidth, values.m_nCharWidth);
    env.m_nLcdHeight = std::max(values.m_nLcdHeight, values.m_nCharHeight);
    env.m_nCharWidth = values.m_nCharWidth;
    env.m_nCharHeight = values.m_nCharHeight;
}

void KeepAsDocumentGeometry(CDeviceEnvironment& env)
{
    env.m_nDocLcdWidth = env.m_nLcdWidth;
    env.m_nDocLcdHeight = env.m_nLcdHeight;
    env.m_nDocCharWidth = env.m_nCharWidth;
    env.m_nDocCharHeight = env.m_nCharHeight;
}

} // namespace

SettingsValues CurrentSettings(const CDeviceEnvironment& env, const CEditorSettings& settings,
                               const std::vector<std::string>& fontGalleries)
{
    SettingsValues values;
    values.m_nLcdWidth = env.m_nLcdWidth;
    values.m_nLcdHeight = env.m_nLcdHeight;
    values.m_nCharWidth = env.m_nCharWidth;
    values.m_nCharHeight = env.m_nCharHeight;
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
    if (!SameGeometry(values, env)) {
        switch (
            plat::MessageBoxId(IDS_NEW_GEOMETRY, plat::MsgButtons::YesNoCancel, plat::MsgIcon::Question)) {
        case plat::MsgAnswer::Yes:
            // Saved or transferred in the geometry it was drawn in: under the
            // new one its pages would no longer fit the device.
            if (target.saveModified && !target.saveModified())
                return SettingsResult::KeepOpen;
            TakeGeometry(values, env);
            KeepAsDocumentGeometry(env);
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
    settings.m_nBrushSize =
        values.nBrushSize >= 0 && values.nBrushSize < kBrushSizes ? values.nBrushSize + 1 : 0;
    return SettingsResult::Applied;
}
