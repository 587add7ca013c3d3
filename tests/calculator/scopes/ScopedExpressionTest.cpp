/*
 * Exercises a single scoped line through its life: without an expression, with cached texts, with
 * arguments corrected or added, while raising events, and through saving to XML and loading again.
 * Most lines come from LineOf, which parses a text in the front end and gives the line a copy of
 * the resulting tree. Several tests then change that tree or the expression and read the result
 * back through GetText, so they also check when the cached texts are dropped. In the load tests, a
 * serialization context carries what is learned about a line besides its tree.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZExpressionChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZImmediateCalculationValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A line of scope 1 holding a copy of the front end's last tree, transforms turned back into calls.
std::unique_ptr<ZCalcScopedExpression> LineOf(FormulaFrontEnd& frontEnd, const char* text)
{
    // The next ParseText replaces the front end's tree, so the line needs its own copy; some tests
    // parse again while an earlier line is still in use.
    frontEnd.ParseText(text);
    return std::make_unique<ZCalcScopedExpression>(
        frontEnd.Scope(1), ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()));
}

// Writes three kinds of event into one list, so a test can check their order relative to each
// other as well as their number.
class EventLog : public ZEventHandlerHost
{
public:
    explicit EventLog(ZCalcScopedExpression& line)
    {
        line.ExpressionChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnChanged));
        line.ImmediateValueChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnValue));
        line.ExpressionRemoved.AddHandler(ZTwoArgDelegate(this, &EventLog::OnRemoved));
    }
    void OnChanged(ZCalculationSupport::ICalculationExpression&, ZExpressionChangedEventArgs& args)
    {
        mLines << QStringLiteral("changed %1").arg(args.change);
    }
    void OnValue(ZCalculationSupport::ICalculationExpression&, ZImmediateCalculationValueChangedEventArgs&)
    {
        mLines << QStringLiteral("value");
    }
    void OnRemoved(ZCalcParserLib::ICalculationExpressionAccess&, ZExpressionRemovedEventArgs& args)
    {
        mLines << QStringLiteral("removed %1").arg(args.scopeId);
    }
    QStringList mLines;
};

// Replaces the text of the first number literal of the tree.
void RetypeFirstNumber(ASTNode* node, const char* text)
{
    ZCalcNodeList numbers;
    CollectNodesOfType(node, ASTNode::Number, ASTNode::BadNode, numbers);
    ASSERT_FALSE(numbers.isEmpty());
    // The node owns its text: the old one is released first, and the new one is allocated with
    // CalcDupText so that it can be released the same way. The numeric value in left.number stays
    // as it was, and the line is not told of the edit.
    CalcFreeText(numbers.first()->right.text);
    numbers.first()->right.text = CalcDupText(QByteArray(text));
}

} // namespace

TEST(ZCalcScopedExpression, LinesWithoutAnExpressionAnswerDefaults)
{
    FormulaFrontEnd frontEnd;
    ZCalcScopedExpression empty(frontEnd.Scope(1), nullptr);
    EXPECT_EQ(empty.GetLinkIndex(), -1000000);
    // State 3 is also what a line with an expression reports before its first check, so it does
    // not by itself mean that the expression is missing. The link index does tell them apart:
    // -1000000 here, -1 below.
    EXPECT_EQ(empty.GetState(), 3);
    EXPECT_EQ(empty.GetCalculationCategory(), 10);
    ZDataValue y;
    EXPECT_EQ(empty.EvaluateAtValue(ZDataValue::MakeSet(1.0), y), 3);
    EXPECT_EQ(empty.EvaluateWithParameters(ZDataValue::MakeSet(1.0), nullptr, y), 3);
    ZDataValue result[2];
    EXPECT_EQ(empty.EvaluateAtIndex(QUuid(), 0, nullptr, nullptr, false, result), 3);
    EXPECT_TRUE(empty.GetDataSourceId().isNull());
    EXPECT_FALSE(empty.IsValid(true));
    EXPECT_TRUE(empty.GetText(8).isEmpty());
    EXPECT_EQ(empty.GetSettings(), nullptr);
    // Starts at 0 so that the write is visible: the line has no position in the scope, yet the
    // scope id 1 is still delivered.
    int scope = 0;
    EXPECT_EQ(empty.GetScopeIndex(scope), -1);
    EXPECT_EQ(scope, 1);

    const auto made = LineOf(frontEnd, "y = 2");
    EXPECT_EQ(made->GetLinkIndex(), -1);
    EXPECT_EQ(made->GetState(), 3) << "not yet checked";
    EXPECT_EQ(made->GetExpression(), static_cast<ZCalculationSupport::ICalculationExpression*>(made.get()));
}

TEST(ZCalcScopedExpression, TextsAreCachedUntilInvalidated)
{
    FormulaFrontEnd frontEnd;
    const auto line = LineOf(frontEnd, "y = 2*x");
    // These first reads fill three separate caches: the texts for options 8 and 13, and the
    // display text.
    const QString plain = line->GetText(8);
    const QString html = line->GetText(13);
    const QString display = line->GetDisplayText(0);
    ASSERT_TRUE(plain.contains(QLatin1Char('2')) && html.contains(QLatin1Char('2')));
    EXPECT_NE(plain, html);
    EXPECT_TRUE(display.startsWith(QLatin1String("<math")) && display.contains(QLatin1String("<mn>2</mn>")))
        << display.toStdString();
    // The tree is edited behind the line's back, so a cached text still shows 2 while a freshly
    // rendered one shows 3.
    RetypeFirstNumber(line->GetTree(), "3");
    EXPECT_EQ(line->GetText(8), plain) << "rendered once";
    EXPECT_EQ(line->GetText(13), html);
    EXPECT_TRUE(line->GetText(0).contains(QLatin1Char('3'))) << "other options render afresh";
    EXPECT_TRUE(line->GetDisplayText(0x4000).contains(QLatin1Char('3'))) << "a fresh display text";
    // Option 0x1000 is answered from the cache, unlike 0x4000 above, whose fresh result did not
    // replace the cached text.
    EXPECT_EQ(line->GetDisplayText(0x1000), display) << "the cache is untouched";
    line->InvalidateTexts();
    EXPECT_TRUE(line->GetText(8).contains(QLatin1Char('3')));
    EXPECT_TRUE(line->GetText(13).contains(QLatin1Char('3')));
    EXPECT_TRUE(line->GetDisplayText(0).contains(QLatin1Char('3')));
    EXPECT_EQ(line->GetName(false), QStringLiteral("y"));

    // The hyphen would read as a minus, so the name needs quotes in a formula. GetName(true) keeps
    // them and GetName(false) gives the bare name.
    const auto quoted = LineOf(frontEnd, "\"a-b\" = 2");
    EXPECT_EQ(quoted->GetName(true), QStringLiteral("\"a-b\""));
    EXPECT_EQ(quoted->GetName(false), QStringLiteral("a-b"));
    const auto unassigned = LineOf(frontEnd, "1+2");
    EXPECT_EQ(unassigned->GetName(true), QStringLiteral("1+2")) << "a formula without target is its text";
}

// An even width moves up to an odd one, as 6 becomes 7, and the result is kept within bounds: 2
// becomes 5 and not 3, and 2000000 becomes 999999. A width that already fits, such as 7, is left
// alone and the call returns false. The last case shows that the value counts and not the
// spelling, since 6e0 is also rewritten as 7.
TEST(ZCalcScopedExpression, SmoothWidthsAreMadeOddAndBounded)
{
    const struct
    {
        const char* formula;
        bool changed;
        const char* width;
        double value;
    } cases[] = {
        { "smooth(2, x)", true, "5", 5 },
        { "smooth(6, x)", true, "7", 7 },
        { "smooth(7, x)", false, "7", 7 },
        { "smooth(2000000, x)", true, "999999", 999999 },
        { "smooth(6e0, x)", true, "7", 7 },
    };
    FormulaFrontEnd frontEnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto line = LineOf(frontEnd, c.formula);
        // Fills the text cache with the old width, so the last check proves that the correction
        // dropped it.
        line->GetText(8);
        EXPECT_EQ(line->NormalizeSmoothWidths(), c.changed);
        // The call's right child is its argument list, and the left child of that list is the
        // width. Its value and its text are stored separately and must change together.
        const ASTNode* width = line->GetTree()->right.node->left.node;
        EXPECT_EQ(QByteArray(width->right.text), QByteArray(c.width));
        EXPECT_EQ(width->left.number, c.value);
        EXPECT_TRUE(line->GetText(8).contains(QLatin1String(c.width))) << "the texts are rendered again";
    }
}

// The added argument is named after the variable with the first free number from 2 on: x gives x2,
// or x3 when x2 is taken. In the integral case there is no argument list yet, so 2*t becomes the
// first item of a new list and t2 the second.
TEST(ZCalcScopedExpression, MissingDerivativeArgumentsGetNewNames)
{
    const struct
    {
        const char* formula;
        const char* existing;
        const char* tree;
        const char* newName;
    } cases[] = {
        { "v = derivative(5, x)", nullptr, "=(v,derivative(list(5,list(x,x2))))", "x2" },
        { "v = derivative(5, x)", "x2", "=(v,derivative(list(5,list(x,x3))))", "x3" },
        { "v = integral(2*t)", nullptr, "=(v,integral(list(*(2,t),t2)))", "t2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        // Each case gets its own scope, because the added name is entered as a symbol there and
        // would be taken for the cases after it.
        FormulaFrontEnd frontEnd;
        // A symbol in the scope is enough to occupy the name; no line has to use it.
        if (c.existing)
            frontEnd.Scope(1)->LookupSymbol(c.existing);
        const auto line = LineOf(frontEnd, c.formula);
        QStringList oldNames;
        QStringList newNames;
        EXPECT_TRUE(line->AddMissingDerivativeArguments(oldNames, newNames));
        EXPECT_EQ(TreeText(line->GetTree()), QString::fromUtf8(c.tree));
        EXPECT_EQ(newNames, QStringList { QString::fromUtf8(c.newName) });
        EXPECT_EQ(oldNames.size(), 1);
        EXPECT_NE(frontEnd.Scope(1)->FindSymbol(c.newName), nullptr);
        EXPECT_FALSE(line->AddMissingDerivativeArguments(oldNames, newNames)) << "nothing left to add";
    }
}

TEST(ZCalcScopedExpression, EventsOfReplacingReleasingAndValues)
{
    FormulaFrontEnd frontEnd;
    const auto line = LineOf(frontEnd, "y = 2");
    EventLog log(*line);
    frontEnd.ParseText("y = 3");
    // The test keeps no pointer to the new expression, so the line has to take it over.
    line->SetExpression(new ZCalcExpression(ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()), 3), true);
    EXPECT_TRUE(line->GetText(8).contains(QLatin1Char('3')));
    line->NotifyTextChanged();
    line->RaiseChanged(false);
    line->RecomputeImmediateValue(false);
    // Repeated on purpose: the value event is raised again although the formula has not changed in
    // between.
    line->RecomputeImmediateValue(false);
    line->ReleaseExpression(false, true);
    // After the release the line answers like one that was created without an expression.
    EXPECT_EQ(line->GetWorkingExpression(), nullptr);
    EXPECT_TRUE(line->GetText(8).isEmpty());
    // The six notifying calls above leave six entries in call order. The last one carries the
    // scope id, 1.
    EXPECT_EQ(
        log.mLines, (QStringList { "changed 0", "changed 1", "changed 3", "value", "value", "removed 1" }));
}

// Saves one good and one faulty line, proves that the XML is well formed, loads both into new
// lines, and saves the good one again to compare the two elements.
TEST(ZCalcScopedExpression, LinesAreSavedAndLoaded)
{
    FormulaFrontEnd frontEnd;
    // Saved under the separator the program uses now, so that loading converts nothing.
    ZCalcExpressionSettings settings;
    settings.usesDC = ZLocaleSettings::GetDecimalPoint() == QStringLiteral(",") ? 1 : 0;
    frontEnd.ParseText("v = 2*x");
    const auto line
        = std::make_unique<ZCalcScopedExpression>(frontEnd.Scope(1), settings, CloneTree(frontEnd.Tree()));
    const QUuid id = QUuid::createUuid();
    // A bound line: the expression and its assigned symbol carry the source's id.
    line->GetWorkingExpression()->StoreDataSourceId(id);
    line->GetAssignedSymbol()->id = id;
    // The space after \x01 ends the hex escape; directly followed by the 2 it would be read as one
    // longer escape.
    const auto bad = LineOf(frontEnd, "w = 1 \x01 2");
    bad->SetStateWithChar(32, QChar(1));

    QDomDocument document;
    QDomElement container = document.createElement(QStringLiteral("Container"));
    document.appendChild(container);
    ZCalcScopeSerializationContext saving(&frontEnd.Parser(), 1, 1.1);
    for (ZCalcScopedExpression* saved : { line.get(), bad.get() }) {
        QDomElement element = document.createElement(QStringLiteral("Expression"));
        container.appendChild(element);
        saved->Save(element, saving);
    }
    const QDomElement first = container.firstChildElement();
    for (const char* name : { "UsesDeg", "UsesDC", "UsesTM", "EUID" })
        EXPECT_TRUE(first.hasAttribute(QLatin1String(name))) << name;
    // The attribute is written for the line with state 32 and left out for the good one.
    EXPECT_FALSE(first.hasAttribute(QStringLiteral("ExpValidity")));
    const QDomElement second = first.nextSiblingElement();
    EXPECT_EQ(second.attribute(QStringLiteral("ExpValidity")), QStringLiteral("32"));

    // The pasted control character cannot break the document.
    const QString text = document.toString(-1);
    // U+0001 is not allowed in XML 1.0, so a raw copy of it would make this reader stop with an
    // error. Saving puts the replacement character U+FFFD in its place.
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(second.attribute(QStringLiteral("UnknownChar")), QString(QChar(0xFFFD)));

    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(text));
    ZCalcScopeSerializationContext loading(&frontEnd.Parser(), 1, 1.1);
    ZCalcScopedExpression loaded(frontEnd.Scope(1), nullptr);
    QDomElement loadedElement = reread.documentElement().firstChildElement();
    loaded.Load(loadedElement, loading);
    EXPECT_EQ(loaded.GetDataSourceId(), id);
    EXPECT_EQ(loaded.GetState(), 3) << "bound when the scope recalculates";
    EXPECT_EQ(loaded.GetText(8), line->GetText(8));
    ZCalcScopedExpression loadedBad(frontEnd.Scope(1), nullptr);
    loadedBad.Load(loadedElement.nextSiblingElement(), loading);
    int validity = 0;
    QChar unknown;
    // The saved state and the unknown character are handed over through the loading context,
    // looked up by line. A line whose element had no such attribute has no entry, as the last
    // check shows.
    EXPECT_TRUE(loading.FindValidity(&loadedBad, validity));
    EXPECT_EQ(validity, 32);
    EXPECT_TRUE(loading.FindUnknownChar(&loadedBad, unknown));
    EXPECT_FALSE(loading.FindValidity(&loaded, validity));

    // A second save of the loaded line is the same.
    QDomDocument again;
    QDomElement againElement = again.createElement(QStringLiteral("Expression"));
    again.appendChild(againElement);
    loaded.Save(againElement, saving);
    // The first element is copied into a document of its own, so that the comparison leaves out
    // the container and the faulty line.
    QDomDocument firstOnly;
    firstOnly.appendChild(firstOnly.importNode(first, true));
    EXPECT_EQ(again.toString(-1), firstOnly.toString(-1));
    // The id was made up for this test, so both expressions give it up before they are destroyed.
    line->GetWorkingExpression()->StoreDataSourceId(QUuid());
    loaded.GetWorkingExpression()->StoreDataSourceId(QUuid());
}

TEST(ZCalcScopedExpression, LoadConvertsLiteralsOfTheOtherSeparator)
{
    // The program's own mark, that of its language: the system's locale reaches no formula.
    const bool programComma = ZLocaleSettings::GetDecimalPoint() == QStringLiteral(",");
    FormulaFrontEnd frontEnd;
    // One of the two rounds has a file that matches the program's separator and the other has one
    // that does not, whichever mark the program uses.
    for (bool fileComma : { true, false }) {
        SCOPED_TRACE(fileComma);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(
            QStringLiteral("<Expression UsesDeg=\"FALSE\" UsesDC=\"%1\" UsesTM=\"TRUE\">"
                           "<ASTNode Type=\"1\" Value=\"3.5\" String=\"%2\"/></Expression>")
                .arg(fileComma ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                    fileComma ? QStringLiteral("3,5") : QStringLiteral("3.5"))));
        ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.1);
        ZCalcScopedExpression line(frontEnd.Scope(1), nullptr);
        line.Load(document.documentElement(), context);
        // Mode 0 means no conversion, 1 turns points into commas and 2 commas into points. For a
        // program using the point, a file with "3,5" gives mode 2 and the text "3.5".
        const int expectedMode = fileComma == programComma ? 0 : (programComma ? 1 : 2);
        EXPECT_EQ(context.GetDecimalMode(), expectedMode);
        // After loading, the settings describe the program's separator and no longer that of the
        // file, in step with the converted text.
        EXPECT_EQ(line.GetSettings()->usesDC != 0, programComma);
        EXPECT_TRUE(line.GetUsesTM());
        EXPECT_EQ(
            QByteArray(line.GetTree()->right.text), programComma ? QByteArray("3,5") : QByteArray("3.5"));
        // The Value attribute is written with a point in both files, so the number is the same
        // with or without conversion.
        EXPECT_EQ(line.GetTree()->left.number, 3.5);
    }
}
