// The gallery's place in the frame: the left pane of the splitter and the
// buttons of the gallery folders on the gallery bar and the state bar.
#include "app/mainframe.h"

#include <QPalette>
#include <QWidget>

QWidget* CMainFrame::CreateGalleryPane()
{
    // Until the symbol gallery is there, a blank pane in the gallery's
    // colour holds its place; it takes the focus as the gallery would.
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("galleryPlaceholder"));
    pane->setFocusPolicy(Qt::StrongFocus);
    pane->setMinimumWidth(20);
    const COLORREF c = m_settings.m_crBackgroundColor;
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                              static_cast<int>((c >> 16) & 0xFF)));
    pane->setPalette(palette);
    pane->setAutoFillBackground(true);
    return pane;
}

bool CMainFrame::AddGalleryButtons()
{
    // No symbol library is scanned yet: the bars keep their fixed buttons,
    // as after a scan that failed.
    return false;
}
