#include "app/idledriver.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QThread>

namespace {

// The passes that go by before a pending host action runs.
constexpr int kPassesBeforeHostAction = 10;

// Events that end the idle time: what the user does, and calls posted to the
// user-interface thread (the host's wake-up among them). Painting and timers
// do not, so a blinking cursor cannot hold a host action back.
bool IsNonIdle(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MetaCall:
    case QEvent::Close:
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return event->isInputEvent();
    }
}

class ScopedFlag
{
  public:
    explicit ScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& m_flag;
};

} // namespace

IdleDriver::IdleDriver(std::atomic<HostAction>& pending, HostActions actions, QObject* parent)
    : QObject(parent), m_pending(pending), m_actions(std::move(actions))
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &IdleDriver::Pass);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleDriver::Resume);
    WakeUp();
}

IdleDriver::~IdleDriver()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void IdleDriver::WakeUp()
{
    m_count = 0;
    m_awake = true;
    if (!m_timer.isActive() && MayRunPass())
        m_timer.start();
}

bool IdleDriver::OnIdle(int count)
{
    const bool frameworkWantsMore = m_frameworkIdle && m_frameworkIdle(count);
    if (frameworkWantsMore || count <= kPassesBeforeHostAction)
        return true;
    // Taken before it runs: a command that comes in meanwhile stays pending.
    const HostAction action = m_pending.exchange(HOST_ACTION_NONE);
    if (action != HOST_ACTION_NONE)
        RunHostAction(action);
    return false;
}

bool IdleDriver::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (IsNonIdle(event))
        WakeUp();
    return false;
}

// Only the outermost event loop idles: a nested loop belongs to a modal
// dialog, a message box or a tracker, and a host action that pumps events
// must not start another.
bool IdleDriver::MayRunPass() const
{
    return QThread::currentThread()->loopLevel() == 1 && QApplication::activeModalWidget() == nullptr &&
           !m_inAction;
}

void IdleDriver::Pass()
{
    if (!MayRunPass()) {
        // Counting starts again once the outermost loop is back (Resume).
        m_timer.stop();
        m_count = 0;
        return;
    }
    const int count = m_count++;
    m_awake = false; // an event during the pass wakes the driver again
    if (OnIdle(count))
        m_awake = true;
    if (!m_awake)
        m_timer.stop();
}

void IdleDriver::Resume()
{
    if (m_awake && !m_timer.isActive() && MayRunPass())
        m_timer.start();
}

void IdleDriver::RunHostAction(HostAction action)
{
    {
        const ScopedFlag inAction(m_inAction);
        switch (action) {
        case HOST_ACTION_SELECT_LEVEL1:
            if (m_actions.selectDisplay)
                m_actions.selectDisplay(1);
            break;
        case HOST_ACTION_SELECT_LEVEL3:
            if (m_actions.selectDisplay)
                m_actions.selectDisplay(3);
            break;
        case HOST_ACTION_UPDATE_LINKS:
            if (m_actions.updateLinks)
                m_actions.updateLinks();
            break;
        case HOST_ACTION_CLOSE:
            if (m_actions.close)
                m_actions.close();
            break;
        case HOST_ACTION_NONE:
            break;
        }
    }
    if (m_observer)
        m_observer(action);
}
