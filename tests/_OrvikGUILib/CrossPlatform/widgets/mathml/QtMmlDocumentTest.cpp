/*
 * Checks a MathML document object from text to pixels: parsing, writing back, copying, refusing
 * bad input, layout and painting. The tests feed a string to SetContent, then judge the result by
 * the text of ToMathMLText, by walking the node tree from RootNode, or by the rectangles the nodes
 * report. Two helpers serve them: one builds deeply nested input, the other flattens a tree into a
 * list of names. Node pointers belong to the document's current formula, so they are fetched again
 * after new content is set.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"
#include "tests/support/PrintQString.h"

#include <QImage>
#include <QPainter>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// The start tag is left open on purpose: a case appends ">" and children, or "/>" when the root is
// written empty.
const QString MathStart
    = QStringLiteral("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\""
                     " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"");

// Builds a formula whose elements nest exactly depth levels, counting math and mi. Nested(64)
// holds 62 rows, since the loop runs from level 1 to 62. Below 2 the result stays at two levels.
QString Nested(int depth)
{
    QString text = QStringLiteral("<math>");
    for (int level = 1; level < depth - 1; ++level)
        text += QStringLiteral("<mrow>");
    text += QStringLiteral("<mi>x</mi>");
    for (int level = 1; level < depth - 1; ++level)
        text += QStringLiteral("</mrow>");
    return text + QStringLiteral("</math>");
}

// The kinds of the nodes met walking the tree depth first, as element names ("#" for text, "?" unknown).
QStringList Kinds(const MmlNode* node)
{
    QStringList kinds;
    // A null node gives an empty list, so the root of a refused document can be passed too.
    if (!node)
        return kinds;
    const QString name = Mml::ElementName(node->GetNodeType());
    // Text is tested before the name, so a text node gives "#" whatever ElementName returns for
    // it.
    kinds << (node->GetNodeType() == Mml::TextNode ? QStringLiteral("#")
            : name.isEmpty()                       ? QStringLiteral("?")
                                                   : name);
    for (const MmlNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        kinds << Kinds(child);
    return kinds;
}

struct WrittenCase
{
    // Printed with a failure, as the loop over the cases has no other way to tell them apart.
    const char* mName;
    QString mText;
    // What the document writes, and what its copy writes.
    QString mWritten;
    // Differs from mWritten where a row was inferred: the document leaves that row out, its copy
    // writes it as an mrow.
    QString mCopyWritten;
};

// Each case goes through three writers: the parsed document, a copy constructed from it and a
// document assigned from it. The last two must agree with each other, but not always with the
// first.
TEST(QtMmlDocumentTest, TheWriterGivesPrefixedElementsAndItsCopyWritesInferredRows)
{
    const QString xmo = QStringLiteral("<mml:mi>x</mml:mi><mml:mo>=</mml:mo><mml:mn>2</mml:mn>");
    // Some inputs are accepted yet lose something in writing. The fence drops its element and its
    // open attribute, and a lone mi as root parses but is written as an empty math element. In the
    // mstyle case mathcolor comes first in the input and second in the output, and the single
    // quotes round note become double ones.
    const WrittenCase cases[] = {
        { "tokens in an inferred row", QStringLiteral("<math><mi>x</mi><mo>=</mo><mn>2</mn></math>"),
            MathStart + ">" + xmo + "</mml:math>",
            MathStart + "><mml:mrow>" + xmo + "</mml:mrow></mml:math>" },
        { "an explicit row", QStringLiteral("<math><mrow><mi>x</mi><mo>=</mo><mn>2</mn></mrow></math>"),
            MathStart + "><mml:mrow>" + xmo + "</mml:mrow></mml:math>",
            MathStart + "><mml:mrow>" + xmo + "</mml:mrow></mml:math>" },
        { "a fence is its contents",
            QStringLiteral("<math><mfenced open=\"[\"><mi>a</mi><mi>b</mi></mfenced></math>"),
            MathStart + "><mml:mi>a</mml:mi><mml:mi>b</mml:mi></mml:math>",
            MathStart + "><mml:mi>a</mml:mi><mml:mi>b</mml:mi></mml:math>" },
        { "a token root", QStringLiteral("<mi>x</mi>"), MathStart + "/>", MathStart + "/>" },
        { "attributes sorted and escaped",
            QStringLiteral("<math><mstyle mathcolor=\"red\" displaystyle=\"true\"><mi "
                           "note='a&lt;b'>&lt;</mi></mstyle></math>"),
            MathStart
                + "><mml:mstyle displaystyle=\"true\" mathcolor=\"red\"><mml:mi "
                  "note=\"a&lt;b\">&lt;</mml:mi></mml:mstyle></mml:math>",
            MathStart
                + "><mml:mstyle displaystyle=\"true\" mathcolor=\"red\"><mml:mi "
                  "note=\"a&lt;b\">&lt;</mml:mi></mml:mstyle></mml:math>" },
        { "an unknown element is its contents",
            QStringLiteral("<math><mrow><semantics><mi>y</mi></semantics></mrow></math>"),
            MathStart + "><mml:mrow><mml:mi>y</mml:mi></mml:mrow></mml:math>",
            MathStart + "><mml:mrow><mml:mi>y</mml:mi></mml:mrow></mml:math>" },
        { "a fraction and an empty element",
            QStringLiteral("<math><mfrac><mn>1</mn><mspace width=\"1em\"/></mfrac></math>"),
            MathStart + "><mml:mfrac><mml:mn>1</mml:mn><mml:mspace width=\"1em\"/></mml:mfrac></mml:math>",
            MathStart + "><mml:mfrac><mml:mn>1</mml:mn><mml:mspace width=\"1em\"/></mml:mfrac></mml:math>" },
        { "an empty document", QString(), QString(), QString() },
    };
    for (const WrittenCase& entry : cases) {
        QtMmlDocument document;
        // The empty text is the one case that SetContent must refuse; it then writes an empty
        // string rather than an empty math element.
        EXPECT_EQ(document.SetContent(entry.mText), !entry.mText.isEmpty()) << entry.mName;
        EXPECT_EQ(document.ToMathMLText(), entry.mWritten) << entry.mName;
        const QtMmlDocument copy(document);
        EXPECT_EQ(copy.ToMathMLText(), entry.mCopyWritten) << entry.mName;
        QtMmlDocument assigned;
        // The target already holds another formula, so the assignment must replace content and not
        // merely fill an empty document.
        assigned.SetContent(QStringLiteral("<mi>old</mi>"));
        assigned = document;
        EXPECT_EQ(assigned.ToMathMLText(), entry.mCopyWritten) << entry.mName;
    }
}

TEST(QtMmlDocumentTest, WhatTheWriterWritesReadsBackToTheSameText)
{
    QtMmlDocument document;
    ASSERT_TRUE(document.SetContent(QStringLiteral(
        "<math><msup><mi>e</mi><mrow><mo>-</mo><mi>t</mi></mrow></msup><mo>&sdot;</mo>"
        "<msqrt><mn>2</mn><mi>&pi;</mi></msqrt><mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable></math>")));
    // The expected text is the document's own output, so this checks stability and not spelling.
    // The first parse reads bare names and entities such as &pi;, the second reads the prefixed
    // names the writer gives.
    const QString written = document.ToMathMLText();
    QtMmlDocument again;
    QString error;
    ASSERT_TRUE(again.SetContent(written, &error)) << error.toStdString();
    EXPECT_EQ(again.ToMathMLText(), written);
}

TEST(QtMmlDocumentTest, ACopyIsADeepCopyLaidOutAgainWithoutAParent)
{
    QObject owner;
    auto* document = new QtMmlDocument;
    // The parent makes the later null check meaningful. Deleting the document by hand is allowed,
    // because a QObject takes itself off its parent's list when destroyed and the owner will not
    // delete it twice.
    document->setParent(&owner);
    document->SetBaseFontPointSize(20);
    document->SetFontName(QtMmlDocument::SansSerifFont, QStringLiteral("DejaVu Serif"));
    ASSERT_TRUE(document->SetContent(QStringLiteral("<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>")));
    QtMmlDocument copy(*document);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.BaseFontPointSize(), 20);
    EXPECT_EQ(copy.FontName(QtMmlDocument::SansSerifFont), "DejaVu Serif");
    // Equal sizes show that the copy was laid out with the copied font settings, 20 points here.
    EXPECT_EQ(copy.Size(), document->Size());
    ASSERT_NE(copy.RootNode(), nullptr);
    EXPECT_NE(copy.RootNode(), document->RootNode());
    // The original goes before the copy's tree is walked, so a node shared between them would be
    // read after its release.
    delete document;
    // A math element with a single child gets no inferred row, hence no "mrow" between "math" and
    // "mfrac".
    EXPECT_EQ(Kinds(copy.RootNode()), QStringList({ "math", "mfrac", "mi", "#", "mi", "#" }));

    // As a QVariant the formula travels by value.
    const QVariant value = QVariant::fromValue(copy);
    EXPECT_EQ(value.value<QtMmlDocument>().ToMathMLText(), copy.ToMathMLText());
}

TEST(QtMmlDocumentTest, TheParserInfersRowsKeepsUnknownElementsAndAttributesAndRefusesBrokenFormulas)
{
    QtMmlDocument document;
    ASSERT_TRUE(document.SetContent(QStringLiteral(
        "<math xmlns='http://www.w3.org/1998/Math/MathML'><msqrt><mi>a</mi><mo>+</mo><mi>b</mi></msqrt>"
        "<blink rate='2'><mi>c</mi></blink><mi data-x='1'> d  e </mi></math>")));
    const MmlNode* root = document.RootNode();
    // The root and the msqrt have three children each, so both get an inferred "mrow". The unknown
    // blink appears as "?" with its child right after it, and no row in between.
    EXPECT_EQ(Kinds(root),
        QStringList(
            { "math", "mrow", "msqrt", "mrow", "mi", "#", "mo", "#", "mi", "#", "?", "mi", "#", "mi", "#" }));
    const MmlNode* row = root->GetFirstChild();
    EXPECT_TRUE(row->IsInferredRow());
    EXPECT_TRUE(row->GetFirstChild()->GetFirstChild()->IsInferredRow());
    const MmlNode* unknown = row->GetFirstChild()->GetNextSibling();
    EXPECT_EQ(unknown->GetAttribute("rate"), "2");
    EXPECT_TRUE(unknown->GetMyRect().isEmpty()) << "drawn as nothing";
    EXPECT_EQ(unknown->GetNextSibling()->GetAttribute("data-x"), "1");
    // Token text loses its outer blanks, and the run of two blanks inside shrinks to one.
    EXPECT_EQ(unknown->GetNextSibling()->GetTokenText(), "d e");

    struct Refused
    {
        const char* mName;
        QString mText;
        int mLine;
    };
    const Refused refused[] = {
        { "malformed XML", QStringLiteral("<math>\n<mi>x</mo></math>"), 2 },
        { "an undeclared character name", QStringLiteral("<math><mi>&nosuchname;</mi></math>"), 1 },
        { "text in a row", QStringLiteral("<math><mrow>x</mrow></math>"), 1 },
        { "a fraction of three",
            QStringLiteral("<math>\n\n<mfrac><mi>a</mi><mi>b</mi><mi>c</mi></mfrac></math>"), 3 },
        { "a cell outside a table", QStringLiteral("<math><mtd><mi>a</mi></mtd></math>"), 1 },
        { "an element in a token", QStringLiteral("<math><mi><mn>1</mn></mi></math>"), 1 },
        { "no formula", QStringLiteral("   "), 1 },
        { "two roots", QStringLiteral("<mi>a</mi><mi>b</mi>"), 1 },
        { "nested 65 deep", Nested(65), 1 },
    };
    // The same document takes all the texts in turn. It still holds the valid formula from above
    // when the first one fails, so that round also proves that a refusal drops the old tree, its
    // size and its text.
    for (const Refused& entry : refused) {
        QString error;
        // Starting at -1 makes an output that SetContent leaves untouched fail the checks below.
        int line = -1;
        int column = -1;
        EXPECT_FALSE(document.SetContent(entry.mText, &error, &line, &column)) << entry.mName;
        EXPECT_FALSE(error.isEmpty()) << entry.mName;
        EXPECT_EQ(line, entry.mLine) << entry.mName << ": " << error.toStdString();
        EXPECT_GE(column, 0) << entry.mName;
        EXPECT_EQ(document.RootNode(), nullptr) << entry.mName;
        EXPECT_TRUE(document.Size().isEmpty()) << entry.mName;
        EXPECT_EQ(document.ToMathMLText(), QString()) << entry.mName;
    }
    // The deepest nesting accepted, one level less than the refused case. It also shows that the
    // document is usable again after a row of refusals.
    EXPECT_TRUE(document.SetContent(Nested(64)));
}

TEST(QtMmlDocumentTest, AFormulaOfMoreThanTenThousandNodesIsRefused)
{
    // Each identifier is two nodes, its element and its text; with the root and its inferred row.
    auto identifiers = [](int count) {
        QString text = QStringLiteral("<math>");
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("<mi>x</mi>");
        return text + QStringLiteral("</math>");
    };
    QtMmlDocument document;
    // 4999 identifiers make 2 * 4999 + 2 = 10000 nodes, exactly the limit; one more makes 10002.
    EXPECT_TRUE(document.SetContent(identifiers(4999)));
    QString error;
    EXPECT_FALSE(document.SetContent(identifiers(5000), &error));
    EXPECT_TRUE(error.contains("10000")) << error.toStdString();
    // The formula accepted just before is gone too, not kept as a fallback.
    EXPECT_EQ(document.RootNode(), nullptr);
}

TEST(QtMmlDocumentTest, TheLayoutStacksFractionsAndTableRowsAndFollowsTheBaseSize)
{
    QtMmlDocument document;
    ASSERT_TRUE(document.SetContent(QStringLiteral(
        "<math><mtable><mtr><mtd><mfrac><mn>1</mn><mn>2</mn></mfrac></mtd><mtd><mi>x</mi></mtd></mtr>"
        "<mtr><mtd><mi>y</mi></mtd><mtd><msup><mi>z</mi><mn>2</mn></msup></mtd></mtr></mtable></math>")));
    // The table is the root's only child, so it is reached directly, without an inferred row.
    const MmlNode* table = document.RootNode()->GetFirstChild();
    ASSERT_EQ(table->GetNodeType(), Mml::MtableNode);
    // Pins the number behind the name, so adding or moving a kind ahead of it in the enumeration
    // fails here.
    EXPECT_EQ(int(Mml::MtableNode), 15);
    const MmlNode* first = table->GetFirstChild();
    const MmlNode* second = first->GetNextSibling();
    const QRectF firstRow = first->GetDocumentRect();
    const QRectF secondRow = second->GetDocumentRect();
    // Vertical positions grow downwards, so the upper row has the smaller values. Rows may touch,
    // whereas the numerator and denominator below must leave a gap.
    EXPECT_LE(firstRow.bottom(), secondRow.top());
    EXPECT_EQ(firstRow.left(), secondRow.left());
    EXPECT_EQ(firstRow.width(), secondRow.width()) << "rows span the table";
    const QRectF formula(QPointF(0, 0), QSizeF(document.Size()));
    // The size is in whole units while node rectangles are fractional, so one unit of slack on
    // each side absorbs the rounding.
    EXPECT_TRUE(formula.adjusted(-1, -1, 1, 1).contains(table->GetDocumentRect()));

    const MmlNode* fraction = first->GetFirstChild()->GetFirstChild();
    ASSERT_EQ(fraction->GetNodeType(), Mml::MfracNode);
    const QRectF numerator = fraction->GetFirstChild()->GetDocumentRect();
    const QRectF denominator = fraction->GetFirstChild()->GetNextSibling()->GetDocumentRect();
    EXPECT_LT(numerator.bottom(), denominator.top());
    EXPECT_TRUE(fraction->GetDocumentRect().contains(numerator.united(denominator)));
    // The path is second row, second cell, then the cell's only child. Changing the formula above
    // means changing these steps as well.
    const MmlNode* power = second->GetFirstChild()->GetNextSibling()->GetFirstChild();
    ASSERT_EQ(power->GetNodeType(), Mml::MsupNode);
    const MmlNode* base = power->GetFirstChild();
    const MmlNode* exponent = base->GetNextSibling();
    EXPECT_LT(exponent->GetFont().pointSizeF(), base->GetFont().pointSizeF());
    EXPECT_LT(exponent->GetDocumentRect().top(), base->GetDocumentRect().top());
    EXPECT_GE(exponent->GetDocumentRect().left(), base->GetDocumentRect().right());

    const QSize normal = document.Size();
    document.SetBaseFontPointSize(20);
    // The new base size must take effect without setting the content again, and widen the formula
    // by more than half.
    EXPECT_GT(document.Size().width(), normal.width() * 3 / 2);
    document.SetBaseFontPointSize(3);
    EXPECT_EQ(document.BaseFontPointSize(), 20) << "sizes below 4 are ignored";
}

TEST(QtMmlDocumentTest, PaintingDrawsTheFormulaAtTheOffsetInItsColour)
{
    QtMmlDocument document;
    document.SetForegroundColor(Qt::blue);
    ASSERT_TRUE(document.SetContent(QStringLiteral("<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>")));
    const QSize size = document.Size();
    // Leaves a margin of 20 pixels on all four sides once the formula is painted at (20, 20).
    QImage image(size.width() + 40, size.height() + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before any pixel of the image is read.
        QPainter painter(&image);
        document.Paint(&painter, QPoint(20, 20));
    }
    // The fraction's bar crosses the middle of the formula in the foreground colour.
    const MmlNode* fraction = document.RootNode()->GetFirstChild();
    const QRectF numerator = fraction->GetFirstChild()->GetDocumentRect();
    const QRectF denominator = fraction->GetFirstChild()->GetNextSibling()->GetDocumentRect();
    // Node rectangles know nothing of the paint offset, so 20 is added. The bar lies in the gap
    // between numerator and denominator, and its middle is taken as the row to look at.
    const int barY = 20 + int((numerator.bottom() + denominator.top()) / 2);
    bool blue = false;
    // Looks one row to either side as well, because rounding can shift the bar by a pixel.
    for (int y = barY - 1; y <= barY + 1; ++y)
        blue = blue || QColor(image.pixel(20 + size.width() / 2, y)) == QColor(Qt::blue);
    EXPECT_TRUE(blue);
    // Both rows lie in the margins: row 5 is 15 pixels above the formula, and height - 5 is 15
    // pixels below its end.
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(QColor(image.pixel(x, 5)), QColor(Qt::white)) << "nothing above the offset";
        EXPECT_EQ(QColor(image.pixel(x, image.height() - 5)), QColor(Qt::white)) << "nor below the formula";
    }
}

} // namespace
