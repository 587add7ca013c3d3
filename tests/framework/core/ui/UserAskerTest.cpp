/*
 * Checks how questions, file choosers, dialogs, menus and drags are answered by whichever asker is
 * current. A ScriptedAsker becomes the object behind IUserAsker::Instance() when it is constructed
 * and stops being so when it is destroyed, so the tests script a local object and then ask through
 * Instance(). Scripted answers are matched to requests by id, and the requests are read back from
 * the same object. Where the asker itself has to fail a test, gtest's failure-catching macro turns
 * that failure into the expected result.
 */
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/MaybeSaveQuestion.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QPoint>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ZAskRequest, TheEscapeButtonIsTheOneSetOrTheOneThatDeclines)
{
    using namespace ZAskButton;
    // A button set explicitly wins, even Ok over Cancel. Otherwise the declining button is taken,
    // and a lone Ok is its own way out. Discard does not count as declining: Save | Discard gives
    // NoButton, while adding Cancel gives Cancel.
    const struct
    {
        Buttons mButtons;
        Enum mEscape;
        Enum mExpected;
    } cases[] = {
        { Ok | Cancel, NoButton, Cancel },
        { Ok | Cancel, Ok, Ok },
        { Ok, NoButton, Ok },
        { Yes | No, NoButton, No },
        { Save | Discard | Cancel, NoButton, Cancel },
        { Retry | Abort | Ignore, NoButton, Abort },
        { Save | Discard, NoButton, NoButton },
        { Buttons(), NoButton, NoButton },
    };
    for (const auto& c : cases) {
        ZAskRequest request;
        request.mButtons = c.mButtons;
        request.mEscapeButton = c.mEscape;
        // The button flags are printed in hex so that a failing row can be told from the others.
        EXPECT_EQ(request.EscapeButton(), c.mExpected) << std::hex << uint(c.mButtons);
    }
}

TEST(IUserAsker, WithoutAnInstalledAskerEveryRequestIsLoggedAndEscaped)
{
    // Declared before the first request, so that the lines logged during the requests can be found
    // at the end.
    LogCapture log;
    ZAskRequest question = MaybeSaveQuestion();
    question.mCheckBoxText = QStringLiteral("Do not ask again");
    // Starts out ticked, so the answer shows that escaping a question hands back the state it came
    // with instead of clearing it.
    question.mChecked = true;
    const ZAskAnswer answer = IUserAsker::Instance().Ask(question);
    EXPECT_EQ(answer.mButton, ZAskButton::Cancel);
    EXPECT_TRUE(answer.mChecked);
    ZFileRequest file;
    file.mId = QStringLiteral("OpenExperiment");
    EXPECT_TRUE(IUserAsker::Instance().ChooseOpenFile(file).isEmpty());
    EXPECT_TRUE(IUserAsker::Instance().ChooseSaveFile(file).isEmpty());
    EXPECT_TRUE(IUserAsker::Instance().ChooseFolder(file).isEmpty());
    // 0 is the value of QDialog::Rejected, so a dialog that nobody can answer counts as cancelled.
    EXPECT_EQ(IUserAsker::Instance().RunDialog(nullptr), 0);
    EXPECT_EQ(IUserAsker::Instance().ExecMenu(nullptr, QPoint()), nullptr);
    EXPECT_EQ(IUserAsker::Instance().ExecDrag(nullptr, Qt::CopyAction, Qt::CopyAction), Qt::IgnoreAction);
    EXPECT_TRUE(log.Contains("\"MaybeSave\": Save the changes to \"<b>Lab 3</b>.vlm\"?"));
    EXPECT_TRUE(log.Contains("\"OpenExperiment\""));
}

TEST(IUserAsker, ScopesInstallAndRestoreInReverseOrder)
{
    // Kept as a reference because identity matters: after both scopes have ended, the very same
    // fallback object has to be current again.
    IUserAsker& none = IUserAsker::Instance();
    {
        ScriptedAsker outer;
        EXPECT_EQ(&IUserAsker::Instance(), &outer);
        {
            // The inner braces end this asker's life before the outer one's, which gives the
            // reverse order the restoring depends on.
            ScriptedAsker inner;
            EXPECT_EQ(&IUserAsker::Instance(), &inner);
        }
        EXPECT_EQ(&IUserAsker::Instance(), &outer);
    }
    EXPECT_EQ(&IUserAsker::Instance(), &none);
}

TEST(ScriptedAsker, AnswersByIdAndRecordsEveryRequestWithItsTexts)
{
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    asker.AnswerFile(QStringLiteral("SaveExperimentAs"), QStringLiteral("/lab/Lab 3.vlm"));

    const ZAskAnswer answer = IUserAsker::Instance().Ask(MaybeSaveQuestion());
    EXPECT_EQ(answer.mButton, ZAskButton::Discard);
    ZFileRequest save;
    save.mId = QStringLiteral("SaveExperimentAs");
    save.mTitle = QStringLiteral("Save As");
    save.mStart = QStringLiteral("/lab/Untitled.vlm");
    save.mDefaultSuffix = QStringLiteral("vlm");
    EXPECT_EQ(IUserAsker::Instance().ChooseSaveFile(save), QStringLiteral("/lab/Lab 3.vlm"));

    // An ASSERT, because elements 0 and 1 are read next and a shorter list would be indexed past
    // its end.
    ASSERT_EQ(asker.Requests().size(), 2);
    const ScriptedAsker::Request& question = asker.Requests()[0];
    EXPECT_EQ(question.mKind, ScriptedAsker::Kind::Question);
    EXPECT_EQ(question.mId, QStringLiteral("MaybeSave"));
    EXPECT_EQ(question.mTitle, QStringLiteral("Velmarin"));
    EXPECT_TRUE(question.mText.contains("<b>Lab 3</b>.vlm"));
    EXPECT_EQ(question.mQuestion.mDefaultButton, ZAskButton::Save);
    const ScriptedAsker::Request& file = asker.Requests()[1];
    EXPECT_EQ(file.mKind, ScriptedAsker::Kind::SaveFile);
    EXPECT_EQ(file.mTitle, QStringLiteral("Save As"));
    // A file request has no message, so its starting path is recorded as the text. The other
    // settings are read from the request kept in mFile.
    EXPECT_EQ(file.mText, QStringLiteral("/lab/Untitled.vlm"));
    EXPECT_EQ(file.mFile.mDefaultSuffix, QStringLiteral("vlm"));
}

TEST(ScriptedAsker, AnswersOfOneIdAreUsedInTheOrderGivenAndTheCheckStateFollowsTheCheckBox)
{
    ScriptedAsker asker;
    // Answers for one id queue up, and the second does not replace the first. Both are scripted as
    // checked, so the differing mChecked results below can only come from one request having check
    // box text and the other having none.
    asker.Answer(QStringLiteral("MaybeSave"), ZAskButton::Save, true);
    asker.Answer(QStringLiteral("MaybeSave"), ZAskButton::Cancel, true);
    ZAskRequest checked = MaybeSaveQuestion();
    checked.mCheckBoxText = QStringLiteral("Do not ask again");
    const ZAskAnswer first = IUserAsker::Instance().Ask(checked);
    const ZAskAnswer second = IUserAsker::Instance().Ask(MaybeSaveQuestion());
    EXPECT_EQ(first.mButton, ZAskButton::Save);
    EXPECT_TRUE(first.mChecked);
    EXPECT_EQ(second.mButton, ZAskButton::Cancel);
    EXPECT_FALSE(second.mChecked) << "no check box, nothing checked";
}

TEST(ScriptedAsker, AnUnscriptedRequestFailsTheTestWithItsIdAndTextAndIsEscaped)
{
    // The macro accepts exactly one non-fatal failure containing the given text. The Cancel
    // expectation inside therefore has to hold, since its failure would be a second one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedAsker asker;
            const ZAskAnswer answer = IUserAsker::Instance().Ask(MaybeSaveQuestion());
            EXPECT_EQ(answer.mButton, ZAskButton::Cancel);
        },
        "unscripted request \"MaybeSave\": Save the changes to \"<b>Lab 3</b>.vlm\"?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedAsker asker;
            ZFileRequest open;
            open.mId = QStringLiteral("OpenExperiment");
            EXPECT_TRUE(IUserAsker::Instance().ChooseOpenFile(open).isEmpty());
        },
        "unscripted request \"OpenExperiment\"");
}

TEST(ScriptedAsker, AnAnswerNeverAskedForFailsTheTest)
{
    // Nothing is asked here, so the leftover answer is reported at the latest when the asker is
    // destroyed. The block keeps that destruction inside the macro, where the failure is caught.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedAsker asker;
            asker.AnswerFile(QStringLiteral("ExportData"), QStringLiteral("/tmp/x.csv"));
        },
        "an answer for \"ExportData\" was never asked for");
}
