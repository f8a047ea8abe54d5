// The frame's start-up read of the device environment, with the progress
// window while the character definitions are built.
#include "app/chardefprogress.h"
#include "app/mainframe.h"

#include <QMetaObject>

bool CMainFrame::ReadDeviceParameters()
{
    bool read = false;
    {
        CCharDefProgress progress(m_start.progressPause);
        read = m_session.ReadDeviceParameters(progress);
    }
    // Without the device's data nothing can be edited for it: the frame ends
    // through its normal close.
    m_bDeviceUnread = !read;
    if (!read)
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
    return read;
}
