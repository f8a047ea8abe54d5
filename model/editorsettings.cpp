/*
 * Tells a BML gallery by the start of its stored name alone.
 */
#include "model/editorsettings.h"

#include "platform/stringconstants.h"

bool CEditorSettings::IsBmlGallerySelected() const
{
    return m_strSelGallery.starts_with(csBml);
}
