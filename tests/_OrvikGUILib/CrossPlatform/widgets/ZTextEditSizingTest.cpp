/*
 * Checks how ZTextEdit fits font and widget to the text, using live layouts instead of stored
 * sizes. In one direction the widget size is given and the font changes: OnePointStepFit finds the
 * expected size on a plain QTextEdit, and the editor has to land on the same number. In the other
 * direction the widget follows its document in height, in width, or by growing alone. TextBounds
 * measures the laid-out text for the reference and for the editor under test, so both are judged
 * by the same rectangle.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextFrame>
#include <gtest/gtest.h>

namespace {

const QString FitText = QStringLiteral("The voltage across the resistor rises with the current through it.");

QRectF TextBounds(QTextEdit& edit)
{
    return edit.document()->documentLayout()->frameBoundingRect(edit.document()->rootFrame());
}

// The fit as it was first written: one point at a time up while the text fits, then down while it does
// not, each direction ending at its eleventh step that leaves the layout as it was.
double OnePointStepFit(QTextEdit& edit)
{
    // The area is the whole widget with its corner at the origin, frame included, not the
    // viewport.
    const QRectF area(QPointF(0, 0), QSizeF(edit.size()));
    QRectF bounds = TextBounds(edit);
    int unchanged = 0;
    while (area.contains(bounds) && area != bounds) {
        edit.zoomIn(1);
        const QRectF next = TextBounds(edit);
        // The count rises when a step changes nothing and is not set back by a step that does, so
        // idle steps need not follow one another.
        if (next == bounds && ++unchanged > 10)
            break;
        bounds = next;
    }
    // Growth that ended on idle steps still fits and is done. Growth that ended because a step
    // overflowed goes on to shrink.
    if (area.contains(bounds) || area == bounds)
        return edit.font().pointSizeF();
    unchanged = 0;
    while (!area.contains(bounds)) {
        // From 12 points in whole steps the floor is 1: at 2 one more step is taken, at 1 the loop
        // ends even if the text overflows.
        if (area == bounds || edit.font().pointSizeF() < 2)
            break;
        edit.zoomOut(1);
        const QRectF next = TextBounds(edit);
        if (next == bounds && ++unchanged > 10)
            break;
        bounds = next;
    }
    return edit.font().pointSizeF();
}

QFont FitFont()
{
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(12);
    return font;
}

TEST(ZTextEditSizingTest, ScaleToFitFindsTheSizeThatOnePointStepsFind)
{
    const QSize sizes[] = { { 400, 300 }, { 200, 60 }, { 120, 200 }, { 600, 40 }, { 80, 30 }, { 300, 150 } };
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QTextEdit stepped;
        // A scroll bar would narrow the viewport and wrap the text differently, so the reference
        // would measure another layout.
        stepped.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stepped.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stepped.setFont(FitFont());
        stepped.resize(size);
        stepped.setPlainText(FitText);
        stepped.show();
        const double expected = OnePointStepFit(stepped);

        ZTextEdit fitted(nullptr, false);
        fitted.setFont(FitFont());
        fitted.resize(size);
        fitted.setPlainText(FitText);
        fitted.show();
        fitted.SetScaleToFit(true);
        EXPECT_EQ(fitted.font().pointSizeF(), expected);
        // At one point the text may still overflow, so containment is not required there.
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(TextBounds(fitted)) || expected == 1);
    }
}

TEST(ZTextEditSizingTest, ScaleToFitFollowsTheTextAndTheSizeAndStopsAtOnePoint)
{
    ZTextEdit edit(nullptr, false);
    edit.setFont(FitFont());
    edit.resize(300, 120);
    edit.show();
    edit.SetScaleToFit(true);
    EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    edit.setPlainText(QStringLiteral("Volts"));
    const double short_ = edit.font().pointSizeF();
    edit.setPlainText(FitText);
    const double long_ = edit.font().pointSizeF();
    EXPECT_GT(short_, long_) << "a longer text fits smaller";
    edit.resize(600, 240);
    EXPECT_GT(edit.font().pointSizeF(), long_) << "a larger widget fits it larger";
    // Switching the fit off and on again must leave the cursor where it was.
    const int cursor = edit.textCursor().position();
    edit.SetScaleToFit(false);
    edit.SetScaleToFit(true);
    EXPECT_EQ(edit.textCursor().position(), cursor);

    // Too small for one line even at two points: stops at one, the text overflowing.
    edit.resize(6, 4);
    EXPECT_EQ(edit.font().pointSizeF(), 1);
    EXPECT_FALSE(QRectF(0, 0, 6, 4).contains(TextBounds(edit)));
}

TEST(ZTextEditSizingTest, TheWidgetFollowsItsTextInTheAutoModes)
{
    ZTextEdit tall(nullptr, false);
    tall.SetFixedWidth(200);
    tall.SetAutoHeight(true);
    EXPECT_EQ(tall.lineWrapMode(), QTextEdit::FixedPixelWidth);
    tall.resize(200, 30);
    tall.show();
    QSignalSpy resized(&tall, &ZTextEdit::SizeChanged);
    QTest::keyClicks(&tall, QStringLiteral("Force sensor"));
    // Read before Return, because the new paragraph and wrap width can change the ideal width.
    const qreal ideal = tall.document()->idealWidth();
    QTest::keyClick(&tall, Qt::Key_Return);
    EXPECT_EQ(tall.lineWrapColumnOrWidth(), int(float(ideal))) << "a line break wraps at the ideal width";
    QTest::keyClicks(&tall, QStringLiteral("Motion"));
    EXPECT_EQ(tall.height(), int(tall.document()->size().height() + 2 * tall.frameWidth()));
    EXPECT_FALSE(resized.isEmpty());
    EXPECT_EQ(resized.last().first().toSize(), tall.size());
    // The hint pairs the fixed width with the bare document height, without the frame that
    // height() includes.
    EXPECT_EQ(tall.sizeHint(), QSize(200, int(tall.document()->size().height())));

    ZTextEdit wide(nullptr, false);
    wide.SetAutoWidth(true);
    EXPECT_FALSE(wide.IsAutoHeight());
    wide.resize(40, 30);
    wide.show();
    wide.setPlainText(QStringLiteral("Temperature probe"));
    EXPECT_EQ(wide.width(), int(wide.document()->size().width()));

    // Grow only: deleting text never shrinks the widget, and no side shrinks when the other grows.
    ZTextEdit growing(nullptr, false);
    growing.SetAutoHeight(true);
    growing.SetGrowToFit(true);
    // Growing takes over from auto height: the flag reads false and wrapping returns to the
    // widget's width.
    EXPECT_FALSE(growing.IsAutoHeight());
    EXPECT_EQ(growing.lineWrapMode(), QTextEdit::WidgetWidth);
    growing.resize(60, 100);
    growing.show();
    // Single letters can break at every space, so 60 pixels of width force enough lines to pass
    // the starting height of 100.
    growing.setPlainText(QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z"));
    const QSize grown = growing.size();
    EXPECT_GT(grown.height(), 100);
    EXPECT_EQ(grown.width(), 60) << "growing taller keeps the width, frame and all";
    growing.setPlainText(QStringLiteral("a"));
    EXPECT_EQ(growing.size(), grown);
}

} // namespace
