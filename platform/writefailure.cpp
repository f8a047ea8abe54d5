#include "platform/writefailure.h"

#include "res/resourceids.h"

#include <cstring>

namespace plat {

namespace {

// A string of the run's bundle or, in a run without one (a tool such as
// devhost), the program's own words, as bundle b says them.
std::string Text(int id, const char* own)
{
    return StringTable::Run().IsEmpty() ? std::string(own) : LoadResString(id);
}

} // namespace

std::string WriteFailureReason(const WriteResult& result)
{
    switch (result.fault) {
    case WriteFault::None:
        return {};
    case WriteFault::NoPermission:
        return Text(IDS_WRITE_NO_PERMISSION, "You have no permission to write this file.");
    case WriteFault::DiskFull:
        return Text(IDS_WRITE_DISK_FULL, "The disk is full.");
    case WriteFault::NotRegularFile:
        return Text(IDS_WRITE_NOT_REGULAR, "Something other than an ordinary file stands at this place.");
    case WriteFault::SymbolicLink:
        return Text(IDS_WRITE_SYMBOLIC_LINK, "This is a symbolic link, which is not written through.");
    case WriteFault::TooLarge:
        return Format(
            Text(IDS_WRITE_TOO_LARGE, "The file would be larger than the %d MiB that the editor reads back."),
            result.limit >> 20);
    case WriteFault::Held:
        return Text(IDS_WRITE_HELD,
                    "Another editor or program is changing the gallery just now. Try again in a moment.");
    case WriteFault::System:
        break;
    }
    // A step that failed without the system's word has nothing to add.
    const std::string format = Text(IDS_WRITE_SYSTEM_REASON, "The system reports: %s.");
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
