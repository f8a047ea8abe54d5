#include "platform/messageservice.h"

namespace plat {
namespace {

// Until the program installs its own form, requests are recorded, never shown,
// so nothing can block on a box that no one sees.
std::unique_ptr<MessageService>& Installed()
{
    static std::unique_ptr<MessageService> service = std::make_unique<MessageRecorder>();
    return service;
}

MsgAnswer FirstButton(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                              : MsgAnswer::Ok;
}

} // namespace

MessageService& MessageService::Instance()
{
    return *Installed();
}

std::unique_ptr<MessageService> MessageService::Install(std::unique_ptr<MessageService> service)
{
    if (!service)
        service = std::make_unique<MessageRecorder>();
    std::swap(Installed(), service);
    return service;
}

MsgAnswer MessageRecorder::Show(const MessageRequest& request)
{
    shown.push_back(request);
    if (answers.empty())
        return FirstButton(request.buttons);
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace plat
