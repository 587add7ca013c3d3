// An experiment saved by the program and opened again is the one that was saved: its page drawn where
// a new experiment's page is drawn, its displays selectable by a click with their tool bars, their
// headers and axis titles as they were, and the title not marked modified.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QGraphicsView>

namespace {

class ReopenedExperimentRoadTest : public RoadPageFixture
{
protected:
    QGraphicsView* PageView() const { return CurrentPage()->GetPageContent(); }
    void MouseOnPage(
        QEvent::Type type, const QPointF& scenePoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QGraphicsView* view = PageView();
        QCoreApplication::processEvents();
        const QPoint at = view->mapFromScene(scenePoint);
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void ClickOnPage(const QPointF& scenePoint)
    {
        MouseOnPage(QEvent::MouseButtonPress, scenePoint, Qt::LeftButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseButtonRelease, scenePoint, Qt::LeftButton, Qt::NoButton);
    }
    // The page's sheet where the window shows it.
    QRect SheetInWindow() const
    {
        QGraphicsView* view = PageView();
        QCoreApplication::processEvents();
        const QRect inView = view->mapFromScene(view->sceneRect()).boundingRect();
        return inView.translated(view->viewport()->mapTo(Window(), QPoint()));
    }
    // The item's frame where the window shows it.
    QRect ItemInWindow(const WorkbookItem& item) const
    {
        QGraphicsView* view = PageView();
        return view->mapFromScene(item.sceneBoundingRect())
            .boundingRect()
            .translated(view->viewport()->mapTo(Window(), QPoint()));
    }
    static void ExpectSamePlace(const QRect& now, const QRect& before, const char* what)
    {
        const int reach = 2;
        EXPECT_TRUE(std::abs(now.left() - before.left()) <= reach && std::abs(now.top() - before.top()) <= reach
            && std::abs(now.right() - before.right()) <= reach
            && std::abs(now.bottom() - before.bottom()) <= reach)
            << what << " at " << now.x() << "," << now.y() << " " << now.width() << "x" << now.height()
            << ", before at " << before.x() << "," << before.y() << " " << before.width() << "x"
            << before.height();
    }
    static bool ToolBarShown(WorkbookItem& item)
    {
        return QTest::qWaitFor(
            [&item] { return item.GetToolBar() && item.GetToolBar()->isVisible(); }, 2000);
    }
    // Ctrl+S on the window: a new experiment asks where to save it.
    void SaveByKeys(const QString& path)
    {
        mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), path);
        QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    }
    WorkbookItem* OnlyItem() const
    {
        const QList<WorkbookItem*> items = CurrentPage()->GetContentScene()->GetItems();
        return items.size() == 1 ? items.first() : nullptr;
    }
};

TEST_F(ReopenedExperimentRoadTest, AReopenedTableIsDrawnInPlaceWithItsPromptsAndShowsItsToolBarOnAClick)
{
    Window()->show();
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    ASSERT_NE(item, nullptr);
    auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);
    const QRect sheet = SheetInWindow();
    const QRect place = ItemInWindow(*item);
    const QString prompt = table->GetHeaderTable()->GetMeasurementSelector(1)->GetText();
    EXPECT_EQ(prompt, QStringLiteral("Select Parameter"));
    // A click into a cell selects it and shows the table's bar.
    const QRectF cells = table->GetContentTable()->sceneBoundingRect();
    const QPointF inCell = cells.topLeft() + QPointF(cells.width() * 0.75, 30);
    ClickOnPage(inCell);
    EXPECT_TRUE(ToolBarShown(*item)) << "the new table shows no tool bar";

    const QString saved = mFolder.filePath(QStringLiteral("One table.vlm"));
    SaveByKeys(saved);
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    OpenByClicksInTheFileMenu(saved);
    item = OnlyItem();
    ASSERT_NE(item, nullptr) << "the table did not come back";
    table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);

    ExpectSamePlace(SheetInWindow(), sheet, "the page");
    ExpectSamePlace(ItemInWindow(*item), place, "the table");
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(table->GetHeaderTable()->GetMeasurementSelector(column)->GetText(), prompt) << column;
    EXPECT_FALSE(Window()->isWindowModified()) << "the opened experiment shows as modified";
    const QRectF reopenedCells = table->GetContentTable()->sceneBoundingRect();
    ClickOnPage(reopenedCells.topLeft() + QPointF(reopenedCells.width() * 0.75, 30));
    EXPECT_TRUE(item->isSelected()) << "a click in the reopened table does not select it";
    EXPECT_TRUE(ToolBarShown(*item)) << "the reopened table shows no tool bar";
}

} // namespace
