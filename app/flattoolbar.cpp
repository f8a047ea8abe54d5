/*
 * Keeps a tool bar's buttons alike in size, look and tips. The flat flag reaches existing buttons
 * at once and later ones as they are added, so either order works.
 */
#include "app/flattoolbar.h"

#include <QAction>
#include <QEvent>
#include <QToolButton>

int GetComCtlVersion()
{
    return 3;
}

CFlatToolBar::CFlatToolBar(int id, const QString& title, QWidget* parent) : QToolBar(title, parent), m_id(id)
{
    setObjectName(QString::number(id));
    setIconSize(kPictureSize);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void CFlatToolBar::EnableFlatStyle()
{
    if (GetComCtlVersion() <= 1)
        return;
    m_bFlat = true;
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setAutoRaise(true);
}

void CFlatToolBar::AddButton(QAction* action)
{
    addAction(action);
    // A separator's widget is no QToolButton, so the cast gives null and it is left alone.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
        button->setFixedSize(kButtonSize);
        // Without the flat look every button shows its raised frame.
        button->setAutoRaise(m_bFlat);
        button->installEventFilter(this);
    }
}

void CFlatToolBar::SetToolTips(bool on)
{
    m_bToolTips = on;
}

bool CFlatToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the event before the button can show its tip or prompt.
    if (!m_bToolTips && (event->type() == QEvent::ToolTip || event->type() == QEvent::StatusTip))
        return true;
    return QToolBar::eventFilter(watched, event);
}
