#pragma once
// The start-up read of the device environment: editor parameters, display
// geometry and the character definitions.
class CDeviceEnvironment;
class CEVProgressInfo;

// False, with the message shown and the environment as it was (but for a
// character table that draws nothing), when the device's data cannot be used.
// A level other than -1 replaces the one the host's editor parameters name.
bool ReadDeviceParameters(CDeviceEnvironment& env, CEVProgressInfo& progress, int level = -1);
