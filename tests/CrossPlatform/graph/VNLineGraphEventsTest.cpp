/*
 * Drives a line graph with drops, key presses and direct notifications, then reads the result from
 * its plot areas, render sets, tools, canvases and property objects. Events go straight to the
 * graph through the scene's sendEvent, so no view or real pointer takes part and the handlers have
 * finished when the call returns. Deletion tests first set the scene focus, then refresh the
 * property states, and only then read the enabled flag or press a key. Data sources, undo steps,
 * settings and the renderer adapter factory are reached through process-wide objects, so a test
 * that changes one of them affects whatever runs next in the same test.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "CrossPlatform/propertyadapters/RendererAdapterFactory.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "tests/support/graphtools/RecordingGraphTool.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/renderers/ListCanvasService.h"

#include <QDataStream>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsTextItem>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

// Adds two shortcuts to the page fixture. Press hands the key to the graph itself, whichever item
// holds the focus, so the graph must work out from the scene's focus item what the key applies to.
// Shows looks at a plot area's first render set alone, so a token displayed in another set of that
// area counts as not shown.
class LineGraphEvents : public LineGraphOnPage
{
protected:
    void Press(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        mScene.sendEvent(mGraph, &press);
    }
    bool Shows(int plotArea, const ZDataToken& token) const
    {
        return PlotArea(plotArea)->GetRenderSet(0)->IsTokenDisplayed(token);
    }
};

// Area 1 is active while the pointer is over area 0, so the two ways of choosing a target give
// different answers and the test can tell which one the graph used.
TEST_F(LineGraphEvents, ADroppedTokenBecomesAMeasurementOfThePlotAreaUnderThePointerNotTheActiveOne)
{
    GrowTo(2);
    mGraph->SetActivePlotArea(PlotArea(1));
    ZDataToken token = AddMeasurement()->GetDataToken();
    QMimeData mime;
    token.WriteToMimeData(mime);
    const QPointF inFirst = PlotArea(0)->GetDataArea()->sceneBoundingRect().center();

    // A token is welcome while it is dragged over the graph; a token that does not decode is not.
    QMimeData broken;
    // The format name is the right one but the bytes are no written token, so a check of the
    // format alone would wrongly welcome this drag.
    broken.setData(ZDataToken::MimeFormat, QByteArray("VNLineGraph"));
    for (const QMimeData* payload :
        { static_cast<const QMimeData*>(&mime), static_cast<const QMimeData*>(&broken) }) {
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(payload);
        enter.setScenePos(inFirst);
        // Qt events start out accepted. Clearing the flag means that an accepted event afterwards
        // was accepted by the graph's handler.
        enter.setAccepted(false);
        mScene.sendEvent(mGraph, &enter);
        EXPECT_EQ(enter.isAccepted(), payload == &mime);
    }

    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&mime);
    drop.setScenePos(inFirst);
    drop.setProposedAction(Qt::CopyAction);
    drop.setPossibleActions(Qt::CopyAction);
    drop.setAccepted(false);
    mScene.sendEvent(mGraph, &drop);

    EXPECT_TRUE(drop.isAccepted());
    // Goes through every render set of the area, since the drop may put the token in a set other
    // than the first, which is all that Shows would see.
    const auto showsAnywhere = [&](int plotArea) {
        for (ZRenderSet* renderSet : PlotArea(plotArea)->GetRenderSets()) {
            if (renderSet->IsTokenDisplayed(token))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(showsAnywhere(0));
    EXPECT_FALSE(showsAnywhere(1));
    // The drop made the graph's frame the page's current item, with the graph in focus.
    EXPECT_EQ(mScene.focusItem(), mGraph);
}

// A "y against x" drag carries the dependent token and the independent one: the vertical axis shows y,
// the horizontal axis x, and every run of y is drawn over the same run of x.
TEST_F(LineGraphEvents, ADropOfBothTokensDrawsTheDependentOverTheIndependent)
{
    TestDataMeasurement* y = AddMeasurement();
    TestDataMeasurement* x = AddMeasurement();
    for (TestDataMeasurement* measurement : { x, y }) {
        // Both measurements get a run numbered 1, so that the run of y has a counterpart in x to
        // be drawn over.
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row < 3; ++row) {
            // Row 2 gives 20 for x and -2 for y, so the two sources hold clearly different values
            // over the same rows.
            run->AppendValue(ZDataValue::MakeSet(row),
                ZDataValue::MakeSet(measurement == x ? 10 * row : -row), ZDataSet::EditPolicy::Forced);
        }
    }
    const QUuid xSource = x->GetDataToken().GetEUID();
    const QUuid ySource = y->GetDataToken().GetEUID();
    QMimeData mime;
    y->GetDataToken().WriteToMimeData(mime);
    // The plain writer carries the dependent token and the Alt writer the independent one. Both go
    // into the same mime data, and swapping the two calls would swap the axes.
    x->GetDataToken().WriteToMimeDataAlt(mime);

    ASSERT_TRUE(mGraph->ApplyDroppedData(&mime));
    EXPECT_TRUE(Shows(0, y->GetDataToken()));
    EXPECT_FALSE(Shows(0, x->GetDataToken()));
    EXPECT_EQ(mGraph->HorizontalMeasurementToken().GetEUID(), xSource);
    EXPECT_EQ(PlotArea(0)->GetIndependentToken().GetEUID(), xSource);
    const auto renderers = PlotArea(0)->GetRenderSet(0)->GetRenderers();
    ASSERT_EQ(renderers.size(), 1);
    ZData::IDataBundle2D* bundle = renderers.first()->GetBundle();
    ASSERT_NE(bundle, nullptr);
    // Input 0 of the bundle feeds the horizontal direction and input 1 the vertical, so x must
    // come first although y was written first.
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), xSource);
    EXPECT_EQ(bundle->GetInputToken(1).GetEUID(), ySource);
}

TEST_F(LineGraphEvents, AnIndependentTokenOfNoKnownSourceLeavesTheHorizontalAxis)
{
    const ZDataToken dependent = AddMeasurement()->GetDataToken();
    ZDataToken stranger = dependent;
    // The copy differs from the dependent token in its source identifier alone. It still decodes,
    // and what fails is finding its source in the repository.
    stranger.SetEUID(QUuid::createUuid());
    QMimeData mime;
    dependent.WriteToMimeData(mime);
    stranger.WriteToMimeDataAlt(mime);

    // The drop as a whole still succeeds: the dependent token is plotted and the unusable
    // independent one is left out, with a null source on the horizontal axis.
    EXPECT_TRUE(mGraph->ApplyDroppedData(&mime));
    EXPECT_TRUE(Shows(0, dependent));
    EXPECT_TRUE(mGraph->HorizontalMeasurementToken().GetEUID().isNull());
}

TEST_F(LineGraphEvents, MalformedDropsAreRefusedWithoutAChange)
{
    const ZDataToken known = AddMeasurement()->GetDataToken();
    // Writes the fields in the order type, source identifier, a null identifier and unit, so that
    // a case can spoil one field and keep the others well formed.
    auto bytes = [](qint32 type, const QString& euid, qint32 unit) {
        QByteArray data;
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream << type << euid << QUuid().toString() << unit;
        return data;
    };
    QByteArray huge;
    {
        QDataStream stream(&huge, QIODevice::WriteOnly);
        // A string that claims two gigabytes.
        stream << qint32(1007) << quint32(0x7ffffffe);
    }
    struct Case
    {
        const char* name;
        QString format;
        QByteArray data;
    };
    // The cases go from a wrong format, through bytes that cannot be decoded, to tokens that
    // decode but name no known source. The one cut short keeps 9 bytes: 4 of type, 4 of string
    // length and the first byte of the identifier.
    const Case cases[] = {
        { "no token format", QStringLiteral("text/plain"), QByteArray("VNLineGraph") },
        { "empty data", ZDataToken::MimeFormat, QByteArray() },
        { "cut short", ZDataToken::MimeFormat, bytes(1007, known.GetEUID().toString(), 3).left(9) },
        { "huge count", ZDataToken::MimeFormat, huge },
        { "unknown source", ZDataToken::MimeFormat, bytes(1007, QUuid::createUuid().toString(), 3) },
        { "no source", ZDataToken::MimeFormat, bytes(1007, QString(), 3) },
    };
    // The displayed tokens are recorded once, before the first drop. A case that changed the graph
    // would therefore also fail the cases after it.
    QVector<ZDataToken> before;
    PlotArea(0)->GetRenderSet(0)->GetDisplayedDataSourceTokens(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData mime;
        mime.setData(c.format, c.data);
        EXPECT_FALSE(mGraph->ApplyDroppedData(&mime));
        QVector<ZDataToken> after;
        PlotArea(0)->GetRenderSet(0)->GetDisplayedDataSourceTokens(after);
        EXPECT_EQ(after, before);
    }
    EXPECT_FALSE(mGraph->ApplyDroppedData(nullptr));
}

// The measurement's own token covers its runs, so one lock or unlock call reaches each renderer
// made from it, while a single run's token finds just that run's renderer.
TEST_F(LineGraphEvents, UnlockingTheOnlyShownRendererKeepsItShown)
{
    TestDataMeasurement* measurement = AddMeasurement();
    ZTwoDimensionDataRender* first = AddRun(PlotArea(0), measurement, 1);
    const ZDataToken wide = measurement->GetDataToken();

    mGraph->SetRenderersLocked(wide, true);
    EXPECT_TRUE(first->GetBasicProperties().mLockRenderer);
    mGraph->SetRenderersLocked(wide, false);
    EXPECT_FALSE(first->GetBasicProperties().mLockRenderer);
    // Unlocking would normally hide the renderer, but with nothing else shown for the measurement
    // it stays visible.
    EXPECT_TRUE(first->GetBasicProperties().mShowRenderer);

    // With two shown, unlocking hides until one is left; locking shows a hidden one again.
    ZTwoDimensionDataRender* second = AddRun(PlotArea(0), measurement, 2);
    second->GetBasicProperties().SetShowRenderer(true);
    mGraph->SetRenderersLocked(wide, true);
    mGraph->SetRenderersLocked(wide, false);
    // The sum counts the renderers still shown. The test asks for exactly one and leaves open
    // which of the two it is.
    EXPECT_EQ(
        int(first->GetBasicProperties().mShowRenderer) + int(second->GetBasicProperties().mShowRenderer), 1);
    mGraph->SetRenderersLocked(wide, true);
    EXPECT_TRUE(first->GetBasicProperties().mShowRenderer);
    EXPECT_TRUE(second->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(mGraph->RenderersShowingToken(wide).size(), 2);
    EXPECT_EQ(mGraph->RenderersShowingToken(first->GetDataToken()).size(), 1);
}

// A graph that counts the canvas renderers it makes.
class CanvasGraph : public VNLineGraph
{
public:
    // Records the mode before handing over to the base class, so the list gives both the number of
    // canvases made and their order.
    Z2DCanvasRenderer* CreateCanvasRenderer(int mode) override
    {
        made << mode;
        return VNLineGraph::CreateCanvasRenderer(mode);
    }
    // Not cleared between key presses, so a canvas made a second time shows up as a fourth entry.
    QList<int> made;
};

TEST_F(LineGraphEvents, F5MakesTheCanvasRenderersOnceThenOnlyResetsTheRanges)
{
    auto* graph = new CanvasGraph;
    mScene.addItem(graph);
    graph->resize(400, 300);
    VNPlotArea* plotArea = graph->GetPlotAreas().first();
    // The first round makes the canvases and the second must find them already there. The ranges
    // are moved to 5..6 in both rounds, so the values checked below can only come from that
    // round's key press.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        plotArea->GetIndependentAxis()->SetRange(5, 6);
        plotArea->GetLeftAxes().first()->SetRange(5, 6);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        mScene.sendEvent(graph, &press);
        EXPECT_TRUE(press.isAccepted());
        EXPECT_EQ(graph->made, QList<int>({ 0, 1, 2 }));
        EXPECT_DOUBLE_EQ(plotArea->GetLeftAxes().first()->GetMinimum(), -100);
        EXPECT_DOUBLE_EQ(plotArea->GetLeftAxes().first()->GetMaximum(), 0);
        EXPECT_DOUBLE_EQ(plotArea->GetIndependentAxis()->GetMinimum(), 0);
        EXPECT_DOUBLE_EQ(plotArea->GetIndependentAxis()->GetMaximum(), 100);
    }
    // Each canvas draws over the plot area's axes with thin plain lines and shows its own number.
    EXPECT_TRUE(graph->GetSimplifiedMode());
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Z2DCanvasRenderer* canvas = graph->GetCanvasRenderer(mode);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetCanvasId(), mode);
        // Canvas 0 starts out as the selected one.
        EXPECT_EQ(canvas->IsSelected(), mode == 0);
        EXPECT_EQ(canvas->GetIndependentAxis(), plotArea->GetIndependentAxis());
        EXPECT_EQ(canvas->GetDependentAxis(), plotArea->GetRenderSet(0)->GetDependentAxis());
        EXPECT_FALSE(canvas->mShowDataPoints);
        EXPECT_FALSE(canvas->mShowDataSymbol);
        EXPECT_EQ(canvas->mLineStyle, 1);
        EXPECT_EQ(canvas->mLineThicknessSetting, 2);
    }
    delete graph;
}

// A workbook item whose workbook relays canvas calls to a list.
class CanvasWorkbookItem : public StandardWorkbookItem
{
public:
    ICanvasListenerService* CanvasService() const override { return mService; }
    // Borrowed from the test and null until set, so the service must outlive the item that returns
    // it.
    ICanvasListenerService* mService = nullptr;
};

TEST_F(LineGraphEvents, CanvasesListenToTheirItemsWorkbookWhileTheyLive)
{
    ListCanvasService service;
    auto* item = new CanvasWorkbookItem;
    // Set before the content is made and F5 is pressed, so the service is already there when the
    // canvases look for one to join.
    item->mService = &service;
    mScene.addItem(item);
    item->resize(500, 400);
    ASSERT_TRUE(item->CreateContent(DisplayClassNames::LineGraphClass));
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    mScene.sendEvent(graph, &press);
    ASSERT_EQ(service.mListeners.size(), 3);

    // A program's calls reach the canvas it selected.
    service.SelectCanvas(1);
    service.DrawTo(QPointF(10, 10));
    EXPECT_EQ(graph->GetCanvasRenderer(0)->GetCommandCount(), 0);
    EXPECT_EQ(graph->GetCanvasRenderer(1)->GetCommandCount(), 1);

    // A canvas that is deleted leaves the list, and F5 makes it again.
    delete graph->GetCanvasRenderer(2);
    EXPECT_EQ(graph->GetCanvasRenderer(2), nullptr);
    EXPECT_EQ(service.mListeners.size(), 2);
    mScene.sendEvent(graph, &press);
    EXPECT_NE(graph->GetCanvasRenderer(2), nullptr);
    EXPECT_EQ(service.mListeners.size(), 3);

    // The canvases follow the graph from one item to the next.
    graph->SetItemContent(nullptr);
    EXPECT_TRUE(service.mListeners.isEmpty());
    graph->SetItemContent(item);
    EXPECT_EQ(service.mListeners.size(), 3);
    // Detached once more before the item is deleted, so the canvases leave the list while both the
    // item and the service still exist.
    graph->SetItemContent(nullptr);
    delete item;
}

// Delete and Backspace both remove the focused plot area, but a lone one stays, and another key
// such as A changes nothing even with two areas present.
TEST_F(LineGraphEvents, DeleteRemovesTheFocusedPlotAreaOnlyWhenAnotherRemains)
{
    struct Case
    {
        int plotAreas;
        int key;
        int expected;
    };
    const Case cases[] = { { 1, Qt::Key_Delete, 1 }, { 2, Qt::Key_Delete, 1 }, { 3, Qt::Key_Backspace, 2 },
        { 2, Qt::Key_A, 2 } };
    mScene.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plotAreas << " " << c.key);
        // Goes back to one plot area first, because the graph is shared by the cases and GrowTo
        // starts from what the case before left.
        while (mGraph->GetPlotAreas().size() > 1)
            mGraph->RemovePlotArea(0);
        GrowTo(c.plotAreas);
        VNPlotArea* focused = PlotArea(c.plotAreas - 1);
        // QGraphicsItem ignores setFocus on an item without this flag, and the wrong item would
        // then be tested.
        focused->setFlag(QGraphicsItem::ItemIsFocusable);
        focused->setFocus();
        ASSERT_EQ(mGraph->FocusKind(), VNLineGraph::FocusPlotArea);
        mGraph->UpdatePropertyStates(8);
        // The flag depends on the number of plot areas and not on the key, so it is on in the case
        // of key A too, although nothing is removed there.
        EXPECT_EQ(mGraph->IsEnabledFlag(VNLineGraph::PropDeleteActiveElement), c.plotAreas > 1);
        Press(c.key);
        EXPECT_EQ(mGraph->GetPlotAreas().size(), c.expected);
        // The removal is an undo step that gives the plot area back.
        if (c.expected < c.plotAreas) {
            ZUndoStack::Instance()->Undo();
            EXPECT_EQ(mGraph->GetPlotAreas().size(), c.plotAreas);
            // Undo brings back the very same object at its old index, so the undo step has to keep
            // a removed plot area alive.
            EXPECT_EQ(PlotArea(c.plotAreas - 1), focused);
        }
    }
}

TEST_F(LineGraphEvents, EachFocusedItemHasItsKindAndOnlyToolsMayThenBeDeleted)
{
    struct Case
    {
        const char* name;
        // A factory and not a finished item, so each item is made just before its own case runs
        // and does not disturb the earlier ones.
        std::function<QGraphicsItem*()> make;
        int kind;
        bool deletable;
    };
    VNPlotArea* plotArea = PlotArea(0);
    ZDataArea* dataArea = plotArea->GetDataArea();
    // Each call makes a new tool on the data area and adds it to the graph's list. Tools of
    // earlier cases stay there, so the kind must follow from the focused item and not from what
    // the graph holds.
    auto listedTool = [&] {
        auto* tool = new RecordingGraphTool;
        tool->setParentItem(dataArea);
        mGraph->AdoptGraphTool(tool);
        return tool;
    };
    // What an item sits on decides some of these. A plain rectangle on a listed tool counts as the
    // tool, while a tool box keeps its own kind even on a listed tool. Text on the data area
    // counts as a tool without being listed, but a graph tool that was not adopted has no kind at
    // all.
    const Case cases[] = {
        { "graph", [&] { return mGraph; }, VNLineGraph::FocusGraph, false },
        { "only plot area", [&] { return plotArea; }, VNLineGraph::FocusPlotArea, false },
        { "data area", [&] { return dataArea; }, VNLineGraph::FocusDataArea, false },
        { "only vertical axis", [&] { return plotArea->GetLeftAxes().first(); },
            VNLineGraph::FocusVerticalAxis, false },
        { "horizontal axis", [&] { return plotArea->GetIndependentAxis(); }, VNLineGraph::FocusHorizontalAxis,
            false },
        { "box on the data area", [&] { return new ZSmartToolBox(dataArea, true, nullptr); },
            VNLineGraph::FocusToolBox, false },
        { "box of a listed tool", [&] { return new ZSmartToolBox(listedTool(), true, nullptr); },
            VNLineGraph::FocusToolBox, false },
        { "listed tool", [&] { return listedTool(); }, VNLineGraph::FocusToolItem, true },
        { "part of a listed tool", [&] { return new QGraphicsRectItem(0, 0, 5, 5, listedTool()); },
            VNLineGraph::FocusToolItem, true },
        { "text", [&] { return new QGraphicsTextItem(dataArea); }, VNLineGraph::FocusToolItem, true },
        { "tool the graph does not list",
            [&] {
                // Same class and parent as a listed tool, but without AdoptGraphTool, so the
                // missing list entry is the one difference.
                auto* tool = new RecordingGraphTool;
                tool->setParentItem(dataArea);
                return tool;
            },
            VNLineGraph::FocusNone, false },
    };
    mScene.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGraphicsItem* item = c.make();
        item->setFlag(QGraphicsItem::ItemIsFocusable);
        item->setFocus();
        // Stops the test if the focus did not move, since the checks below would otherwise judge
        // the item of the case before.
        ASSERT_EQ(mScene.focusItem(), item);
        EXPECT_EQ(mGraph->FocusKind(), c.kind);
        mGraph->UpdatePropertyStates(8);
        EXPECT_EQ(mGraph->IsEnabledFlag(VNLineGraph::PropDeleteActiveElement), c.deletable);
    }
}

TEST_F(LineGraphEvents, DeleteTakesAwayTheFocusedToolOrSpareAxisAndGivesTheGraphTheFocus)
{
    mScene.setFocus();
    ZDataArea* dataArea = PlotArea(0)->GetDataArea();
    auto* tool = new RecordingGraphTool;
    tool->setParentItem(dataArea);
    mGraph->AdoptGraphTool(tool);
    auto* part = new QGraphicsRectItem(0, 0, 5, 5, tool);
    part->setFlag(QGraphicsItem::ItemIsFocusable);
    // The focus is on a child of the tool, so the graph has to climb from the part to the listed
    // tool before it can enable the command.
    part->setFocus();
    mGraph->UpdatePropertyStates(8);
    ASSERT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropDeleteActiveElement));
    // A tool class without a delete command of its own stays.
    Press(Qt::Key_Delete);
    EXPECT_TRUE(mGraph->GetTools().contains(tool));
    EXPECT_EQ(mScene.focusItem(), mGraph);
    // The graph drops its pointer before the tool is deleted, so its list never holds a dead tool.
    // The rectangle goes with the tool as its child.
    mGraph->RemoveTool(tool);
    delete tool;

    // A tool's box may not be deleted by key, but the command deletes the tool it belongs to, undoably.
    mGraph->CreateToolWithUndo(8, PlotArea(0), QVariant());
    ASSERT_EQ(mGraph->GetToolCount(), 1);
    auto* coordinates = qobject_cast<VNCoordinatesTool*>(mGraph->GetTools().first());
    ASSERT_NE(coordinates, nullptr);
    coordinates->GetMarker()->setFocus();
    mGraph->UpdatePropertyStates(8);
    Press(Qt::Key_Delete);
    EXPECT_EQ(mGraph->GetToolCount(), 1);
    // Focused again because a Delete press can hand the focus to the graph, as it did with the
    // first tool.
    coordinates->GetMarker()->setFocus();
    // Emitting the signal runs the command directly, without the key handling that left the tool
    // in place above.
    emit mGraph->NotifyDeleteActiveElement();
    EXPECT_EQ(mGraph->GetToolCount(), 0);
    // The tool has left the list but the object is still alive, held for undo, so its marker can
    // be asked. Undo then puts the same pointer back and shows the marker again.
    EXPECT_FALSE(coordinates->GetMarker()->isVisible());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mGraph->GetTools(), QList<ZGraphTool*>({ coordinates }));
    EXPECT_TRUE(coordinates->GetMarker()->isVisible());

    // The last vertical axis stays; a second one goes as one undo step.
    VNPlotArea* plotArea = PlotArea(0);
    ZLinearAxis* first = plotArea->GetLeftAxes().first();
    first->setFocus();
    // The same command that removed the tool does nothing to the plot area's one remaining axis,
    // although that axis has the focus.
    emit mGraph->NotifyDeleteActiveElement();
    EXPECT_EQ(plotArea->GetLeftAxes().size(), 1);
    mGraph->OnInsertVerticalAxis();
    ASSERT_EQ(plotArea->GetLeftAxes().size(), 2);
    ZLinearAxis* second = plotArea->GetLeftAxes().last();
    second->setFocus();
    mGraph->UpdatePropertyStates(8);
    ASSERT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropDeleteActiveElement));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(plotArea->GetLeftAxes().size(), 1);
    // The axis that had the focus is the one that went, and the first is untouched. The focus
    // passes to the graph, since the removed axis can no longer hold it.
    EXPECT_EQ(plotArea->GetLeftAxes().first(), first);
    EXPECT_EQ(mScene.focusItem(), mGraph);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(plotArea->GetLeftAxes().size(), 2);
}

} // namespace

namespace {

// A measurement dropped on an empty part of a page makes a graph that shows it.
TEST_F(LineGraphEvents, AMeasurementDroppedOnAPageMakesAGraphShowingIt)
{
    WorkbookPageContentScene page(nullptr, false);
    page.setSceneRect(QRectF(0, 0, 1000, 700));
    DisplayPluginInfo kind;
    ASSERT_TRUE(DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::LineGraphClass, kind));
    const ZDataToken token = AddMeasurement()->GetDataToken();
    QMimeData mime;
    token.WriteToMimeData(mime);
    // The mime data is passed in along with the display kind, so the new graph takes the
    // measurement while it is being added and no separate drop event is sent.
    WorkbookItem* item = page.AddDisplay(kind, &mime);
    ASSERT_NE(item, nullptr);
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    // The cast gives the item's address as its content interface, which is the form in which the
    // graph keeps its container.
    EXPECT_EQ(graph->GetContainer(), static_cast<IWorkbookItemContent*>(item));
    EXPECT_TRUE(graph->GetPlotAreas().first()->GetRenderSet(0)->IsTokenDisplayed(token));
    // A height above zero shows that the item has laid its content out, and did not just create
    // it.
    EXPECT_GT(graph->geometry().height(), 0.0);
}

// A graph's title stands along the bottom of its item, below the graph and at its left.
TEST_F(LineGraphEvents, TheGraphsTitleIsDrawnBelowTheGraphAtTheLeft)
{
    ZTextItemWidget* title = mItem->GetTitle();
    ASSERT_NE(title, nullptr);
    title->SetText(QStringLiteral("Position"));
    const QRectF band = title->geometry();
    EXPECT_GE(band.top(), mGraph->geometry().bottom());
    EXPECT_NEAR(band.bottom(), 600, 0.5);

    QImage page(600, 600, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // Source and target are both 600 by 600, so one pixel stands for one scene unit and the
        // title's geometry can be used directly as pixel rows.
        mScene.render(&painter, QRectF(page.rect()), QRectF(0, 0, 600, 600));
    }
    // Inside the item's border.
    QRect ink;
    for (int y = int(band.top()) + 1; y < int(band.bottom()) - 2; ++y) {
        for (int x = 2; x < 598; ++x) {
            // Dark pixels count as text on the white page. The first one found turns the empty
            // rectangle into a single pixel and later ones widen it, so it ends as the bounds of
            // the text.
            if (page.pixelColor(x, y).value() < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), 20);
    EXPECT_LT(ink.right(), 300);
}

// A new graph's title takes the stored title defaults; a later drop on the graph leaves the title alone.
TEST_F(LineGraphEvents, ANewGraphsTitleTakesTheStoredDefaultsOnlyOnce)
{
    // Stored before the display is added, because the new title reads its defaults then. The value
    // 2 comes out as right alignment below.
    ZSettings().setValue(QStringLiteral("TitleAligment"), 2);
    WorkbookPageContentScene page(nullptr, false);
    page.setSceneRect(QRectF(0, 0, 1000, 700));
    DisplayPluginInfo kind;
    ASSERT_TRUE(DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::LineGraphClass, kind));
    WorkbookItem* item = page.AddDisplay(kind, nullptr);
    ASSERT_NE(item, nullptr);
    ZTextItemWidget* title = item->GetTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), kind.mTitle);
    EXPECT_EQ(title->GetAlignment(), Qt::AlignRight);

    // Moved away from the stored default, so a drop that applied the defaults again would be seen
    // turning the title back to the right.
    title->ApplyAlignment(Qt::AlignLeft);
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    QMimeData mime;
    AddMeasurement()->GetDataToken().WriteToMimeData(mime);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&mime);
    drop.setAccepted(false);
    page.sendEvent(graph, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(title->GetAlignment(), Qt::AlignLeft);
}

} // namespace

namespace {

// Three tools on the graph differ in one respect each: one has the run's token, one has the same
// token but is told to skip such changes, and one has another run of the same measurement.
TEST_F(LineGraphEvents, AShownOrHiddenRunReachesTheToolsOfItsDataButNotThoseThatIgnoreIt)
{
    TestDataMeasurement* measurement = AddMeasurement();
    ZDataSet* run = measurement->Add(1);
    const ZDataToken token = run->GetToken();
    auto make = [&](const ZDataToken& toolToken, bool skipped) {
        auto* tool = new RecordingGraphTool;
        tool->setParentItem(mGraph);
        tool->SetDataToken(toolToken);
        tool->SetSkipped(skipped);
        mGraph->AdoptGraphTool(tool);
        return tool;
    };
    RecordingGraphTool* same = make(token, false);
    RecordingGraphTool* skipping = make(token, true);
    ZDataToken otherRun = token;
    // Only the run identifier changes and the source stays, so a comparison by measurement alone
    // would hide this tool too.
    otherRun.SetDataSetID(QUuid::createUuid());
    RecordingGraphTool* other = make(otherRun, false);

    // Read after the tools are adopted, so that the difference counts just the change reported
    // next.
    const int updates = mGraph->GetStateUpdateCount();
    mGraph->DataSetShownChanged(token, false);
    EXPECT_FALSE(same->IsShown());
    EXPECT_TRUE(skipping->IsShown());
    EXPECT_TRUE(other->IsShown());
    // The token names a measurement the repository knows, so the state is updated.
    EXPECT_EQ(mGraph->GetStateUpdateCount(), updates + 1);
    // An empty token matches none of the tools, so the one hidden before is not shown again.
    mGraph->DataSetShownChanged(ZDataToken(), true);
    EXPECT_FALSE(same->IsShown());
}

// A run recorded while the graph shows the latest run alone hides the older run, and the graph's tools
// on the older run hide with it.
TEST_F(LineGraphEvents, ANewRunShownAloneHidesTheToolsOfTheRunItHides)
{
    TestDataMeasurement* measurement = AddMeasurement();
    ZDataSet* older = measurement->Add(1);
    VNPlotArea* pane = PlotArea(0);
    pane->SetBehaviorWhenNewDataSetAdded(1);
    // Names the measurement without a run, so the render set takes in runs that are added later as
    // well as the older one.
    ZDataToken wide;
    wide.SetEUID(measurement->GetEUID());
    wide.SetDataSourceType(1007);
    pane->GetRenderSet(0)->AddInput(wide, true, false);
    auto* tool = new RecordingGraphTool;
    tool->setParentItem(mGraph);
    tool->SetDataToken(older->GetToken());
    mGraph->AdoptGraphTool(tool);
    ASSERT_TRUE(tool->IsShown());

    // Recording the run is the only trigger here. The plot area hears of it, hides the older
    // renderer, and that change has to travel on through the graph to the tool.
    measurement->Add(2);

    EXPECT_FALSE(pane->GetRenderSet(0)->GetRenderers().first()->GetBasicProperties().mShowRenderer);
    EXPECT_FALSE(tool->IsShown());
    // Notifications that are held back while renderers are being changed must be released again,
    // or later changes would not reach the graph.
    EXPECT_FALSE(pane->AreRendererNotificationsSuppressed());
}

TEST_F(LineGraphEvents, ARenderSetChangeTellsEveryToolWhichRenderersShow)
{
    TestDataMeasurement* measurement = AddMeasurement();
    ZTwoDimensionDataRender* shown = AddRun(PlotArea(0), measurement, 1);
    ZTwoDimensionDataRender* hidden = AddRun(PlotArea(0), measurement, 2);
    hidden->GetBasicProperties().SetShowRenderer(false);
    auto* tool = new RecordingGraphTool;
    tool->setParentItem(mGraph);
    mGraph->AdoptGraphTool(tool);
    int refreshes = 0;
    // Counts just the refreshes that ask for a rebuild and lets the others pass.
    QObject::connect(mGraph, &VNLineGraph::UpdateProperties, [&refreshes](bool rebuild) {
        if (rebuild)
            ++refreshes;
    });
    mGraph->RenderSetChanged(PlotArea(0)->GetRenderSet(0), 0, ZDataToken());
    const QString source = measurement->GetEUID().toString();
    // The two renderers show runs of one measurement, so both entries carry the same source and
    // differ in the word before it. The tool has no token of its own and is told about both all
    // the same.
    EXPECT_EQ(tool->mLog, QStringList({ "shown " + source, "hidden " + source }));
    // The graph now plots a measurement, which rebuilds the properties once more.
    EXPECT_EQ(mGraph->GetPlottedDataKind(), 2);
    EXPECT_EQ(refreshes, 2);
    // The kind of plotted data is the same as after the first call, so this one adds a single
    // rebuild: 2 + 1 = 3.
    mGraph->RenderSetChanged(PlotArea(0)->GetRenderSet(0), 0, ZDataToken());
    EXPECT_EQ(refreshes, 3);
    (void)shown;
}

} // namespace

namespace {

TEST_F(LineGraphEvents, DataParameterTokensAreListedPerInputAndTheirHiddenRenderersByIdentifier)
{
    auto* parameter = new TestDataMeasurement(1014);
    // Registered by hand because this source is built with a type of its own and does not come
    // from AddMeasurement.
    ZDataRepository::Instance()->AddDataSource(parameter);
    TestDataMeasurement* ordinary = AddMeasurement();
    GrowTo(2);
    ZDataSet* first = parameter->Add(1);
    first->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataSet::EditPolicy::Forced);
    ZTwoDimensionDataRender* shown = AddRenderer(PlotArea(0), first);
    ZTwoDimensionDataRender* hidden = AddRun(PlotArea(0), parameter, 2);
    hidden->GetBasicProperties().SetShowRenderer(false);
    // The same run again in the other plot area, hidden there, beside a hidden ordinary run.
    ZTwoDimensionDataRender* again = AddRenderer(PlotArea(1), first);
    again->GetBasicProperties().SetShowRenderer(false);
    AddRun(PlotArea(1), ordinary, 1)->GetBasicProperties().SetShowRenderer(false);

    QVector<ZDataToken> tokens;
    mGraph->DataParameterTokens(tokens);
    // Both inputs of each renderer (here the same run), in plot-area order; repeats stay.
    const ZDataToken one = shown->GetDataToken();
    const ZDataToken two = hidden->GetDataToken();
    // Three parameter renderers with two inputs each give six tokens. Hidden renderers are
    // included, and the ordinary run in the second area is left out.
    EXPECT_EQ(tokens, QVector<ZDataToken>({ one, one, two, two, one, one }));
    for (const ZDataToken& token : qAsConst(tokens))
        EXPECT_EQ(token.GetDataSourceType(), 1014);

    // This list goes by renderer and not by run: the one in the second area is in it because it is
    // hidden there, although the same run is visible in the first area.
    EXPECT_EQ(
        mGraph->DataParameterRendererIds(), QVector<QUuid>({ hidden->GetUniqueId(), again->GetUniqueId() }));
}

TEST_F(LineGraphEvents, APlotAreaShowsItsRenderersPropertiesOrItsOwnThenItself)
{
    QList<QPair<QObject*, bool>> objects;
    // Without renderers the list starts with the plot area's own adapter. Once renderers exist,
    // their adapters take that place in the order the runs were added, and the plot area itself
    // stays last.
    mGraph->PlotAreaPropertyObjects(PlotArea(0), objects);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects.at(0).first, static_cast<QObject*>(PlotArea(0)->GetPaneAdapter()));
    EXPECT_EQ(objects.at(1).first, static_cast<QObject*>(PlotArea(0)));

    TestDataMeasurement* measurement = AddMeasurement();
    ZTwoDimensionDataRender* first = AddRun(PlotArea(0), measurement, 1);
    ZTwoDimensionDataRender* second = AddRun(PlotArea(0), measurement, 2);
    objects.clear();
    mGraph->PlotAreaPropertyObjects(PlotArea(0), objects);
    ASSERT_EQ(objects.size(), 3);
    // Asking for the adapter by the renderer's identifier must return the object already listed,
    // so an adapter is kept and reused and not made anew on each call.
    EXPECT_EQ(objects.at(0).first,
        static_cast<QObject*>(PlotArea(0)->GetRendererAdapter(first->GetUniqueId(), nullptr)));
    EXPECT_EQ(objects.at(1).first,
        static_cast<QObject*>(PlotArea(0)->GetRendererAdapter(second->GetUniqueId(), nullptr)));
    EXPECT_NE(objects.at(0).first, objects.at(1).first);
    for (const auto& entry : objects)
        EXPECT_TRUE(entry.second);
}

// With the product's adapter factory installed, each product renderer offers the adapter it owns.
TEST_F(LineGraphEvents, AProductRendererOffersItsOwnAdapter)
{
    // Installed before the renderer is built, so the factory is in place when the renderer comes
    // to need its adapter. It is a process-wide setting.
    IRendererAdapterFactory::Install(&RendererAdapterFactory::Instance());
    TestDataMeasurement* measurement = AddMeasurement();
    ZDataSet* run = measurement->Add(1);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
    // Both inputs take the same run, which is enough here because the test looks at adapters and
    // not at drawn values.
    bundle->SetInput(0, run->GetToken());
    bundle->SetInput(1, run->GetToken());
    ZRenderSet* renderSet = PlotArea(0)->GetRenderSet(0);
    // Constructing the renderer with its render set is enough for the plot area to list it, so no
    // separate add call follows.
    auto* product = new VNMeasurementDataRenderer(PlotArea(0)->GetDataArea(), bundle, nullptr, renderSet,
        nullptr, PlotArea(0)->GetIndependentAxis(), renderSet->GetDependentAxis(), PlotArea(0),
        renderSet->GetRendererAggregator(), 0, true);
    ASSERT_NE(qobject_cast<PropertyDataRendererAdapter*>(product->GetPropertyAdapter()), nullptr);

    QList<QPair<QObject*, bool>> objects;
    mGraph->PlotAreaPropertyObjects(PlotArea(0), objects);
    // The factory is taken out once the objects are collected and before the next assertion, which
    // would leave the test early if it failed.
    IRendererAdapterFactory::Install(nullptr);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects.at(0).first, product->GetPropertyAdapter());
}

} // namespace
