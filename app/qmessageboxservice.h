#pragma once
// The message service of the running program: a modal QMessageBox over the
// active window, captioned with the program's name.
#include "platform/messageservice.h"

class QMessageBoxService : public plat::MessageService
{
  public:
    plat::MsgAnswer Show(const plat::MessageRequest& request) override;
};
