#pragma once
// The message service of the running program: a modal QMessageBox over the
// active window, captioned with the program's name.
#include "platform/messageservice.h"

class QMessageBoxService : public plat::MessageService
{
  public:
    // On a platform without a screen (offscreen, minimal) nobody can answer
    // a box: Answer writes its text to the error output instead and answers
    // as Escape would, so that a run there never waits for ever.
    enum class Headless { Show, Answer };

    explicit QMessageBoxService(Headless headless = Headless::Show) : m_headless(headless) {}

    plat::MsgAnswer Show(const plat::MessageRequest& request) override;

  private:
    Headless m_headless;
};
