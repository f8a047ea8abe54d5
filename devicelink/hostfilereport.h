#pragma once
// A host file that is there but damaged is named to the user with what is
// wrong, instead of the editor going on as if it were empty.
#include "hostapi/hostfiledamage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

// True when there was damage to report.
inline bool ReportHostFileDamage(const HostFileDamage& damage)
{
    if (!damage.IsDamaged())
        return false;
    plat::MessageBoxFormat(IDS_HOST_FILE_DAMAGED,
                           plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning}, damage.file,
                           damage.what);
    return true;
}
