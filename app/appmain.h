#pragma once
// Runs the editor: application start, main loop and end.
#include <filesystem>
#include <functional>

class CMainFrame;
class IdleDriver;

// Called once the main window shows, before the main loop runs; tests hook
// into a running editor with it.
using EditorStarted = std::function<void(CMainFrame& frame, IdleDriver& idle)>;

struct EditorRun
{
    // The program the run is for: its language bundle, configuration file
    // and help file lie beside it. Empty: this process's own program file.
    std::filesystem::path programFile;
    EditorStarted started;
};

int RunDisplayEditor(int argc, char** argv, const EditorRun& run = {});
