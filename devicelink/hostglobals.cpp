#include "devicelink/hostglobals.h"

std::atomic<bool> g_bDeviceBusy{false};
std::atomic<HostAction> g_nPendingHostAction{HOST_ACTION_NONE};
std::atomic<bool> g_bRunCommandThread{true};
