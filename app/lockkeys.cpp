/*
 * Asks the X server for the lock indicators by name and turns them into status pane texts; without
 * an X11 display the result is empty, which differs from all locks being off.
 */
#include "app/lockkeys.h"

#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QGuiApplication>

// After Qt: the X headers define names that Qt's own headers use.
#include <X11/XKBlib.h>

namespace {

bool IndicatorOn(Display* display, const char* name)
{
    // True means look up only: a name the server does not know gives 0 and counts as off, with no
    // atom created.
    const Atom atom = XInternAtom(display, name, True);
    int on = 0;
    return atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on != 0;
}

} // namespace

std::optional<LockKeyStates> ReadLockKeyStates()
{
    const auto* x11 =
        qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    return LockKeyStates{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                         IndicatorOn(display, "Scroll Lock")};
}

std::string LockKeyPaneText(int paneId, const LockKeyStates& states)
{
    // An id other than these three gives false, hence an empty text.
    const bool on = paneId == IDS_CAPS_PANE  ? states.caps
                    : paneId == IDS_NUM_PANE ? states.num
                                             : paneId == IDS_SCROLL_PANE && states.scroll;
    return on ? plat::LoadResString(paneId) : std::string();
}
