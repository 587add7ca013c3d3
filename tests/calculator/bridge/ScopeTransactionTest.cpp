/*
 * Checks how a scope is copied into a transaction scope, edited there and merged back into the
 * calculator scope. The helpers enter formulas through the parser and read a scope back as a list
 * of texts or link indices, so that each step can be compared as a whole. The merge must leave
 * untouched lines with their sources and report the id of each line it added.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

namespace {

class ScopeTransactionTest : public BridgeRepositoryFixture
{
};

// The list has one entry for each line, the blank one at the end included, which is why the
// expected lists close with an empty text.
QStringList TransactionTexts(ZCalcScopeContainer& scope)
{
    QStringList texts;
    for (int i = 0; i < scope.GetLineCount(); ++i)
        texts.append(scope.GetLine(i)->GetText(0));
    return texts;
}

QList<int> LinkIndices(ZCalcScopeContainer& scope)
{
    QList<int> links;
    for (int i = 0; i < scope.GetLineCount(); ++i)
        links.append(scope.GetLine(i)->GetLinkIndex());
    return links;
}

void Enter(FormulaFrontEnd& frontEnd, int scopeId, int line, const QString& text)
{
    // The scope is switched before parsing so that names are looked up among the lines of the
    // scope being edited. It is set back at the end, as the tests go on working with the
    // calculator scope.
    frontEnd.Parser().SetCurrentScope(scopeId);
    frontEnd.Parser().ResetParse();
    frontEnd.Parser().Parse(text, false);
    ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
    frontEnd.Parser().InsertExpression(scopeId, line, false, QUuid(), &info);
    frontEnd.Parser().ResetParse();
    frontEnd.Parser().SetCurrentScope(ZCalcScopeSet::CalculatorScope);
}

} // namespace

TEST_F(ScopeTransactionTest, CopyEditAndMergeReportEveryAddedSource)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& calculator = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    Enter(frontEnd, 1, -1, QStringLiteral("a = 1"));
    Enter(frontEnd, 1, 1, QStringLiteral("b = a*2"));
    ASSERT_EQ(TransactionTexts(calculator), QStringList({ "a = 1", "b = a*2", "" }));
    const QUuid aId = calculator.GetLine(0)->GetDataSourceId();
    EXPECT_FALSE(aId.isNull());

    ZCalcScopeContainer* transaction
        = frontEnd.Parser().GetScopeSet()->CreateScope(ZCalcScopeSet::TransactionScope, false);
    ASSERT_NE(transaction, nullptr);
    EXPECT_FALSE(transaction->CopyFrom(nullptr));
    ZCalcScopeContainer* blank
        = frontEnd.Parser().GetScopeSet()->CreateScope(ZCalcScopeSet::TemporaryScope, false);
    // Copying a blank scope succeeds without adding lines, unlike a null source, which is refused.
    EXPECT_TRUE(transaction->CopyFrom(blank));
    EXPECT_EQ(transaction->GetLineCount(), 0) << "a blank scope copies nothing";
    EXPECT_TRUE(transaction->CopyFrom(&calculator));
    EXPECT_EQ(TransactionTexts(*transaction), QStringList({ "a = 1", "b = a*2", "" }));
    EXPECT_EQ(LinkIndices(*transaction).mid(0, 2), (QList<int> { 0, 1 })) << "each copy knows its line";

    Enter(frontEnd, 5, 2, QStringLiteral("c = b + 1"));
    Enter(frontEnd, 5, 3, QStringLiteral("d = 4"));
    QMap<int, QUuid> placed;
    EXPECT_TRUE(ZCalcScopeContainer::MergeInto(transaction, &calculator, {}, &placed));
    EXPECT_EQ(TransactionTexts(calculator), QStringList({ "a = 1", "b = a*2", "c = b + 1", "d = 4", "" }));
    EXPECT_EQ(calculator.GetLine(0)->GetDataSourceId(), aId) << "an unchanged line keeps its source";
    ASSERT_EQ(placed.keys(), (QList<int> { 2, 3 })) << "both added lines are reported";
    EXPECT_EQ(placed.value(2), calculator.GetLine(2)->GetDataSourceId());
    EXPECT_EQ(placed.value(3), calculator.GetLine(3)->GetDataSourceId());
    EXPECT_NE(placed.value(2), placed.value(3));
    EXPECT_FALSE(ZCalcScopeContainer::MergeInto(transaction, nullptr, {}, &placed));
}
