#include "platform/writefailure.h"

#include "res/resourceids.h"

#include <cstring>

namespace plat {

std::string WriteFailureReason(const WriteResult& result)
{
    switch (result.fault) {
    case WriteFault::None:
        return {};
    case WriteFault::NoPermission:
        return LoadResString(IDS_WRITE_NO_PERMISSION);
    case WriteFault::DiskFull:
        return LoadResString(IDS_WRITE_DISK_FULL);
    case WriteFault::NotRegularFile:
        return LoadResString(IDS_WRITE_NOT_REGULAR);
    case WriteFault::SymbolicLink:
        return LoadResString(IDS_WRITE_SYMBOLIC_LINK);
    case WriteFault::TooLarge:
        return Format(LoadResString(IDS_WRITE_TOO_LARGE), result.limit >> 20);
    case WriteFault::System:
        break;
    }
    // A step that failed without the system's word has nothing to add.
    const std::string format = LoadResString(IDS_WRITE_SYSTEM_REASON);
    if (result.error == 0 || format.empty())
        return {};
    return Format(format, std::string(std::strerror(result.error)));
}

MsgAnswer ShowWriteFailure(const WriteResult& result, int id, const std::vector<FormatArg>& args)
{
    return ShowFailure(WriteFailureReason(result), id, args);
}

MsgAnswer ShowFailure(const std::string& reason, int id, const std::vector<FormatArg>& args)
{
    std::string text = FormatChecked(LoadResString(id), args);
    if (!reason.empty())
        text += "\n" + reason;
    return MessageService::Instance().Show({id, text, MsgButtons::Ok, MsgIcon::None});
}

} // namespace plat
