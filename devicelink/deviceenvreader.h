#pragma once
// The start-up read of the device environment: editor parameters, display
// geometry and the character definitions.
class CDeviceEnvironment;
class CDeviceRun;
class CEVProgressInfo;

// False, with the message shown and the environment as it was (but for a
// character table that draws nothing), when the device's data cannot be used.
// A level other than -1 replaces the one the host's editor parameters name.
// The set read is kept in run for the display load that follows.
bool ReadDeviceParameters(CDeviceEnvironment& env, CDeviceRun& run, CEVProgressInfo& progress,
                          int level = -1);
