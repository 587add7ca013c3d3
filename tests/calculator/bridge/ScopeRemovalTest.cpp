/*
 * Removes or redefines a name in the calculator scope and checks the lines that depend on it,
 * together with what the transaction records about them. Lines are entered through the parser, and
 * a ZCalcTransactionInfo then accompanies the removal or the new definition. That object works
 * both ways: a removal writes the former source ids of the dependants into it, while recorded
 * symbol sources and source mappings steer whom the scope tells and where a source goes. Symbol
 * pointers are fetched before the operation and read again after it.
 */
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

class ScopeRemovalTest : public BridgeRepositoryFixture
{
protected:
    // Adds a line at the end of the scope, using the last line if it is blank and passing -1
    // otherwise. A failed assertion leaves this helper but not the calling test, and the final
    // reset is then skipped.
    void Enter(FormulaFrontEnd& frontEnd, const QString& text)
    {
        ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
        // This is -1 for a scope without lines; the test of last >= 0 below keeps that from being
        // used as a line number.
        const int last = scope.GetLineCount() - 1;
        frontEnd.Parser().ResetParse();
        frontEnd.Parser().Parse(text, false);
        ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
        ASSERT_GE(frontEnd.Parser().InsertExpression(
                      1, last >= 0 && scope.IsLineEmpty(last) ? last : -1, false, QUuid(), &info),
            0)
            << text.toStdString();
        frontEnd.Parser().ResetParse();
    }
};

} // namespace

// Removing a definition leaves the definitions built on it, directly or through others, as text
// without a value, and records their sources for the undo.
TEST_F(ScopeRemovalTest, DefinitionsUsingARemovedNameLoseTheirValue)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    Enter(frontEnd, QStringLiteral("a = 1"));
    Enter(frontEnd, QStringLiteral("b = a*2"));
    Enter(frontEnd, QStringLiteral("c = b + 1"));
    Enter(frontEnd, QStringLiteral("d = 5"));
    ZCalcSymbol* b = scope.FindSymbol("b");
    ZCalcSymbol* c = scope.FindSymbol("c");
    ZCalcSymbol* d = scope.FindSymbol("d");
    ASSERT_TRUE(b && c && d);
    ASSERT_EQ(c->stype, ZCalcSymbol::Constant);
    // The ids are copied because the symbol's own id can change during a removal, as it does when
    // the transaction carries a source mapping.
    const QUuid bId = b->id;
    const QUuid cId = c->id;

    ZCalcTransactionInfo info(ZCalcTransactionInfo::DoOrRedo);
    ASSERT_TRUE(scope.RemoveExpression(0, true, &info));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("b = a*2"));
    EXPECT_EQ(b->stype, ZCalcSymbol::Variable);
    EXPECT_EQ(c->stype, ZCalcSymbol::Variable) << "through b";
    EXPECT_EQ(d->stype, ZCalcSymbol::Constant) << "unrelated";
    EXPECT_TRUE(info.GetDependantsChanged());
    EXPECT_EQ(info.SourceOfSymbol(b), bId);
    EXPECT_EQ(info.SourceOfSymbol(c), cId);
    // A null id means nothing was recorded: d does not use a, neither directly nor through b.
    EXPECT_TRUE(info.SourceOfSymbol(d).isNull());
}

namespace {

// Notes the userAction flag of each event, so the length of the list gives the number of events
// and its values tell their kind.
class LineChangeNotes : public ZEventHandlerHost
{
public:
    void OnChanged(ZCalculationSupport::ICalculationExpression&, ZExpressionChangedEventArgs& arguments)
    {
        changes.append(arguments.userAction);
    }
    QList<bool> changes;
};

} // namespace

// An undo that defines a name again tells the lines built on it whose sources it recorded.
TEST_F(ScopeRemovalTest, AnUndoRedefiningANameTellsTheRecordedDependants)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    Enter(frontEnd, QStringLiteral("a = 1"));
    Enter(frontEnd, QStringLiteral("b = a*2"));
    Enter(frontEnd, QStringLiteral("c = a*3"));
    ZCalcSymbol* b = scope.FindSymbol("b");
    // Both b and c use a, but b alone is recorded in the transaction below. Separate recorders
    // show which of the two lines was told.
    LineChangeNotes recorded;
    LineChangeNotes other;
    scope.GetLine(1)->ExpressionChanged.AddHandler(ZTwoArgDelegate(&recorded, &LineChangeNotes::OnChanged));
    scope.GetLine(2)->ExpressionChanged.AddHandler(ZTwoArgDelegate(&other, &LineChangeNotes::OnChanged));

    // The same redefinition runs first as an edit and then as an undo, with the same recorded
    // source. A single entry in the list proves that the edit told nobody, although it carried the
    // record too.
    for (int kind : { ZCalcTransactionInfo::CalculatorEdit, ZCalcTransactionInfo::Undo }) {
        ZCalcTransactionInfo info(kind);
        info.AddSymbolSource(b, b->id);
        frontEnd.Parser().ResetParse();
        frontEnd.Parser().Parse(QStringLiteral("a = 5"), false);
        ASSERT_GE(frontEnd.Parser().StoreExpression(1, 0, true, QUuid(), &info), 0);
        frontEnd.Parser().ResetParse();
    }
    EXPECT_EQ(recorded.changes, QList<bool>({ true })) << "once, for the undo";
    EXPECT_TRUE(other.changes.isEmpty());
    // b = a*2 follows the new value: 5*2 = 10.
    EXPECT_DOUBLE_EQ(scope.GetLine(1)->GetImmediateValue(), 10.0);
}

// A removal inside a transaction that already moved a dependant's source elsewhere: the dependant
// follows the recorded move; without one it keeps its source. Either way the undo finds the source
// it had.
TEST_F(ScopeRemovalTest, ADependantWhoseSourceTheTransactionMovedFollowsTheMove)
{
    for (const bool mapped : { false, true }) {
        SCOPED_TRACE(mapped ? "a recorded move" : "no recorded move");
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
        Enter(frontEnd, QStringLiteral("a = 1"));
        Enter(frontEnd, QStringLiteral("b = a*2"));
        ZCalcSymbol* b = scope.FindSymbol("b");
        ASSERT_NE(b, nullptr);
        const QUuid bId = b->id;
        ASSERT_FALSE(bId.isNull());

        // The mapping has to be in the transaction before the removal, which is where the scope
        // applies it to the dependant.
        ZCalcTransactionInfo info(ZCalcTransactionInfo::DoOrRedo);
        const QUuid moved = QUuid::createUuid();
        if (mapped)
            info.AddSourceMapping(bId, moved);
        ASSERT_TRUE(scope.RemoveExpression(0, true, &info));
        // With a mapping the line, its symbol and the bridge must all agree on the new id; without
        // one they stay on the old id. The source recorded for the undo is the old id in both
        // cases.
        const QUuid expected = mapped ? moved : bId;
        EXPECT_EQ(b->stype, ZCalcSymbol::Variable);
        EXPECT_EQ(info.SourceOfSymbol(b), bId);
        EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("b = a*2"));
        EXPECT_EQ(scope.GetLine(0)->GetDataSourceId(), expected);
        EXPECT_EQ(b->id, expected);
        EXPECT_NE(DataSourceBridge::GetDataSource(expected), nullptr);
    }
}
