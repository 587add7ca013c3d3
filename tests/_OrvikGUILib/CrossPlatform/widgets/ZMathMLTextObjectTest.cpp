/*
 * Checks how a formula becomes a single character of a rich text document: FormulaFormat wraps the
 * parsed formula in a character format, and the handler registered for that object type measures
 * and paints it. The first test goes through a real text edit and its layout. The second calls the
 * handler directly, with a null document and an image to paint on.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

const QString FractionFormula
    = QStringLiteral("<math><mfrac><mi>a</mi><mrow><mi>b</mi><mo>+</mo><mn>1</mn></mrow></mfrac></math>");

QSharedPointer<QtMmlDocument> Formula(const QString& text)
{
    auto formula = QSharedPointer<QtMmlDocument>::create();
    formula->SetContent(text);
    return formula;
}

// Stops at the first pixel that is not white; an image without pixels counts as white.
bool AllWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                return false;
        }
    }
    return true;
}

TEST(ZMathMLTextObjectTest, AFormulaCharacterInATextEditTakesTheFormulasSize)
{
    ZTextEdit edit;
    auto* handler = new ZMathMLTextObject(&edit);
    edit.document()->documentLayout()->registerHandler(ZMathMLTextObject::FormulaObjectType, handler);
    const QSharedPointer<QtMmlDocument> formula = Formula(FractionFormula);
    ASSERT_FALSE(formula->Size().isEmpty());
    QTextCursor cursor(edit.document());
    cursor.insertText(QStringLiteral("v = "));
    // The object type in this format makes the layout ask the handler for the character's size
    // instead of taking it from the font.
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), ZMathMLTextObject::FormulaFormat(formula));
    edit.resize(400, 200);
    edit.show();

    const QTextBlock block = edit.document()->begin();
    // Documents are laid out lazily. Asking for the block's rectangle forces the layout, so that
    // the lines read below exist.
    edit.document()->documentLayout()->blockBoundingRect(block);
    QTextLayout* layout = block.layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_GT(layout->lineCount(), 0);
    const QTextLine line = layout->lineAt(0);
    // "v = " fills positions 0 to 3, so the formula's character is at 4 and its width lies between
    // the cursor positions 4 and 5.
    const int position = 4;
    EXPECT_NEAR(line.cursorToX(position + 1) - line.cursorToX(position), formula->Size().width(), 0.5);
    EXPECT_GE(line.height(), formula->Size().height());

    QTextCursor at(edit.document());
    // A cursor reports the format of the character before it, hence one past the formula.
    at.setPosition(position + 1);
    EXPECT_EQ(ZMathMLTextObject::FormulaOf(at.charFormat()), formula);
    EXPECT_EQ(at.charFormat().objectType(), QTextFormat::UserObject + 1);
}

TEST(ZMathMLTextObjectTest, AFormatHoldingAnythingElseHasNoSizeAndDrawsNothing)
{
    ZMathMLTextObject handler;
    QTextCharFormat other;
    other.setObjectType(ZMathMLTextObject::FormulaObjectType);
    // MathML as a plain string is not a parsed document, so the handler must treat it like the
    // missing property of the next format.
    other.setProperty(ZMathMLTextObject::FormulaProperty, QStringLiteral("<math><mi>x</mi></math>"));
    QTextCharFormat empty;
    empty.setObjectType(ZMathMLTextObject::FormulaObjectType);
    const QTextCharFormat formula = ZMathMLTextObject::FormulaFormat(Formula(FractionFormula));

    QImage image(100, 60, QImage::Format_RGB32);
    for (const QTextCharFormat& format : { other, empty }) {
        EXPECT_FALSE(handler.intrinsicSize(nullptr, 0, format).isValid());
        image.fill(Qt::white);
        QPainter painter(&image);
        handler.drawObject(&painter, QRectF(10, 10, 50, 30), nullptr, 0, format);
        painter.end();
        EXPECT_TRUE(AllWhite(image));
    }
    EXPECT_EQ(handler.intrinsicSize(nullptr, 0, formula), QSizeF(Formula(FractionFormula)->Size()));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Not the default black, so that a pen the handler changed or reset would be noticed.
    painter.setPen(Qt::red);
    handler.drawObject(&painter, QRectF(10.4, 10.4, 50, 30), nullptr, 0, formula);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red)) << "the painter is given back as it was";
    painter.end();
    EXPECT_FALSE(AllWhite(image));
}

} // namespace
