// The graph's tools as a teacher shows them on the sample's graph: each by a click at its button on the
// graph's tool bar, and their read-outs where a person can read every one.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

class GraphToolsRoadTest : public RoadPageFixture
{
protected:
    QGraphicsView* PageView() const
    {
        QGraphicsScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
    }
    WorkbookItem* GraphItem(VNLineGraph*& graph) const
    {
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if ((graph = qobject_cast<VNLineGraph*>(item->GetContentWidget())))
                return item;
        }
        return nullptr;
    }
    static QToolButton* ToolBarButton(WorkbookItem& item, const QString& tip)
    {
        WorkbookItemToolbar* bar = item.GetToolBar();
        for (QToolButton* button : bar ? bar->findChildren<QToolButton*>() : QList<QToolButton*>()) {
            if (button->toolTip() == tip && button->isVisible())
                return button;
        }
        return nullptr;
    }
    static QString ToolBarTexts(WorkbookItem& item)
    {
        QStringList texts;
        WorkbookItemToolbar* bar = item.GetToolBar();
        for (QToolButton* button : bar ? bar->findChildren<QToolButton*>() : QList<QToolButton*>())
            texts << button->toolTip() + (button->isVisible() ? QString() : QStringLiteral("(hidden)"));
        return texts.join(QStringLiteral(" | "));
    }
    // The sample opened by the File menu at the window's usual size, its first page shown; its graph.
    void OpenTheSampleGraph(VNLineGraph*& graph, WorkbookItem*& item, VNPlotArea*& plotArea)
    {
        Window()->resize(1400, 900);
        OpenByClicksInTheFileMenu(mSample);
        ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample did not open";
        ASSERT_NO_FATAL_FAILURE(ClickPageTab(0));
        graph = nullptr;
        item = GraphItem(graph);
        ASSERT_NE(item, nullptr);
        plotArea = graph->GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
    }
    // A click inside the plot selects the graph and shows its tool bar; a plain click changes nothing.
    void SelectTheGraph(WorkbookItem& item, VNPlotArea& plotArea)
    {
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr);
        const QPoint inside = view->mapFromScene(plotArea.mapToScene(plotArea.rect().center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inside);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return item.GetToolBar() && item.GetToolBar()->isVisible(); }, 3000))
            << qPrintable(ToolBarTexts(item));
    }
    // Waits until that many read-outs of the run show.
    void WaitForReadouts(VNLineGraph& graph, VNPlotArea& plotArea, int count,
        QList<QPair<QString, QGraphicsWidget*>>& readouts)
    {
        auto* measured
            = dynamic_cast<VNMeasurementDataRenderer*>(plotArea.GetRenderSet(0)->GetRenderers().value(0));
        ASSERT_NE(measured, nullptr);
        const auto gather = [&] {
            readouts = ReadoutsOf(graph, *measured);
            return readouts.size() == count
                && std::all_of(
                    readouts.begin(), readouts.end(), [](const auto& r) { return r.second->isVisible(); });
        };
        ASSERT_TRUE(QTest::qWaitFor(gather, 5000)) << readouts.size() << " read-outs shown";
        QApplication::processEvents();
        gather();
    }
    // The read-outs' places in the page's view, each expected inside the plot and none over another.
    QVector<QRect> ExpectApartInsideThePlot(
        const QList<QPair<QString, QGraphicsWidget*>>& readouts, VNPlotArea& plotArea) const
    {
        QGraphicsView* view = PageView();
        const QRect plot = view->mapFromScene(plotArea.GetDataArea()->sceneBoundingRect()).boundingRect();
        QVector<QRect> shown;
        for (const auto& readout : readouts) {
            const QRect place = view->mapFromScene(readout.second->sceneBoundingRect()).boundingRect();
            EXPECT_TRUE(plot.contains(place)) << qPrintable(readout.first) << " is outside the plot";
            shown << place;
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i].intersects(shown[j]))
                    << qPrintable(readouts[i].first) << " covers " << qPrintable(readouts[j].first);
            }
        }
        return shown;
    }
    // The run's point where the slope tool reads the slope, in the page's view.
    QPoint TangentPoint(const VNSlopeTool& slope, VNPlotArea& plotArea) const
    {
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().first();
        return PageView()->mapFromScene(
            QPointF(horizontal->mapToScene(horizontal->ValueToPixel(slope.mLineCenter.x()), 0).x(),
                vertical->mapToScene(0, vertical->ValueToPixel(slope.mLineCenter.y())).y()));
    }
    // The read-outs the graph's tools show for the run, by name: the linear fit's box once it has its
    // result, the statistics table, the area, the tangent's and the coordinates' boxes.
    static QList<QPair<QString, QGraphicsWidget*>> ReadoutsOf(
        VNLineGraph& graph, VNMeasurementDataRenderer& run)
    {
        QList<QPair<QString, QGraphicsWidget*>> readouts;
        auto* fit = dynamic_cast<VNCurveFit*>(run.GetCurveFitItem(CurveFitTypes::Linear));
        if (fit && fit->IsFitSuccessful() && fit->GetAnnotation())
            readouts << qMakePair(QStringLiteral("fit"), fit->GetAnnotation()->GetAnnotation()->GetBox());
        if (ZAnnotationToolBase* table = run.GetTabularStatisticsAnnotation())
            readouts << qMakePair(QStringLiteral("statistics"), table->GetAnnotation()->GetBox());
        if (ZAnnotationToolBase* area = run.GetAreaUnderCurveAnnotation())
            readouts << qMakePair(QStringLiteral("area"), area->GetAnnotation()->GetBox());
        for (ZGraphTool* tool : graph.GetTools()) {
            if (auto* slope = qobject_cast<VNSlopeTool*>(tool); slope && slope->mAssociatedWithData)
                readouts << qMakePair(
                    QStringLiteral("tangent"), static_cast<QGraphicsWidget*>(slope->GetTextBox()));
            if (auto* coordinates = qobject_cast<VNCoordinateToolManager*>(tool);
                coordinates && coordinates->mPrimaryAssociatedWithData) {
                readouts << qMakePair(QStringLiteral("coordinates"),
                    static_cast<QGraphicsWidget*>(coordinates->GetCoordAnnotation()->GetBox()));
            }
        }
        return readouts;
    }
    // The entry of the list that names the action: its text, or its text's start before a colon (a fit's
    // entry reads "Linear: y = mx + b").
    static QString Entry(const QStringList& entries, const QAction& action)
    {
        const QString text = action.text().remove(QLatin1Char('&'));
        for (const QString& entry : entries) {
            if (text == entry || text.startsWith(entry + QLatin1Char(':')))
                return entry;
        }
        return QString();
    }
    // A click at the button of that tip on the graph's tool bar: at its arrow when entries are to be
    // chosen from the menu that opens (the script takes them as a person's choice).
    void ClickTheToolBarButton(WorkbookItem& item, const QString& tip, const QStringList& entries = {})
    {
        QToolButton* button = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                button = ToolBarButton(item, tip);
                return button && button->isEnabled();
            },
            3000))
            << "no enabled button " << qPrintable(tip) << "; " << qPrintable(ToolBarTexts(item));
        QPoint at = button->rect().center();
        auto missing = std::make_shared<QStringList>(entries);
        const int asked = mAsker->RequestsOf(QStringLiteral("QMenu")).size();
        // A split button asks for its menu; a menu button pops its own up.
        const bool asks = button->popupMode() == QToolButton::MenuButtonPopup;
        if (!entries.isEmpty() && asks) {
            at = QPoint(button->width() - 3, button->height() / 2);
            ScriptedAsker* asker = mAsker.get();
            mAsker->AnswerMenu(QStringLiteral("QMenu"), [missing, asker](QMenu& popup) -> QAction* {
                // The seam runs the menu unshown: it is shown here, where the program runs it, and each
                // entry clicked at its place. A check list sits in the menu as a menu of its own; a
                // choice may build it anew.
                const QPoint shownAt = asker->Requests().last().mPosition;
                QAction* last = nullptr;
                bool inner = false;
                for (;;) {
                    QList<QMenu*> menus = popup.findChildren<QMenu*>();
                    inner = !menus.isEmpty();
                    menus.prepend(&popup);
                    QAction* next = nullptr;
                    QMenu* holder = nullptr;
                    for (QMenu* menu : menus) {
                        for (QAction* action : menu->actions()) {
                            if (!next && !Entry(*missing, *action).isEmpty()) {
                                next = action;
                                holder = menu;
                            }
                        }
                    }
                    if (!next)
                        break;
                    if (!popup.isVisible())
                        popup.popup(shownAt);
                    // A check list shows inside the menu, with it.
                    if (!QTest::qWaitFor([holder] { return holder->isVisible(); }, 2000)) {
                        ADD_FAILURE() << "the menu's list did not show";
                        break;
                    }
                    const QRect place = holder->actionGeometry(next);
                    if (place.isEmpty() || !next->isEnabled()) {
                        ADD_FAILURE() << "the entry cannot be clicked: " << next->text().toStdString();
                        break;
                    }
                    missing->removeAll(Entry(*missing, *next));
                    last = inner ? nullptr : next;
                    QTest::mouseMove(holder, place.center());
                    QTest::mouseClick(holder, Qt::LeftButton, Qt::NoModifier, place.center());
                }
                if (popup.isVisible())
                    popup.close();
                return last;
            });
        }
        // A button that pops its own menu up runs it in a loop of its own: the entry is clicked at its
        // place from inside that loop.
        auto popped = std::make_shared<bool>(false);
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, missing, popped] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            *popped = true;
            for (QAction* action : menu->actions()) {
                const QString entry = Entry(*missing, *action);
                if (entry.isEmpty())
                    continue;
                missing->removeAll(entry);
                const QRect place = menu->actionGeometry(action);
                QTest::mouseMove(menu, place.center());
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
                return;
            }
            menu->close();
        });
        if (!entries.isEmpty() && !asks)
            poll->start();
        QTest::mouseMove(button, at);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        delete poll;
        if (!entries.isEmpty()) {
            EXPECT_TRUE(*popped || mAsker->RequestsOf(QStringLiteral("QMenu")).size() == asked + 1)
                << "no menu opened at " << qPrintable(tip);
        }
        EXPECT_TRUE(missing->isEmpty()) << "not in the menu of " << qPrintable(tip) << ": "
                                        << qPrintable(missing->join(QStringLiteral(", ")));
    }
};

TEST_F(GraphToolsRoadTest, TheReadOutsOfAllFiveToolsStandApartInsideThePlot)
{
    VNLineGraph* graph = nullptr;
    WorkbookItem* item = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheSampleGraph(graph, item, plotArea));
    // Made larger, so that five read-outs have room: the gutters beside and below it pulled, as the
    // page lays its displays out edge to edge.
    ASSERT_NO_FATAL_FAILURE(PullTheGutter(*item, Qt::Vertical, 170));
    ASSERT_NO_FATAL_FAILURE(PullTheGutter(*item, Qt::Horizontal, 110));
    ASSERT_NO_FATAL_FAILURE(SelectTheGraph(*item, *plotArea));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, QStringLiteral("Show statistics of the data"),
        { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Count"),
            QStringLiteral("Show as Table") }));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(
        *item, QStringLiteral("Fit a curve to the data"), { QStringLiteral("Linear") }));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, QStringLiteral("Show the area under the curve")));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, QStringLiteral("Show the slope at a point")));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(
        *item, QStringLiteral("Add a tool to the graph"), { QStringLiteral("Coordinates") }));
    // The five read-outs as they show once the fit has its result and the tools sit on the run.
    QList<QPair<QString, QGraphicsWidget*>> readouts;
    ASSERT_NO_FATAL_FAILURE(WaitForReadouts(*graph, *plotArea, 5, readouts));
    SaveScreenshot(QStringLiteral("graph-tools-read-outs"));
    const QVector<QRect> shown = ExpectApartInsideThePlot(readouts, *plotArea);
    // The tangent's marker frames its line on the run's point where it reads the slope, and no read-out
    // stands over that point.
    QGraphicsView* view = PageView();
    for (ZGraphTool* tool : graph->GetTools()) {
        auto* slope = qobject_cast<VNSlopeTool*>(tool);
        if (!slope)
            continue;
        const QPoint onScreen = TangentPoint(*slope, *plotArea);
        EXPECT_LE(QLineF(view->mapFromScene(slope->GetAnchorBox()->sceneBoundingRect().center()), onScreen)
                      .length(),
            2.0)
            << "the tangent's marker is not on its point";
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i].contains(onScreen))
                << qPrintable(readouts[i].first) << " covers the tangent's point";
    }
}

// At the sample's own graph size, as a teacher opens it: the area, the tangent and the coordinates
// shown by their buttons stand clear of the legend and of one another, and the tangent's leader line
// ends on the box that frames its point on the run.
TEST_F(GraphToolsRoadTest, AtTheSamplesOwnSizeTheReadOutsStandClearOfTheLegend)
{
    VNLineGraph* graph = nullptr;
    WorkbookItem* item = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheSampleGraph(graph, item, plotArea));
    ASSERT_NO_FATAL_FAILURE(SelectTheGraph(*item, *plotArea));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, QStringLiteral("Show the area under the curve")));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, QStringLiteral("Show the slope at a point")));
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(
        *item, QStringLiteral("Add a tool to the graph"), { QStringLiteral("Coordinates") }));
    QList<QPair<QString, QGraphicsWidget*>> readouts;
    ASSERT_NO_FATAL_FAILURE(WaitForReadouts(*graph, *plotArea, 3, readouts));
    SaveScreenshot(QStringLiteral("graph-tools-sample-size"));
    const QVector<QRect> shown = ExpectApartInsideThePlot(readouts, *plotArea);
    QGraphicsView* view = PageView();
    VNDataLegend* legend = plotArea->GetLegend();
    ASSERT_NE(legend, nullptr);
    if (legend->isVisible()) {
        const QRect key = view->mapFromScene(legend->sceneBoundingRect()).boundingRect();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i].intersects(key))
                << qPrintable(readouts[i].first) << " lies under the legend";
    }
    // The leader line runs from the text box to the tangent's point on the run, which its box, not
    // drawn, frames; no read-out covers that point.
    VNSlopeTool* slope = nullptr;
    for (ZGraphTool* tool : graph->GetTools())
        slope = slope ? slope : qobject_cast<VNSlopeTool*>(tool);
    ASSERT_NE(slope, nullptr);
    ZSmartToolLine* leader = slope->GetAnnotation()->GetLine();
    ASSERT_NE(leader, nullptr);
    const QPoint point = TangentPoint(*slope, *plotArea);
    const QRect anchor = view->mapFromScene(slope->GetAnchorBox()->sceneBoundingRect()).boundingRect();
    const QPoint start = view->mapFromScene(leader->mapToScene(leader->mapFromParent(leader->mDrawnStart)));
    const QPoint end = view->mapFromScene(leader->mapToScene(leader->mapFromParent(leader->mDrawnEnd)));
    EXPECT_LE(QLineF(anchor.center(), point).length(), 2.0) << "the tangent's box is not on its point";
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i].contains(point))
            << qPrintable(readouts[i].first) << " covers the tangent's point";
    const double reach = std::min(QLineF(start, point).length(), QLineF(end, point).length());
    EXPECT_LE(reach, 2.0) << "the leader runs from (" << start.x() << ", " << start.y() << ") to (" << end.x()
                          << ", " << end.y() << "), the tangent's point is at (" << point.x() << ", "
                          << point.y() << ")";
}

} // namespace
