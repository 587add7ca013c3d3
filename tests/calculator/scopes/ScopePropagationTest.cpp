/*
 * Stores formulas in scope 1 through the front end and checks how one change travels through the
 * scope: the order in which dependent lines are recalculated, the values and texts that result,
 * and the lines named by the ScopeChanged event. Both tests add lines with EnsureLine, store
 * formulas by line index, and then attach a recorder that copies the changed lines of each event.
 * The second test also covers rename records and moving references from one symbol to another.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

// Each inner list of mEvents is one raised event, so the outer size counts events and the entries
// keep the order the scope reports. Copying the indexes inside the handler keeps them independent
// of later changes in the scope.
class WaveRecorder : public ZEventHandlerHost
{
public:
    explicit WaveRecorder(ZCalcScopeContainer& scope)
    {
        scope.ScopeChanged.AddHandler(ZOneArgDelegate(this, &WaveRecorder::OnChanged));
    }
    void OnChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
    {
        QList<int> lines;
        for (int i = 0; i < scope->GetChangedLineCount(); ++i)
            lines.append(scope->GetChangedLine(i));
        mEvents.append(lines);
    }
    QList<QList<int>> mEvents;
};

int Store(FormulaFrontEnd& frontEnd, int line, const char* text)
{
    const int placed
        = frontEnd.Parser().ParseAndStore(QString::fromUtf8(text), 1, line, false, QUuid(), nullptr);
    frontEnd.Parser().ResetParse();
    return placed;
}

double ValueAt(ZCalcScopeContainer& scope, int line)
{
    return scope.GetLine(line)->GetImmediateValue();
}

} // namespace

// c is entered before b exists and uses both a and b, so line order and dependency order differ.
TEST(ZCalcScopePropagation, AChangeReachesItsDependantsInDependencyOrder)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    for (int i = 0; i < 4; ++i)
        scope.EnsureLine(-1, true);
    ASSERT_EQ(Store(frontEnd, 0, "a = 1"), 0);
    ASSERT_EQ(Store(frontEnd, 1, "c = a + b"), 1);
    ASSERT_EQ(Store(frontEnd, 2, "b = a*2"), 2);
    // The same text is stored again now that b is defined: a = 1 gives b = 2 and c = 1 + 2 = 3.
    ASSERT_EQ(Store(frontEnd, 1, "c = a + b"), 1);
    ASSERT_EQ(Store(frontEnd, 3, "a + c"), 3);
    EXPECT_DOUBLE_EQ(ValueAt(scope, 1), 3.0);

    // Attached after the set-up, so events of the earlier stores are not counted.
    WaveRecorder recorder(scope);
    ASSERT_EQ(Store(frontEnd, 0, "a = 5"), 0);
    EXPECT_DOUBLE_EQ(ValueAt(scope, 2), 10.0);
    EXPECT_DOUBLE_EQ(ValueAt(scope, 1), 15.0) << "c saw the new b";
    EXPECT_DOUBLE_EQ(ValueAt(scope, 3), 20.0) << "the plain formula is rechecked too";
    ASSERT_EQ(recorder.mEvents.size(), 1) << "one event for the whole change";
    EXPECT_EQ(recorder.mEvents.first(), (QList<int> { 0, 2, 1, 3 })) << "b before c, formulas last";
    QStringList texts;
    for (int i = 0; i < scope.GetLineCount(); ++i)
        texts.append(scope.GetLine(i)->GetText(0));
    EXPECT_EQ(texts, QStringList({ "a = 5", "c = a + b", "b = a*2", "a + c" }));
}

TEST(ZCalcScopePropagation, RenameRecordsAndRetargetedReferences)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    scope.EnsureLine(-1, true);
    scope.EnsureLine(-1, true);
    ASSERT_EQ(Store(frontEnd, 0, "y + 1"), 0);
    ASSERT_EQ(Store(frontEnd, 1, "k = 4"), 1);
    ZCalcSymbol* y = scope.FindSymbol("y");
    // No line mentions z or w. They exist just as symbols, which lets the calls below tell used
    // symbols from unused ones.
    ZCalcSymbol* z = scope.LookupSymbol("z");
    ZCalcSymbol* w = scope.LookupSymbol("w");
    ASSERT_TRUE(y && z && w);

    EXPECT_FALSE(scope.PopRenameRecord()) << "nothing recorded yet";
    EXPECT_FALSE(scope.ApplyRenameRecord(z, y));
    EXPECT_FALSE(scope.PushRenameRecord(y, w)) << "no line uses w";
    EXPECT_TRUE(scope.PushRenameRecord(z, y));
    EXPECT_TRUE(scope.IsRenameReversal(y, QStringLiteral("z")));
    EXPECT_FALSE(scope.IsRenameReversal(y, QStringLiteral("q")));
    EXPECT_FALSE(scope.IsRenameReversal(z, QStringLiteral("z")));
    EXPECT_TRUE(scope.PopRenameRecord());
    EXPECT_FALSE(scope.PopRenameRecord());

    WaveRecorder recorder(scope);
    EXPECT_FALSE(scope.RetargetReferences(z, w)) << "no line uses z";
    EXPECT_TRUE(recorder.mEvents.isEmpty());
    EXPECT_TRUE(scope.RetargetReferences(y, w));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("w + 1"));
    EXPECT_EQ(recorder.mEvents, (QList<QList<int>> { { 0 } }));
}
