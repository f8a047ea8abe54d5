#pragma once
// The device's user character sets as the last load read them or the last
// transfer wrote them (a transfer reads them anew from the device), the codes
// the device keeps for itself, and what the last conversion left free.
#include "devicelink/usercharset.h"

#include <cstdint>
#include <memory>
#include <vector>

struct CDeviceCodes
{
    // Null when there is no set of that number.
    CUserCharSet* FindUserCharSet(int setNumber) const;

    std::vector<std::unique_ptr<CUserCharSet>> m_arrUserCharSets;
    std::uint8_t m_abReservedCodes[128] = {};
    std::uint8_t m_abCodeWork[128] = {};
    // Free codes after the last conversion; -1 when a set overflowed, -2 when it could not be made.
    int m_nFreeCodes = 0;
    // The user was told of the shortage; a second message would repeat it.
    bool m_bFreeCodesWarned = false;
};
