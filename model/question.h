#pragma once
// A question the model needs answered before it acts: it says what to ask
// and what each answer does; the view or the frame puts it to the user.
#include "platform/messageservice.h"

#include <functional>

struct CQuestion
{
    int stringId = 0;
    plat::MsgButtons buttons = plat::MsgButtons::YesNo;
    plat::MsgIcon icon = plat::MsgIcon::Question;
    // Acts on the answer; true when the caller may go on.
    std::function<bool(plat::MsgAnswer)> answer;
};
