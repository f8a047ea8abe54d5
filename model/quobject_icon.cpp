// Placeholder icons of the data-object kinds: the data folder's icon file,
// else the language bundle's picture.
#include "model/editorsettings.h"
#include "model/modelcontext.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/files.h"

std::optional<QImage> CQuObject::CreateKindIcon() const
{
    const CEditorSettings* settings = m_context.m_pSettings;
    if (!IsDataObjectKind(m_nKind) || settings == nullptr)
        return std::nullopt;

    // Icons of 1, 4 or 8 bits per pixel are accepted; their colour table is
    // needed only to read them.
    if (const auto path = plat::JoinPath(settings->m_strDataDir, {KindIconFileName(m_nKind)})) {
        if (const auto bytes = plat::ReadFileBounded(*path, plat::kBmpMaxFileBytes)) {
            if (auto picture = plat::ReadColourBmp(*bytes))
                return std::move(picture->image);
        }
    }
    const auto bundled = settings->m_kindIconPictures.find(KindIconBitmapId(m_nKind));
    if (bundled == settings->m_kindIconPictures.end() || bundled->second.isNull())
        return std::nullopt;
    return bundled->second.convertToFormat(QImage::Format_RGB32);
}
