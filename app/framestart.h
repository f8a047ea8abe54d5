#pragma once
// What a main frame needs to start: where the program lies (its language
// bundle, configuration file and help file lie beside it), the store that
// keeps the user's settings, and the viewer that shows help.
#include "app/chardefprogress.h"
#include "app/helpservice.h"
#include "app/settingsstore.h"
#include "devicelink/hostcommandlink.h"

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
    // Null: the program's own help window.
    std::shared_ptr<CHelpViewer> helpViewer;
    // The pause before the progress window closes; empty for the real one.
    CCharDefProgress::Pause progressPause;
    // Why the store could not be opened (a folder, a pipe or a device in the
    // place of its file, its folder or its lock): the run starts with the
    // defaults and keeps none.
    StoreRefusal refusedStore = {};
    // The host command link's state; it outlives the frame, which stops the
    // worker through it.
    std::shared_ptr<CHostCommandLink> commandLink = std::make_shared<CHostCommandLink>();
};
