#pragma once
// Messages for writes that failed, with the system's reason on a line of its own.
#include "platform/files.h"
#include "platform/stringtable.h"

namespace plat {

// Why the write failed, as the user reads it: in the run's bundle's words or,
// in a run without a bundle, the program's own; empty when it did not, or
// when neither the bundle nor the system has a word for it.
std::string WriteFailureReason(const WriteResult& result);

// Shows string id formatted with args, the reason below it.
MsgAnswer ShowWriteFailure(const WriteResult& result, int id, const std::vector<FormatArg>& args);
// The same with a reason of the caller's own; an empty one adds no line.
MsgAnswer ShowFailure(const std::string& reason, int id, const std::vector<FormatArg>& args);

template <typename... Args>
MsgAnswer MessageBoxWriteFailed(const WriteResult& result, int id, const Args&... args)
{
    return ShowWriteFailure(result, id, {detail::ToFormatArg(args)...});
}

template <typename... Args> MsgAnswer MessageBoxFailed(const std::string& reason, int id, const Args&... args)
{
    return ShowFailure(reason, id, {detail::ToFormatArg(args)...});
}

} // namespace plat
