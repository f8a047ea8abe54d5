/*
 * Shows the question's message box and passes the result to its answer callback.
 */
#include "editview/dialogs/askquestion.h"

#include "platform/stringtable.h"

bool AskQuestion(const CQuestion& question)
{
    return question.answer(plat::MessageBoxId(question.stringId, question.buttons, question.icon));
}
