/*
 * Switches one label between idle texts and reports, with the running single-shot timer as the
 * sign that a report is held. Until it fires, the newest idle text waits and status tips are
 * swallowed.
 */
#include "app/messagepane.h"

#include <QEvent>
#include <QStatusBar>

CMessagePane::CMessagePane(const QString& text, QStatusBar& bar, std::chrono::milliseconds reportTime)
    : QLabel(text, &bar), m_bar(bar)
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(reportTime);
    connect(&m_hold, &QTimer::timeout, this, [this] { EndReport(); });
    // The tips of bars and menus reach the bar through its window.
    if (QWidget* window = m_bar.window(); window != &m_bar)
        window->installEventFilter(this);
}

void CMessagePane::SetIdleText(const QString& text)
{
    if (!IsHoldingReport()) {
        setText(text);
        return;
    }
    m_pendingIdle = text;
}

void CMessagePane::ShowReport(const QString& text)
{
    // An idle text left from an earlier report is dropped, not shown after this one.
    m_pendingIdle.reset();
    m_bar.clearMessage();
    setText(text);
    // Starting a running timer restarts it, so each report gets its full time.
    m_hold.start();
}

void CMessagePane::EndReport()
{
    if (m_pendingIdle)
        setText(*m_pendingIdle);
    m_pendingIdle.reset();
}

bool CMessagePane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip && IsHoldingReport())
        return true;
    return QLabel::eventFilter(watched, event);
}
