/*
 * Tests message boxes without showing any: a recorder stands in as the message service, notes each
 * message and answers from a script. The first tests cover the recorder and the exchange of
 * services; the fixture tests then go through the run's string table, from a string id to the text
 * and answer. Table and service are shared by the whole process, so each test that changes them
 * has to put them back.
 */
#include "platform/messageservice.h"
#include "platform/stringtable.h"
#include "tests/support/scopedrecorder.h"

#include <gtest/gtest.h>

using plat::MsgAnswer;
using plat::MsgButtons;
using plat::MsgIcon;

namespace {

// Each test starts from an empty string table and leaves one behind.
class MessageBoxes : public ::testing::Test
{
  protected:
    MessageBoxes() { plat::StringTable::Run().Clear(); }
    ~MessageBoxes() override { plat::StringTable::Run().Clear(); }

    // Takes the messages of each fixture test. Its answers are empty at first, so boxes get their
    // first button unless a test fills them.
    detest::ScopedMessageRecorder recorder;
};

} // namespace

TEST(MessageRecorder, AnswersFromTheScriptThenWithTheFirstButton)
{
    plat::MessageRecorder recorder;
    recorder.answers = {MsgAnswer::No, MsgAnswer::Cancel};
    EXPECT_EQ(recorder.Show({1, "a", MsgButtons::YesNoCancel, MsgIcon::None}), MsgAnswer::No);
    EXPECT_EQ(recorder.Show({2, "b", MsgButtons::YesNoCancel, MsgIcon::None}), MsgAnswer::Cancel);

    // Both scripted answers are used up by now, so each set of buttons gets its first one.
    const std::pair<MsgButtons, MsgAnswer> defaults[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Ok},
        {MsgButtons::YesNo, MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, MsgAnswer::Yes},
    };
    for (const auto& [buttons, answer] : defaults)
        EXPECT_EQ(recorder.Show({3, "c", buttons, MsgIcon::None}), answer);
    // Two scripted and four default answers: each message is recorded, whichever way it was
    // answered.
    ASSERT_EQ(recorder.shown.size(), 6u);
    EXPECT_EQ(recorder.shown[1].stringId, 2);
    EXPECT_EQ(recorder.shown[1].text, "b");
}

TEST(MessageService, InstallReturnsThePreviousServiceAndNeverLeavesNone)
{
    auto first = std::make_unique<plat::MessageRecorder>();
    // Keeps the address for comparison, since ownership moves into Install on the next line.
    plat::MessageRecorder* firstRaw = first.get();
    std::unique_ptr<plat::MessageService> original = plat::MessageService::Install(std::move(first));
    EXPECT_EQ(&plat::MessageService::Instance(), firstRaw);

    // Installing null hands back the recorder but still leaves a working service, which answers
    // Yes, the first button, to a YesNo box.
    std::unique_ptr<plat::MessageService> back = plat::MessageService::Install(nullptr);
    EXPECT_EQ(back.get(), firstRaw);
    EXPECT_EQ(plat::MessageService::Instance().Show({0, "x", MsgButtons::YesNo, MsgIcon::None}),
              MsgAnswer::Yes);
    // Puts back the service found at the start, for the tests that follow.
    plat::MessageService::Install(std::move(original));
}

TEST_F(MessageBoxes, StringsComeFromTheRunsTable)
{
    EXPECT_EQ(plat::LoadResString(3104), "");
    plat::StringTable::Run().Set(3104, "The parameter file cannot be read.");
    EXPECT_EQ(plat::LoadResString(3104), "The parameter file cannot be read.");
    ASSERT_NE(plat::StringTable::Run().Find(3104), nullptr);
    EXPECT_EQ(plat::StringTable::Run().Find(3105), nullptr);
}

TEST_F(MessageBoxes, MessageBoxIdShowsTheStringAndRecordsItsId)
{
    plat::StringTable::Run().Set(3090, "Save the symbol?");
    recorder->answers = {MsgAnswer::No};
    EXPECT_EQ(plat::MessageBoxId(3090, MsgButtons::YesNoCancel, MsgIcon::Warning), MsgAnswer::No);
    // Id 3091 has no string: the box is still shown and recorded, with empty text. The script is
    // used up, so the default Ok button answers.
    EXPECT_EQ(plat::MessageBoxId(3091), MsgAnswer::Ok);

    ASSERT_EQ(recorder->shown.size(), 2u);
    EXPECT_EQ(recorder->shown[0].stringId, 3090);
    EXPECT_EQ(recorder->shown[0].text, "Save the symbol?");
    EXPECT_EQ(recorder->shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(recorder->shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(recorder->shown[1].stringId, 3091);
    EXPECT_EQ(recorder->shown[1].text, "");
}

TEST_F(MessageBoxes, MessageBoxFormatFillsTheStringWithItsArguments)
{
    plat::StringTable::Run().Set(3073, "Cannot open the file <%s>.");
    plat::StringTable::Run().Set(3100, "Page %d of %d");
    plat::StringTable::Run().Set(3101, "Broken %s %d");

    // The argument itself holds "%s". It must appear as it is, so inserted text is not scanned for
    // placeholders again.
    plat::MessageBoxFormat(3073, "/tmp/a%sb.cfg");
    plat::MessageBoxFormat(3100, plat::MsgStyle{MsgButtons::YesNo, MsgIcon::Question}, 2, 9);
    // One number for a string that wants text and a number: the placeholders stay as written and
    // the argument is appended, giving "Broken %s %d 5".
    plat::MessageBoxFormat(3101, 5);

    ASSERT_EQ(recorder->shown.size(), 3u);
    EXPECT_EQ(recorder->shown[0].stringId, 3073);
    EXPECT_EQ(recorder->shown[0].text, "Cannot open the file </tmp/a%sb.cfg>.");
    EXPECT_EQ(recorder->shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(recorder->shown[1].text, "Page 2 of 9");
    EXPECT_EQ(recorder->shown[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(recorder->shown[1].icon, MsgIcon::Question);
    EXPECT_EQ(recorder->shown[2].stringId, 3101);
    EXPECT_EQ(recorder->shown[2].text, "Broken %s %d 5");
}
