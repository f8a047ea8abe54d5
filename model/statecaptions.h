#pragma once
// The names of a four-state object's states as the state editor, the object
// dialogs and printed catalogues show them: they follow the information kind
// of the data object the states stand for.
#include <string>

// The caption of state s for information kind k; the plain bit patterns
// "00" to "11" when no data object is linked (k 0).
std::string GetStateCaption(int infoKind, int state);

// The fourth state has no meaning for the two-valued kinds 2 and 3.
bool IsStateAllowed(int infoKind, int state);
