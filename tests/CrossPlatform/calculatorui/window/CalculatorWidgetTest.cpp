/*
 * Tests what accepting a text into a calculator row does to the rows, to the data sources behind
 * them and to the undo stack. A text enters through OnAcceptExpression or the Add helper, becomes
 * at most one undo command, and is checked by undoing and redoing that command. Rows are compared
 * by their text and by the id of their source, and a removed source is expected among the
 * repository's deleted ones, from where undo brings the same one back. Questions the widget would
 * ask are answered beforehand by a scripted asker. Further tests push commands directly or cover
 * the add buttons, custom calculations and row descriptions.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/calculatorui/window/ChangeCalculatorComponentsVisibilityCommand.h"
#include "CrossPlatform/calculatorui/window/MoveExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/SetCalculatorConfigurationCommand.h"
#include "CrossPlatform/calculatorui/window/SetCalculatorExpressionAndRenameCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QDialog>
#include <QRegularExpression>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using ZCalcParserLib::ICalculationExpressionAccess;

// The window is never shown here: the tests call its methods directly and need neither focus nor
// events.
class CalculatorWidgetTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mVoltage = Register(1000, QStringLiteral("Voltage"));
        mWindow = std::make_unique<CalculatorWidget>();
    }
    void TearDown() override
    {
        // The stack goes first, so commands that were given a pointer to the window are deleted
        // while the window still exists.
        ZUndoStack::DestroyInstance();
        mWindow.reset();
        CalculatorUiTest::TearDown();
    }

    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // The texts of the rows without blanks, "-" for an empty row.
    QStringList Rows()
    {
        // Blanks are removed everywhere, also inside brackets, so a reference to "Cell Voltage"
        // reads "[CellVoltage]" in the expected texts.
        QStringList rows;
        for (int row = 0; row < Scope().GetLineCount(); ++row) {
            QString text;
            QUuid id;
            if (!mWindow->GetRowTextAndId(row, text, id))
                text = QStringLiteral("-");
            rows << text.remove(QLatin1Char(' '));
        }
        return rows;
    }
    QUuid IdOf(int row)
    {
        QString text;
        QUuid id;
        // The result is ignored: for a row without a text the id keeps its null default unless the
        // call sets it.
        mWindow->GetRowTextAndId(row, text, id);
        return id;
    }
    // Accepts the text into the trailing empty row.
    void Add(const QString& text)
    {
        const int before = MainStack()->count();
        mWindow->OnAcceptExpression(Scope().GetLineCount() - 1, text);
        // Demands exactly one new command, however many rows the text creates. A push drops undone
        // commands, so calling this right after an undo would not raise the count as required.
        // Texts that may push nothing have to go to OnAcceptExpression directly.
        ASSERT_EQ(MainStack()->count(), before + 1) << text.toStdString();
    }
    // Together with Deleted this tells where a source is: removing a row moves its source from one
    // lookup to the other instead of destroying it.
    ZData::IDataSource* Live(const QUuid& id) { return mRepository->FindDataSource(id); }
    ZData::IDataSource* Deleted(const QUuid& id) { return mRepository->FindDeletedDataSource(id); }

    WatchedMeasurement* mVoltage = nullptr;
    std::unique_ptr<CalculatorWidget> mWindow;
};

TEST_F(CalculatorWidgetTest, ATextOnTheEmptyRowIsOneInsertNamedByItsCommand)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    EXPECT_EQ(Rows(), (QStringList { "a=2*[Voltage]", "-" }));
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(15469));
    const QUuid a = IdOf(0);
    ASSERT_NE(Live(a), nullptr);
    MainStack()->undo();
    EXPECT_EQ(Rows(), (QStringList { "-" }));
    EXPECT_EQ(Live(a), nullptr);
    // The source has to stay available among the deleted ones, or redo could not bring it back
    // under the same id.
    EXPECT_NE(Deleted(a), nullptr);
    MainStack()->redo();
    EXPECT_EQ(Rows(), (QStringList { "a=2*[Voltage]", "-" }));
    // Redo revives the earlier source. A new one would have another id, and whatever refers to the
    // row by id would lose it.
    EXPECT_EQ(IdOf(0), a);
}

TEST_F(CalculatorWidgetTest, UndefinedNamesGetEmptyDefinitionsBelowTheRowUnderStableIds)
{
    Add(QStringLiteral("a = 1"));
    // a is defined and c and d are not, so one accept creates three rows: b and an empty
    // definition for each unknown name. With a and the trailing row that makes five.
    Add(QStringLiteral("b = a*2 + c + d"));
    ASSERT_EQ(MainStack()->count(), 2);
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 5) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows.at(1), QStringLiteral("b=a*2+c+d"));
    // Just the start is compared, since the exact text of an empty definition isn't part of what
    // is tested.
    EXPECT_TRUE(rows.at(2).startsWith(QStringLiteral("c"))) << rows.at(2).toStdString();
    EXPECT_TRUE(rows.at(3).startsWith(QStringLiteral("d"))) << rows.at(3).toStdString();
    const QUuid c = IdOf(2);
    const QUuid d = IdOf(3);
    ASSERT_FALSE(c.isNull());
    ASSERT_FALSE(d.isNull());

    // A single undo has to take back b together with both definitions that came with it.
    MainStack()->undo();
    EXPECT_EQ(Rows(), (QStringList { "a=1", "-" }));
    EXPECT_EQ(Live(c), nullptr);
    EXPECT_EQ(Live(d), nullptr);
    MainStack()->redo();
    EXPECT_EQ(Rows(), rows);
    // The definitions keep their ids through undo and redo, so they are the same sources and not
    // new ones with the same names.
    EXPECT_EQ(IdOf(2), c);
    EXPECT_EQ(IdOf(3), d);
}

// A data source's name with a blank, typed bare, is that source, not a product of names to define.
TEST_F(CalculatorWidgetTest, ASpacedNameTypedBareIsTheDataSourceOfThatName)
{
    Register(1000, QStringLiteral("Cell Voltage"));
    Add(QStringLiteral("w = Cell Voltage*2"));
    // The bare name is stored as a bracketed reference, and no rows for "Cell" or "Voltage"
    // appear.
    EXPECT_EQ(Rows(), (QStringList { "w=[CellVoltage]*2", "-" }));
    // Starts at -1 so that the 0 below, which stands for a row without an error, must come from
    // DescribeRow.
    int status = -1;
    mWindow->DescribeRow(0, status);
    EXPECT_EQ(status, 0);
}

TEST_F(CalculatorWidgetTest, ANewDataSourceSwapsWithTheOldOneOnUndoAndRedo)
{
    Add(QStringLiteral("a = 2"));
    const QUuid before = IdOf(0);
    mWindow->SelectRow(0);
    // Going from a constant to a formula over a measurement can call for another kind of source,
    // and then the row is bound to a new id.
    mWindow->OnAcceptExpression(0, QStringLiteral("a = 2*[Voltage]"));
    const QUuid after = IdOf(0);
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->text(1), ZResourceManager::GetString(15465));
    // The checks below presuppose two sources. If the id stayed the same there is no swap to look
    // at, and the test ends here as skipped.
    if (after == before)
        GTEST_SKIP() << "the engine kept the source for this change";
    EXPECT_NE(Deleted(before), nullptr);
    // Undo exchanges the two: the old source is live again and the new one waits among the deleted
    // ones for redo.
    MainStack()->undo();
    EXPECT_EQ(IdOf(0), before);
    EXPECT_NE(Live(before), nullptr);
    EXPECT_EQ(Live(after), nullptr);
    EXPECT_NE(Deleted(after), nullptr);
    MainStack()->redo();
    EXPECT_EQ(IdOf(0), after);
    EXPECT_EQ(Live(before), nullptr);
}

TEST_F(CalculatorWidgetTest, ARenameThatKeepsTheSourceChangesOnlyItsLongName)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    const QUuid id = IdOf(0);
    mWindow->SelectRow(0);
    // Name and factor change in one accept, yet the kind of formula stays the same, so the source
    // and its id are kept and just its long name follows.
    mWindow->OnAcceptExpression(0, QStringLiteral("c = 3*[Voltage]"));
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(IdOf(0), id);
    EXPECT_EQ(Live(id)->GetLongName(), QStringLiteral("c"));
    EXPECT_EQ(Rows().at(0), QStringLiteral("c=3*[Voltage]"));
    MainStack()->undo();
    EXPECT_EQ(IdOf(0), id);
    // Undo has to restore the name on the source as well as the text in the row.
    EXPECT_EQ(Live(id)->GetLongName(), QStringLiteral("a"));
    EXPECT_EQ(Rows().at(0), QStringLiteral("a=2*[Voltage]"));
}

TEST_F(CalculatorWidgetTest, UnchangedFormulaWithANewNameIsOnlyTheRenameAndWithoutANameNothing)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    const QUuid id = IdOf(0);
    mWindow->OnAcceptExpression(0, QStringLiteral("k = 2*[Voltage]"));
    ASSERT_EQ(MainStack()->count(), 2);
    // The command's text shows which path was taken: with an equal formula the accept is a plain
    // rename and not a new expression.
    EXPECT_EQ(MainStack()->text(1), ZResourceManager::GetString(10084));
    EXPECT_EQ(Live(id)->GetLongName(), QStringLiteral("k"));
    // Without a name the row keeps the one it has, and the formula is the same, so there is
    // nothing left to push.
    mWindow->OnAcceptExpression(0, QStringLiteral("2*[Voltage]"));
    EXPECT_EQ(MainStack()->count(), 2);
}

TEST_F(CalculatorWidgetTest, ClashesAskOnceAndTakeAFreshOrNumberedName)
{
    Add(QStringLiteral("b = 3"));
    {
        ScriptedAsker asker;
        // Answers are keyed by the question's id, so the test also fixes which question is asked:
        // a clash with a measurement differs from one with another calculation.
        asker.Answer(QStringLiteral("CalculationNameOfSensorNew"), ZAskButton::Ok);
        Add(QStringLiteral("Voltage = 5"));
        EXPECT_EQ(asker.Requests().size(), 1);
    }
    // Ok to the measurement's question gives a generated name with a number, and the value 5 is
    // kept.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Calculation\\d+=5$")).match(Rows().at(1)).hasMatch())
        << Rows().at(1).toStdString();
    EXPECT_EQ(mVoltage->GetLongName(), QStringLiteral("Voltage"));
    // Has to be asked for before the accept. Once the row exists that name is taken, and the call
    // would give the one after it.
    const QString variant = MakeNextUniqueName(QStringLiteral("b"));
    {
        ScriptedAsker asker;
        // No means keeping both rows: the new one gets the numbered name and the first b stays as
        // it is.
        asker.Answer(QStringLiteral("CalculationNameTaken"), ZAskButton::No);
        Add(QStringLiteral("b = 7"));
    }
    EXPECT_EQ(Rows().at(2), QString(variant + QStringLiteral("=7")).remove(QLatin1Char(' ')));
    EXPECT_EQ(Rows().at(0), QStringLiteral("b=3"));
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("CalculationNameTaken"), ZAskButton::Cancel);
        const int before = MainStack()->count();
        // Calls the widget directly because Add would fail when nothing is pushed.
        mWindow->OnAcceptExpression(Scope().GetLineCount() - 1, QStringLiteral("b = 9"));
        EXPECT_EQ(MainStack()->count(), before) << "cancel pushes nothing";
    }
}

TEST_F(CalculatorWidgetTest, EmptyingARowRemovesItUndoablyAndTheTrailingRowStays)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    Add(QStringLiteral("b = 3*[Voltage]"));
    const QUuid a = IdOf(0);
    mWindow->OnAcceptExpression(0, QString());
    // The third command, after the two inserts, has the text of a removal.
    EXPECT_EQ(MainStack()->text(2), ZResourceManager::GetString(15468));
    EXPECT_EQ(Rows(), (QStringList { "b=3*[Voltage]", "-" }));
    EXPECT_NE(Deleted(a), nullptr);
    // Row 1 is now the trailing empty row. Accepting an empty text there still puts a command on
    // the stack, which is why two undos follow: the first takes back this empty step, the second
    // the removal of a.
    mWindow->OnAcceptExpression(1, QString());
    EXPECT_EQ(Rows(), (QStringList { "b=3*[Voltage]", "-" })) << "the trailing empty row is never removed";
    MainStack()->undo();
    EXPECT_EQ(Rows(), (QStringList { "b=3*[Voltage]", "-" })) << "undoing no removal adds no row";
    MainStack()->undo();
    EXPECT_EQ(Rows(), (QStringList { "a=2*[Voltage]", "b=3*[Voltage]", "-" }));
    EXPECT_EQ(IdOf(0), a);
}

// Notes the source's restoring flag each time its expression is set. The flag has to be read
// inside the event, because it is cleared again by the time the undo returns.
class RestoringWatch : public ZEventHandlerHost
{
public:
    void OnSet(ZData::ICommonCalculationSource& source) { mSeen << source.IsRestoringExpression(); }
    QList<bool> mSeen;
};

TEST_F(CalculatorWidgetTest, UndoOfARemovalFlagsTheSourceOnlyWhileItsExpressionComesBack)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    const QUuid a = IdOf(0);
    // The pointer is used after the row is removed, which works because the source is kept among
    // the deleted ones.
    auto* calculation = dynamic_cast<ZData::ICommonCalculationSource*>(Live(a));
    ASSERT_NE(calculation, nullptr);
    mWindow->OnAcceptExpression(0, QString());
    // Attached after the removal, so what it records comes from the undo.
    RestoringWatch watch;
    calculation->ExpressionSet.AddHandler(ZOneArgDelegate(&watch, &RestoringWatch::OnSet));
    MainStack()->undo();
    EXPECT_EQ(IdOf(0), a);
    // One flagged event is enough; the test leaves room for others that come without the flag.
    EXPECT_TRUE(watch.mSeen.contains(true)) << "flagged while bound again";
    EXPECT_FALSE(calculation->IsRestoringExpression());
}

TEST_F(CalculatorWidgetTest, RemovingADataParameterCalculationTakesItsParameterAndUndoBringsBothBack)
{
    // A calculation of one value per run (1016) over a run parameter, as an opened experiment brings
    // it: the source with its data parameter, then its row bound to it.
    Register(1014, QStringLiteral("Ramp"))->SetVisible(true);
    // Built by hand instead of through the widget, so that source, data parameter and row exist
    // separately before they are bound by the shared id.
    ZData::IDataMeasurement* made = mRepository->NewCalculationOfType(QStringLiteral("q"), 1016, QUuid());
    ASSERT_NE(made, nullptr);
    mRepository->AddDataSource(made);
    const QUuid q = made->GetEUID();
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(parameters, nullptr);
    // The parameter is registered under the source's id. Like ParseAndStore below, the call
    // answers 0 for success.
    ASSERT_EQ(parameters->AddRunParameter(q, QStringLiteral("q"), DataParameterCodes::UserDefined), 0);
    // Passing q binds the row to the existing source, so no new one is made; IdOf(0) confirms that
    // further down.
    ASSERT_EQ(
        mManager->GetParser()->ParseAndStore(QStringLiteral("q = 2*[Ramp]"), 1, 0, false, q, nullptr), 0);
    mManager->GetParser()->ResetParse();
    // The parser filled the row without the widget's part in it, so the empty row at the end is
    // added here. Add writes into the last row and would otherwise overwrite q.
    mWindow->AppendEmptyExpression();
    Add(QStringLiteral("r = 3*[Voltage]"));
    ASSERT_EQ(Rows(), (QStringList { "q=2*[Ramp]", "r=3*[Voltage]", "-" }));
    ASSERT_EQ(IdOf(0), q);
    QString name;
    // A lookup that answers 0 found the parameter; name just receives the text.
    const auto hasParameter = [&] { return parameters->GetParameterName(q, name) == 0; };

    mWindow->OnAcceptExpression(0, QString());
    EXPECT_EQ(Rows(), (QStringList { "r=3*[Voltage]", "-" }));
    EXPECT_EQ(Live(q), nullptr);
    EXPECT_NE(Deleted(q), nullptr) << "kept for undo";
    EXPECT_FALSE(hasParameter());

    // The source is fetched from the deleted ones, since the row is already gone, and the watch is
    // attached in time for the undo.
    auto* calculation = dynamic_cast<ZData::ICommonCalculationSource*>(Deleted(q));
    ASSERT_NE(calculation, nullptr);
    RestoringWatch watch;
    calculation->ExpressionSet.AddHandler(ZOneArgDelegate(&watch, &RestoringWatch::OnSet));
    MainStack()->undo();
    EXPECT_EQ(Rows(), (QStringList { "q=2*[Ramp]", "r=3*[Voltage]", "-" }));
    EXPECT_EQ(IdOf(0), q);
    ASSERT_NE(Live(q), nullptr);
    // The source must come back as the same type; a plain recalculation of the row could have
    // picked another one.
    EXPECT_EQ(Live(q)->GetSourceType(), 1016);
    EXPECT_TRUE(hasParameter());
    EXPECT_TRUE(watch.mSeen.contains(true)) << "flagged while bound again";
    EXPECT_FALSE(calculation->IsRestoringExpression());

    MainStack()->redo();
    EXPECT_EQ(Live(q), nullptr);
    // Redo has to remove the parameter a second time, so the command must cover it in both
    // directions and not just on its first run.
    EXPECT_FALSE(hasParameter());
}

TEST_F(CalculatorWidgetTest, AnAcceptThatPushesNothingLeavesTheRowsSymbolAsItWas)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    Add(QStringLiteral("b = 3*[Voltage]"));
    // The test keeps this pointer through the refused accepts and reads the symbol through it each
    // time, so a change to the symbol itself shows up and not just a change in the row's text.
    ZCalcSymbol* record = Scope().GetExpressionAccess(0)->GetAssignedSymbol();
    ASSERT_NE(record, nullptr);
    // Puts the type, the id and whether a definition is set into one string, so a single
    // comparison covers all three.
    const auto state = [record] {
        return QStringLiteral("%1 %2 %3")
            .arg(record->stype)
            .arg(record->id.toString())
            .arg(record->definition != nullptr);
    };
    const QString before = state();
    // Cancel to the duplicate name and to the sensor's name.
    const struct
    {
        QString mText;
        const char* mAnswerId;
    } exits[] = {
        { QStringLiteral("b = 5"), "CalculationNameTaken" },
        { QStringLiteral("Voltage = 5"), "CalculationNameOfSensorKeep" },
    };
    for (const auto& exit : exits) {
        ScriptedAsker asker;
        if (exit.mAnswerId)
            asker.Answer(QString::fromLatin1(exit.mAnswerId), ZAskButton::Cancel);
        const int pushed = MainStack()->count();
        // Row 0 is offered a name that belongs to row 1, then the measurement's name. Both
        // questions are cancelled, and whatever was set on the symbol before the question has to
        // be back.
        mWindow->OnAcceptExpression(0, exit.mText);
        EXPECT_EQ(MainStack()->count(), pushed) << exit.mText.toStdString();
        EXPECT_EQ(state(), before) << exit.mText.toStdString();
        EXPECT_EQ(Rows().at(0), QStringLiteral("a=2*[Voltage]"));
    }
    // The row still defines its name: a new formula over it needs no definition of its own.
    Add(QStringLiteral("c = a + 1"));
    // If the symbol had lost its definition, a would count as undefined and this formula would
    // bring an extra row for it.
    EXPECT_EQ(Rows(), (QStringList { "a=2*[Voltage]", "b=3*[Voltage]", "c=a+1", "-" }));
}

TEST_F(CalculatorWidgetTest, MovesNameThePositionBeforeWhichTheRowGoes)
{
    for (const char* text : { "r0 = 0", "r1 = 1", "r2 = 2", "r3 = 3", "r4 = 4" })
        Add(QString::fromLatin1(text));
    const QStringList start = Rows();
    // The target counts positions before the move: row 2 goes before row 4 and, once taken out,
    // ends at 3, which is also the row selected afterwards.
    ZUndoStack::Instance()->Push(new MoveExpressionCommand(mWindow.get(), 2, 4));
    EXPECT_EQ(Rows().mid(0, 5), (QStringList { "r0=0", "r1=1", "r3=3", "r2=2", "r4=4" }));
    EXPECT_EQ(mWindow->GetSelectedRow(), 3);
    MainStack()->undo();
    EXPECT_EQ(Rows(), start);
    // The same order reached from the other side: moving up, row 3 goes before row 2 and ends
    // exactly there.
    ZUndoStack::Instance()->Push(new MoveExpressionCommand(mWindow.get(), 3, 2));
    EXPECT_EQ(Rows().mid(0, 5), (QStringList { "r0=0", "r1=1", "r3=3", "r2=2", "r4=4" }));
    MainStack()->undo();
    EXPECT_EQ(Rows(), start);
}

TEST_F(CalculatorWidgetTest, ToggledComponentsMergeAndCancel)
{
    // The component starts out visible, so hiding it and showing it again cancel each other.
    ZUndoStack::Instance()->Push(new ChangeCalculatorComponentsVisibilityCommand(mWindow.get(), 3, false));
    EXPECT_FALSE(mWindow->IsComponentVisible(3));
    ZUndoStack::Instance()->Push(new ChangeCalculatorComponentsVisibilityCommand(mWindow.get(), 3, true));
    // The second push merges into the first command, which stays on the stack although its list of
    // changes is empty.
    ASSERT_EQ(MainStack()->count(), 1);
    const auto* merged
        = static_cast<const ChangeCalculatorComponentsVisibilityCommand*>(MainStack()->command(0));
    EXPECT_TRUE(merged->GetChanges().isEmpty());
    // Read after both pushes, so the difference below belongs to the undo alone.
    const int refreshes = mWindow->GetVisibilityRefreshCount();
    MainStack()->undo();
    EXPECT_TRUE(mWindow->IsComponentVisible(3));
    EXPECT_EQ(mWindow->GetVisibilityRefreshCount(), refreshes + 1) << "only the check marks refresh";
}

TEST_F(CalculatorWidgetTest, TrailingEmptyRowsAreAddedAndTakenBackAsOneCommand)
{
    Add(QStringLiteral("a = 1"));
    mWindow->AddEmptyExpressions(2, true);
    int first = -1;
    // Two added rows and the one that was already there make three. The first of them is row 1,
    // right after a, and is handed back through the argument.
    EXPECT_EQ(mWindow->CountTrailingEmptyRows(first), 3);
    EXPECT_EQ(first, 1);
    // One undo takes back both added rows, and the one trailing row the table needs stays.
    MainStack()->undo();
    EXPECT_EQ(mWindow->CountTrailingEmptyRows(first), 1);
    EXPECT_EQ(Rows().at(0), QStringLiteral("a=1"));
}

TEST_F(CalculatorWidgetTest, AddButtonsAcceptAFreshNameAndTheModelRangeDialogsText)
{
    mWindow->SlotAddConstant();
    ASSERT_EQ(MainStack()->count(), 1);
    // The number in the name is generated, so a pattern is used; the value may be written as 1 or
    // 1.0.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Constant\\d+=1(\\.0)?$")).match(Rows().at(0)).hasMatch())
        << Rows().at(0).toStdString();

    const int before = MainStack()->count();
    {
        ScriptedAsker asker;
        // The callback stands in for the user: its result becomes the dialog's result and it
        // enters nothing, so the accepted run below uses the dialog's initial values.
        asker.AnswerDialog(
            QStringLiteral("ModelRangeEditor"), [](QDialog&) { return int(QDialog::Rejected); });
        mWindow->SlotAddModelRange();
    }
    EXPECT_EQ(MainStack()->count(), before) << "a cancelled dialog changes nothing";
    {
        ScriptedAsker asker;
        asker.AnswerDialog(
            QStringLiteral("ModelRangeEditor"), [](QDialog&) { return int(QDialog::Accepted); });
        mWindow->SlotAddModelRange();
    }
    ASSERT_EQ(MainStack()->count(), before + 1);
    // The untouched dialog gives the range 0 to 10 with 100 as the last value, written as
    // {0..10;100}.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ModelRange\\d+=\\{0\\.\\.10;100\\}$"))
                    .match(Rows().at(1))
                    .hasMatch())
        << Rows().at(1).toStdString();
}

TEST_F(CalculatorWidgetTest, BadTextsGiveOneStepOrNoneAndLeaveTheScopeWhole)
{
    Add(QStringLiteral("a = 1"));
    const struct
    {
        QString mText;
        const char* mAnswerId;
        // The upper limit for new commands and not an exact count: a bad text may be stored as a
        // faulty row or be ignored, but must not take more than one undo step.
        int mPushed;
    } rows[] = {
        { QStringLiteral("   "), nullptr, 1 },
        { QString(QChar(0x200F)), nullptr, 1 },
        { QStringLiteral("\"x = 1"), nullptr, 1 },
        { QStringLiteral("(1 + "), nullptr, 1 },
        { QStringLiteral("="), nullptr, 1 },
        { QStringLiteral("12 = 3"), nullptr, 1 },
        { QStringLiteral("y = ") + QString(100000, QLatin1Char('1')), nullptr, 1 },
        { QStringLiteral("a = 5"), "CalculationNameTaken", 0 },
    };
    for (const auto& row : rows) {
        ScriptedAsker asker;
        if (row.mAnswerId)
            asker.Answer(QString::fromLatin1(row.mAnswerId), ZAskButton::Cancel);
        const int before = MainStack()->count();
        // Rows accepted earlier in the loop stay, so the trailing row's number is worked out again
        // each time.
        mWindow->OnAcceptExpression(Scope().GetLineCount() - 1, row.mText);
        // The text is cut to 20 characters for the message, as one of them has a hundred thousand
        // digits.
        EXPECT_LE(MainStack()->count() - before, row.mPushed) << row.mText.left(20).toStdString();
        EXPECT_EQ(Rows().at(0), QStringLiteral("a=1")) << row.mText.left(20).toStdString();
        EXPECT_TRUE(Scope().IsLineEmpty(Scope().GetLineCount() - 1)) << "an empty row stays at the end";
    }
}

TEST_F(CalculatorWidgetTest, ARenameWhoseNameIsNotInTheTextKeepsTheDefinition)
{
    Add(QStringLiteral("a = 2*[Voltage]"));
    const QUuid id = IdOf(0);
    // The text says a while the command's name says zz. The given name wins, the formula comes
    // from the text, and both go back in a single undo.
    ZUndoStack::Instance()->Push(new SetCalculatorExpressionAndRenameCommand(
        mWindow.get(), 0, QStringLiteral("a = 7*[Voltage]"), QStringLiteral("zz"), true));
    EXPECT_EQ(Rows().at(0), QStringLiteral("zz=7*[Voltage]"));
    EXPECT_EQ(IdOf(0), id);
    MainStack()->undo();
    EXPECT_EQ(Rows().at(0), QStringLiteral("a=2*[Voltage]"));
}

TEST_F(CalculatorWidgetTest, YesToTheDuplicateQuestionRedefinesTheOtherRowUndoably)
{
    Add(QStringLiteral("b = 3*[Voltage]"));
    const QStringList before = Rows();
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("CalculationNameTaken"), ZAskButton::Yes);
        // The text goes into the empty row 1, but Yes applies it to the row that already has the
        // name b.
        mWindow->OnAcceptExpression(1, QStringLiteral("b = 5*[Voltage]"));
    }
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->text(1), ZResourceManager::GetString(15467));
    // Searches all rows, since the test doesn't fix where the redefined row stands.
    EXPECT_TRUE(Rows().contains(QStringLiteral("b=5*[Voltage]")))
        << Rows().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Rows().contains(QStringLiteral("b=3*[Voltage]")));
    MainStack()->undo();
    // The former definition has to return as well, not just the new one disappear.
    EXPECT_EQ(Rows(), before);
    MainStack()->redo();
    EXPECT_TRUE(Rows().contains(QStringLiteral("b=5*[Voltage]")));
}

TEST_F(CalculatorWidgetTest, ConfigurationChangesAreUndoneToTheRowsOwn)
{
    Add(QStringLiteral("a = sin(2)"));
    ZCalcExpressionSettings previous;
    ASSERT_TRUE(mWindow->GetRowConfiguration(0, previous));
    ZCalcExpressionSettings changed = previous;
    // Flips whatever the row has, so the change is real for either default.
    changed.usesDeg = previous.usesDeg ? 0 : 1;
    ZUndoStack::Instance()->Push(new SetCalculatorConfigurationCommand(mWindow.get(), 0, changed));
    ZCalcExpressionSettings now;
    ASSERT_TRUE(mWindow->GetRowConfiguration(0, now));
    EXPECT_EQ(now.usesDeg, changed.usesDeg);
    MainStack()->undo();
    ASSERT_TRUE(mWindow->GetRowConfiguration(0, now));
    EXPECT_EQ(now.usesDeg, previous.usesDeg);
    ZCalcExpressionSettings none;
    // The scope has two rows here, so row 7 doesn't exist and the call answers false.
    EXPECT_FALSE(mWindow->GetRowConfiguration(7, none)) << "no row there";
}

TEST_F(CalculatorWidgetTest, CustomCalculationsReuseARowThatMayNotRepeatAndMoveTheLastToTheTop)
{
    Add(QStringLiteral("q = 1"));
    CustomCalcInfo repeatable;
    repeatable.mName = QStringLiteral("p");
    repeatable.mExpression = QStringLiteral("2*[Voltage]");
    CustomCalcInfo reserved;
    reserved.mName = QStringLiteral("e");
    // Both entries become new rows after q, at rows 1 and 2. The second has no expression and is
    // moved to the first of the new positions, ahead of p.
    mWindow->OnAddCustomCalculations({ repeatable, reserved }, true);
    QStringList rows = Rows();
    ASSERT_GE(rows.size(), 4) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("e"))) << "the last one moved to the first new row";
    EXPECT_EQ(rows.at(2), QStringLiteral("p=2*[Voltage]"));

    CustomCalcInfo again = repeatable;
    // With this off, an entry whose name already has a row replaces that row's definition instead
    // of adding another one.
    again.mAlwaysInsert = false;
    again.mExpression = QStringLiteral("4*[Voltage]");
    const int count = Scope().GetLineCount();
    mWindow->OnAddCustomCalculations({ again }, true);
    rows = Rows();
    // An unchanged line count shows that the row was reused, and its index of 2 that it stayed in
    // place, although the call is the same one that moved a row before.
    EXPECT_EQ(Scope().GetLineCount(), count) << "the existing row takes the new definition";
    EXPECT_EQ(rows.at(2), QStringLiteral("p=4*[Voltage]")) << "and is not moved";
}

} // namespace

namespace {

// A row that is one call of a function says what that function gives, each function its own words, in
// the program's language; any other formula over a series keeps the general description.
TEST_F(CalculatorWidgetTest, ARowThatCallsOneFunctionIsDescribedByThatFunction)
{
    Add(QStringLiteral("peak = singleMax([Voltage])"));
    // Parentheses around the whole call must not hide that the row is a single function call.
    Add(QStringLiteral("low = (singleMin([Voltage]))"));
    Add(QStringLiteral("top = max([Voltage])"));
    Add(QStringLiteral("twice = 2*[Voltage]"));
    struct Case
    {
        int mRow;
        const char* mEnglish;
        // Null where no German text is compared; the second loop passes over such a row.
        const char* mGerman;
    };
    const Case cases[] = {
        { 0,
            "The largest value of the measurement in each run: one value for each run, as a run parameter "
            "shows it.",
            "Der größte Wert der Messgröße in jedem Messlauf: ein Wert für jeden Messlauf, wie ihn ein "
            "Messlaufparameter zeigt." },
        { 1,
            "The smallest value of the measurement in each run: one value for each run, as a run parameter "
            "shows it.",
            "Der kleinste Wert der Messgröße in jedem Messlauf: ein Wert für jeden Messlauf, wie ihn ein "
            "Messlaufparameter zeigt." },
        { 2, "The largest value of the measurement so far in each run.",
            "Der bisher größte Wert der Messgröße in jedem Messlauf." },
        { 3, "Calculation of a series of values.", nullptr },
    };
    for (const Case& c : cases) {
        // A value DescribeRow has to overwrite: 0 afterwards means the row is valid and the text
        // is a description, not an error.
        int status = -1;
        EXPECT_EQ(mWindow->DescribeRow(c.mRow, status), QString::fromUtf8(c.mEnglish)) << c.mRow;
        EXPECT_EQ(status, 0) << c.mRow;
    }
    // The rows are not accepted again, so their descriptions have to be made in the current
    // language at each call instead of being stored with the row.
    UseProgramLanguage(QStringLiteral("dex"));
    for (const Case& c : cases) {
        int status = -1;
        if (c.mGerman)
            EXPECT_EQ(mWindow->DescribeRow(c.mRow, status), QString::fromUtf8(c.mGerman)) << c.mRow;
    }
    // Goes back to English so the change of language ends with this test. The checks above don't
    // leave the test when they fail, so this line is still reached.
    CalculatorLanguage::SelectShippedEnglish();
}

} // namespace
