/*
 * Exercises the line list of a scope container: adding, moving, finding and clearing lines, and
 * the event that reports changes. Formulas are parsed by the front end, cloned and set on lines of
 * its scope 1. ChangeRecorder is attached after the setup, so the events it holds come from the
 * calls under test.
 */
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

// The changed lines each ScopeChanged reported, read while the event ran.
class ChangeRecorder : public ZEventHandlerHost
{
public:
    explicit ChangeRecorder(ZCalcScopeContainer& scope)
    {
        scope.ScopeChanged.AddHandler(ZOneArgDelegate(this, &ChangeRecorder::OnChanged));
    }
    // Copies the line numbers during the call, because the container's list of changed lines is
    // empty again once the event is over.
    void OnChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
    {
        QList<int> lines;
        for (int i = 0; i < scope->GetChangedLineCount(); ++i)
            lines.append(scope->GetChangedLine(i));
        mEvents.append(lines);
    }
    QList<QList<int>> mEvents;
};

// Lines A, B, C holding the formulas "a = 1", "b = 2", "c = 3".
void FillThreeLines(FormulaFrontEnd& frontEnd, ZCalcScopeContainer& scope)
{
    for (const char* text : { "a = 1", "b = 2", "c = 3" }) {
        frontEnd.ParseText(text);
        // -1 with true adds a line at the end and returns its index. The clone below gives the
        // line a tree separate from the front end's own.
        ZCalcScopedExpression* line = scope.GetLine(scope.EnsureLine(-1, true));
        line->SetExpression(
            new ZCalcExpression(ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()), 3), false);
    }
}

QString Order(ZCalcScopeContainer& scope)
{
    QString names;
    for (int i = 0; i < scope.GetLineCount(); ++i)
        names += scope.GetLine(i)->GetName(false);
    return names;
}

} // namespace

TEST(ZCalcScopeContainer, MovedLinesAreReportedInOneEvent)
{
    const struct
    {
        int from;
        int to;
        int result;
        const char* order;
        QList<int> reported;
    } cases[] = {
        { 0, 3, 2, "bca", { 0, 1, 2 } },
        { 2, 0, 0, "cab", { 0, 1, 2 } },
        { 1, 2, 1, "abc", { 1 } },
        { 0, 4, -1, "abc", {} },
        { 1, 1, -1, "abc", {} },
        { -1, 0, -1, "abc", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.from).arg(c.to).toStdString());
        // Each case gets a new scope, as a move would otherwise change the starting order of the
        // next one.
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(1);
        FillThreeLines(frontEnd, scope);
        ChangeRecorder recorder(scope);
        EXPECT_EQ(scope.MoveLine(c.from, c.to), c.result);
        EXPECT_EQ(Order(scope), QString::fromLatin1(c.order));
        EXPECT_EQ(recorder.mEvents.size(), c.reported.isEmpty() ? 0 : 1)
            << "one event, or none for no change";
        if (!recorder.mEvents.isEmpty())
            EXPECT_EQ(recorder.mEvents.first(), c.reported);
        EXPECT_EQ(scope.GetChangedLineCount(), 0) << "emptied after the event";
    }
}

TEST(ZCalcScopeContainer, LinesAndTheirQueries)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    EXPECT_TRUE(scope.ScopeIsBlank());
    EXPECT_EQ(scope.EnsureLine(0, false), -1) << "no line yet";
    // An index past the end does not create the lines before it: asking for 5 in an empty scope
    // adds a single line, 0.
    EXPECT_EQ(scope.EnsureLine(5, true), 0);
    EXPECT_EQ(scope.EnsureLine(0, false), 0);
    EXPECT_EQ(scope.FindFirstBlankLine(), 0);
    EXPECT_TRUE(scope.IsLineEmpty(0));
    EXPECT_TRUE(scope.IsLineEmpty(7));
    FillThreeLines(frontEnd, scope);
    EXPECT_FALSE(scope.ScopeIsBlank());
    EXPECT_EQ(scope.GetLineCount(), 4);
    EXPECT_EQ(scope.GetExpression(4), nullptr);
    EXPECT_EQ(scope.GetExpressionAccess(-1), nullptr);
    EXPECT_EQ(scope.GetExpressionAccess(2), scope.GetLine(2));
    int scopeId = -1;
    EXPECT_EQ(scope.GetLine(2)->GetScopeIndex(scopeId), 2);
    EXPECT_EQ(scopeId, 1);
    EXPECT_EQ(scope.GetChangedLine(-1), -1);
    EXPECT_EQ(scope.GetChangedLine(0), -1);

    // A symbol is defined by the line whose root is its definition, else by a bad assignment of it.
    ZCalcSymbol* b = scope.FindSymbol("b");
    ASSERT_NE(b, nullptr);
    bool byDefinition = false;
    b->definition = scope.GetLine(2)->GetTree();
    EXPECT_EQ(scope.FindDefiningLine(b, true, &byDefinition), 2);
    EXPECT_TRUE(byDefinition);
    b->definition = nullptr;
    EXPECT_EQ(scope.FindDefiningLine(b, false, &byDefinition), -1);
    frontEnd.ParseText("w = 1 ? 2");
    ZCalcScopedExpression* bad = scope.GetLine(scope.EnsureLine(-1, true));
    bad->SetExpression(new ZCalcExpression(ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()), 3), false);
    ZCalcSymbol* w = scope.FindSymbol("w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(scope.FindDefiningLine(w, true, &byDefinition), 4);
    EXPECT_FALSE(byDefinition);
    EXPECT_EQ(scope.FindBadAssignmentLine(w, true), 4);
    EXPECT_EQ(scope.FindLineById(QUuid::createUuid()), -1);

    ChangeRecorder recorder(scope);
    // Marks collect in the order they are made until the call with true raises the event. The
    // second 3 is dropped as a duplicate and 9 as out of range, since there are five lines, which
    // leaves 3, 1.
    scope.MarkLineChanged(3, false);
    scope.MarkLineChanged(3, false);
    scope.MarkLineChanged(9, false);
    scope.MarkLineChanged(1, true);
    ASSERT_EQ(recorder.mEvents.size(), 1);
    EXPECT_EQ(recorder.mEvents.first(), (QList<int> { 3, 1 }));
    EXPECT_FALSE(scope.NotifyChanged()) << "nothing left to report";

    scope.Clear(false);
    EXPECT_EQ(scope.GetLineCount(), 0);
    EXPECT_EQ(scope.GetSymbolCount(), 0);
    EXPECT_EQ(recorder.mEvents.size(), 1) << "clearing raises no event";
}
