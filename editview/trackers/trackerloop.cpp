#include "editview/trackers/trackerloop.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>

CTrackerLoop::CTrackerLoop(CRectTracker& tracker, QWidget& widget, ToClient toClient)
    : m_tracker(tracker), m_widget(&widget), m_toClient(std::move(toClient))
{
}

CTrackerLoop::~CTrackerLoop() = default;

bool CTrackerLoop::Run(const std::optional<QCursor>& cursor)
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber != nullptr && grabber != m_widget) {
        m_tracker.Cancel();
        return false;
    }
    if (!m_tracker.IsRunning())
        return true;
    if (cursor)
        m_widget->grabMouse(*cursor);
    else
        m_widget->grabMouse();
    m_modalAtStart = QApplication::activeModalWidget();
    QEventLoop loop;
    m_loop = &loop;
    qApp->installEventFilter(this);
    loop.exec();
    qApp->removeEventFilter(this);
    m_loop = nullptr;
    if (m_widget != nullptr && QWidget::mouseGrabber() == m_widget)
        m_widget->releaseMouse();
    // Whatever ended the loop, the drag is over.
    m_tracker.Cancel();
    return true;
}

void CTrackerLoop::Cancel()
{
    m_tracker.Cancel();
    Quit();
}

void CTrackerLoop::Quit()
{
    if (m_loop != nullptr)
        m_loop->quit();
}

bool CTrackerLoop::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_tracker.IsRunning()) {
        Quit();
        return false;
    }
    // The mouse was taken away, or the widget went.
    // A dialog that opens meanwhile (the window closed, asking to save)
    // needs the input the drag would keep from it.
    const bool lost = m_widget == nullptr || !m_widget->isVisible() || QWidget::mouseGrabber() != m_widget ||
                      (event->type() == QEvent::WindowDeactivate && watched == m_widget->window()) ||
                      event->type() == QEvent::ApplicationDeactivate ||
                      QApplication::activeModalWidget() != m_modalAtStart;
    if (lost) {
        m_tracker.Cancel();
        Quit();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return OnMouse(watched, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return OnKey(event);
    default:
        // No other input reaches anything while the drag runs.
        return event->isInputEvent() || event->type() == QEvent::Shortcut ||
               event->type() == QEvent::ContextMenu;
    }
}

// The window hands the mouse on to its widgets; the tracker takes it from
// the widget, so the window's own bookkeeping of the buttons stays right.
bool CTrackerLoop::OnMouse(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const plat::Point point = m_toClient(mouse->globalPosition());
    const bool shift = mouse->modifiers().testFlag(Qt::ShiftModifier);
    if (event->type() == QEvent::MouseMove) {
        m_tracker.MouseMove(point, shift);
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        m_tracker.ButtonUp(point, shift);
        Quit();
    } else if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        m_tracker.Cancel();
        Quit();
    }
    return true;
}

bool CTrackerLoop::OnKey(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken here, so that no shortcut runs a command meanwhile.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
        m_tracker.Cancel();
        Quit();
    }
    return true;
}
