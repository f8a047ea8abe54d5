#pragma once
// The modal mouse loop of a drag: the widget takes the mouse, and until
// the left button goes up every mouse and key event of the application
// goes to the tracker instead of its receiver. Esc, the right button and
// the loss of the mouse (another widget grabs it, the window goes inactive
// or the widget goes away) cancel the drag. Painting, timers and posted
// calls go on; the loop is nested, so the frame's idle work and the host's
// actions, which run at the outermost loop only, wait until it is over.
#include "editview/trackers/recttracker.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QEventLoop;

class CTrackerLoop : public QObject
{
    Q_OBJECT

  public:
    // A mouse position on the screen as the tracker's client point.
    using ToClient = std::function<plat::Point(const QPointF& global)>;

    CTrackerLoop(CRectTracker& tracker, QWidget& widget, ToClient toClient);
    ~CTrackerLoop() override;
    CTrackerLoop(const CTrackerLoop&) = delete;
    CTrackerLoop& operator=(const CTrackerLoop&) = delete;

    // Runs the loop for the tracker already started; false, with the drag
    // cancelled, when another widget holds the mouse.
    bool Run(const std::optional<QCursor>& cursor);
    // Ends the drag as Esc does.
    void Cancel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool OnMouse(QObject* watched, QEvent* event);
    bool OnKey(QEvent* event);
    void Quit();

    CRectTracker& m_tracker;
    QPointer<QWidget> m_widget;
    ToClient m_toClient;
    QEventLoop* m_loop = nullptr;
    QPointer<QWidget> m_modalAtStart;
};
