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
QImage BuiltInKindIcon(unsigned kind, int cellWidth, int cellHeight)
{
    const int width = KindFieldWidth(kind) * cellWidth;
    const int height = 2 * cellHeight;
    plat::MonoBitmap icon(width, height);
    icon.FrameRect({0, 0, width, height}, plat::DrawMode::Black);
    const int marks = static_cast<int>(kind) - OBJ_KIND_SYMBOL2;
    for (int i = 0; i < marks; ++i) {
        const int x = 2 + 3 * i;
        icon.Fill({x, 2, x + 2, 4}, plat::RasterOp::Blackness);
    }
    return icon.ToImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

std::optional<QImage> CQuObject::CreateKindIcon() const
{
    if (!IsDataObjectKind(m_nKind))
        return std::nullopt;
    const CDeviceEnvironment* env = m_context.m_pEnv;
    const CEditorSettings* settings = m_context.m_pSettings;
    if (env == nullptr || settings == nullptr)
        return BuiltInKindIcon(m_nKind, kDefaultCellSize, kDefaultCellSize);

    // Icons of 1, 4 or 8 bits per pixel are accepted; their colour table is
    // needed only to read them.
    if (const auto path = plat::JoinPath(settings->m_strDataDir, {KindIconFileName(m_nKind)})) {
        if (const auto bytes = plat::ReadFileBounded(*path, plat::kBmpMaxFileBytes)) {
            if (auto picture = plat::ReadColourBmp(*bytes))
                return std::move(picture->image);
        }
    }
    const int cellWidth = env->m_geometry.charWidth > 0 ? env->m_geometry.charWidth : kDefaultCellSize;
    const int cellHeight = env->m_geometry.charHeight > 0 ? env->m_geometry.charHeight : kDefaultCellSize;
    return BuiltInKindIcon(m_nKind, cellWidth, cellHeight);
}
