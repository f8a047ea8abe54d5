#pragma once
// What a main frame needs to start: where the program lies (its language
// bundle, configuration file and help file lie beside it), the store that
// keeps the user's settings, and the viewer that shows help.
#include "app/chardefprogress.h"
#include "app/helpservice.h"

#include <filesystem>
#include <memory>
#include <string>

class QSettings;

struct FrameStart
{
    // The program file's absolute path.
    std::filesystem::path programFile;
    // The user's settings; it outlives the frame.
    QSettings* store = nullptr;
    // Null: the desktop's viewer.
    std::shared_ptr<CHelpViewer> helpViewer;
    // The pause before the progress window closes; empty for the real one.
    CCharDefProgress::Pause progressPause;
    // The store's file when it could not be opened (a folder, a pipe or a
    // device in its place): the run starts with the defaults and keeps none.
    std::string refusedStore = {};
};
