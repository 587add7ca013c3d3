#include "video/services/VideoMessageBoxes.h"

#include "framework/core/language/ZResourceManager.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned OkValue = 0x400;
constexpr unsigned CancelValue = 0x400000;

TEST(VideoMessageBoxesTest, TheErrorBoxIsACriticalBoxWithOneOkButtonAndTheVideoTitle)
{
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    ShowVideoErrorBox(QStringLiteral("<b>Camera</b> lost"));

    ASSERT_EQ(asker.Requests().size(), 1);
    const ZAskRequest& request = asker.Requests().first().mQuestion;
    EXPECT_EQ(request.mKind, ZAskKind::Critical);
    EXPECT_EQ(request.mTitle, ZResourceManager::GetString(11022));
    EXPECT_FALSE(request.mTitle.isEmpty());
    // Shown as it is: the asker shows every text as plain text.
    EXPECT_EQ(request.mText, QStringLiteral("<b>Camera</b> lost"));
    EXPECT_EQ(request.mButtons, ZAskButton::Buttons(ZAskButton::Ok));
    EXPECT_EQ(request.mButtonTexts.value(ZAskButton::Ok), ZResourceManager::GetString(5012));
}

TEST(VideoMessageBoxesTest, TheQuestionGivesOkOnlyForItsFirstButton)
{
    const struct
    {
        const char* mName;
        ZAskButton::Enum mAnswer;
        unsigned mResult;
    } cases[] = {
        { "first button", ZAskButton::Ok, OkValue },
        { "second button", ZAskButton::Cancel, CancelValue },
        // Escape and the title-bar close: no button at all.
        { "closed", ZAskButton::NoButton, CancelValue },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("VideoQuestion"), c.mAnswer);
        EXPECT_EQ(
            unsigned(AskVideoQuestion(QStringLiteral("Save the movie under another name?"))), c.mResult);
    }
}

TEST(VideoMessageBoxesTest, AnEmptyQuestionStillHasItsTitleButtonsAndEscape)
{
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("VideoQuestion"), ZAskButton::Ok);
    AskVideoQuestion(QString());

    ASSERT_EQ(asker.Requests().size(), 1);
    const ZAskRequest& request = asker.Requests().first().mQuestion;
    EXPECT_EQ(request.mKind, ZAskKind::Question);
    EXPECT_EQ(request.mTitle, ZResourceManager::GetString(11022));
    EXPECT_TRUE(request.mText.isEmpty());
    EXPECT_EQ(request.mButtons, ZAskButton::Ok | ZAskButton::Cancel);
    EXPECT_EQ(request.mButtonTexts.value(ZAskButton::Ok), ZResourceManager::GetString(5012));
    EXPECT_EQ(request.mButtonTexts.value(ZAskButton::Cancel), ZResourceManager::GetString(5013));
    EXPECT_EQ(request.EscapeButton(), ZAskButton::Cancel);
}

} // namespace
