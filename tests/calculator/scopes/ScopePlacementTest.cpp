/*
 * Checks where formulas end up when they are stored, inserted, appended or removed, and which
 * change events follow. Text goes through the front end's parser, which places it on a line of
 * scope 1, while PlacementListener logs the events and answers the duplicate query. EnterLines
 * runs before a listener is attached, so its own events stay out of the log. Inserting and
 * appending take no text and work on the last Parse, so Parse, the placing call and ResetParse
 * belong together in that order.
 */
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"
#include "calculator/scopes/ZCalcDuplicateAssignmentQueryEventArgs.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

// Records every ScopeChanged's lines and answers the duplicate query as told (or not at all).
class PlacementListener : public ZEventHandlerHost
{
public:
    PlacementListener(ZCalcScopeContainer& scope, int answer)
        : mAnswer(answer)
    {
        scope.ScopeChanged.AddHandler(ZOneArgDelegate(this, &PlacementListener::OnChanged));
        // A negative answer leaves the query without a handler, so the container has to decide
        // alone.
        if (answer >= 0)
            scope.DuplicateAssignmentQuery.AddHandler(ZTwoArgDelegate(this, &PlacementListener::OnQuery));
    }
    void OnChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
    {
        QList<int> lines;
        for (int i = 0; i < scope->GetChangedLineCount(); ++i)
            lines.append(scope->GetChangedLine(i));
        mEvents.append(lines);
    }
    void OnQuery(ZCalcParserLib::ICalculationScopeContainer*, ZCalcDuplicateAssignmentQueryEventArgs* args)
    {
        mAsked.append(QString::fromUtf8(args->name));
        // Just the answer 1 asks for replacement; 0 declines by setting false.
        args->replace = mAnswer == 1;
    }
    int mAnswer;
    QList<QList<int>> mEvents;
    QStringList mAsked;
};

QStringList PlacedTexts(ZCalcScopeContainer& scope)
{
    QStringList texts;
    for (int i = 0; i < scope.GetLineCount(); ++i)
        texts.append(scope.GetLine(i)->GetText(0));
    return texts;
}

// Stores each text in a new last line, as the calculator window enters lines into its trailing one.
void EnterLines(FormulaFrontEnd& frontEnd, const QStringList& texts)
{
    for (const QString& text : texts) {
        // The new last line is made first, so storing has to return that same index. A failed
        // ASSERT_EQ ends this helper, not the test that called it.
        const int line = frontEnd.Scope(1)->EnsureLine(-1, true);
        ASSERT_EQ(frontEnd.Parser().ParseAndStore(text, 1, line, false, QUuid(), nullptr), line);
    }
    frontEnd.Parser().ResetParse();
}

} // namespace

TEST(ZCalcScopePlacement, StoringDecidesByTheAssignedName)
{
    // answer: -1 no handler, 0 declines, 1 replaces.
    const struct
    {
        const char* what;
        const char* text;
        int line;
        bool force;
        int answer;
        int placed;
        QStringList texts;
        QStringList asked;
        QList<QList<int>> events;
    } cases[] = {
        { "a plain formula past the end is appended", "a + 1", 7, false, 0, 2, { "a = 1", "b = a", "a + 1" },
            {}, { { 2 } } },
        { "a new name past the end is refused", "c = 3", 7, false, 0, -1, { "a = 1", "b = a" }, {}, {} },
        { "a new name replaces the line", "c = 3", 1, false, 0, 1, { "a = 1", "c = 3" }, {}, { { 1 } } },
        { "the own line never asks; b follows", "a = 5", 0, false, 0, 0, { "a = 5", "b = a" }, {},
            { { 0, 1 } } },
        { "declined duplicate", "a = 7", 1, false, 0, 1, { "a = 1", "b = a" }, { "a" }, {} },
        { "duplicate without a handler is placed", "a = 7", 1, false, -1, 1, { "a = 1", "a = 7" }, {},
            { { 1 } } },
        { "a replaced duplicate moves the definition", "a = 7", 1, false, 1, -1, { "", "a = 7" }, { "a" },
            { { 1, 0 } } },
        { "forced takes over without asking", "a = 7", 1, true, 0, -1, { "", "a = 7" }, {}, { { 1, 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(1);
        EnterLines(frontEnd, { "a = 1", "b = a" });
        // Attached after the two lines are entered, so the log starts with the store under test.
        PlacementListener listener(scope, c.answer);
        EXPECT_EQ(frontEnd.Parser().ParseAndStore(c.text, 1, c.line, c.force, QUuid(), nullptr), c.placed);
        frontEnd.Parser().ResetParse();
        EXPECT_EQ(PlacedTexts(scope), c.texts);
        EXPECT_EQ(listener.mAsked, c.asked);
        EXPECT_EQ(listener.mEvents, c.events);
    }
}

TEST(ZCalcScopePlacement, InsertingKeepsATrailingEmptyLineAndReportsTheShiftedLines)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    PlacementListener listener(scope, -1);
    ZCalcTransactionInfo info(ZCalcTransactionInfo::Plain);
    frontEnd.Parser().Parse(QStringLiteral("x = 2"), false);
    EXPECT_EQ(frontEnd.Parser().InsertExpression(1, -1, false, QUuid(), &info), 0);
    frontEnd.Parser().ResetParse();
    EXPECT_EQ(info.GetScopeId(), 1);
    EXPECT_EQ(info.GetLineIndex(), 0);
    EXPECT_EQ(PlacedTexts(scope), QStringList({ "x = 2", "" }));

    frontEnd.Parser().Parse(QStringLiteral("y = x"), false);
    // Inserting at 0 pushes "x = 2" and the trailing empty line down by one. No second empty line
    // is added, since one is already at the end.
    EXPECT_EQ(frontEnd.Parser().InsertExpression(1, 0, false, QUuid(), nullptr), 0);
    frontEnd.Parser().ResetParse();
    EXPECT_EQ(PlacedTexts(scope), QStringList({ "y = x", "x = 2", "" }));
    ASSERT_FALSE(listener.mEvents.isEmpty());
    EXPECT_EQ(listener.mEvents.last(), (QList<int> { 0, 1, 2 })) << "every line that moved down";

    frontEnd.Parser().Parse(QStringLiteral("q = 1"), false);
    // There are three lines, so 9 is refused and the count below stays at 3.
    EXPECT_EQ(frontEnd.Parser().InsertExpression(1, 9, false, QUuid(), nullptr), -1) << "past the end";
    frontEnd.Parser().ResetParse();
    EXPECT_EQ(scope.GetLineCount(), 3);
}

TEST(ZCalcScopePlacement, AppendingAndEmptyLines)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    EnterLines(frontEnd, { "a = 1" });
    PlacementListener listener(scope, 0);

    frontEnd.Parser().Parse(QStringLiteral("a = 2"), false);
    EXPECT_EQ(frontEnd.Parser().AppendExpression(1), -1) << "a defined name is not appended";
    frontEnd.Parser().ResetParse();
    frontEnd.Parser().Parse(QStringLiteral("a * 3"), false);
    EXPECT_EQ(frontEnd.Parser().AppendExpression(1), 1);
    frontEnd.Parser().ResetParse();
    EXPECT_TRUE(listener.mEvents.isEmpty()) << "appending raises no event";
    EXPECT_EQ(scope.GetChangedLineCount(), 1) << "the line waits for the next notification";
    scope.NotifyChanged();

    // The result is a status and not a line index: 1 means refused, as 5 is past the end of two
    // lines, and 0 means done.
    EXPECT_EQ(scope.InsertEmptyLine(5), 1);
    EXPECT_EQ(scope.InsertEmptyLine(1), 0);
    EXPECT_EQ(PlacedTexts(scope), QStringList({ "a = 1", "", "a * 3" }));
    EXPECT_EQ(listener.mEvents.last(), (QList<int> { 1, 2 }));
    const int events = listener.mEvents.size();
    EXPECT_EQ(scope.InsertEmptyLine(-1), 0);
    EXPECT_EQ(scope.GetLineCount(), 4) << "a negative index appends";
    EXPECT_EQ(listener.mEvents.size(), events) << "without an event";
}

TEST(ZCalcScopePlacement, RemovingLines)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    EnterLines(frontEnd, { "a = 1", "b = 2", "a + b" });
    PlacementListener listener(scope, 0);
    EXPECT_FALSE(scope.RemoveExpression(3, true, nullptr));
    EXPECT_FALSE(scope.RemoveExpression(-1, true, nullptr));
    EXPECT_TRUE(listener.mEvents.isEmpty());

    ZCalcSymbol* a = scope.FindSymbol("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(scope.RemoveExpression(0, true, nullptr));
    // The symbol outlives its definition because "a + b" still uses it, so the pointer fetched
    // before the removal can still be read.
    EXPECT_EQ(a->stype, ZCalcSymbol::Undefined);
    EXPECT_EQ(PlacedTexts(scope), QStringList({ "b = 2", "a + b" }));
    // The formula using a hears of the removal first, then every line from the removed one on.
    EXPECT_EQ(listener.mEvents, (QList<QList<int>> { { 2 }, { 0, 1 } }));

    EXPECT_TRUE(scope.RemoveExpression(1, true, nullptr));
    // Just "b = 2" is left by now, so this call empties the line instead of deleting it. Repeating
    // it on the empty line succeeds too and leaves the count at 1.
    EXPECT_TRUE(scope.RemoveExpression(0, true, nullptr));
    EXPECT_EQ(scope.GetLineCount(), 1) << "the only line stays";
    EXPECT_TRUE(scope.IsLineEmpty(0));
    EXPECT_TRUE(scope.RemoveExpression(0, true, nullptr));
    EXPECT_EQ(scope.GetLineCount(), 1);
}

TEST(ZCalcScopePlacement, EvaluationSettingsOnlyWithTheSameDecimalMark)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    EnterLines(frontEnd, { "s = sin(90)" });
    // A copy, so flipping values here does not touch the line before ApplyEvaluationSettings is
    // called.
    ZCalcExpressionSettings settings = *scope.GetLine(0)->GetSettings();
    settings.usesDeg = !settings.usesDeg;
    // Differs from settings in the decimal mark alone, so the refusal below comes from the mark
    // and not from the changed usesDeg.
    ZCalcExpressionSettings otherMark = settings;
    otherMark.usesDC = !otherMark.usesDC;
    EXPECT_FALSE(scope.ApplyEvaluationSettings(0, &otherMark, true));
    // The scope has a single line, so index 1 does not exist and valid settings are refused as
    // well.
    EXPECT_FALSE(scope.ApplyEvaluationSettings(1, &settings, true));
    EXPECT_TRUE(scope.ApplyEvaluationSettings(0, &settings, true));
    EXPECT_EQ(scope.GetLine(0)->GetSettings()->usesDeg, settings.usesDeg);
}

TEST(ZCalcScopePlacement, RemovingTheLastUserOfAnUndefinedNameDropsItsNameLine)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    // "w =" names w without defining it, and the third line is its single user, though it uses w
    // twice. q is undefined too, but no line of its own names it.
    EnterLines(frontEnd, { "k = 2", "w =", "w + w*k", "q + 1" });
    ASSERT_NE(scope.FindSymbol("w"), nullptr);
    PlacementListener listener(scope, 0);
    EXPECT_TRUE(scope.RemoveExpression(2, true, nullptr));
    EXPECT_EQ(PlacedTexts(scope), QStringList({ "k = 2", "q + 1" }));
    EXPECT_EQ(scope.FindSymbol("w"), nullptr);
    EXPECT_NE(scope.FindSymbol("k"), nullptr) << "still defined";
    EXPECT_NE(scope.FindSymbol("q"), nullptr) << "still used";
    ASSERT_EQ(listener.mEvents.size(), 1);
    EXPECT_EQ(listener.mEvents.first(), (QList<int> { 1 }));
}
