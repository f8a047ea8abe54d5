/*
 * Binds the view to its document's page list, device and settings, draws device text, and sets the
 * scroll range. The view holds references to all of these, so they must outlive it.
 */
#include "editview/viewedit.h"

#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/editorsettings.h"
#include "model/textrenderer.h"

#include <QScrollBar>

#include <algorithm>

CViewEdit::CViewEdit(CDoc& doc, const CDeviceEnvironment& env, const CEditorSettings& settings,
                     QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_pages(doc.GetPages()), m_env(env), m_settings(settings)
{
    if (m_settings.IsDevBitmapShown())
        m_ptDisplayOrigin = m_settings.m_ptDevBitmapOffset;
}

CViewEdit::~CViewEdit() = default;

std::unique_ptr<plat::MonoBitmap> CViewEdit::RenderText(std::string text) const
{
    return RenderDeviceText(m_env.m_pCharDefTable.get(), m_env.m_nCharWidth, m_env.m_nCharHeight, text);
}

void CViewEdit::AbortInteraction()
{
    m_interaction = Interaction::None;
}

// The scroll range covers the whole drawing; what the viewport shows of it
// moves with the scroll bars.
void CViewEdit::SetScrollSizes(plat::Size size)
{
    m_sizeScroll = size;
    const QSize visible = viewport()->size();
    // A drawing smaller than the viewport gives a range of 0 to 0: 500 wide in a viewport of 800
    // would otherwise give -300.
    horizontalScrollBar()->setRange(0, std::max(0, size.cx - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.cy - visible.height()));
}
