/*
 * Picks a caption from fixed bit patterns or from string resources, by information kind and state.
 */
#include "model/statecaptions.h"

#include "platform/stringconstants.h"
#include "platform/stringtable.h"

std::string GetStateCaption(int infoKind, int state)
{
    if (state < 0 || state > 3)
        state = 0;
    if (infoKind == 0) {
        static const char* const plain[] = {csState00, csState01, csState10, csState11};
        return plain[state];
    }
    int first = 3037;
    switch (infoKind) {
    case 2:
        first = 3029;
        break;
    case 3:
        first = 3033;
        break;
    case 5:
        first = 3041;
        break;
    default:
        break;
    }
    // Each kind has four consecutive ids: kind 3 with state 2 loads 3033 + 2 = 3035.
    return plat::LoadResString(first + state);
}

bool IsStateAllowed(int infoKind, int state)
{
    return !(state == 3 && (infoKind == 2 || infoKind == 3));
}
