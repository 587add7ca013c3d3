/*
 * Checks how text typed for a calculation turns into a change of its row, its source and the undo
 * stack. CheckCalculationAssignment sorts the text into an outcome code, asking the user where a
 * name clashes or is invalid, and CommitExpression carries the result out as commands on the main
 * undo stack. Rows are found by position in scope 1 and sources by id, and the tests follow both
 * through undo and redo, since an edit must keep the id while a removal shifts the rows below.
 * Starting rows are entered through the parser, past the undo stack, so step counts cover commits
 * alone.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/calculator/TestExpressionEditor.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/EditExpressionWithRenameCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ZCalcParserLib::ICalculationExpressionAccess;

class CalculationCommitTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        // Any stack left over is dropped first, so that each test counts its steps from zero.
        // Voltage is a source that is no calculation, used for name clashes and as an operand.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mVoltage = Register(1000, QStringLiteral("Voltage"));
    }
    void TearDown() override
    {
        // The stack goes before the calculation manager and the repository, on whose rows and
        // sources its commands work.
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }

    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    // Stores the text on a line of scope 1 and returns the row it landed on: 0 for the first
    // calculation of a test, 1 for the second. The null id leaves the parser without a given
    // source to bind the row to.
    int Enter(const QString& text)
    {
        const int line = Scope().EnsureLine(-1, true);
        const int placed = mManager->GetParser()->ParseAndStore(text, 1, line, false, QUuid(), nullptr);
        mManager->GetParser()->ResetParse();
        return placed;
    }
    ICalculationExpressionAccess* Row(int row) { return Scope().GetExpressionAccess(row); }
    // Without blanks: the engine keeps the spacing of the text it was given.
    QString TextOf(int row)
    {
        // A missing row reads as an empty string, so a wrong row number shows up as a failed
        // comparison and not as a crash.
        ICalculationExpressionAccess* expression = Row(row);
        QString text = expression ? expression->GetText(0) : QString();
        text.remove(QLatin1Char(' '));
        return text;
    }
    // The Qt stack is looked up by object name among the children of the singleton, which gives
    // access to count and step texts; the result is null if no child has that name.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    ZData::IDataSource* Source(const QUuid& id) { return mRepository->FindDataSource(id); }
    static ZDataToken TokenOf(const QUuid& id)
    {
        ZDataToken token;
        token.SetEUID(id);
        return token;
    }

    WatchedMeasurement* mVoltage = nullptr;
};

// Each row of the table is checked either against a, which holds "a = 2", or as a new calculation.
// On a, "c = 2" changes only the name and gives 3, while "c = 5" changes name and formula and
// gives 4. "b = 7" meets the name of the second row, and the outcome then follows the answer: 7
// for Yes, 8 for No, 0 for Cancel.
TEST_F(CalculationCommitTest, AssignmentCheckDecidesByNamesInUseAndTheAnswers)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    ASSERT_EQ(Enter(QStringLiteral("b = 3")), 1);
    ICalculationExpressionAccess* a = Row(0);
    ASSERT_NE(a, nullptr);
    ASSERT_FALSE(a->GetDataSourceId().isNull());

    // A null mAnswerId means that no question may be put, and mAnswer then plays no part. The
    // codes in mOutcome are what the call must return.
    const struct
    {
        bool mEdited;
        const char* mText;
        const char* mAnswerId;
        ZAskButton::Enum mAnswer;
        int mOutcome;
        const char* mTextAfter; // null: not checked
    } rows[] = {
        { true, "c = 2", nullptr, ZAskButton::NoButton, 3, nullptr },
        { true, "2", nullptr, ZAskButton::NoButton, 0, nullptr },
        { true, "a = 2", nullptr, ZAskButton::NoButton, 1, nullptr },
        { true, "c = 5", nullptr, ZAskButton::NoButton, 4, nullptr },
        { true, "= 9", nullptr, ZAskButton::NoButton, 1, "a= 9" },
        { false, "=5", nullptr, ZAskButton::NoButton, 1, "5" },
        { false, "==5", nullptr, ZAskButton::NoButton, 1, "==5" },
        { false, "d = 5", nullptr, ZAskButton::NoButton, 1, nullptr },
        { true, "Voltage = 5", "CalculationNameOfSensorKeep", ZAskButton::Ok, 5, nullptr },
        { true, "Voltage = 5", "CalculationNameOfSensorKeep", ZAskButton::Cancel, 0, nullptr },
        { false, "Voltage = 5", "CalculationNameOfSensorNew", ZAskButton::Ok, 6, nullptr },
        { false, "b = 7", "CalculationNameTaken", ZAskButton::Yes, 7, nullptr },
        { false, "b = 7", "CalculationNameTaken", ZAskButton::No, 8, nullptr },
        { true, "b = 7", "CalculationNameTaken", ZAskButton::Cancel, 0, nullptr },
        { false, "[x] = 3", "CalculationNameInvalidNew", ZAskButton::Ok, -1, nullptr },
        { false, "[x] = 3", "CalculationNameInvalidNew", ZAskButton::Cancel, 0, nullptr },
        { true, "[x] = 5", "CalculationNameInvalidKeep", ZAskButton::Ok, -2, nullptr },
        { true, "[x] = 2", "CalculationNameInvalid", ZAskButton::Ok, 0, nullptr },
    };
    for (const auto& row : rows) {
        // A new asker for each row starts the list of requests at zero, so the exact count below
        // also catches a question nobody expected.
        ScriptedAsker asker;
        if (row.mAnswerId)
            asker.Answer(QString::fromLatin1(row.mAnswerId), row.mAnswer);
        // The text is handed over as a variable because the check may rewrite it: "= 9" on a gets
        // the row's name and becomes "a= 9", a new "=5" loses its sign, and "==5" stays as typed.
        QString text = QString::fromUtf8(row.mText);
        QString name;
        int quoted = 0;
        EXPECT_EQ(
            CheckCalculationAssignment(row.mEdited ? a : nullptr, false, text, name, quoted), row.mOutcome)
            << row.mText << (row.mEdited ? " on a" : " new");
        if (row.mTextAfter)
            EXPECT_EQ(text, QString::fromUtf8(row.mTextAfter)) << row.mText;
        EXPECT_EQ(asker.Requests().size(), row.mAnswerId ? 1 : 0) << row.mText;
    }
    // The table relies on this: every entry is compared with the same "a = 2", so a check that
    // stored something would spoil the entries after it.
    EXPECT_EQ(TextOf(0), QStringLiteral("a=2")) << "checking changes no row";
}

// The duplicate-name question has a title of its own, not the one of the file-version question.
TEST_F(CalculationCommitTest, TheDuplicateNameQuestionHasItsOwnTitle)
{
    ASSERT_EQ(Enter(QStringLiteral("b = 3")), 0);
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("CalculationNameTaken"), ZAskButton::Cancel);
    QString text = QStringLiteral("b = 7");
    QString name;
    int quoted = 0;
    // Cancel gives outcome 0, and the question is recorded all the same.
    EXPECT_EQ(CheckCalculationAssignment(nullptr, false, text, name, quoted), 0);
    ASSERT_EQ(asker.Requests().size(), 1);
    const ScriptedAsker::Request& question = asker.Requests().at(0);
    EXPECT_EQ(question.mTitle, QStringLiteral("Calculation Name Taken"));
    EXPECT_NE(question.mTitle, ZResourceManager::GetString(15083));
    EXPECT_EQ(question.mText, ZResourceManager::GetString(15084));
}

TEST_F(CalculationCommitTest, ABareSourceNameIsTakenOnlyWhereBareNamesAreAllowed)
{
    QString text = QStringLiteral("  Voltage ");
    QString name;
    int quoted = 0;
    // With the flag set, the text is trimmed to the plain source name and reported as 2. Without
    // it the same name gives 1, the outcome an ordinary formula such as "d = 5" gets in the table
    // above.
    EXPECT_EQ(CheckCalculationAssignment(nullptr, true, text, name, quoted), 2);
    EXPECT_EQ(text, QStringLiteral("Voltage"));
    text = QStringLiteral("Voltage");
    EXPECT_EQ(CheckCalculationAssignment(nullptr, false, text, name, quoted), 1);
}

TEST_F(CalculationCommitTest, FormulaComparisonAndAssignmentComparison)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2*[Voltage]")), 0);
    // Only the formula counts: the name q differs from a and the blanks differ from the stored
    // text, yet the result is true. The last argument is 1 for the texts with a name and 0 for the
    // one without. A null row never counts as unchanged.
    EXPECT_TRUE(IsFormulaUnchanged(Row(0), QStringLiteral("q=2 * [Voltage]"), 1));
    EXPECT_TRUE(IsFormulaUnchanged(Row(0), QStringLiteral("2*[Voltage]"), 0));
    EXPECT_FALSE(IsFormulaUnchanged(Row(0), QStringLiteral("q=3*[Voltage]"), 1));
    EXPECT_FALSE(IsFormulaUnchanged(nullptr, QStringLiteral("q=3"), 1));

    // Both flags start as true, so the first comparison passes only if the call writes false into
    // them.
    bool nameChanged = true;
    bool formulaChanged = true;
    QString nameA;
    QString nameB;
    EXPECT_TRUE(CompareAssignments(
        QStringLiteral("a=1"), QStringLiteral("a=1"), nameChanged, formulaChanged, nameA, nameB));
    EXPECT_FALSE(nameChanged || formulaChanged);
    EXPECT_TRUE(CompareAssignments(
        QStringLiteral("a = 1"), QStringLiteral("b = 1"), nameChanged, formulaChanged, nameA, nameB));
    EXPECT_TRUE(nameChanged);
    EXPECT_FALSE(formulaChanged);
    EXPECT_EQ(nameB, QStringLiteral("b"));
    EXPECT_TRUE(CompareAssignments(
        QStringLiteral("a = 1"), QStringLiteral("a =2"), nameChanged, formulaChanged, nameA, nameB));
    EXPECT_FALSE(nameChanged);
    EXPECT_TRUE(formulaChanged);
    // A side without a name before the equals sign can't be compared as an assignment, which the
    // return value tells.
    EXPECT_FALSE(CompareAssignments(
        QStringLiteral("=1"), QStringLiteral("b=1"), nameChanged, formulaChanged, nameA, nameB));
}

TEST_F(CalculationCommitTest, UnchangedFormulaUnderANewNamePushesOnlyTheRename)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2*[Voltage]")), 0);
    const QUuid id = Row(0)->GetDataSourceId();
    TestExpressionEditor editor;
    // The formula is the same as before, so the commit comes down to a rename: one step with the
    // text of a rename, and the source found under its old id with the new name.
    EXPECT_TRUE(editor.CommitExpression(Row(0), true, QStringLiteral("c = 2*[Voltage]"), true));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(10084));
    EXPECT_EQ(Source(id)->GetLongName(), QStringLiteral("c"));
    EXPECT_EQ(editor.mLog, (QStringList { "pending", "clear" }));

    // None of these commits may leave a step behind, which the unchanged count at the end
    // confirms.
    EXPECT_FALSE(editor.CommitExpression(Row(0), true, QStringLiteral("2*[Voltage]"), true))
        << "no name, no change";
    EXPECT_FALSE(editor.CommitExpression(Row(0), false, QStringLiteral("x = 1"), true)) << "not accepted";
    EXPECT_FALSE(editor.CommitExpression(nullptr, true, QStringLiteral("x = 1"), true));
    EXPECT_EQ(MainStack()->count(), 1);
}

TEST_F(CalculationCommitTest, AnEditIsOneUndoStepNamedByItsCommand)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    const QUuid id = Row(0)->GetDataSourceId();
    TestExpressionEditor editor;
    ASSERT_TRUE(editor.CommitExpression(Row(0), true, QStringLiteral("a = 5"), true));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(15471));
    EXPECT_EQ(TextOf(0), QStringLiteral("a=5"));
    // The id has to survive the edit as well as its undo and redo, because the source is looked up
    // by id. The row is fetched anew each time and no pointer is kept across a step.
    EXPECT_EQ(Row(0)->GetDataSourceId(), id);
    MainStack()->undo();
    EXPECT_EQ(TextOf(0), QStringLiteral("a=2"));
    EXPECT_EQ(Row(0)->GetDataSourceId(), id);
    MainStack()->redo();
    EXPECT_EQ(TextOf(0), QStringLiteral("a=5"));
    EXPECT_EQ(Row(0)->GetDataSourceId(), id);
}

TEST_F(CalculationCommitTest, ClashWithASensorKeepsTheRowsNameAndDuplicateNoTakesTheNextFreeNumber)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    ASSERT_EQ(Enter(QStringLiteral("b = 3")), 1);
    const QUuid b = Row(1)->GetDataSourceId();
    TestExpressionEditor editor;
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("CalculationNameOfSensorKeep"), ZAskButton::Ok);
        ASSERT_TRUE(editor.CommitExpression(Row(0), true, QStringLiteral("Voltage = 5"), true));
    }
    // Ok on the sensor clash accepts the formula but not the name: "Voltage = 5" on a leaves
    // "a=5", and the sensor keeps its name.
    EXPECT_EQ(TextOf(0), QStringLiteral("a=5"));
    EXPECT_EQ(mVoltage->GetLongName(), QStringLiteral("Voltage"));
    // Worked out before the commit: afterwards this name is in use, and the same call would give a
    // different one.
    const QString variant = MakeNextUniqueName(QStringLiteral("b"));
    EXPECT_NE(variant, QStringLiteral("b"));
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("CalculationNameTaken"), ZAskButton::No);
        ASSERT_TRUE(editor.CommitExpression(Row(0), true, QStringLiteral("b = 7"), true));
    }
    EXPECT_TRUE(editor.mExpression && editor.mExpression->GetName(false) == variant);
    EXPECT_EQ(TextOf(1), QStringLiteral("b=3"));
    EXPECT_EQ(Row(1)->GetDataSourceId(), b);
    // Two commits make two steps; the questions asked on the way add none.
    EXPECT_EQ(MainStack()->count(), 2);
}

TEST_F(CalculationCommitTest, EmptiedTextRemovesTheCalculationOnlyAfterAYes)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    ASSERT_EQ(Enter(QStringLiteral("b = 3")), 1);
    const QUuid id = Row(0)->GetDataSourceId();
    TestExpressionEditor editor;
    // The editor has to know its row beforehand, so that after a No it can show the formula again
    // in place of the emptied text.
    editor.SetExpression(Row(0));
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("RemoveCalculation"), ZAskButton::No);
        EXPECT_FALSE(editor.CommitExpression(Row(0), true, QString(), true));
    }
    EXPECT_EQ(editor.mShown, QStringLiteral("a = 2")) << "the editor shows the formula again";
    EXPECT_EQ(MainStack()->count(), 0);
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("RemoveCalculation"), ZAskButton::Yes);
        ASSERT_TRUE(editor.CommitExpression(Row(0), true, QString(), true));
    }
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(15470));
    // The removed row closes up, so b moves from row 1 to row 0. The source leaves the normal
    // lookup but stays among the deleted ones, from where undo brings it back under the same id.
    EXPECT_EQ(Scope().FindLineById(id), -1);
    EXPECT_EQ(Source(id), nullptr);
    EXPECT_NE(mRepository->FindDeletedDataSource(id), nullptr) << "kept for undo";
    EXPECT_EQ(TextOf(0), QStringLiteral("b=3"));

    MainStack()->undo();
    // Undo puts the row back at its old place and not at the end, which moves b down to row 1
    // again.
    EXPECT_EQ(Scope().FindLineById(id), 0);
    EXPECT_EQ(TextOf(0), QStringLiteral("a=2"));
    EXPECT_EQ(TextOf(1), QStringLiteral("b=3"));
    EXPECT_NE(Source(id), nullptr);
    MainStack()->redo();
    EXPECT_EQ(Scope().FindLineById(id), -1);
}

TEST_F(CalculationCommitTest, RemovingADataParameterCalculationInAnEditorTakesItsParameterToo)
{
    // A calculation of one value per run (1016) as an opened experiment brings it: the source with its
    // data parameter, then its row bound to it.
    Register(1014, QStringLiteral("Ramp"))->SetVisible(true);
    // This row takes place 0, so undo has to bring q back to row 1, and a restore that simply put
    // it first would be noticed.
    ASSERT_EQ(Enter(QStringLiteral("b = 1")), 0);
    ZData::IDataMeasurement* made = mRepository->NewCalculationOfType(QStringLiteral("q"), 1016, QUuid());
    ASSERT_NE(made, nullptr);
    // Source and parameter must exist before the text is parsed, because the parser is given this
    // id and binds the row to the existing source. The assertion on the row's id below confirms
    // it.
    mRepository->AddDataSource(made);
    const QUuid id = made->GetEUID();
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ASSERT_EQ(parameters->AddRunParameter(id, QStringLiteral("q"), DataParameterCodes::UserDefined), 0);
    const int line = Scope().EnsureLine(-1, true);
    ASSERT_EQ(
        mManager->GetParser()->ParseAndStore(QStringLiteral("q = 2*[Ramp]"), 1, line, false, id, nullptr), 1);
    mManager->GetParser()->ResetParse();
    ASSERT_EQ(Row(1)->GetDataSourceId(), id);
    QString name;
    // A return value of 0 means the parameter was found; the name it fills in is not used.
    const auto hasParameter = [&] { return parameters->GetParameterName(id, name) == 0; };

    TestExpressionEditor editor;
    editor.SetExpression(Row(1));
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("RemoveCalculation"), ZAskButton::Yes);
        ASSERT_TRUE(editor.CommitExpression(Row(1), true, QString(), true));
    }
    EXPECT_EQ(Scope().FindLineById(id), -1);
    EXPECT_EQ(Source(id), nullptr);
    EXPECT_FALSE(hasParameter());
    MainStack()->undo();
    EXPECT_EQ(Scope().FindLineById(id), 1);
    EXPECT_EQ(TextOf(1), QStringLiteral("q=2*[Ramp]"));
    ASSERT_NE(Source(id), nullptr);
    // The source has to come back with its own type 1016 and with its parameter, not as an
    // ordinary calculation that happens to have the same text.
    EXPECT_EQ(Source(id)->GetSourceType(), 1016);
    EXPECT_TRUE(hasParameter());
    MainStack()->redo();
    EXPECT_FALSE(hasParameter());
}

TEST_F(CalculationCommitTest, RenameWithANewFormulaKeepsTheSource)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    const QUuid id = Row(0)->GetDataSourceId();
    TestExpressionEditor editor;
    // New name and new formula go in as one step, so a single undo takes both back: "c=5" returns
    // to "a=2", and the source is called a again.
    ASSERT_TRUE(editor.CommitExpression(Row(0), true, QStringLiteral("c = 5"), true));
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(Row(0)->GetDataSourceId(), id);
    EXPECT_EQ(Source(id)->GetLongName(), QStringLiteral("c"));
    EXPECT_EQ(TextOf(0), QStringLiteral("c=5"));
    MainStack()->undo();
    EXPECT_EQ(Source(id)->GetLongName(), QStringLiteral("a"));
    EXPECT_EQ(TextOf(0), QStringLiteral("a=2"));
    MainStack()->redo();
    EXPECT_EQ(Source(id)->GetLongName(), QStringLiteral("c"));
    EXPECT_EQ(TextOf(0), QStringLiteral("c=5"));
}

TEST_F(CalculationCommitTest, RenameWhoseNameIsNotInTheTextKeepsTheDefinition)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    TestExpressionEditor editor;
    // Pushed directly, past CommitExpression, so that the name in the text (a) and the name handed
    // over (zz) can disagree. Pushing carries the command out, so the row can be read at once.
    ZUndoStack::Instance()->Push(new EditExpressionWithRenameCommand(
        &editor, Row(0), QStringLiteral("a = 7"), QStringLiteral("zz"), true));
    // The name goes to the source, and from there to the row; the formula stays.
    EXPECT_EQ(TextOf(0), QStringLiteral("zz=7"));
}

TEST_F(CalculationCommitTest, AnEditWhoseEditorWentUndoesAndRedoesThroughTheScope)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2")), 0);
    ASSERT_EQ(Enter(QStringLiteral("b = 3")), 1);
    const QUuid id = Row(0)->GetDataSourceId();
    auto editor = std::make_unique<TestExpressionEditor>();
    ASSERT_TRUE(editor->CommitExpression(Row(0), true, QStringLiteral("a = 5"), true));
    // The command stays on the stack after its editor is gone. Undo and redo then have to reach
    // the row through the scope, and a command relying on the editor's pointer would touch freed
    // memory.
    editor.reset();
    MainStack()->undo();
    EXPECT_EQ(TextOf(0), QStringLiteral("a=2"));
    EXPECT_EQ(Row(0)->GetDataSourceId(), id);
    MainStack()->redo();
    EXPECT_EQ(TextOf(0), QStringLiteral("a=5"));
    // The neighbouring row shows that redo found its own row and changed no other.
    EXPECT_EQ(TextOf(1), QStringLiteral("b=3"));
    EXPECT_EQ(Row(0)->GetDataSourceId(), id);
}

TEST_F(CalculationCommitTest, TokenLookupAnswersTheCalculationsExpressionAndSkipsOtherSources)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2*[Voltage]")), 0);
    const QUuid id = Row(0)->GetDataSourceId();
    ZData::ICommonCalculationSource* source = nullptr;
    // The source comes back through the last argument, which may also be null. For a sensor's
    // token the call has to reset it to null, or the pointer from this first lookup would remain.
    EXPECT_EQ(GetTokenCalculationExpression(TokenOf(id), false, &source), Row(0)->GetExpression());
    EXPECT_NE(source, nullptr);
    EXPECT_EQ(GetTokenCalculationExpression(TokenOf(mVoltage->GetEUID()), true, &source), nullptr);
    EXPECT_EQ(source, nullptr);
}

TEST_F(CalculationCommitTest, ASourceWhoseExpressionIsBeingRestoredIsNotRebuilt)
{
    ASSERT_EQ(Enter(QStringLiteral("a = 2*[Voltage]")), 0);
    const QUuid id = Row(0)->GetDataSourceId();
    auto* calculation = dynamic_cast<ZData::ICommonCalculationSource*>(Source(id));
    ASSERT_NE(calculation, nullptr);
    // Takes the expression away and marks the source as being restored. During that time the
    // lookup has to return null and leave the source without an expression, even though its second
    // argument is true.
    calculation->SetExpression(nullptr, false, false);
    calculation->SetRestoringExpression(1);
    EXPECT_EQ(GetTokenCalculationExpression(TokenOf(id), true, nullptr), nullptr);
    EXPECT_EQ(calculation->GetExpression(), nullptr);
    // With the mark gone, the same call builds the expression anew, so it was the mark alone that
    // held it back.
    calculation->SetRestoringExpression(0);
    EXPECT_NE(GetTokenCalculationExpression(TokenOf(id), true, nullptr), nullptr) << "rebuilt once free";
}

} // namespace
