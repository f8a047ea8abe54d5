/*
 * Finds a user character set by number, skipping null entries; the vector keeps ownership.
 */
#include "devicelink/devicecodes.h"

CUserCharSet* CDeviceCodes::FindUserCharSet(int setNumber) const
{
    for (const auto& set : m_arrUserCharSets) {
        if (set != nullptr && set->GetSetNumber() == setNumber)
            return set.get();
    }
    return nullptr;
}
