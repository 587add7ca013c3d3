#pragma once
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>

// The calculator tool on a road: opened from the page's tool palette, its entry box clicked and
// calculations typed as a keyboard sends them.
template <typename Road> class RoadCalculator : public Road
{
protected:
    static constexpr int CalculatorToolIndex = 3;

    // The calculator opened by a click on its button of the page's tool palette, once laid out.
    CalculatorWidget* OpenTheCalculator()
    {
        this->Window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this->Window()));
        PageToolPalette* palette = this->CurrentPage()->GetToolPalette();
        QAbstractButton* button
            = palette ? palette->GetButton(palette->PositionOfToolIndex(CalculatorToolIndex)) : nullptr;
        EXPECT_NE(button, nullptr) << "the tool palette has no calculator button";
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        CalculatorTool* tool = PageToolManager::Instance()->GetCalculatorTool();
        EXPECT_TRUE(QTest::qWaitFor([tool] { return tool->isVisible(); }, 5000)) << "the tool did not open";
        CalculatorWidget* calculator = tool->GetCalculatorWidget();
        auto* view = calculator ? calculator->findChild<CalculatorTableView*>() : nullptr;
        // The palette slides the tool open: wide open, as a person sees it once the slide has ended.
        EXPECT_TRUE(view && QTest::qWaitFor([view] { return view->viewport()->width() > 60; }, 5000));
        EXPECT_TRUE(this->ToolPaletteAtRest()) << "the tool never finished sliding open";
        return calculator;
    }
    // The calculator's button of the palette clicked again: the tool slides shut and leaves the page,
    // over which it lies while open, to the displays.
    void CloseTheCalculator()
    {
        PageToolPalette* palette = this->CurrentPage()->GetToolPalette();
        QAbstractButton* button
            = palette ? palette->GetButton(palette->PositionOfToolIndex(CalculatorToolIndex)) : nullptr;
        ASSERT_NE(button, nullptr) << "the tool palette has no calculator button";
        QTest::mouseClick(button, Qt::LeftButton);
        CalculatorTool* tool = PageToolManager::Instance()->GetCalculatorTool();
        EXPECT_TRUE(QTest::qWaitFor([tool] { return !tool->isVisible(); }, 5000)) << "the tool stayed open";
        EXPECT_TRUE(this->ToolPaletteAtRest()) << "the tool never finished sliding shut";
    }
    // Offscreen, a list or completer that was shown keeps the window's activation once it has closed;
    // a window system hands it back to the window, and the cell being edited has the focus again.
    void TheWindowActiveAgain()
    {
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() == this->Window())
            return;
        this->Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this->Window())) << "the main window is not active again";
    }
    // A click into a cell of the calculator's list: the text column's left half, or the unit column.
    static void ClickIntoCell(CalculatorWidget& calculator, int row, int column)
    {
        auto* view = calculator.findChild<CalculatorTableView*>();
        ASSERT_NE(view, nullptr);
        const QRect cell = view->visualRect(view->model()->index(row, column));
        ASSERT_FALSE(cell.isEmpty()) << "cell " << row << "," << column << " is not shown";
        const QPoint aim = column == 0
            ? QPoint(std::min(cell.center().x(), view->viewport()->width() / 2), cell.center().y())
            : cell.center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, aim);
    }
    // The calculator opened from the palette, the calculation typed into it, and the calculator closed
    // again: the text of the calculation's row.
    QString TypeACalculation(const QString& formula)
    {
        CalculatorWidget* calculator = OpenTheCalculator();
        if (!calculator)
            return QString();
        // The keys go to the window again once the names' editor has gone.
        TheWindowActiveAgain();
        const QString text = RowText(*calculator, EnterACalculation(*calculator, formula));
        CloseTheCalculator();
        return text;
    }
    // A click into "Enter a calculation", the text typed at once and Enter: the row it went to.
    static int EnterACalculation(CalculatorWidget& calculator, const QString& text)
    {
        const int entryRow = calculator.GetRowCount() - 1;
        ClickIntoCell(calculator, entryRow, 0);
        TypeAsAKeyboard(text);
        PressEnter();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !RowText(calculator, entryRow).isEmpty(); }, 3000))
            << "the typed calculation went nowhere";
        return entryRow;
    }
    // Keys as a keyboard delivers them: each to the widget that has the focus then, or to the popup
    // that has taken the keyboard.
    static void TypeAsAKeyboard(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = KeyboardTarget();
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, QString(c));
        }
    }
    static void PressEnter()
    {
        QWidget* target = KeyboardTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Return);
    }
    static QWidget* KeyboardTarget()
    {
        return QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                 : QApplication::focusWidget();
    }
    static QString RowText(CalculatorWidget& calculator, int row)
    {
        QString text;
        QUuid id;
        calculator.GetRowTextAndId(row, text, id);
        return text;
    }
    static QString RowStatus(CalculatorWidget& calculator, int row)
    {
        int status = 0;
        return calculator.DescribeRow(row, status);
    }
    static QString UnitShown(CalculatorWidget& calculator, int row)
    {
        auto* view = calculator.findChild<CalculatorTableView*>();
        return view ? view->model()->index(row, 1).data(Qt::DisplayRole).toString() : QString();
    }
};
