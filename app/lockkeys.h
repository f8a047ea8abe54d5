#pragma once
// The lock keys' states, where the window system tells them (X11 does).
// Elsewhere there are none, and the status bar has no panes for them.
#include <optional>
#include <string>

struct LockKeyStates
{
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

std::optional<LockKeyStates> ReadLockKeyStates();

// A lock-key pane's text (59137 caps, 59138 num, 59139 scroll): its string
// while the key is on, else nothing.
std::string LockKeyPaneText(int paneId, const LockKeyStates& states);
