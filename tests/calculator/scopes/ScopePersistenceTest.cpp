/*
 * Saves scopes to XML and loads them back, comparing line texts, events and the saved text itself.
 * Fill puts parsed formulas on lines, SavedScope writes them out, and a separate front end loads
 * the result. Other tests load handwritten XML to check line indices and the effect of the
 * RulesVersion attribute. The decimal mark and the argument separator are program-wide settings:
 * Fill reads the mark, and the last test changes both and puts them back.
 */
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "tests/support/PrintQString.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

// Keeps the changed lines of each event, one inner list per event, so the outer size gives the
// number of events. The lines are read inside the handler, while the container still lists them.
class EventCounter : public ZEventHandlerHost
{
public:
    explicit EventCounter(ZCalcScopeContainer& scope)
    {
        scope.ScopeChanged.AddHandler(ZOneArgDelegate(this, &EventCounter::OnChanged));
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

QString SavedScope(ZCalcScopeContainer& scope)
{
    // Each save goes into a new document, and the indent of -1 makes toString add no whitespace,
    // so two saves can be compared as strings.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Container"));
    document.appendChild(element);
    scope.Save(element);
    return document.toString(-1);
}

// Lines of the given texts, "" for an empty line, under the separator the program uses now.
void Fill(FormulaFrontEnd& frontEnd, ZCalcScopeContainer& scope, const QList<QByteArray>& texts)
{
    ZCalcExpressionSettings settings;
    // The settings say which mark the formula uses, so they have to follow the decimal point in
    // force when Fill is called.
    settings.usesDC = ZLocaleSettings::GetDecimalPoint() == QStringLiteral(",") ? 1 : 0;
    for (const QByteArray& text : texts) {
        ZCalcScopedExpression* line = scope.GetLine(scope.EnsureLine(-1, true));
        // An empty text still gets a line and an expression, with a null tree, so the lines after
        // it keep their index.
        ASTNode* tree = nullptr;
        if (!text.isEmpty()) {
            frontEnd.ParseText(text);
            tree = CloneTree(frontEnd.Tree());
        }
        line->SetExpression(new ZCalcExpression(settings, tree, 3), false);
    }
    frontEnd.Parser().ResetParse();
}

QStringList Texts(ZCalcScopeContainer& scope)
{
    QStringList texts;
    for (int i = 0; i < scope.GetLineCount(); ++i)
        texts.append(scope.GetLine(i)->GetText(0));
    return texts;
}

} // namespace

TEST(ZCalcScopePersistence, SavedScopesLoadTheSameLinesAndSaveTheSameAgain)
{
    FormulaFrontEnd saving;
    // The empty second line matters: Count includes it, and it has to come back at index 1.
    Fill(saving, *saving.Scope(1), { "y = 2*x + 1", "", "z = sin(y)", "3 + 4" });
    const QString saved = SavedScope(*saving.Scope(1));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(saved));
    const QDomElement element = document.documentElement();
    EXPECT_EQ(element.attribute(QStringLiteral("RulesVersion")), QStringLiteral("1.1"));
    EXPECT_EQ(element.attribute(QStringLiteral("Count")), QStringLiteral("4"));
    EXPECT_EQ(element.attribute(QStringLiteral("Scope")), QStringLiteral("1"));

    FormulaFrontEnd loading;
    ZCalcScopeContainer& scope = *loading.Scope(1);
    // Attached before Load, so that the event raised by loading is seen.
    EventCounter events(scope);
    scope.Load(element);
    EXPECT_EQ(Texts(scope), Texts(*saving.Scope(1)));
    ASSERT_EQ(events.mEvents.size(), 1) << "one event lists every line";
    EXPECT_EQ(events.mEvents.first(), (QList<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(SavedScope(scope), saved);
}

TEST(ZCalcScopePersistence, SavedIndicesPlaceTheLines)
{
    // Builds a saved line holding a single number. The first arg fills the index and the second
    // fills both %2 marks, so Value and String agree.
    const auto expression = [](int index, const char* value) {
        return QStringLiteral(
            "<Expression Index=\"%1\"><ASTNode Type=\"1\" Value=\"%2\" String=\"%2\"/></Expression>")
            .arg(index)
            .arg(QLatin1String(value));
    };
    const struct
    {
        const char* what;
        QString children;
        QStringList texts;
    } cases[] = {
        { "gaps become empty lines", expression(0, "1") + expression(3, "4"), { "1", "", "", "4" } },
        { "a repeated index is skipped", expression(0, "1") + expression(0, "2"), { "1" } },
        { "a negative index is skipped", expression(-1, "1") + expression(1, "2"), { "", "2" } },
        { "a huge index is skipped", expression(2000000000, "1") + expression(0, "2"), { "2" } },
        { "an index that is no number", QStringLiteral("<Expression Index=\"x\"/>"), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDomDocument document;
        ASSERT_TRUE(
            document.setContent(QStringLiteral("<Container>") + c.children + QStringLiteral("</Container>")));
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(1);
        scope.Load(document.documentElement());
        EXPECT_EQ(Texts(scope), c.texts);
        // Loading must not leave its serialization context behind on the container.
        EXPECT_EQ(scope.GetSerializationContext(), nullptr);
    }
}

TEST(ZCalcScopePersistence, FilesWithoutRulesVersionAreReadUnderTheOldRules)
{
    // The same line is loaded twice: without the attribute the stored 4 arrives as 5, and with
    // 1.1, the version that Save writes, it stays 4.
    const QString line = QStringLiteral(
        "<Expression Index=\"0\"><ASTNode Type=\"21\" FuncType=\"49\" Name=\"smooth\"><ASTNode Type=\"25\">"
        "<ASTNode Type=\"1\" Value=\"4\" String=\"4\"/><ASTNode Type=\"3\" Name=\"x\"/></ASTNode></ASTNode>"
        "</Expression>");
    for (const QString& version : { QString(), QStringLiteral(" RulesVersion=\"1.1\"") }) {
        SCOPED_TRACE(version.toStdString());
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<Container%1>%2</Container>").arg(version, line)));
        FormulaFrontEnd frontEnd;
        frontEnd.Scope(1)->Load(document.documentElement());
        // The root's right is the inner node with both arguments, that node's left is the number
        // leaf, and the leaf's own left holds the value.
        const ASTNode* width = frontEnd.Scope(1)->GetLine(0)->GetTree()->right.node->left.node;
        EXPECT_EQ(width->left.number, version.isEmpty() ? 5.0 : 4.0);
    }
}

// A formula typed in a language of the decimal comma, saved and opened again by the program in that
// language, shows the comma as typed, whatever the system's own locale; opened by the program in a
// language of the point, it shows the point. The file keeps the number's text with the mark it was
// typed with and says which that was.
TEST(ZCalcScopePersistence, AFormulaTypedWithTheDecimalCommaComesBackWithTheProgramsMark)
{
    // These settings outlast the test, so the current ones are kept here and set again at the end.
    const QString point = ZLocaleSettings::GetDecimalPoint();
    const QString separator = ZLocaleSettings::GetFunctionArgumentSeparator();
    // Both are set before Fill, which reads the decimal point. The separator changes along with
    // it, as one comma cannot both mark decimals and split arguments.
    ZLocaleSettings::SetDecimalPoint(QStringLiteral(","));
    ZLocaleSettings::SetFunctionArgumentSeparator(QStringLiteral(";"));
    FormulaFrontEnd typing(true);
    Fill(typing, *typing.Scope(1), { "Halb = 0,5 * x^2" });
    // The expression was built from a tree, so its text comes back without the spaces that were
    // typed.
    ASSERT_EQ(Texts(*typing.Scope(1)).value(0), QStringLiteral("Halb=0,5*x^2"));
    const QString saved = SavedScope(*typing.Scope(1));
    for (const bool comma : { true, false }) {
        SCOPED_TRACE(comma ? "opened with the comma" : "opened with the point");
        ZLocaleSettings::SetDecimalPoint(comma ? QStringLiteral(",") : QStringLiteral("."));
        ZLocaleSettings::SetFunctionArgumentSeparator(comma ? QStringLiteral(";") : QStringLiteral(","));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(saved));
        FormulaFrontEnd opening(comma);
        opening.Scope(1)->Load(document.documentElement());
        EXPECT_EQ(Texts(*opening.Scope(1)).value(0),
            comma ? QStringLiteral("Halb=0,5*x^2") : QStringLiteral("Halb=0.5*x^2"));
        // Right of the assignment is the product, and its left is the number leaf. The value is
        // 0.5 in both passes; just the displayed mark differs.
        EXPECT_EQ(opening.Scope(1)->GetLine(0)->GetTree()->right.node->left.node->left.number, 0.5);
    }
    ZLocaleSettings::SetDecimalPoint(point);
    ZLocaleSettings::SetFunctionArgumentSeparator(separator);
}
