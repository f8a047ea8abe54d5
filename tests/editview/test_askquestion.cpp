// A question of the model put to the user: the box shows what the question
// says, the user's answer reaches the question, and its verdict comes back.
#include "editview/dialogs/askquestion.h"
#include "tests/support/scopedrecorder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One run of the test: the box's buttons and icon, the answer scripted for the user, and the
// verdict the question's callback returns for it.
struct Case
{
    plat::MsgButtons buttons;
    plat::MsgIcon icon;
    plat::MsgAnswer given;
    bool goOn;
};

TEST(AskQuestion, ShowsTheQuestionAndReturnsWhatItsAnswerDecides)
{
    // No stops the first kind of question but lets the second go on, so a result worked out from
    // the answer alone would fail one of these rows.
    const Case cases[] = {
        {plat::MsgButtons::YesNo, plat::MsgIcon::Question, plat::MsgAnswer::Yes, true},
        {plat::MsgButtons::YesNo, plat::MsgIcon::Question, plat::MsgAnswer::No, false},
        {plat::MsgButtons::YesNoCancel, plat::MsgIcon::Warning, plat::MsgAnswer::No, true},
        {plat::MsgButtons::YesNoCancel, plat::MsgIcon::Warning, plat::MsgAnswer::Cancel, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that the count of shown boxes below starts from zero.
        const detest::ScopedMessageRecorder messages;
        messages->answers.push_back(c.given);
        // Stays empty unless the callback runs, so the last check also catches an answer that
        // never reached the question.
        std::optional<plat::MsgAnswer> heard;
        const CQuestion question{3082, c.buttons, c.icon, [&](plat::MsgAnswer answer) {
                                     heard = answer;
                                     return c.goOn;
                                 }};
        EXPECT_EQ(AskQuestion(question), c.goOn);
        // Ends the test here when no box was recorded, before shown[0] is read.
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].stringId, 3082);
        EXPECT_EQ(messages->shown[0].buttons, c.buttons);
        EXPECT_EQ(messages->shown[0].icon, c.icon);
        EXPECT_EQ(heard, c.given);
    }
}

} // namespace
