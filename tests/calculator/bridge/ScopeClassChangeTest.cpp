/*
 * Checks how a calculator line keeps, swaps or regains its data source when its formula changes
 * between a single value, a series and a model range. Store enters a line through the parser under
 * a transaction of a given kind; the tests then compare the line's source id, the id held by the
 * symbol it defines and what DataSourceBridge finds under that id. MorphLog listens to a line's
 * morph event and so shows whether, and in what order, sources were switched. The table test needs
 * no repository and covers the class comparison alone.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

class ScopeClassChangeTest : public BridgeRepositoryFixture
{
protected:
    // Typed over the line, as the calculator window stores an edited line.
    int Store(FormulaFrontEnd& frontEnd, int line, const QString& text, int kind = 1)
    {
        // One parser serves all lines of a test, so an entry is bracketed by ResetParse. The
        // insert or store has to run between Parse and the closing reset, because it is not given
        // the text itself.
        frontEnd.Parser().ResetParse();
        frontEnd.Parser().Parse(text, false);
        ZCalcTransactionInfo info(kind);
        // The line argument matters only once the scope has lines: into an empty scope the formula
        // is inserted with index -1, whatever line says. Callers treat a negative result as
        // failure.
        ZCalcScopeContainer* scope = frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
        // The first line is typed into the empty scope; later ones replace it.
        const int placed = scope->GetLineCount() == 0
            ? frontEnd.Parser().InsertExpression(1, -1, false, QUuid(), &info)
            : frontEnd.Parser().StoreExpression(1, line, true, QUuid(), &info);
        frontEnd.Parser().ResetParse();
        // The transaction ends with this call, so its flag is copied out; mSwitched therefore
        // describes the latest Store only.
        mSwitched = info.GetSourceSwitched();
        return placed;
    }
    // Gives 0 when the bridge finds no type for the id, whatever the failed lookup left in the
    // variable.
    static qint32 TypeOf(const QUuid& id)
    {
        qint32 type = 0;
        return DataSourceBridge::GetSourceType(id, type) ? type : 0;
    }
    bool mSwitched = false;
};

class MorphLog : public ZEventHandlerHost
{
public:
    void OnMorphed(ZCalcParserLib::ICalculationExpressionAccess&, ZExpressionMorphedEventArgs& arguments)
    {
        seen.append({ arguments.oldId, arguments.newId });
    }
    QList<QPair<QUuid, QUuid>> seen;
};

} // namespace

TEST(ScopeClassChange, ClassChangedRows)
{
    // Kinds pair up as 1 with 4, 2 with 5 and 3 with 6, and a move within a pair is no change.
    // Kind 0 is not symmetric: 0 to 4 counts as a change, while 4 to 0 does not and reports
    // unbound instead, so a caller has to look at both results. 0 to 0 reports neither.
    const struct
    {
        int oldKind;
        int newKind;
        bool changed;
        bool unbound;
    } rows[] = {
        { 1, 1, false, false },
        { 1, 4, false, false }, // both single values
        { 2, 5, false, false },
        { 3, 6, false, false },
        { 4, 5, true, false },
        { 5, 4, true, false },
        { 5, 6, true, false },
        { 0, 4, true, false },
        { 4, 0, false, true },
        { 0, 0, false, false },
        { 7, 7, false, false },
        { 7, 9, true, false }, // the other kinds only equal themselves
        { 9, 0, false, true },
    };
    for (const auto& row : rows) {
        // Starts as the opposite of the expected value, so a call that leaves it unwritten fails
        // the row: for 4 to 0 it starts false and must come back true.
        bool unbound = !row.unbound;
        EXPECT_EQ(ZCalcScopeContainer::ClassChanged(row.oldKind, row.newKind, &unbound), row.changed)
            << row.oldKind << " -> " << row.newKind;
        EXPECT_EQ(unbound, row.unbound) << row.oldKind << " -> " << row.newKind;
    }
}

// Single value, series and back: the line takes up its first source again, each switch announced.
TEST_F(ScopeClassChangeTest, SingleValueToSeriesAndBackReusesTheFirstSource)
{
    Register(1000, QStringLiteral("Voltage"));
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 1")), 0);
    ZCalcScopedExpression* line = scope.GetLine(0);
    const QUuid single = line->GetDataSourceId();
    ASSERT_EQ(TypeOf(single), DataSourceBridge::ImmediateCalculationType);
    MorphLog log;
    line->ExpressionMorphed.AddHandler(ZTwoArgDelegate(&log, &MorphLog::OnMorphed));

    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 2*[Voltage]")), 0);
    // Storing replaces the formula inside the same line object, so the pointer and the handler
    // attached to it stay valid for the later stores.
    ASSERT_EQ(scope.GetLine(0), line);
    const QUuid series = line->GetDataSourceId();
    EXPECT_NE(series, single);
    EXPECT_EQ(TypeOf(series), DataSourceBridge::DataCalculationType);
    EXPECT_EQ(DataSourceBridge::GetDataSource(single), nullptr) << "the single value went";
    EXPECT_EQ(scope.FindSymbol("k")->id, series);

    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 3")), 0);
    // The id that the previous switch deleted is live again: the line went back to it instead of
    // receiving a third id.
    EXPECT_EQ(line->GetDataSourceId(), single);
    EXPECT_EQ(TypeOf(single), DataSourceBridge::ImmediateCalculationType);
    EXPECT_TRUE(mSwitched);
    EXPECT_EQ(DataSourceBridge::GetDataSource(series), nullptr);
    EXPECT_EQ(scope.FindSymbol("k")->id, single);
    EXPECT_DOUBLE_EQ(line->GetImmediateValue(), 3.0);
    ASSERT_EQ(log.seen.size(), 2);
    EXPECT_EQ(log.seen.at(0), qMakePair(single, series));
    EXPECT_EQ(log.seen.at(1), qMakePair(series, single));

    // The same class keeps its source.
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 4")), 0);
    EXPECT_EQ(line->GetDataSourceId(), single);
    EXPECT_EQ(log.seen.size(), 2);
}

// An undoable command's switch keeps the old source for its undo.
TEST_F(ScopeClassChangeTest, UndoableSwitchKeepsTheOldSource)
{
    Register(1000, QStringLiteral("Voltage"));
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 1"), ZCalcTransactionInfo::DoOrRedo), 0);
    const QUuid single = scope.GetLine(0)->GetDataSourceId();
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = [Voltage]"), ZCalcTransactionInfo::DoOrRedo), 0);
    EXPECT_NE(scope.GetLine(0)->GetDataSourceId(), single);
    // The lookup comes before the undelete, which brings the source back and would make a check
    // for null fail.
    EXPECT_EQ(DataSourceBridge::GetDataSource(single), nullptr);
    EXPECT_TRUE(DataSourceBridge::UndeleteDataSource(single)) << "kept for the undo";
}

// A set-expression command that keeps its kind keeps the line's source: a formula of another class is
// held on it as text.
TEST_F(ScopeClassChangeTest, ACommandKeepingItsKindHoldsAnotherClassAsText)
{
    Register(1000, QStringLiteral("Voltage"));
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 1")), 0);
    ZCalcScopedExpression* line = scope.GetLine(0);
    const QUuid single = line->GetDataSourceId();
    MorphLog log;
    line->ExpressionMorphed.AddHandler(ZTwoArgDelegate(&log, &MorphLog::OnMorphed));

    // Under the default kind the same edit moves the line to a series source, as the
    // single-value-to-series test shows. With KeepsKind the store still succeeds, but the tree
    // becomes a BadAssignment node and the source stays an immediate one.
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 2*[Voltage]"), ZCalcTransactionInfo::KeepsKind), 0);
    EXPECT_EQ(line->GetDataSourceId(), single);
    EXPECT_EQ(TypeOf(single), DataSourceBridge::ImmediateCalculationType);
    ASSERT_NE(line->GetTree(), nullptr);
    EXPECT_EQ(line->GetTree()->nodeType, quint32(ASTNode::BadAssignment));
    EXPECT_TRUE(log.seen.isEmpty()) << "no switch of source";
}

// A line built on a name that changes class follows it into a source of the new class and back into
// its first one.
TEST_F(ScopeClassChangeTest, ADependantFollowsTheClassOfWhatItUses)
{
    Register(1000, QStringLiteral("Voltage"));
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("a = 1")), 0);
    frontEnd.Parser().ResetParse();
    // Store inserts only into an empty scope, so the second line is inserted by hand, at index 1
    // and under its own transaction.
    frontEnd.Parser().Parse(QStringLiteral("b = a*2"), false);
    ZCalcTransactionInfo entered(ZCalcTransactionInfo::CalculatorEdit);
    ASSERT_GE(frontEnd.Parser().InsertExpression(1, 1, false, QUuid(), &entered), 0);
    frontEnd.Parser().ResetParse();
    ZCalcScopedExpression* dependant = scope.GetLine(1);
    ASSERT_EQ(dependant->GetText(0), QStringLiteral("b = a*2"));
    const QUuid single = dependant->GetDataSourceId();
    ASSERT_EQ(TypeOf(single), DataSourceBridge::ImmediateCalculationType);
    MorphLog log;
    dependant->ExpressionMorphed.AddHandler(ZTwoArgDelegate(&log, &MorphLog::OnMorphed));

    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("a = [Voltage]")), 0);
    const QUuid series = dependant->GetDataSourceId();
    EXPECT_NE(series, single);
    EXPECT_EQ(TypeOf(series), DataSourceBridge::DataCalculationType);
    EXPECT_EQ(scope.FindSymbol("b")->id, series);
    EXPECT_EQ(DataSourceBridge::GetDataSource(single), nullptr);

    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("a = 2")), 0);
    EXPECT_EQ(dependant->GetDataSourceId(), single);
    EXPECT_EQ(TypeOf(single), DataSourceBridge::ImmediateCalculationType);
    // By now a is 2, so the line gives 2*2 = 4. A result of 2, left from a = 1, would mean the old
    // source came back without being recalculated.
    EXPECT_DOUBLE_EQ(dependant->GetImmediateValue(), 4.0);
    ASSERT_EQ(log.seen.size(), 2);
    EXPECT_EQ(log.seen.at(0), qMakePair(single, series));
    EXPECT_EQ(log.seen.at(1), qMakePair(series, single));
}

// A line that keeps its source under another name gives the source that name.
TEST_F(ScopeClassChangeTest, ANewNameOnTheLineRenamesItsSource)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("k = 1")), 0);
    const QUuid id = scope.GetLine(0)->GetDataSourceId();
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("m = 1")), 0);
    EXPECT_EQ(scope.GetLine(0)->GetDataSourceId(), id);
    ZData::IDataSource* source = DataSourceBridge::GetDataSource(id);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetLongName(), QStringLiteral("m"));
}

// A definition taken over by another line in another binding class gets a source of that class.
TEST_F(ScopeClassChangeTest, AMovedDefinitionOfAnotherClassTakesASourceOfThatClass)
{
    Register(1000, QStringLiteral("Voltage"));
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(Store(frontEnd, 0, QStringLiteral("a = 1")), 0);
    const QUuid single = scope.GetLine(0)->GetDataSourceId();
    scope.EnsureLine(1, true);
    frontEnd.Parser().ResetParse();
    frontEnd.Parser().ParseAndStore(QStringLiteral("a = [Voltage]"), 1, 1, true, QUuid(), nullptr);
    frontEnd.Parser().ResetParse();
    const int line = scope.FindDefiningLine(scope.FindSymbol("a"), false, nullptr);
    ASSERT_EQ(line, 1);
    const QUuid series = scope.GetLine(line)->GetDataSourceId();
    EXPECT_NE(series, single);
    EXPECT_EQ(TypeOf(series), DataSourceBridge::DataCalculationType);
    EXPECT_EQ(DataSourceBridge::GetDataSource(single), nullptr);
    EXPECT_EQ(scope.FindSymbol("a")->id, series);
}

// An undo brings a removed line back on its old source; typed back as another class, the line gets a
// source of that class and the old one hands over to it.
TEST_F(ScopeClassChangeTest, ALineTypedBackTakesUpItsSourceOrOneOfItsNewClass)
{
    Register(1000, QStringLiteral("Voltage"));
    // One formula is removed and another typed in its place. The flag sameSource is true where
    // both texts are of one class, as with k = 1 and k = 5; the last row leads to a third type,
    // the model range.
    struct Row
    {
        const char* removed;
        const char* typedBack;
        qint32 type;
        bool sameSource;
    };
    const Row rows[] = {
        { "k = 1", "k = 5", DataSourceBridge::ImmediateCalculationType, true },
        { "k = 2*[Voltage]", "k = 3*[Voltage]", DataSourceBridge::DataCalculationType, true },
        { "k = 1", "k = 2*[Voltage]", DataSourceBridge::DataCalculationType, false },
        { "k = 2*[Voltage]", "k = 3", DataSourceBridge::ImmediateCalculationType, false },
        { "k = 1", "k = {0 .. 1; 3}", DataSourceBridge::ModelRangeType, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.removed) + " -> " + row.typedBack);
        // A new front end for each row starts with an empty scope, so Store inserts the line
        // instead of replacing one left by the row before.
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
        ASSERT_GE(Store(frontEnd, 0, QString::fromUtf8(row.removed)), 0);
        const QUuid old = scope.GetLine(0)->GetDataSourceId();
        ASSERT_FALSE(old.isNull());
        ZCalcTransactionInfo removal(ZCalcTransactionInfo::DoOrRedo);
        ASSERT_TRUE(scope.RemoveExpression(0, true, &removal));
        // The removing command keeps the detached source for its undo.
        ASSERT_TRUE(DataSourceBridge::DeleteDataSource(old, true));

        frontEnd.Parser().ResetParse();
        frontEnd.Parser().Parse(QString::fromUtf8(row.typedBack), false);
        // The insertion below is given an empty QUuid, so the test does not name the source to
        // reuse; the undo transaction with SetReuseSource(true) has to lead the line back to it.
        ZCalcTransactionInfo undo(ZCalcTransactionInfo::Undo);
        undo.SetReuseSource(true);
        const int placed = frontEnd.Parser().InsertExpression(1, 0, true, QUuid(), &undo);
        frontEnd.Parser().ResetParse();
        ASSERT_EQ(placed, 0);
        ZCalcScopedExpression* line = scope.GetLine(0);
        const QUuid now = line->GetDataSourceId();
        // With k = 1 typed back as k = 5 both ids are equal; typed back as k = 2*[Voltage] they
        // differ. The symbol has to carry the new id too, or formulas that read k through it would
        // still point to the old source.
        EXPECT_EQ(now == old, row.sameSource);
        EXPECT_EQ(TypeOf(now), row.type);
        EXPECT_EQ(scope.FindSymbol("k")->id, now);
        if (!row.sameSource) {
            EXPECT_EQ(DataSourceBridge::GetDataSource(old), nullptr) << "the old class's source went";
            EXPECT_TRUE(DataSourceBridge::UndeleteDataSource(old)) << "kept for the redo";
        }
    }
}

// A series whose input turns into a single value loses its class: it keeps its source and tells the
// transaction, or follows a move the transaction recorded for its source.
TEST_F(ScopeClassChangeTest, ASeriesLeftWithoutAClassKeepsItsSourceOrFollowsARecordedMove)
{
    Register(1000, QStringLiteral("Voltage"));
    for (const bool recorded : { false, true }) {
        SCOPED_TRACE(recorded ? "a recorded move" : "no recorded move");
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
        ASSERT_GE(Store(frontEnd, 0, QStringLiteral("a = [Voltage]")), 0);
        frontEnd.Parser().ResetParse();
        frontEnd.Parser().Parse(QStringLiteral("b = smooth(5,a)"), false);
        ZCalcTransactionInfo entered(ZCalcTransactionInfo::CalculatorEdit);
        ASSERT_GE(frontEnd.Parser().InsertExpression(1, 1, false, QUuid(), &entered), 0);
        frontEnd.Parser().ResetParse();
        ZCalcScopedExpression* dependant = scope.GetLine(1);
        const QUuid series = dependant->GetDataSourceId();
        ASSERT_EQ(TypeOf(series), DataSourceBridge::DataCalculationType);

        frontEnd.Parser().Parse(QStringLiteral("a = 2"), false);
        ZCalcTransactionInfo info(ZCalcTransactionInfo::DoOrRedo);
        // A random id with no source behind it. The test records only the mapping, so a source
        // found under this id afterwards was put there by the store.
        const QUuid moved = QUuid::createUuid();
        if (recorded)
            info.AddSourceMapping(series, moved);
        ASSERT_GE(frontEnd.Parser().StoreExpression(1, 0, true, QUuid(), &info), 0);
        frontEnd.Parser().ResetParse();
        // With a = 2, smooth(5,a) is left with a single value where it had a series, so the line
        // is no longer usable; its text is still kept as typed.
        EXPECT_EQ(dependant->GetText(0), QStringLiteral("b = smooth(5,a)"));
        EXPECT_FALSE(IsUsableExpressionState(dependant->GetState()));
        const QUuid expected = recorded ? moved : series;
        EXPECT_EQ(dependant->GetDataSourceId(), expected);
        EXPECT_EQ(scope.FindSymbol("b")->id, expected);
        EXPECT_NE(DataSourceBridge::GetDataSource(expected), nullptr);
        // In the recorded pass the line, its symbol and the live source all end at the moved id,
        // and the source under the series id is gone. In the other pass they stay at the series
        // id, and only then does the transaction report changed dependants.
        EXPECT_EQ(DataSourceBridge::GetDataSource(series) != nullptr, !recorded);
        EXPECT_EQ(info.GetDependantsChanged(), !recorded) << "told when the line stays";
    }
}
