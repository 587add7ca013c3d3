#include "CrossPlatform/app/DocumentServices.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/ui/ZAskButton.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/ui/ScriptedAsker.h"

namespace {

// The document with the program's own questions and warnings, which go to the user asker.
class DocumentQuestionsTest : public DocumentFixture
{
protected:
    DocumentServices Services() override
    {
        DocumentServices services = DocumentFixture::Services();
        services.mAskNewerVersion = &AskNewerVersionQuestion;
        services.mShowWarning = &ShowWarningMessage;
        return services;
    }
};

} // namespace

TEST_F(DocumentQuestionsTest, TheNewerVersionQuestionReachesTheAskerWithTheFilesVersion)
{
    ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
    mDocument->SetProgramVersion(ParseVersionText(QStringLiteral("2.11.3")));
    const QString path = SaveAs("newer.vlm");
    mDocument->SetProgramVersion(ParseVersionText(QStringLiteral("2.10.8")));
    mDocument->Reset();

    ScriptedAsker asker;
    asker.Answer(NewerVersionQuestionId, ZAskButton::Cancel);
    asker.Answer(NewerVersionQuestionId, ZAskButton::Ok);
    EXPECT_THROW(mDocument->Load(path, false, 0), ProgressCancelException);
    EXPECT_TRUE(mDocument->Load(path, false, 0));

    const QList<ScriptedAsker::Request> questions = asker.RequestsOf(NewerVersionQuestionId);
    ASSERT_EQ(questions.size(), 2);
    const ZAskRequest& question = questions[0].mQuestion;
    EXPECT_TRUE(question.mText.contains(QStringLiteral("2.11.3"))) << question.mText.toStdString();
    EXPECT_EQ(question.mKind, ZAskKind::Warning);
    EXPECT_EQ(question.mButtons, ZAskButton::Ok | ZAskButton::Cancel);
    EXPECT_EQ(question.mDefaultButton, ZAskButton::NoButton);
    EXPECT_EQ(question.EscapeButton(), ZAskButton::Cancel);
}

TEST(DocumentWarnings, AWarningOfTheOpenIsAnOkOnlyQuestionOfItsOwnId)
{
    ScriptedAsker asker;
    asker.Answer(OpenWarningId, ZAskButton::Ok);
    ShowWarningMessage(nullptr, QStringLiteral("Sensors"), QStringLiteral("Temperature\nPressure"));
    ASSERT_EQ(asker.Requests().size(), 1);
    const ZAskRequest& warning = asker.Requests()[0].mQuestion;
    EXPECT_EQ(warning.mTitle, QStringLiteral("Sensors"));
    EXPECT_EQ(warning.mText, QStringLiteral("Temperature\nPressure"));
    EXPECT_EQ(warning.mButtons, ZAskButton::Buttons(ZAskButton::Ok));
    EXPECT_EQ(warning.mKind, ZAskKind::Warning);
}
