#pragma once
// Every message box goes through this service: the program installs the
// QMessageBox form, tests install a recorder with scripted answers.
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace plat {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest
{
    int stringId = 0; // 0 when the text is a literal
    std::string text; // the text shown, in the run's code page
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

class MessageService
{
  public:
    virtual ~MessageService() = default;
    virtual MsgAnswer Show(const MessageRequest& request) = 0;

    static MessageService& Instance();
    // Installs a service for the run (or a test; null installs a recorder);
    // returns the previous one.
    static std::unique_ptr<MessageService> Install(std::unique_ptr<MessageService> service);
};

// Records every request and answers from a script. With the script used up
// it answers with the box's first button: Ok for Ok and OkCancel, Yes for
// YesNo and YesNoCancel.
class MessageRecorder : public MessageService
{
  public:
    MsgAnswer Show(const MessageRequest& request) override;

    std::vector<MessageRequest> shown;
    std::deque<MsgAnswer> answers;
};

} // namespace plat
