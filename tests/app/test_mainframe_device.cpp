// The frame around the start-up read of the device: the progress window
// while the glyphs are built, and the close when the device cannot be used.
#include "app/mainframe.h"
#include "tests/devicelink/devicehostfixture.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Counts the close events a widget receives.
class CloseCounter : public QObject
{
  public:
    // QObject's destructor removes the filter, so a counter declared after its widget can safely
    // go first.
    explicit CloseCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        // The base class returns false, so the close event is counted but still reaches the
        // widget.
        return QObject::eventFilter(watched, event);
    }
};

bool AnyProgressWindowOpen()
{
    // The list also holds hidden top-level widgets, hence the visibility test beside the name.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "1121" && widget->isVisible())
            return true;
    return false;
}

class FrameDevice : public devtest::DeviceHostTest
{
  protected:
    FrameDevice() { frame.m_env.m_strExeDir = kExeDir; }
    CMainFrame frame;
};

} // namespace

TEST_F(FrameDevice, TheStartUpReadLeavesNoProgressWindowAndTheFrameOpen)
{
    CloseCounter closes(&frame);
    ASSERT_TRUE(frame.ReadDeviceParameters());
    EXPECT_EQ(frame.m_env.m_geometry.width, 240);
    EXPECT_FALSE(AnyProgressWindowOpen());
    // A close that was posted would be delivered here; without this step a count of 0 would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(closes.count, 0);
}

TEST_F(FrameDevice, AFailedReadClosesTheFrameOnceTheEventLoopRuns)
{
    // A flock lock belongs to the open file description, so the one taken here conflicts with
    // another open of the file even within this process. LOCK_NB makes the test fail at once
    // instead of waiting if the lock is already held.
    const int fd = ::open((Host() / "device.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    CloseCounter closes(&frame);
    EXPECT_FALSE(frame.ReadDeviceParameters());
    EXPECT_EQ(ShownIds(), std::vector<int>{3241}) << "the engineering tool holds the device";
    EXPECT_EQ(closes.count, 0) << "the close waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(closes.count, 1);
    ::close(fd);
}
