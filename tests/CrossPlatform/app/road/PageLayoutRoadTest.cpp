// A page with placeholders, as a layout leaves it: a display dragged from the display palette and let
// go over a placeholder takes the placeholder's place, and no display ends up over another.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/workbook/WorkbookPageContentView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace {

class PageLayoutRoadTest : public RoadPageFixture
{
protected:
    QList<WorkbookItem*> Items() const { return CurrentPage()->GetContentScene()->GetItems(); }
    QList<WorkbookItem*> Placeholders() const
    {
        QList<WorkbookItem*> found;
        for (WorkbookItem* item : Items()) {
            if (item->GetContentClassName() == DisplayClassNames::EmptyElementClass)
                found << item;
        }
        return found;
    }
    // A press on the palette's entry and a move past the drag distance; the drag the entry starts
    // enters the page view, moves to the scene point and is let go there.
    void DragFromThePalette(const QString& className, const QPointF& at)
    {
        PageDisplayPalette* palette = CurrentPage()->GetDisplayPalette();
        PageDisplayPaletteItem* entry = nullptr;
        for (PageDisplayPaletteItemWidgetAction* candidate : palette->GetEntries()) {
            if (candidate->GetGuid() == className)
                entry = candidate->GetItem();
        }
        ASSERT_NE(entry, nullptr) << "the palette has no entry " << className.toStdString();
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        QWidget* viewport = view->viewport();
        const QPoint over = view->mapFromScene(at);
        mAsker->PlayDrag(QStringLiteral("QDrag"), [viewport, over](QDrag& drag) {
            QDragEnterEvent enter(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
        });
        const QPoint press = entry->rect().center();
        QTest::mousePress(entry, Qt::LeftButton, Qt::NoModifier, press);
        QMouseEvent drag(QEvent::MouseMove, press + QPoint(QApplication::startDragDistance() + 5, 0),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(entry, &drag);
        QTest::mouseRelease(entry, Qt::LeftButton, Qt::NoModifier, press);
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("QDrag")).size(), 1) << "the entry started no drag";
    }
    // Whether two displays of the page share more than an edge.
    static bool Overlap(const WorkbookItem& a, const WorkbookItem& b)
    {
        const QRectF shared = a.geometry().intersected(b.geometry());
        return shared.width() > 1.0 && shared.height() > 1.0;
    }
};

TEST_F(PageLayoutRoadTest, ATableLetGoOverAPlaceholderFillsItAndCoversNothing)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    // Two placeholders and a graph, laid out by the page: the placeholders on the top row.
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::EmptyElementClass), nullptr);
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::EmptyElementClass), nullptr);
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::LineGraphClass), nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(Placeholders().size(), 2);
    const QList<WorkbookItem*> before = Items();
    WorkbookItem* target = Placeholders().first();
    const QRectF place = target->geometry();
    QMap<WorkbookItem*, QRectF> others;
    for (WorkbookItem* item : before) {
        if (item != target)
            others[item] = item->geometry();
    }
    SaveScreenshot(QStringLiteral("road-layout-before-drop"));

    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataTableClass, place.center()));
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-layout-after-drop"));

    // The table took the placeholder's place; the other displays stayed where they were.
    const QList<WorkbookItem*> after = Items();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(Placeholders().size(), 1);
    WorkbookItem* table = nullptr;
    for (WorkbookItem* item : after) {
        if (item->GetContentClassName() == DisplayClassNames::DataTableClass)
            table = item;
    }
    ASSERT_NE(table, nullptr) << "the drop made no table";
    EXPECT_EQ(table->geometry(), place);
    for (auto it = others.constBegin(); it != others.constEnd(); ++it) {
        EXPECT_TRUE(after.contains(it.key()));
        EXPECT_EQ(it.key()->geometry(), it.value())
            << it.key()->GetContentClassName().toStdString() << " moved";
    }
    for (int i = 0; i < after.size(); ++i) {
        for (int j = i + 1; j < after.size(); ++j)
            EXPECT_FALSE(Overlap(*after[i], *after[j]))
                << after[i]->GetContentClassName().toStdString() << " over "
                << after[j]->GetContentClassName().toStdString();
    }
    // One undo step brings the placeholder back.
    ASSERT_TRUE(Action("mActionUndo")->isEnabled());
    UndoByTheKeyboard();
    EXPECT_EQ(Placeholders().size(), 2);
}

TEST_F(PageLayoutRoadTest, ATableLetGoOverAGraphIsLaidOutBesideItNotOverIt)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    WorkbookItem* graph = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    ASSERT_NE(graph, nullptr);
    QCoreApplication::processEvents();
    // Away from the graph's edge targets: the middle of the graph.
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::DataTableClass, graph->geometry().center()));
    QCoreApplication::processEvents();
    const QList<WorkbookItem*> after = Items();
    ASSERT_EQ(after.size(), 2) << "the drop made no table";
    EXPECT_FALSE(Overlap(*after[0], *after[1])) << "the table lies over the graph";
    SaveScreenshot(QStringLiteral("road-layout-table-beside-graph"));
}

} // namespace
