/*
 * Tests that a line graph written to XML and read back is the same graph, and that older or
 * damaged elements open within fixed limits. The fixture saves mGraph into a document and loads
 * the element into a second graph, which the tests then compare with the first or with expected
 * values. Later tests go through a whole page scene and compare rendered pictures as well as
 * settings. Curve fits need most care here, because files may store them by type or by position in
 * an older menu, while the graph keeps its checks by current menu position.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/bundles/BundleSettingsDump.h"
#include "tests/support/graphtools/RecordingGraphTool.h"
#include "tests/support/plot/ScenePicture.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Element text with the attributes of every element sorted, so that two saves compare equal
// whatever order the document keeps attributes in.
QString Normalised(const QDomElement& element, int depth = 0)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int index = 0; index < map.count(); ++index) {
        const QDomAttr attribute = map.item(index).toAttr();
        attributes << attribute.name() + QStringLiteral("=\"") + attribute.value() + QLatin1Char('"');
    }
    std::sort(attributes.begin(), attributes.end());
    QString text = QString(depth * 2, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ')
        + attributes.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // Child elements are followed in document order and indented two spaces per level, so a
    // changed order or nesting makes two saves differ. Only attributes may move. Text between
    // elements is not part of the result.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += Normalised(child, depth + 1);
    return text;
}

class LineGraphPersistence : public LineGraphOnPage
{
protected:
    // The element becomes the root of the fixture's document. As an XML document has one root, a
    // test that saves a second time uses a document of its own.
    QDomElement Saved(VNLineGraph* graph)
    {
        QDomElement element = mDocument.createElement(QStringLiteral("VNLineGraph"));
        mDocument.appendChild(element);
        graph->Save(element);
        return element;
    }
    // A new graph that opens the element.
    VNLineGraph* Reopened(QDomElement element)
    {
        // The previous reopened graph is destroyed here, so a pointer from Reopened or Opened is
        // good only until the next call of either.
        mReopened = std::make_unique<VNLineGraph>();
        mReopened->Load(element);
        return mReopened.get();
    }
    VNLineGraph* Opened(const QString& text)
    {
        QDomDocument document;
        // A function that returns a value cannot use the ASSERT macros, so unreadable text is
        // reported here with its content and the load still goes ahead.
        EXPECT_TRUE(document.setContent(text)) << text.toStdString();
        QDomElement element = document.documentElement();
        return Reopened(element);
    }
    // The result holds the keys whose check is true, in the map's ascending order. Keys stored
    // with false are skipped, so an unchecked entry and a missing one look the same.
    static QList<int> Checked(const ZCheckListWithStateType& list)
    {
        QList<int> checked;
        for (auto check = list.mChecks.cbegin(); check != list.mChecks.cend(); ++check) {
            if (check.value())
                checked << check.key();
        }
        return checked;
    }

    // The document is a member so that it lives as long as the elements a test gets from Saved.
    QDomDocument mDocument;
    std::unique_ptr<VNLineGraph> mReopened;
};

TEST_F(LineGraphPersistence, AGraphOfThreePlotAreasComesBackWithItsAxesAndFits)
{
    GrowTo(3);
    // Only the middle plot area gets a second vertical axis, so an axis that came back on the
    // wrong plot area would show in the counts below.
    PlotArea(1)->CreateDependentAxisWithDataAtDefaultSide();
    // The menu positions 2, 8 and 23 belong to the types 21, 5 and 16. Position and type differ
    // for all three, so mixing the two up in either direction would change the result.
    mGraph->SetCurveFitEntry(2, true);
    mGraph->SetCurveFitEntry(8, true);
    mGraph->SetCurveFitEntry(23, true);
    mGraph->ApplyStatisticsChecks(true, false, false, true, false, false);
    mGraph->ApplyMirroredAxes(true);
    const QDomElement first = Saved(mGraph);
    // This attribute tells a reader that the fits are stored by type. Elements without it are read
    // as menu positions of an older list.
    EXPECT_EQ(first.attribute(QStringLiteral("LineGraphSavedCurveFitTypeNotMenuIndex")), QStringLiteral("1"));
    EXPECT_EQ(first.elementsByTagName(QStringLiteral("LineGraphPlotAreaElement")).size(), 3);

    VNLineGraph* graph = Reopened(first);
    ASSERT_EQ(graph->GetPlotAreas().size(), 3);
    for (int index = 0; index < 3; ++index) {
        QVector<ZLinearAxis*> before;
        QVector<ZLinearAxis*> after;
        PlotArea(index)->GetDependentAxes(before);
        graph->GetPlotAreas().at(index)->GetDependentAxes(after);
        EXPECT_EQ(after.size(), before.size()) << index;
    }
    EXPECT_EQ(Checked(graph->GetCurveFitList()), QList<int>({ 2, 8, 23 }));
    EXPECT_TRUE(graph->GetShowMirroredAxes());
    EXPECT_EQ(graph->SelectedStatistics(), QList<int>({ 0, 3 }));

    // Saving the reopened graph and comparing the whole text also covers the settings that have no
    // check of their own above.
    QDomDocument again;
    QDomElement second = again.createElement(QStringLiteral("VNLineGraph"));
    again.appendChild(second);
    graph->Save(second);
    EXPECT_EQ(Normalised(second).toStdString(), Normalised(first).toStdString());
}

// The tools follow the plot areas in the graph's element, one group per plot area, top first.
TEST_F(LineGraphPersistence, TheToolsAreSavedAfterThePlotAreasUnderTheirPlotArea)
{
    GrowTo(2);
    EXPECT_TRUE(Saved(mGraph).firstChildElement(QStringLiteral("SmartToolOwner")).isNull()) << "no tools";

    // The tool is put on the second plot area, so the first group must be present but empty. A
    // group's position is what ties its tools to a plot area.
    auto* tool = new RecordingGraphTool(PlotArea(1)->GetDataArea(), PlotArea(1));
    mGraph->AdoptGraphTool(tool);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNLineGraph"));
    document.appendChild(element);
    mGraph->Save(element);
    // The tools have to be the last child, directly after a plot area. They refer to plot areas by
    // order, so those come first in the element.
    const QDomElement tools = element.lastChildElement();
    ASSERT_EQ(tools.tagName(), QStringLiteral("SmartToolOwner"));
    EXPECT_EQ(tools.previousSiblingElement().tagName(), QStringLiteral("LineGraphPlotAreaElement"));
    const QDomNodeList groups = tools.elementsByTagName(QStringLiteral("PlotArea"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_FALSE(groups.at(0).hasChildNodes());
    EXPECT_TRUE(groups.at(1).hasChildNodes());
    // Removing the tool takes it out of the graph without deleting it, so the test deletes it
    // itself.
    mGraph->RemoveTool(tool);
    delete tool;
}

TEST_F(LineGraphPersistence, OlderFilesOpenWithTheirMeaning)
{
    // Writes a list of the given number of entries with the chosen ones checked. The first arg
    // call fills both places marked %1, the name and the index, and the second fills %2.
    auto statistics = [](int names, QList<int> checked) {
        QString text
            = QStringLiteral("<LineGraphStatisticsSelections NumberOfNames=\"%1\" Enabled=\"1\">").arg(names);
        for (int index = 0; index < names; ++index)
            text += QStringLiteral("<CheckedItem Name=\"s%1\" Index=\"%1\" IsChecked=\"%2\"/>")
                        .arg(index)
                        .arg(checked.contains(index) ? 1 : 0);
        return text + QStringLiteral("</LineGraphStatisticsSelections>");
    };
    struct Case
    {
        const char* label;
        QString body;
        QList<int> fits;
        QList<int> statistics; // checked entries of the six
    };
    // With 21 names the valid positions are 0 to 20, so 21 and -3 are dropped, and old position 7
    // becomes position 8 of today's menu. Of thirteen statistics the graph keeps the six it knows:
    // check 1 survives and check 12 is lost. Without a statistics element nothing is checked,
    // unlike in a new graph, which starts with entry 2.
    const Case cases[] = {
        { "old fit index 7",
            QStringLiteral("<LineGraphCurveFitSelections NumberOfNames=\"21\" Enabled=\"1\">"
                           "<CheckedItem Name=\"x\" Index=\"7\" IsChecked=\"1\"/>"
                           "<CheckedItem Name=\"y\" Index=\"21\" IsChecked=\"1\"/>"
                           "<CheckedItem Name=\"z\" Index=\"-3\" IsChecked=\"1\"/>"
                           "</LineGraphCurveFitSelections>"),
            { 8 }, {} },
        { "five statistics into six", statistics(5, { 0, 4 }), {}, { 0, 4 } },
        { "thirteen statistics", statistics(13, { 1, 12 }), {}, { 1 } },
        { "no statistics", QString(), {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The move attribute has the value 2 in every case, and the graph must not take that as
        // movement being allowed.
        VNLineGraph* graph
            = Opened(QStringLiteral("<VNLineGraph LineGraphAllowAxisAndPlotAreaMovement=\"2\">") + c.body
                + QStringLiteral("<LineGraphPlotAreaElement/></VNLineGraph>"));
        EXPECT_EQ(Checked(graph->GetCurveFitList()), c.fits);
        EXPECT_EQ(Checked(graph->GetStatisticsList()), c.statistics);
        // The list has six names whether the file brought five, thirteen or none.
        EXPECT_EQ(graph->GetStatisticsList().mNames.size(), 6);
        EXPECT_FALSE(graph->IsMoveMode());
        // A lookup that finds no entry gives -1. It must not be stored as a key, since it would be
        // saved again with the real checks.
        EXPECT_FALSE(graph->GetCurveFitList().mChecks.contains(-1));
    }
    // Position 8 carries type 5 in the current menu, the fit that the old position 7 is expected
    // to open as.
    EXPECT_EQ(mGraph->GetCurveFitIndexMap().value(8), 5);
}

TEST_F(LineGraphPersistence, ADamagedGraphElementOpensWithinItsLimits)
{
    // The recent expression is static and shared by all graphs, so it is kept here and put back at
    // the end. Otherwise the tests that follow would start from this one's value.
    const QString before = VNLineGraph::RecentUserFitExpression();
    // The file holds 25 plot areas, five more than the graph takes. Each has a count that is not a
    // number, which must not stop the others from loading.
    QString plotAreas;
    for (int index = 0; index < 25; ++index)
        plotAreas += QStringLiteral(
            "<LineGraphPlotAreaElement><ZPlotArea LeftCount=\"x\"/></LineGraphPlotAreaElement>");
    // Of the four fit types, 99 and 17 have no menu entry and abc is no number; only 5 is
    // accepted, at position 8. The words yes and maybe are not taken as true, so the mirrored axes
    // and the state of the fits are off.
    VNLineGraph* graph
        = Opened(QStringLiteral("<VNLineGraph LineGraphShowMirroredIndependentAxes=\"yes\" "
                                "LineGraphSavedCurveFitTypeNotMenuIndex=\"1\" "
                                "LineGraphMostRecentUserDefinedCurveFitExpression=\"\">"
                                "<LineGraphCurveFitSelections LineGraphCurveFitState=\"maybe\">"
                                "<LineGraphCurveFitChecked LineGraphCurveFitType=\"99\"/>"
                                "<LineGraphCurveFitChecked LineGraphCurveFitType=\"abc\"/>"
                                "<LineGraphCurveFitChecked LineGraphCurveFitType=\"17\"/>"
                                "<LineGraphCurveFitChecked LineGraphCurveFitType=\"5\"/>"
                                "</LineGraphCurveFitSelections>"
                                "<LineGraphAutoScalingBehavior Enabled=\"z\" Index=\"q\"/>")
            + plotAreas + QStringLiteral("</VNLineGraph>"));
    EXPECT_EQ(graph->GetPlotAreas().size(), 20);
    EXPECT_EQ(Checked(graph->GetCurveFitList()), QList<int>({ 8 }));
    EXPECT_FALSE(graph->GetCurveFitList().mState);
    EXPECT_FALSE(graph->GetShowMirroredAxes());
    EXPECT_EQ(VNLineGraph::RecentUserFitExpression(), before);

    // A stored expression becomes the one new user-defined fits start from.
    Opened(QStringLiteral("<VNLineGraph LineGraphMostRecentUserDefinedCurveFitExpression=\"A*%1^2\"/>"));
    EXPECT_EQ(VNLineGraph::RecentUserFitExpression(), QStringLiteral("A*%1^2"));
    EXPECT_TRUE(VNLineGraph::IsRecentUserFitExpressionSet());
    VNLineGraph::SetRecentUserFitExpression(before);
}

TEST_F(LineGraphPersistence, APlotAreaIgnoresFitTypesNoEntryCarries)
{
    // The plot area has a list and a type marker of its own, read apart from the graph's. Type 21
    // becomes position 2, and type 99 has no position and leaves no trace.
    VNLineGraph* graph = Opened(QStringLiteral(
        "<VNLineGraph><LineGraphPlotAreaElement><ZPlotArea ZPASavedCurveFitTypeNotMenuIndex=\"1\">"
        "<ZPACurveFitSelections ZPACurveFitState=\"TRUE\">"
        "<ZPACurveFitChecked ZPACurveFitType=\"99\"/><ZPACurveFitChecked ZPACurveFitType=\"21\"/>"
        "</ZPACurveFitSelections></ZPlotArea></LineGraphPlotAreaElement></VNLineGraph>"));
    const ZCheckListWithStateType& own = graph->GetPlotAreas().first()->GetCurveFitSelections();
    EXPECT_FALSE(own.mChecks.contains(-1));
    EXPECT_TRUE(own.mChecks.value(2));
}

TEST_F(LineGraphPersistence, ARunSmoothedOverSevenPointsIsReadSmoothedAndKeepsItsCountWhenReopened)
{
    // A run that jumps between -1 and 1 at every point.
    TestDataMeasurement* noisy = AddMeasurement();
    ZDataSet* run = noisy->Add(1);
    // Forty rows leave room to read well away from both ends. The values are -1 in even rows and 1
    // in odd ones, the strongest change from point to point that a smoothing can meet.
    for (int row = 0; row < 40; ++row)
        run->AppendValue(ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(row % 2 == 0 ? -1.0 : 1.0),
            ZDataSet::EditPolicy::Forced);
    // The token names the measurement and no single run. Adding it is expected to give one
    // renderer, because the measurement has one run.
    ZDataToken wide;
    wide.SetEUID(noisy->GetEUID());
    wide.SetDataSourceType(1007);
    ZRenderSet* renderSet = PlotArea(0)->GetRenderSet(0);
    renderSet->AddInput(wide, true, false);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    PlotArea(0)->SetSmoothingAmountOfActiveRenderers(7);
    ZTwoDimensionDataRender* renderer = renderSet->GetRenderers().first();
    EXPECT_EQ(renderer->GetBasicProperties().mDataSmoothingSpan, 7);

    // What the renderer draws: the dependent values through the bundle's chain. Seven points fitted
    // by a quartic leave 89/231 of a jump of 1 inside the run.
    auto smoothedInside = [](ZData::IDataBundle2D* bundle) {
        QVector<ZDataValue> values;
        // Twenty values are read from row 10 on, so each has the three neighbours on either side
        // that seven points need. Rows at the ends would be smoothed differently.
        EXPECT_EQ(bundle->GetInputRawValues(1, 10, 20, values), 0);
        int smoothed = 0;
        // The weights of the fit are 131, 75, -30 and 5 over 231, from the middle outwards. On
        // alternating values they add up to 131 - 150 - 60 - 10 = -89, so a 1 becomes -89/231,
        // about -0.385. The sign flips at each row, which is why the size alone is compared.
        for (const ZDataValue& value : values)
            smoothed += std::abs(std::abs(value.GetValue()) - 89.0 / 231.0) < 1e-9 ? 1 : 0;
        return smoothed;
    };
    EXPECT_EQ(smoothedInside(renderer->GetBundle()), 20);
    ZAdapterSetting setting;
    // The adapter sits on input 1, the dependent values. The renderer's property and the adapter's
    // parameter must both say 7, as one is saved and the other does the smoothing.
    ASSERT_TRUE(renderer->GetBundle()->GetInputAdapter(1, ZDataAdapter::TypeSmooth, setting));
    EXPECT_EQ(setting.mParameter1.toInt(), 7);

    const QDomElement saved = Saved(mGraph);
    const QDomNodeList renderers = saved.elementsByTagName(QStringLiteral("ZRSIndividualRenederer"));
    ASSERT_EQ(renderers.size(), 1);
    const QDomElement properties
        = renderers.at(0).firstChildElement(QStringLiteral("ZTwoDimensionDataRenderBasicProperties"));
    EXPECT_EQ(properties.attribute(QStringLiteral("ZTDDRBPSmoothingPointCount")), QStringLiteral("7"));

    // The reopened run is checked in the same three ways: the property, the adapter and the
    // values. A count that was read but not applied to the bundle would fail on the last two.
    VNLineGraph* graph = Reopened(saved);
    ASSERT_FALSE(graph->GetPlotAreas().isEmpty());
    ZRenderSet* reopenedSet = graph->GetPlotAreas().first()->GetRenderSet(0);
    ASSERT_NE(reopenedSet, nullptr);
    ASSERT_EQ(reopenedSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* reopened = reopenedSet->GetRenderers().first();
    EXPECT_EQ(reopened->GetBasicProperties().mDataSmoothingSpan, 7);
    ASSERT_TRUE(reopened->GetBundle()->GetInputAdapter(1, ZDataAdapter::TypeSmooth, setting));
    EXPECT_EQ(setting.mParameter1.toInt(), 7);
    EXPECT_EQ(smoothedInside(reopened->GetBundle()), 20);
}

// Whether the picture holds the colour anywhere inside the rectangle.
bool ColourInside(const QImage& image, const QRect& area, const QColor& colour)
{
    // Cutting the area to the image keeps pixelColor from being asked for points outside it. The
    // bottom and right of a QRect are its last row and column, so the loops include them, and an
    // empty intersection runs no turn.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_F(LineGraphPersistence, APageSavedWithATwoPlotGraphShowsBothPlotsStackedWhenReopened)
{
    const QString page
        = QStringLiteral("<WorkbookPage><WorkbookItem GUID=\"VNLineGraph\" ShowFrame=\"FALSE\" "
                         "ZValue=\"1\"><Position X=\"0\" Y=\"0\"/><Size Width=\"1\" "
                         "Height=\"1\"/></WorkbookItem></WorkbookPage>");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(page));
    QDomElement element = document.documentElement();
    // Both scenes in this test get the same 800 by 600 rectangle before loading, so the two pages
    // are laid out in the same space.
    WorkbookPageContentScene first(nullptr, false);
    first.setSceneRect(0, 0, 800, 600);
    first.Load(element);
    ASSERT_EQ(first.GetItems().size(), 1);
    auto* graph = qobject_cast<VNLineGraph*>(first.GetItems().first()->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    // The page's graph opens with one plot area. The second is added below it, at index 1, before
    // the page is saved.
    graph->CreatePlotArea(1, true);
    // The grid lines serve as a mark for each plot area, as there is no data to tell them apart.
    const QColor colours[] = { QColor(250, 20, 20), QColor(20, 20, 250) };
    for (int index = 0; index < 2; ++index) {
        graph->GetPlotAreas().at(index)->SetShowMajorGridLines(true);
        graph->GetPlotAreas().at(index)->SetMajorGridLineColor(colours[index]);
    }
    QDomDocument saved;
    QDomElement savedPage = saved.createElement(QStringLiteral("WorkbookPage"));
    saved.appendChild(savedPage);
    first.Save(savedPage);

    WorkbookPageContentScene second(nullptr, false);
    second.setSceneRect(0, 0, 800, 600);
    second.Load(savedPage);
    ASSERT_EQ(second.GetItems().size(), 1);
    auto* reopened = qobject_cast<VNLineGraph*>(second.GetItems().first()->GetContentWidget());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetPlotAreas().size(), 2);
    const QRectF upper = reopened->GetPlotAreas().at(0)->sceneBoundingRect();
    const QRectF lower = reopened->GetPlotAreas().at(1)->sceneBoundingRect();
    EXPECT_GT(upper.height(), 0.0);
    // The lower plot area may touch the upper one but not overlap it. The height check above
    // matters too, as a flat upper plot area would pass this line without being visible.
    EXPECT_GE(lower.top(), upper.bottom());
    const QImage picture = ScenePicture(second, QSize(800, 600));
    for (int index = 0; index < 2; ++index) {
        const ZDataArea* data = reopened->GetPlotAreas().at(index)->GetDataArea();
        const QRect cell = data->sceneBoundingRect().toAlignedRect();
        // Each data area must show its own grid colour and not the other's, where 1 - index picks
        // the other one. Swapped or overlapping plot areas would fail one of the two checks.
        EXPECT_TRUE(ColourInside(picture, cell, colours[index])) << index;
        EXPECT_FALSE(ColourInside(picture, cell, colours[1 - index])) << index;
    }
}

// The graph of a page in a scene of 800 by 600 pixels, made from the saved page element.
class OpenedPage
{
public:
    // The graph stays null if the page has no item or its first item holds something else, so
    // tests check mGraph before using it.
    explicit OpenedPage(QDomElement element)
        : mScene(nullptr, false)
    {
        mScene.setSceneRect(0, 0, 800, 600);
        mScene.Load(element);
        if (!mScene.GetItems().isEmpty())
            mGraph = qobject_cast<VNLineGraph*>(mScene.GetItems().first()->GetContentWidget());
    }
    // The renderers of the first render set, each with its bundle aligned, drawn afresh.
    QImage Picture()
    {
        for (ZTwoDimensionDataRender* renderer : Renderers()) {
            auto* bundle = dynamic_cast<ZDataBundle*>(renderer->GetBundle());
            // The alignment is only started here and finishes later, so events are handed out
            // until it is complete. If the bundle is of another type the wait cannot succeed and
            // the expectation reports it.
            renderer->GetBundle()->CompleteAlignment(100, false);
            EXPECT_TRUE(WaitHandingOutEvents([&] { return bundle && bundle->IsAlignmentComplete(); }));
            // The drawing is reset after the alignment has finished. Done earlier, it could be
            // drawn from data that is not aligned yet.
            renderer->ResetDrawing();
        }
        return ScenePicture(mScene, QSize(800, 600));
    }
    QList<ZTwoDimensionDataRender*> Renderers() const
    {
        if (!mGraph || mGraph->GetPlotAreas().isEmpty())
            return {};
        return mGraph->GetPlotAreas().first()->GetRenderSet(0)->GetRenderers();
    }
    // One dump per renderer, in the order of the renderers, with a separator between them. Runs
    // that came back in another order would therefore make the texts differ.
    QString Dumps() const
    {
        QStringList dumps;
        for (ZTwoDimensionDataRender* renderer : Renderers())
            dumps << SettingsDump(*dynamic_cast<ZDataBundle*>(renderer->GetBundle()));
        return dumps.join(QStringLiteral("\n--\n"));
    }

    // The graph is part of an item in this scene, so the pointer below is valid as long as the
    // scene is.
    WorkbookPageContentScene mScene;
    VNLineGraph* mGraph = nullptr;
};

// Whether the colour is drawn somewhere in the picture.
bool Drawn(const QImage& image, const QColor& colour)
{
    return ColourInside(image, image.rect(), colour);
}

TEST_F(LineGraphPersistence, AGraphOfTwoRunsSavedWithItsPageOpensWithTheSameRunsColoursAndBundleInputs)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    QDomDocument empty;
    ASSERT_TRUE(empty.setContent(QStringLiteral(
        "<WorkbookPage><WorkbookItem GUID=\"VNLineGraph\" ShowFrame=\"FALSE\" ZValue=\"1\">"
        "<Position X=\"0\" Y=\"0\"/><Size Width=\"1\" Height=\"1\"/></WorkbookItem></WorkbookPage>")));
    OpenedPage first(empty.documentElement());
    ASSERT_NE(first.mGraph, nullptr);

    // Two runs, each of a distance in metres against a position recorded with it: one rising, one
    // falling, over the same ten steps.
    VNPlotArea* plotArea = first.mGraph->GetPlotAreas().first();
    ZRenderSet* renderSet = plotArea->GetRenderSet(0);
    TestDataMeasurement* position = AddMeasurement();
    TestDataMeasurement* distance = AddMeasurement();
    // Code 1280 is the metre, the unit both runs start in. Only the first run's bundle is switched
    // away from it later.
    distance->SetGenericTypeAndUnit(distance->GetGenericType(), 1280, true, 0);
    for (int number : { 1, 2 }) {
        ZDataSet* xs = position->Add(number);
        ZDataSet* ys = distance->Add(number);
        for (int row = 0; row <= 10; ++row) {
            xs->AppendValue(
                ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
            // Run 1 goes from 0 to 10 and run 2 from 10 to 0. Two different slopes make it visible
            // if the runs are exchanged on reopening.
            ys->AppendValue(ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(number == 1 ? row : 10 - row),
                ZDataSet::EditPolicy::Forced);
        }
        renderSet->AddInputToken(ys->GetToken());
        AddRenderer(plotArea, xs, ys);
    }
    ASSERT_EQ(first.Renderers().size(), 2);
    // The positions run from 0 to 10, so one unit is left free on either side.
    plotArea->GetIndependentAxis()->SetRange(-1, 11);
    // Room for the first run shown in centimetres and offset (100 to 1100) above the second in metres.
    renderSet->GetDependentAxis()->SetRange(-50, 1200);

    // Each renderer in a colour of its own; the first run's bundle shows centimetres with three
    // significant figures and an offset.
    const QColor colours[] = { QColor(200, 0, 100), QColor(0, 60, 220) };
    for (int index = 0; index < 2; ++index) {
        ZDataRenderBasicProperties& properties = first.Renderers().at(index)->GetBasicProperties();
        properties.mBaseColor = colours[index];
        // Opacity and antialiasing would blend the line with the background. With both off the
        // exact base colour appears in the picture, which the search for it relies on.
        properties.mApplyMasterOpacity = false;
        properties.mAntialiasedDrawing = false;
    }
    ZData::IDataBundle2D* changed = first.Renderers().first()->GetBundle();
    // Code 1286 is the centimetre. The run's 0 to 10 metres become 0 to 1000, and the offset of
    // 100 is added to the converted values, which gives the 100 to 1100 that the axis has room
    // for.
    ASSERT_EQ(changed->SetInputUnit(1, 1286), int(ZData::NoError));
    changed->SetInputNumberFormatter(1, ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 3));
    changed->AddInputAdapter(1, new ZAdapterOffset(ZDataAdapter::TypeOffset, 100.0));
    const QImage before = first.Picture();
    const QString dumps = first.Dumps();
    ASSERT_TRUE(Drawn(before, colours[0]));
    ASSERT_TRUE(Drawn(before, colours[1]));
    // These two lines prove that the dump really contains the changed unit, format and offset. Two
    // dumps that both lacked them would still be equal further down.
    EXPECT_TRUE(dumps.contains(QStringLiteral("unit 1286 format 0 2/3"))) << dumps.toStdString();
    EXPECT_TRUE(dumps.contains(QStringLiteral("+100"))) << dumps.toStdString();

    QDomDocument experiment;
    QDomElement saved = experiment.createElement(QStringLiteral("WorkbookPage"));
    experiment.appendChild(saved);
    first.mScene.Save(saved);
    // The page is turned into text and parsed again, so the test covers what a file would hold and
    // not just the element tree in memory.
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(experiment.toString()));

    OpenedPage second(reread.documentElement());
    ASSERT_NE(second.mGraph, nullptr);
    ASSERT_EQ(second.Renderers().size(), 2);
    // The settings are compared before the second page is drawn, so they come from loading alone
    // and not from the alignment that Picture completes.
    EXPECT_EQ(second.Dumps().toStdString(), dumps.toStdString());
    const QImage after = second.Picture();
    // The pictures must match pixel for pixel. This also covers the axis ranges and line settings,
    // which the dumps of the bundles do not compare.
    EXPECT_TRUE(after == before);
    EXPECT_TRUE(Drawn(after, colours[0]));
    EXPECT_TRUE(Drawn(after, colours[1]));
}

} // namespace
