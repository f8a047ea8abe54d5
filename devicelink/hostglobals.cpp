/*
 * Defines one process-wide atomic flag, already true at program start.
 */
#include "devicelink/hostglobals.h"

std::atomic<bool> g_bRunCommandThread{true};
