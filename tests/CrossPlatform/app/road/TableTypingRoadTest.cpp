// Numbers typed into a new table, as a person types them.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include <QGraphicsView>

class TableTypingRoadTest : public RoadPageFixture
{
protected:
    // A new table from the palette, shown in the window.
    VNDataTable* NewTable()
    {
        Window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
    QGraphicsView* PageView() const { return qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent()); }
    // A click in the middle of a content cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    static QStringList Rows(ZDataContentTable& content, int rows, int columns)
    {
        QStringList texts;
        for (int row = 0; row < rows; ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells << content.GetCellText(row, column);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
};

// Keys sent as fast as a typing tool sends them, no pause between them: every one arrives, in order,
// and each value shows as it was typed.
TEST_F(TableTypingRoadTest, EveryKeyTypedAtFullSpeedArrivesInOrderAndShowsAsTyped)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ClickCell(*content, 0, 0);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("1\t2\r2\t5\r3\t10\r4\t17\r"));
    const QStringList expected { "1|2", "2|5", "3|10", "4|17" };
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(*content, 4, 2) == expected; }, 3000))
        << Rows(*content, 4, 2).join(QLatin1Char(' ')).toStdString();
    SaveScreenshot(QStringLiteral("typed-table"));
}
