#pragma once
// The application's idle processing. A pass runs whenever the event queue of
// the outermost event loop is empty; the passes are counted from the last
// event that was not an idle one (input, a posted call, the host's wake-up).
// After more than ten passes the host's pending action is carried out, and
// the driver sleeps until the next such event. Inside a modal dialog, a
// message box, a tracker's loop or another host action no pass runs, so a host
// command waits until they are over.
#include "devicelink/hostglobals.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>

class IdleDriver : public QObject
{
    Q_OBJECT

  public:
    // What the pending host actions do; each may be left empty.
    struct HostActions
    {
        std::function<void(int level)> selectDisplay;
        std::function<void()> updateLinks;
        std::function<void()> close; // asks the main frame to close
    };

    // pending: the run's pending host action, which the driver takes and clears.
    IdleDriver(std::atomic<HostAction>& pending, HostActions actions, QObject* parent = nullptr);
    ~IdleDriver() override;
    IdleDriver(const IdleDriver&) = delete;
    IdleDriver& operator=(const IdleDriver&) = delete;

    // The idle work of the program's other parts; true while it wants more passes.
    void SetFrameworkIdle(std::function<bool(int count)> work) { m_frameworkIdle = std::move(work); }
    // Called after each host action has run (tests watch the program with it).
    void SetActionObserver(std::function<void(HostAction)> observer) { m_observer = std::move(observer); }

    // Counts from 0 again and runs passes; the host's wake-up.
    void WakeUp();
    // One idle pass with the count given; true while more passes are wanted.
    bool OnIdle(int count);

    int PassCount() const { return m_count; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::atomic<HostAction>& m_pending;
    bool MayRunPass() const;
    void Pass();
    void Resume();
    void RunHostAction(HostAction action);

    HostActions m_actions;
    std::function<bool(int)> m_frameworkIdle;
    std::function<void(HostAction)> m_observer;
    QTimer m_timer;
    int m_count = 0;
    bool m_awake = false;
    bool m_inAction = false;
};
