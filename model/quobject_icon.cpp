// Placeholder icons of the data-object kinds.
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "model/modelcontext.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/files.h"

namespace {

constexpr int kDefaultCellSize = 8;

// A picture made here when the data folder has no icon: a frame as wide as
// the kind's field with one mark per kind number above 3, so that kinds differ.
std::unique_ptr<plat::MonoBitmap> BuiltInKindIcon(unsigned kind, int cellWidth, int cellHeight)
{
    const int width = KindFieldWidth(kind) * cellWidth;
    const int height = 2 * cellHeight;
    auto icon = std::make_unique<plat::MonoBitmap>(width, height);
    icon->FrameRect({0, 0, width, height}, plat::DrawMode::Black);
    const int marks = static_cast<int>(kind) - OBJ_KIND_SYMBOL2;
    for (int i = 0; i < marks; ++i) {
        const int x = 2 + 3 * i;
        icon->Fill({x, 2, x + 2, 4}, plat::RasterOp::Blackness);
    }
    return icon;
}

} // namespace

std::unique_ptr<plat::MonoBitmap> CQuObject::CreateKindIcon() const
{
    if (!IsDataObjectKind(m_nKind))
        return nullptr;
    const CDeviceEnvironment* env = m_pContext->m_pEnv;
    const CEditorSettings* settings = m_pContext->m_pSettings;
    if (env == nullptr || settings == nullptr)
        return BuiltInKindIcon(m_nKind, kDefaultCellSize, kDefaultCellSize);

    // Colour icons of 1, 4 or 8 bits per pixel are accepted and made monochrome.
    if (const auto path = plat::JoinPath(settings->m_strDataDir, {KindIconFileName(m_nKind)})) {
        if (const auto bytes = plat::ReadFileBounded(*path, plat::kBmpMaxFileBytes)) {
            if (const auto picture = plat::ReadColourBmp(*bytes))
                return std::make_unique<plat::MonoBitmap>(plat::MonoBitmap::FromImage(picture->image));
        }
    }
    const int cellWidth = env->m_nCharWidth > 0 ? env->m_nCharWidth : kDefaultCellSize;
    const int cellHeight = env->m_nCharHeight > 0 ? env->m_nCharHeight : kDefaultCellSize;
    return BuiltInKindIcon(m_nKind, cellWidth, cellHeight);
}
