#pragma once
// The start-up read of the device environment: editor parameters, display
// geometry and the character definitions.
#include "devicelink/deviceenv.h"

#include <optional>
#include <string>

class CDeviceEnvironment;
class CDeviceRun;
class CEVProgressInfo;

// False, with the message shown and the environment as it was (but for a
// character table that draws nothing), when the device's data cannot be used.
// A level other than -1 replaces the one the host's editor parameters name.
// The set read is kept in run for the display load that follows.
bool ReadDeviceParameters(CDeviceEnvironment& env, CDeviceRun& run, CEVProgressInfo& progress,
                          int level = -1);

// The editor parameters of the host where the editor looks for them (level
// as for ReadEditorParameters); nothing, having said which folder that is
// and how the editor finds its host, when no host keeps them there, or which
// of the host's folders was refused and why. Nothing is locked or made
// either way.
std::optional<EditorParameters> FindHost(const std::string& exeDir, int level);
