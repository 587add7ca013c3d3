/*
 * Drives a widget that paints a MathML formula: how it shrinks the formula into its frame, which
 * table row lies under a point, and when a press or a move becomes a signal or a drag. The tests
 * see the painted place only through RowAt, which also hands out the row's rectangle, so the wide
 * formula is a table whose one row stands for the whole. Natural sizes come from a separate widget
 * without fitting. The widget's settings and size come before the formula in the fitting tests,
 * since the result is read right after SetFormula.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLWidget.h"
#include "framework/constants/DisplayConstants.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A wide formula laid out as a table of one row, whose row spans the whole formula.
const QString WideFormula = QStringLiteral("<math><mtable><mtr><mtd><mi>v</mi><mo>=</mo><mfrac><mrow><mi>d</"
                                           "mi><mi>x</mi></mrow><mrow><mi>d</mi><mi>t</mi>"
                                           "</mrow></mfrac><mo>=</mo><mn>12.5</mn><mo>+</mo><mn>3.75</"
                                           "mn><mo>&times;</mo><mi>t</mi><mo>-</mo><mn>0.25</mn>"
                                           "</mtd></mtr></mtable></math>");
const QString ThreeRows
    = QStringLiteral("<math><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr>"
                     "<mtr><mtd><mi>c</mi></mtd></mtr></mtable></math>");

// Where the widget paints the wide formula, in its coordinates: the box of its one row.
QRect PaintedBox(const ZMathMLWidget& widget)
{
    // Walks down the left edge until RowAt fills in a rectangle. The box stays null when no height
    // hits a row, so callers check isValid first.
    QRect box;
    for (int y = 0; y < widget.height() && !box.isValid(); ++y)
        widget.RowAt(QPoint(0, y), &box);
    return box;
}

// The natural size of the formula at that base size.
QSize NaturalSize(const QString& formula, int basePoints)
{
    // A fresh widget with fitting left alone, so its size hint is not affected by the frame of the
    // widget under test.
    ZMathMLWidget probe;
    probe.SetBasePointSize(basePoints);
    probe.SetFormula(formula);
    return probe.sizeHint();
}

TEST(ZMathMLWidgetTest, FittingShrinksTheFormulaIntoTheFrameDownToHalfItsSize)
{
    struct FitCase
    {
        const char* mName;
        int mBase;
        // The widget's width for the formula's natural width, beyond the 20 pixels kept free.
        double mWidthShare;
        // The point size the document must end up with: the base times the share, cut to a whole
        // number, as 12 * 0.8 = 9.6 gives 9. A share under 0.5 counts as 0.5, so 12 at 0.25 gives
        // 6. Base 6 at 0.5 would give 3, which is under 4, so the document keeps 6 points and the
        // painter does the shrinking.
        int mDocumentPoints;
        // Half the size is as small as it gets: below that the formula overflows.
        bool mFits;
    };
    const FitCase cases[] = {
        { "room enough", 12, 1.2, 12, true },
        { "half as wide", 12, 0.5, 6, true },
        { "four fifths as wide", 12, 0.8, 9, true },
        { "a quarter as wide stops at half", 12, 0.25, 6, false },
        { "base 10 at 0.35 is raised to 0.5", 10, 0.35, 5, false },
        { "below 4 points the painter scales", 6, 0.5, 6, true },
    };
    for (const FitCase& entry : cases) {
        const QSize natural = NaturalSize(WideFormula, entry.mBase);
        ZMathMLWidget widget;
        widget.SetAutoFit(true);
        widget.SetPlainPlacement(false);
        widget.SetBasePointSize(entry.mBase);
        widget.setFrameShape(QFrame::Box);
        // The 20 pixels come on top of the share, so the room left for the formula is the share
        // itself.
        widget.resize(int(natural.width() * entry.mWidthShare) + 20, natural.height() + 4);
        EXPECT_TRUE(widget.SetFormula(WideFormula)) << entry.mName;
        EXPECT_EQ(widget.BaseFontPointSize(), entry.mDocumentPoints) << entry.mName;
        const QRect painted = PaintedBox(widget);
        // A null box is contained in nothing, so without this check the cases that must overflow
        // would also pass when no row was found.
        EXPECT_TRUE(painted.isValid()) << entry.mName;
        EXPECT_EQ(QRect(QPoint(0, 0), widget.size()).contains(painted), entry.mFits)
            << entry.mName << ": from " << painted.left() << " to " << painted.right() << " in "
            << widget.width();
    }
}

TEST(ZMathMLWidgetTest, TheCalculatorFrameKeepsItsFormulaInside)
{
    ZMathMLWidget widget;
    widget.SetAutoFit(true);
    widget.SetBasePointSize(12);
    widget.SetPlainPlacement(false);
    widget.setFrameShape(QFrame::Box);
    widget.resize(200, 50);
    ASSERT_TRUE(widget.SetFormula(WideFormula));
    // Were the formula narrower than the frame, the checks below would say nothing about fitting.
    EXPECT_GT(NaturalSize(WideFormula, 12).width(), 200) << "the formula needs fitting";
    const QRect painted = PaintedBox(widget);
    EXPECT_TRUE(painted.isValid());
    EXPECT_TRUE(QRect(0, 0, 200, 50).contains(painted))
        << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
    widget.SetAutoFit(false);
    // The formula is set again after each change of the setting, so that it is laid out under the
    // new one.
    widget.SetFormula(WideFormula);
    EXPECT_FALSE(QRect(0, 0, 200, 50).contains(PaintedBox(widget))) << "without fitting it would not fit";
    widget.SetAutoFit(true);
    widget.SetFormula(WideFormula);
    // Back in a frame as wide as it needs, the formula is at its base size again.
    widget.show();
    // The widget has to be visible by now: a hidden one gets its resize event only when it is
    // shown. From here on the resize alone must refit the formula, in both directions.
    widget.resize(NaturalSize(WideFormula, 12).width() + 40, 60);
    EXPECT_EQ(widget.BaseFontPointSize(), 12);
    widget.resize(200, 50);
    EXPECT_LT(widget.BaseFontPointSize(), 12);
}

TEST(ZMathMLWidgetTest, APressReportsTheTableRowUnderItAndRowRectanglesStartAtTheFirstRow)
{
    ZMathMLWidget widget;
    widget.SetBasePointSize(12);
    ASSERT_TRUE(widget.SetFormula(ThreeRows));
    // At exactly the natural size the three rows fill the height, which puts the middle of the
    // widget in row 1.
    widget.resize(widget.sizeHint());
    QSignalSpy pressed(&widget, &ZMathMLWidget::MMLTableRowPressed);
    const QRect first = widget.RowRect(0);
    const QRect second = widget.RowRect(1);
    const QRect third = widget.RowRect(2);
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(first.topLeft(), QPoint(0, 0));
    EXPECT_GT(second.top(), first.top());
    EXPECT_GT(third.top(), second.top());
    // An index before the first row or past the last gives an invalid rectangle.
    EXPECT_FALSE(widget.RowRect(-1).isValid());
    EXPECT_FALSE(widget.RowRect(3).isValid());

    // Down the widget the rows come in order; only the height decides.
    QList<int> order;
    for (int y = 0; y < widget.height(); ++y) {
        const int index = widget.RowAt(QPoint(widget.width() - 1, y));
        // Notes a row only when it differs from the last one noted, and skips heights between
        // rows. A row met again after another would appear twice and break the comparison.
        if (index >= 0 && (order.isEmpty() || order.back() != index))
            order << index;
    }
    EXPECT_EQ(order, QList<int>({ 0, 1, 2 }));
    QRect secondRow;
    ASSERT_EQ(widget.RowAt(QPoint(0, widget.height() / 2), &secondRow), 1);
    // Only the heights can be compared: RowRect counts from the first row's corner, RowAt answers
    // in the widget's coordinates.
    EXPECT_EQ(secondRow.height(), second.height());
    const int y = secondRow.center().y();
    // The far right pixel is well away from the short cell text; a press there still belongs to
    // the row.
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget.width() - 1, y));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, widget.height() + 10));
    EXPECT_EQ(pressed.count(), 1) << "below the table";
}

TEST(ZMathMLWidgetTest, ADragStartsOnlyWhenTheReceiverFillsItsData)
{
    ScriptedAsker asker;
    ZMathMLWidget widget;
    ASSERT_TRUE(widget.SetFormula(QStringLiteral("<math><mi>x</mi><mo>=</mo><mn>2</mn></math>")));
    widget.resize(widget.sizeHint());
    QSignalSpy pressed(&widget, &ZMathMLWidget::MMLTableRowPressed);
    QList<int> rows;
    bool fill = false;
    // Runs inside the emit, so what it puts into the data is there when the widget decides about
    // the drag.
    QObject::connect(&widget, &ZMathMLWidget::MMLDragStarted, [&](int row, QMimeData* data) {
        rows << row;
        if (fill)
            data->setData(QStringLiteral("ZDataToken"), QByteArrayLiteral("token"));
    });
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(pressed.count(), 0) << "a formula without a table has no rows";
    // Only 3 pixels from the press and with the left button still held; that is enough for the
    // widget to ask its receiver.
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    // The receiver is asked even without a table; -1 then stands for no row.
    EXPECT_EQ(rows, QList<int>({ -1 }));
    EXPECT_TRUE(asker.RequestsOf(QStringLiteral("MathMLRowDrag")).isEmpty()) << "empty data drags nothing";

    fill = true;
    // The answer has to be ready before the move, because the drag is requested while the event is
    // being handled.
    asker.AnswerDrag(QStringLiteral("MathMLRowDrag"), Qt::CopyAction);
    // The same move again without a new press: the earlier attempt, which dragged nothing, does
    // not use up the press.
    QCoreApplication::sendEvent(&widget, &move);
    EXPECT_EQ(rows, QList<int>({ -1, -1 }));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("MathMLRowDrag")).size(), 1);
}

} // namespace
