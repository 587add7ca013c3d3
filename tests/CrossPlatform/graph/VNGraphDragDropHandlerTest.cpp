#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetDragInfo.h"
#include "framework/constants/DisplayConstants.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QApplication>
#include <QDataStream>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <functional>
#include <memory>

namespace {

// Drags are sent to the graph as the scene would send them; QDrag itself is never run.
class GraphDragDrop : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        mItem->resize(700, 700);
    }

    // Sends a drag event at a point of the graph; answers whether the graph accepted it.
    bool Drag(QEvent::Type type, const QMimeData* data, const QPointF& graphPoint)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(data);
        event.setScenePos(mGraph->mapToScene(graphPoint));
        event.setPos(graphPoint);
        event.setProposedAction(Qt::MoveAction);
        event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
        event.setAccepted(false);
        mScene.sendEvent(mGraph, &event);
        return event.isAccepted();
    }
    // Enter, move and drop at the same point, as a drag that ends there.
    void DropAt(const QMimeData* data, const QPointF& graphPoint)
    {
        Drag(QEvent::GraphicsSceneDragEnter, data, graphPoint);
        Drag(QEvent::GraphicsSceneDragMove, data, graphPoint);
        EXPECT_TRUE(Drag(QEvent::GraphicsSceneDrop, data, graphPoint)) << "a drop is always taken";
    }
    void PressAt(const QPointF& graphPoint)
    {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(mGraph->mapToScene(graphPoint));
        press.setPos(graphPoint);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        mScene.sendEvent(mGraph, &press);
    }
    // The centre of an item of the graph, in the graph's coordinates.
    QPointF CentreOf(QGraphicsItem* item) const
    {
        return mGraph->mapFromScene(item->sceneBoundingRect().center());
    }
    // The lower edge of a plot area's horizontal axis: the place for a new plot area.
    QPointF BelowPlotAreas() const
    {
        VNPlotArea* last = mGraph->GetPlotAreas().last();
        const QRectF axis = last->GetIndependentAxis()->geometry();
        return last->mapToParent(QPointF(axis.center().x(), axis.bottom() - 1));
    }
    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }
    bool ShowsAnywhere(VNPlotArea* plotArea, const ZDataToken& token) const
    {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            if (renderSet->IsTokenDisplayed(token))
                return true;
        }
        return false;
    }
    int DependentAxes(VNPlotArea* plotArea) const
    {
        return plotArea->GetLeftAxes().size() + plotArea->GetRightAxes().size();
    }
    ZDataSet* FilledRun(TestDataMeasurement* measurement, int number)
    {
        ZDataSet* run = measurement->Add(number);
        run->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataSet::EditPolicy::Forced);
        run->AppendValue(ZDataValue::MakeSet(1), ZDataValue::MakeSet(2), ZDataSet::EditPolicy::Forced);
        return run;
    }
    // The measurement with one run.
    ZDataToken RunToken(TestDataMeasurement* measurement, int number)
    {
        FilledRun(measurement, number);
        return measurement->GetDataToken();
    }
    // Move mode on and the axis pressed: the handler holds it as a drag of its own would.
    std::unique_ptr<QMimeData> GrabAxis(ZLinearAxis* axis)
    {
        mGraph->SetMoveMode(true);
        PressAt(CentreOf(axis));
        EXPECT_EQ(mGraph->GetGrabbedAxis(), axis);
        return std::unique_ptr<QMimeData>(mGraph->CreateDragMimeData());
    }
    std::unique_ptr<QMimeData> GrabPlotArea(int index)
    {
        mGraph->SetMoveMode(true);
        PressAt(CentreOf(PlotArea(index)->GetDataArea()));
        EXPECT_EQ(mGraph->GetGrabbedPlotArea(), PlotArea(index));
        return std::unique_ptr<QMimeData>(mGraph->CreateDragMimeData());
    }
};

// A dragged measurement lands where the pointer is: below the plot areas it opens one new plot area,
// undone in one step; on an axis that shows the same measurement it joins that axis; outside every
// plot area nothing happens.
TEST_F(GraphDragDrop, AMeasurementLandsWhereItIsDropped)
{
    struct Case
    {
        const char* name;
        std::function<QPointF()> where;
        int plotAreas;
        int plotAreaShowing;
        bool pushed;
    };
    TestDataMeasurement* shown = AddMeasurement();
    const ZDataToken shownToken = RunToken(shown, 1);
    ASSERT_TRUE(PlotArea(0)->SetAxisMeasurement(1, shownToken));
    ZLinearAxis* axis = PlotArea(0)->GetAxis(ZAxisUsage::LeftRole, 0);
    // The runs made below stand for runs recorded before; a plot area that follows new runs would show
    // them before they are dropped.
    PlotArea(0)->SetBehaviorWhenNewDataSetAdded(0);
    const Case cases[] = {
        { "below the plot areas", [&] { return BelowPlotAreas(); }, 2, 1, true },
        { "on the axis of the same measurement", [&] { return CentreOf(axis); }, 1, 0, true },
        { "outside the graph", [&] { return QPointF(-50, -50); }, 1, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUndoStack::Instance()->Clear();
        // Another run of the shown measurement joins its axis.
        const ZDataToken token
            = c.plotAreaShowing == 0 ? FilledRun(shown, 2)->GetToken() : RunToken(AddMeasurement(), 1);
        QMimeData data;
        token.WriteToMimeData(data);
        const int before = UndoIndex();
        const int axesBefore = DependentAxes(PlotArea(0));
        const int renderersBefore = PlotArea(0)->GetRenderSet(0)->GetRenderers().size();
        DropAt(&data, c.where());
        EXPECT_EQ(mGraph->GetPlotAreas().size(), c.plotAreas);
        EXPECT_EQ(UndoIndex() > before, c.pushed);
        if (c.plotAreaShowing > 0)
            EXPECT_TRUE(ShowsAnywhere(PlotArea(c.plotAreaShowing), token));
        EXPECT_EQ(PlotArea(0)->GetRenderSet(0)->GetRenderers().size(),
            renderersBefore + (c.plotAreaShowing == 0 ? 1 : 0))
            << "the run joins the axis's series";
        EXPECT_EQ(DependentAxes(PlotArea(0)), axesBefore) << "no axis of its own";
        EXPECT_EQ(mGraph->GetInteractionState(), 0);
        if (c.plotAreas == 2) {
            ZUndoStack::Instance()->Undo();
            EXPECT_EQ(mGraph->GetPlotAreas().size(), 1) << "one undo step";
        }
    }
}

TEST_F(GraphDragDrop, AnAxisMovesToAnotherPlotAreaOrANewOne)
{
    GrowTo(2);
    VNPlotArea* first = PlotArea(0);
    VNPlotArea* second = PlotArea(1);
    ZLinearAxis* only = first->GetAxis(ZAxisUsage::LeftRole, 0);
    ASSERT_NE(only, nullptr);
    ASSERT_EQ(DependentAxes(first), 1);

    // The only axis onto the new-plot-area place: nothing happens, nothing is pushed.
    {
        std::unique_ptr<QMimeData> data = GrabAxis(only);
        ASSERT_TRUE(data);
        const int before = UndoIndex();
        DropAt(data.get(), BelowPlotAreas());
        EXPECT_EQ(mGraph->GetPlotAreas().size(), 2);
        EXPECT_EQ(UndoIndex(), before);
        EXPECT_EQ(mGraph->GetInteractionState(), 1) << "a gesture's drop leaves move mode armed";
    }

    // The axis of a plot area's only render set into the other plot area: the emptied plot area goes
    // in the same step, and one undo gives both back.
    ASSERT_EQ(first->GetRenderSets().size(), 1);
    std::unique_ptr<QMimeData> data = GrabAxis(only);
    const QRectF dataArea = second->GetDataArea()->geometry();
    const QPointF leftEdge = second->mapToParent(QPointF(dataArea.left(), dataArea.center().y()));
    DropAt(data.get(), leftEdge);
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 1);
    EXPECT_EQ(PlotArea(0), second);
    EXPECT_EQ(second->GetAxisUsage(only).mAxisRole, ZAxisUsage::LeftRole);
    EXPECT_EQ(DependentAxes(second), 2);
    ZUndoStack::Instance()->Undo();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 2);
    EXPECT_EQ(PlotArea(0), first);
    EXPECT_EQ(first->GetAxisUsage(only).mAxisRole, ZAxisUsage::LeftRole);
    EXPECT_EQ(DependentAxes(second), 1);
}

// One of two axes: to another plot area or to a new one as one step that leaves its plot area in
// place; to the other side of its own plot area directly, without an undo step.
TEST_F(GraphDragDrop, OneOfTwoAxesLeavesItsPlotAreaInPlace)
{
    GrowTo(2);
    VNPlotArea* first = PlotArea(0);
    VNPlotArea* second = PlotArea(1);
    ASSERT_NE(first->CreateDependentAxisWithData(ZDataToken::Null(), first->GetDefaultAxisUsage(1)), nullptr);
    ASSERT_EQ(DependentAxes(first), 2);
    ASSERT_EQ(first->GetRenderSets().size(), 2);
    ZUndoStack::Instance()->Clear();
    ZLinearAxis* left = first->GetAxis(ZAxisUsage::LeftRole, 0);

    std::unique_ptr<QMimeData> data = GrabAxis(left);
    const QRectF ownData = first->GetDataArea()->geometry();
    const int before = UndoIndex();
    DropAt(data.get(), first->mapToParent(QPointF(ownData.right(), ownData.center().y())));
    EXPECT_EQ(first->GetAxisUsage(left).mAxisRole, ZAxisUsage::RightRole);
    EXPECT_EQ(UndoIndex(), before) << "a move within the plot area is no undo step";

    // The selector of the right axis beside it reaches over its centre.
    data = GrabAxis(left);
    const QRectF otherData = second->GetDataArea()->geometry();
    DropAt(data.get(), second->mapToParent(QPointF(otherData.left(), otherData.center().y())));
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 2);
    EXPECT_EQ(second->GetAxisUsage(left).mAxisRole, ZAxisUsage::LeftRole);
    EXPECT_EQ(DependentAxes(first), 1);
    EXPECT_EQ(UndoIndex(), before + 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(first->GetAxisUsage(left).mAxisRole, ZAxisUsage::RightRole);

    // Below the plot areas: a new plot area takes it first on its left side, in one step.
    data = GrabAxis(left);
    DropAt(data.get(), BelowPlotAreas());
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 3);
    EXPECT_EQ(PlotArea(2)->GetAxisUsage(left), ZAxisUsage(PlotArea(2), ZAxisUsage::LeftRole, 0));
    EXPECT_EQ(DependentAxes(first), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 2);
    EXPECT_EQ(first->GetAxisUsage(left).mAxisRole, ZAxisUsage::RightRole);
}

TEST_F(GraphDragDrop, APlotAreaMovesOnlyToAZoneInReach)
{
    GrowTo(3);
    VNPlotArea* top = PlotArea(0);
    std::unique_ptr<QMimeData> data = GrabPlotArea(0);
    ASSERT_TRUE(data);

    // No zone at its own top edge or at the top edge of the plot area just below it.
    QVector<VNGraphDragDropHandler::DropZone> zones;
    const VNGraphDragDropHandler::DropZone nearest
        = mGraph->ComputeDropZone(0, QPointF(10, PlotArea(1)->geometry().top()), zones);
    ASSERT_EQ(zones.size(), 2);
    for (const VNGraphDragDropHandler::DropZone& zone : zones) {
        EXPECT_NE(zone.mZone.center().y(), top->geometry().top());
        EXPECT_NE(zone.mZone.center().y(), PlotArea(1)->geometry().top());
    }
    EXPECT_EQ(nearest.mIndex, 1) << "before the third plot area";
    EXPECT_TRUE(nearest.mFound);
    mGraph->ComputeDropZone(2, QPointF(10, 10), zones);
    EXPECT_EQ(zones.size(), 2) << "the last plot area has no zone below the graph";

    // 201 units from every zone: ignored. Then on the zone above the bottom: moved there.
    const double third = PlotArea(2)->geometry().top();
    mGraph->ComputeDropZone(0, QPointF(10, third), zones);
    double beyond = third;
    for (const auto& zone : qAsConst(zones))
        beyond = std::min(beyond, zone.mZone.center().y());
    const int before = UndoIndex();
    DropAt(data.get(), QPointF(10, beyond - 201));
    EXPECT_EQ(PlotArea(0), top);
    EXPECT_EQ(UndoIndex(), before);

    data = GrabPlotArea(0);
    DropAt(data.get(), QPointF(10, mGraph->rect().bottom() - 5));
    EXPECT_EQ(PlotArea(2), top);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(PlotArea(0), top);
}

// Records that this graph did not start (another graph's, another program's, cut short or with
// indexes of no plot area) change nothing and push nothing.
TEST_F(GraphDragDrop, ForeignAndMalformedDragDataIsRefused)
{
    GrowTo(2);
    // Another graph on the same scene, whose first axis is the one dragged.
    auto* otherItem = new StandardWorkbookItem;
    mScene.addItem(otherItem);
    otherItem->setPos(800, 0);
    otherItem->resize(400, 400);
    ASSERT_TRUE(otherItem->CreateContent(DisplayClassNames::LineGraphClass));
    auto* other = qobject_cast<VNLineGraph*>(otherItem->GetContentWidget());
    ASSERT_NE(other, nullptr);
    other->SetMoveMode(true);
    ZLinearAxis* otherAxis = other->GetPlotAreas().first()->GetAxis(ZAxisUsage::LeftRole, 0);
    {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(otherAxis->sceneBoundingRect().center());
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        mScene.sendEvent(other, &press);
    }
    std::unique_ptr<QMimeData> foreign(other->CreateDragMimeData());
    ASSERT_TRUE(foreign);

    const auto record = [](QList<qint32> values) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        for (qint32 value : values)
            stream << value;
        return bytes;
    };
    // A measurement the repository no longer knows.
    ZDataToken goneToken = RunToken(AddMeasurement(), 1);
    goneToken.SetEUID(QUuid::createUuid());
    QMimeData goneData;
    goneToken.WriteToMimeData(goneData);

    struct Case
    {
        const char* name;
        QString format;
        QByteArray bytes;
        bool grabAxis;
    };
    const QString renderSet = RenderSetDragFormat;
    const QString plotArea = PlotAreaDragFormat;
    const Case cases[] = {
        { "another graph's axis", renderSet, foreign->data(renderSet), false },
        { "another graph's axis while ours is grabbed", renderSet, foreign->data(renderSet), true },
        { "render set cut short", renderSet, record({ 0, 0, 1 }), true },
        { "render set of a huge plot area", renderSet, record({ 1 << 30, 0, 1, 0, 1 }), true },
        { "render set of a negative plot area", renderSet, record({ -2, 0, 1, 0, 1 }), true },
        { "render set of a negative axis", renderSet, record({ 0, 0, 1, -7, 1 }), true },
        { "render set of no side", renderSet, record({ 0, 0, 9, 0, 1 }), true },
        { "plot area cut short", plotArea, QByteArray(2, '\x01'), false },
        { "plot area huge", plotArea, record({ 1 << 30 }), false },
        { "plot area negative", plotArea, record({ -1 }), false },
        { "token of a removed measurement", ZDataToken::MimeFormat, goneData.data(ZDataToken::MimeFormat),
            false },
        { "token cut short", ZDataToken::MimeFormat, goneData.data(ZDataToken::MimeFormat).left(5), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grabAxis)
            GrabAxis(PlotArea(0)->GetAxis(ZAxisUsage::LeftRole, 0));
        else
            mGraph->SetMoveMode(false);
        QMimeData data;
        data.setData(c.format, c.bytes);
        const int before = UndoIndex();
        // A record of an axis or plot area this graph did not grab is not even welcome.
        if (!c.grabAxis && c.format != ZDataToken::MimeFormat)
            EXPECT_FALSE(Drag(QEvent::GraphicsSceneDragEnter, &data, CentreOf(PlotArea(1)->GetDataArea())));
        for (const QPointF& where : { BelowPlotAreas(), CentreOf(PlotArea(1)->GetDataArea()),
                 mGraph->mapFromScene(PlotArea(0)->GetDataArea()->sceneBoundingRect().topLeft())
                     + QPointF(1, 1) })
            DropAt(&data, where);
        EXPECT_EQ(mGraph->GetPlotAreas().size(), 2);
        EXPECT_EQ(DependentAxes(PlotArea(0)), 1);
        EXPECT_EQ(DependentAxes(PlotArea(1)), 1);
        EXPECT_EQ(UndoIndex(), before);
    }
    delete otherItem;
}

TEST_F(GraphDragDrop, AfterAMeasurementDropAPressStartsNoDragUntilMoveModeIsToggled)
{
    GrowTo(2);
    mGraph->SetMoveMode(true);
    ASSERT_EQ(mGraph->GetInteractionState(), 1);
    QMimeData data;
    RunToken(AddMeasurement(), 1);
    ZDataToken token = AddMeasurement()->GetDataToken();
    token.WriteToMimeData(data);
    DropAt(&data, CentreOf(PlotArea(0)->GetDataArea()));
    EXPECT_EQ(mGraph->GetInteractionState(), 0);
    EXPECT_TRUE(mGraph->IsMoveMode());

    PressAt(CentreOf(PlotArea(1)->GetDataArea()));
    EXPECT_EQ(mGraph->GetGrabbedPlotArea(), nullptr);
    EXPECT_EQ(mGraph->CreateDragMimeData(), nullptr);

    mGraph->SetMoveMode(false);
    mGraph->SetMoveMode(true);
    PressAt(CentreOf(PlotArea(1)->GetDataArea()));
    EXPECT_EQ(mGraph->GetGrabbedPlotArea(), PlotArea(1));
    EXPECT_EQ(mGraph->GetGrabbedPlotAreaIndex(), 1);
}

// A press and a move in move mode: the drag of the pressed axis or plot area starts once the pointer
// has gone the application's start distance, and afterwards nothing stays grabbed.
TEST_F(GraphDragDrop, ADragStartsOnlyPastTheStartDistance)
{
    GrowTo(2);
    ScriptedAsker asker;
    asker.AnswerDrag(QStringLiteral("GraphAxisDrag"), Qt::IgnoreAction);
    asker.AnswerDrag(QStringLiteral("GraphPlotAreaDrag"), Qt::IgnoreAction);
    const auto move = [&](const QPointF& graphPoint) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setScenePos(mGraph->mapToScene(graphPoint));
        event.setButtons(Qt::LeftButton);
        mScene.sendEvent(mGraph, &event);
    };
    const int distance = QApplication::startDragDistance();
    struct Case
    {
        const char* name;
        std::function<QGraphicsItem*()> pressed;
        QString drag;
    };
    const Case cases[] = {
        { "axis", [&] { return PlotArea(0)->GetAxis(ZAxisUsage::LeftRole, 0); }, "GraphAxisDrag" },
        { "plot area", [&] { return PlotArea(1)->GetDataArea(); }, "GraphPlotAreaDrag" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mGraph->SetMoveMode(true);
        const QPointF start = CentreOf(c.pressed());
        PressAt(start);
        move(start + QPointF(distance - 1, 0));
        EXPECT_TRUE(asker.RequestsOf(c.drag).isEmpty()) << "not yet";
        move(start + QPointF(distance / 2 + 1, distance / 2 + 1));
        EXPECT_EQ(asker.RequestsOf(c.drag).size(), 1);
        EXPECT_EQ(mGraph->GetGrabbedAxis(), nullptr);
        EXPECT_EQ(mGraph->GetGrabbedPlotArea(), nullptr);
    }
}

// The plot-area drop zones as the graph paints them during a drag: light yellow bands, the chosen
// one outlined in dark red.
TEST_F(GraphDragDrop, TheChosenZoneIsPaintedWithADarkRedOutline)
{
    GrowTo(3);
    std::unique_ptr<QMimeData> data = GrabPlotArea(0);
    const QPointF pointer(mGraph->rect().center().x(), PlotArea(2)->geometry().top() + 3);
    Drag(QEvent::GraphicsSceneDragEnter, data.get(), pointer);
    ASSERT_TRUE(Drag(QEvent::GraphicsSceneDragMove, data.get(), pointer));
    ASSERT_TRUE(mGraph->IsTargetFound());
    EXPECT_EQ(mGraph->GetTargetIndex(), 1);
    const QRectF zone = mGraph->GetTargetZone();
    EXPECT_DOUBLE_EQ(zone.center().y(), PlotArea(2)->geometry().top());

    // The scene as the screen shows it: the plot areas are drawn over the graph.
    const QRectF scene = mItem->sceneBoundingRect();
    QImage image = ScenePicture(mScene, QSize(int(scene.right()) + 1, int(scene.bottom()) + 1));
    const QRect onScreen = mGraph->mapRectToScene(zone).toRect();
    int yellow = 0;
    for (int y = onScreen.top() + 3; y < onScreen.bottom() - 2; ++y) {
        for (int x = onScreen.left() + 3; x < onScreen.right() - 2; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            yellow += pixel.red() == 255 && pixel.green() == 255 && pixel.blue() < 240 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, onScreen.width()) << "light yellow inside the zone";
    bool outlined = false;
    for (int x = onScreen.left() + 1; x < onScreen.right() && !outlined; ++x) {
        const QColor edge = image.pixelColor(x, onScreen.top());
        outlined = edge.red() > 120 && edge.green() < 80 && edge.blue() < 80;
    }
    EXPECT_TRUE(outlined) << "a dark red pixel on the zone's top edge";

    Drag(QEvent::GraphicsSceneDragLeave, data.get(), pointer);
    EXPECT_EQ(mGraph->GetInteractionState(), 0);
    QPainter painter(&image);
    EXPECT_DOUBLE_EQ(mGraph->PaintDropZones(&painter, mGraph->rect()), 5.0) << "no drag, no zones";
}

} // namespace
