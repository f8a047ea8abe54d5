#pragma once
// Runs the editor: application start, main loop and end.
#include <functional>

class CMainFrame;
class IdleDriver;

// Called once the main frame and the host link are up, before the main loop
// runs; tests hook into a running editor with it.
using EditorStarted = std::function<void(CMainFrame& frame, IdleDriver& idle)>;

int RunDisplayEditor(int argc, char** argv, const EditorStarted& started = {});
