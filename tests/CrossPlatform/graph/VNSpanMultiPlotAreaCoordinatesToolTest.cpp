/*
 * Exercises the coordinates tool that spans several plot areas: its texts and formats, its keys
 * and undo, its saved XML and two tools sharing one series. The fixture builds stacked plot areas,
 * adds straight-line series whose value at any x is known, and makes the tool through the graph.
 * Bundles answer the tool asynchronously, so after each move or reload the tests wait in Settled
 * before they read a position or a value. The graph, the undo stack and the loaded strings are
 * shared state that the fixture's base and TearDown look after.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/VNSpanMultiPlotAreaCoordinatesTool.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/xml/CanonicalElement.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// A line graph with plot areas stacked over 0 … 10, the tool made as the user makes it (kind 7 through
// the graph's own owner and factory), and the program's texts.
class SpanCoordinatesToolTest : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        UseProgramLanguage(QStringLiteral("enu"));
        ZResourceManager::LoadStrings(
            QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources")),
            QStringLiteral("Velmarin"));
    }
    void TearDown() override
    {
        // The graph is torn down while the texts are still loaded; only then are the static
        // strings replaced with an empty set.
        LineGraphOnPage::TearDown();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    void MakeAreas(int count)
    {
        // The areas must exist before their axes can be set. Equal ranges give every area the same
        // horizontal scale, and 0 to 10 keeps the series points at x = 1 to 9 inside the view. The
        // layout runs last, on the final ranges.
        GrowTo(count);
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            plotArea->GetIndependentAxis()->SetRange(0, 10);
            plotArea->GetRenderSet(0)->GetDependentAxis()->SetRange(0, 10);
        }
        mGraph->LayoutPlotAreas();
    }
    QList<ZPlotArea*> Areas() const
    {
        // Copied one by one because a QList of VNPlotArea pointers does not convert to the QList
        // of ZPlotArea pointers that the graph's calls take.
        QList<ZPlotArea*> areas;
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
            areas << plotArea;
        return areas;
    }
    // y = offset + 0.5 x at x = 1 … 9.
    ZTwoDimensionDataRender* AddSeries(VNPlotArea* plotArea, double offset)
    {
        // x and y come from separate measurements and are paired through their equal times. With
        // offset 1, i = 3 appends x = 3 and y = 2.5, both at time 0.2.
        ZDataSet* x = AddMeasurement()->Add(1);
        ZDataSet* y = AddMeasurement()->Add(1);
        for (int i = 1; i <= 9; ++i) {
            x->AppendValue(
                ZDataValue::MakeSet((i - 1) * 0.1), ZDataValue::MakeSet(i), ZDataSet::EditPolicy::Forced);
            y->AppendValue(ZDataValue::MakeSet((i - 1) * 0.1), ZDataValue::MakeSet(offset + 0.5 * i),
                ZDataSet::EditPolicy::Forced);
        }
        ZTwoDimensionDataRender* renderer = AddRenderer(plotArea, x, y);
        ZData::IDataBundle2D* bundle = renderer->GetBundle();
        // Alignment finishes only while events are handled, so the helper waits for it and callers
        // get a renderer whose pairs are ready. The check is not fatal because GoogleTest's fatal
        // checks cannot be used in a function that returns a value.
        bundle->CompleteAlignment(1000, false);
        EXPECT_TRUE(WaitHandingOutEvents([bundle] { return bundle->IsAlignmentComplete(); }));
        return renderer;
    }
    VNSpanMultiPlotAreaCoordinatesTool* Create()
    {
        // Returns null unless exactly one tool was added and it has the expected class, so callers
        // assert on the result before using it.
        const int before = mGraph->GetToolCount();
        mGraph->CreateMultiPlotAreaToolWithUndo(7, Areas());
        if (mGraph->GetToolCount() != before + 1)
            return nullptr;
        return qobject_cast<VNSpanMultiPlotAreaCoordinatesTool*>(mGraph->GetTools().last());
    }
    static bool Settled(VNSpanMultiPlotAreaCoordinatesTool* tool)
    {
        // Polls while events keep running, for at most 3000 ms, until no answer is outstanding. It
        // returns false on timeout, so callers assert on it.
        return QTest::qWaitFor(
            [tool] {
                // While snapping, the position itself may still move until the nearest-point
                // answers are in, so the readouts are not looked at before that.
                if (tool->IsSnapActive() && tool->GetPendingNearest() > 0)
                    return false;
                // A tool without readouts passes this loop at once. A test that expects data to
                // arrive must first wait for the readout count.
                for (const std::unique_ptr<BundleReadout>& readout : tool->GetReadouts()) {
                    if (readout->requestKind != BundleReadout::CollectValue)
                        return false;
                }
                return true;
            },
            3000);
    }
    static QString Formatted(ZNumberFormatter formatter, double value)
    {
        return formatter.FormatValue(value);
    }
    void SendKey(VNSpanMultiPlotAreaCoordinatesTool* tool, int key, Qt::KeyboardModifiers modifiers = {})
    {
        // Only the release is sent, which is enough for the tool to act. The scene delivers it
        // straight to the item, so the tool need not have the focus.
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        mScene.sendEvent(tool, &event);
    }
};

TEST_F(SpanCoordinatesToolTest, XAndEverySeriesValueShowInTheirDataFormats)
{
    MakeAreas(2);
    ZTwoDimensionDataRender* top = AddSeries(PlotArea(0), 1);
    ZTwoDimensionDataRender* bottom = AddSeries(PlotArea(1), 4);
    VNSpanMultiPlotAreaCoordinatesTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    ASSERT_EQ(tool->GetReadouts().size(), 2u);
    ASSERT_NE(tool->GetHorizontalAdapter(), nullptr);
    // Read once after settling; the expected values below are worked out from this x rather than
    // from a fixed position.
    const double x = tool->GetCurrentX();
    // Input 0 of a bundle supplies the x format and input 1 the y format.
    EXPECT_EQ(tool->GetHorizontalText(), Formatted(top->GetBundle()->GetInputNumberFormatter(0), x));
    for (ZTwoDimensionDataRender* run : { top, bottom }) {
        const BundleReadout* readout = tool->FindReadout(run->GetBundle());
        ASSERT_NE(readout, nullptr);
        // The straight line gives the value at any x: at x = 5 the top series expects 3.5 and the
        // bottom one 6.5.
        const double expected = (run == top ? 1 : 4) + 0.5 * x;
        EXPECT_NEAR(readout->shownValue, expected, 1e-6);
        EXPECT_EQ(tool->GetReadoutText(*readout),
            Formatted(run->GetBundle()->GetInputNumberFormatter(1), expected));
    }
    // The horizontal format of the tool's own, once chosen in its adapter.
    ZNumberFormatter chosen = tool->GetHorizontalAdapter()->GetFormatter();
    chosen.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    chosen.SetSignificantFigures(6);
    // Setting a format through the adapter turns the override on by itself, and the text follows
    // at once.
    tool->GetHorizontalAdapter()->SetFormatter(chosen);
    EXPECT_TRUE(tool->GetOverrideHorizontal());
    EXPECT_EQ(tool->GetHorizontalText(), Formatted(chosen, x));
    // With the override off, the text returns to the format of the first series' x data; the
    // chosen format no longer shows.
    tool->SetOverrideHorizontal(false);
    EXPECT_EQ(tool->GetHorizontalText(), Formatted(top->GetBundle()->GetInputNumberFormatter(0), x));
}

TEST_F(SpanCoordinatesToolTest, AValueBoxFormatChangeTurnsTheOverrideOnForItsDataGroup)
{
    MakeAreas(2);
    ZTwoDimensionDataRender* top = AddSeries(PlotArea(0), 1);
    AddSeries(PlotArea(1), 4);
    VNSpanMultiPlotAreaCoordinatesTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    // An empty text would be contained in any string and make the next check meaningless, so the
    // string is required first.
    ASSERT_FALSE(ZResourceManager::GetString(11325).isEmpty());
    const QString plain = tool->GetMetaData(QStringLiteral("OverrideYAxisNumberFormatter"));
    EXPECT_FALSE(plain.contains(ZResourceManager::GetString(11325))) << "no value adapter yet";

    BundleReadout* readout = tool->FindReadout(top->GetBundle());
    ASSERT_NE(readout, nullptr);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // Set to accepted on purpose, so that the false expected afterwards can only come from the
    // tool.
    event.setAccepted(true);
    tool->OnValueBoxContextMenu(&event, readout->annotation->GetBox());
    EXPECT_FALSE(event.isAccepted()) << "without a workspace the view may handle it";

    // The workspace is passed to nobody: its existence alone makes the same call open a menu and
    // accept the event.
    TrackingWorkspace workspace;
    tool->OnValueBoxContextMenu(&event, readout->annotation->GetBox());
    EXPECT_TRUE(event.isAccepted());
    // The value adapter is made on demand by the context menu, so its presence is asserted before
    // it is used below.
    ASSERT_TRUE(tool->HasValueAdapter());
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    // The order counts: the tool comes first, then its value adapter.
    EXPECT_EQ(workspace.mContextMenus.first(), QList<QObject*>({ tool, tool->GetValueAdapter() }));
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("OverrideYAxisNumberFormatter"))
                    .contains(ZResourceManager::GetString(11325)));

    ZNumberFormatter chosen = tool->GetValueAdapter()->GetFormatter();
    chosen.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    chosen.SetSignificantFigures(7);
    tool->GetValueAdapter()->SetFormatter(chosen);
    EXPECT_TRUE(tool->GetOverrideValue());
    EXPECT_EQ(tool->GetReadoutText(*readout), Formatted(chosen, readout->shownValue));
    // Every series of the same data group takes the format as its own.
    const int group = top->GetBundle()->GetInputDataSource(1)->GetDataGroup();
    // The loop includes the top series itself. Readouts of another data group are passed over
    // without any expectation.
    for (const std::unique_ptr<BundleReadout>& other : tool->GetReadouts()) {
        if (other->bundle->GetInputDataSource(1)->GetDataGroup() == group)
            EXPECT_EQ(tool->GetReadoutText(*other), Formatted(chosen, other->shownValue));
    }
}

TEST_F(SpanCoordinatesToolTest, AToolOnPlotAreasWithoutDataGetsItsAdapterWhenDataArrive)
{
    MakeAreas(2);
    VNSpanMultiPlotAreaCoordinatesTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    // The horizontal adapter depends on data, so at this point the tool offers a single property
    // object; the count rises to two once a series is there.
    EXPECT_EQ(tool->GetHorizontalAdapter(), nullptr);
    QList<QPair<QObject*, bool>> objects;
    tool->CollectPropertyObjects(objects);
    EXPECT_EQ(objects.size(), 1);
    // Switching the override on and off must work without an adapter and still leave a text to
    // show.
    tool->SetOverrideHorizontal(true);
    tool->SetOverrideHorizontal(false);
    EXPECT_FALSE(tool->GetHorizontalText().isEmpty());

    AddSeries(PlotArea(1), 2);
    // The display tells its tools of the new series.
    mGraph->ForwardFirstToolHook();
    // Waited for before Settled, which would already be true with no readouts. Only the second
    // area has a series, hence one.
    ASSERT_TRUE(QTest::qWaitFor([tool] { return tool->GetReadouts().size() == 1; }, 3000));
    ASSERT_TRUE(Settled(tool));
    EXPECT_NE(tool->GetHorizontalAdapter(), nullptr);
    // Emptied so that the count below covers this call alone.
    objects.clear();
    tool->CollectPropertyObjects(objects);
    EXPECT_EQ(objects.size(), 2);
}

TEST_F(SpanCoordinatesToolTest, KeysStepAndDeleteAndTheStepButtonsFollowTheDataEnds)
{
    MakeAreas(2);
    AddSeries(PlotArea(0), 1);
    AddSeries(PlotArea(1), 4);
    VNSpanMultiPlotAreaCoordinatesTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    // The buttons are rebuilt here so that both step buttons are present before the first step.
    tool->GetFloatingButtons()->Clear();
    tool->GetFloatingButtons()->ShowButtons();
    ASSERT_NE(tool->GetStepLeftButton(), nullptr);
    ASSERT_NE(tool->GetStepRightButton(), nullptr);

    // The undo position before the step is the baseline: one key step must add exactly one entry.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    SendKey(tool, Qt::Key_Right);
    ASSERT_TRUE(Settled(tool));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
    EXPECT_TRUE(ZUndoStack::Instance()->CanUndo());
    // Stepping left until the first point: then the left button is off, the right one on.
    for (int guard = 0; guard < 20 && tool->CanStepDown(); ++guard) {
        SendKey(tool, Qt::Key_Left);
        ASSERT_TRUE(Settled(tool));
    }
    EXPECT_FALSE(tool->CanStepDown());
    // The buttons are fetched again after the steps and may be gone, so each is tested for null
    // before its state is read.
    if (tool->GetStepLeftButton())
        EXPECT_FALSE(tool->GetStepLeftButton()->isEnabled());
    if (tool->GetStepRightButton())
        EXPECT_TRUE(tool->GetStepRightButton()->isEnabled());
    // The leftmost point of both series is x = 1, so that is where stepping left must stop.
    EXPECT_NEAR(tool->GetCurrentX(), 1.0, 1e-9);

    // The tool is deleted here and its pointer is not used again; after the undo only the graph's
    // tool count is checked.
    SendKey(tool, Qt::Key_Backspace);
    EXPECT_EQ(mGraph->GetToolCount(), 0);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mGraph->GetToolCount(), 1);
}

TEST_F(SpanCoordinatesToolTest, TheSavedElementReopensEqualAndIgnoresForeignOrHostileParts)
{
    MakeAreas(2);
    ZTwoDimensionDataRender* top = AddSeries(PlotArea(0), 1);
    AddSeries(PlotArea(1), 4);
    VNSpanMultiPlotAreaCoordinatesTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    // On a data point, where a reopened tool snaps as well.
    SendKey(tool, Qt::Key_Right);
    ASSERT_TRUE(Settled(tool));
    tool->SetSnapDistance(25);
    tool->SetOverrideValue(true);
    // Only the top readout gets 6 figures, so the check after reopening also shows that a label
    // finds its way back to its own series.
    tool->FindReadout(top->GetBundle())->formatter.SetSignificantFigures(6);

    QDomDocument document;
    QDomElement area = document.createElement(QStringLiteral("PlotArea"));
    document.appendChild(area);
    tool->WriteSettings(area);
    const QDomElement saved = area.firstChildElement(QStringLiteral("MultiCoordinatesTool"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.attribute(QStringLiteral("SnapToDistanceInPixels")), QStringLiteral("25"));
    // One label is written per readout, and each of the two areas has one series.
    EXPECT_EQ(saved.elementsByTagName(QStringLiteral("MultiCoordinatesToolLabel")).size(), 2);
    EXPECT_FALSE(saved.firstChildElement(QStringLiteral("SmartToolDeltaNumberFormatterXAxis")).isNull());

    // A label naming no current series is skipped; the rest is read.
    QDomElement edited = saved.cloneNode(true).toElement();
    // This label is well formed but carries a fresh random id, so it matches no series; the next
    // one has an id that cannot be parsed at all.
    QDomElement foreign = document.createElement(QStringLiteral("MultiCoordinatesToolLabel"));
    foreign.setAttribute(QStringLiteral("EUID"), QUuid::createUuid().toString());
    foreign.setAttribute(QStringLiteral("IsConnectedToData"), QStringLiteral("1"));
    edited.appendChild(foreign);
    QDomElement junk = document.createElement(QStringLiteral("MultiCoordinatesToolLabel"));
    junk.setAttribute(QStringLiteral("EUID"), QStringLiteral("not an id"));
    edited.appendChild(junk);

    // Made without undo, on the same areas and series as the first tool, so the ids in the saved
    // labels still find their bundles.
    ZGraphTool* made = mGraph->CreateTool(7, Areas());
    auto* reopened = qobject_cast<VNSpanMultiPlotAreaCoordinatesTool*>(made);
    ASSERT_NE(reopened, nullptr);
    reopened->ReadSettings(edited);
    ASSERT_TRUE(Settled(reopened));

    EXPECT_EQ(reopened->GetSnapDistance(), 25);
    EXPECT_TRUE(reopened->GetOverrideValue());
    EXPECT_EQ(reopened->FindReadout(top->GetBundle())->formatter.GetSignificantFigures(), 6);
    EXPECT_NEAR(reopened->GetCurrentX(), tool->GetCurrentX(), 1e-9);
    // Writing the reopened tool out again compares everything saved, not just the settings checked
    // above. Canonical form is used so that the comparison does not hang on how the XML is laid
    // out.
    QDomElement again = document.createElement(QStringLiteral("PlotArea"));
    reopened->WriteSettings(again);
    // The foreign labels are gone; the rest is the same element.
    EXPECT_EQ(
        CanonicalElement(again.firstChildElement()).toStdString(), CanonicalElement(saved).toStdString());
    EXPECT_EQ(
        again.firstChildElement().elementsByTagName(QStringLiteral("MultiCoordinatesToolLabel")).size(), 2);

    // Hostile attributes keep the tool sound.
    const std::pair<const char*, const char*> hostile[] = {
        { "SnapToDistanceInPixels", "0" },
        { "SnapToDistanceInPixels", "99999" },
        { "SnapToDistanceInPixels", "abc" },
        { "MultiCoordinatesTool_X_AxisUnitValue", "nan" },
        { "MultiCoordinatesTool_X_AxisUnitValue", "1e999" },
        { "SnapToData", "yes" },
    };
    for (const auto& [key, value] : hostile) {
        // Each round starts from a fresh copy of the saved element, so exactly one attribute is
        // bad at a time. The tool is reused, and whatever it reads, its snap distance must stay
        // within 1 to 900 and its position must stay finite, also for "1e999", which is too large
        // for a double.
        QDomElement bad = saved.cloneNode(true).toElement();
        bad.setAttribute(QLatin1String(key), QLatin1String(value));
        reopened->ReadSettings(bad);
        EXPECT_GE(reopened->GetSnapDistance(), 1) << key << " " << value;
        EXPECT_LE(reopened->GetSnapDistance(), 900) << key << " " << value;
        EXPECT_TRUE(std::isfinite(reopened->GetCurrentX())) << key << " " << value;
    }
    // A null element has no expectation after it; the call only has to return.
    reopened->ReadSettings(QDomElement());
}

// Every tool on a series hears every answer of the series' bundle; each must count only its own.
TEST_F(SpanCoordinatesToolTest, TwoToolsOnTheSameSeriesBothSettleOnTheirOwnValues)
{
    MakeAreas(2);
    ZTwoDimensionDataRender* top = AddSeries(PlotArea(0), 1);
    AddSeries(PlotArea(1), 4);
    VNSpanMultiPlotAreaCoordinatesTool* first = Create();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Settled(first));
    // Two steps move the first tool away from where a new tool starts, so the two positions differ
    // and a mixed-up answer would show.
    SendKey(first, Qt::Key_Right);
    SendKey(first, Qt::Key_Right);
    ASSERT_TRUE(Settled(first));
    VNSpanMultiPlotAreaCoordinatesTool* second = Create();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Settled(second));
    // The first tool is waited for again because the second one's requests made the shared bundles
    // answer once more, and the first hears those answers too.
    ASSERT_TRUE(Settled(first));
    EXPECT_NE(first->GetCurrentX(), second->GetCurrentX());
    // Each tool is checked against its own x. At x = 3 the top series must read 2.5, whichever
    // tool asked last.
    for (VNSpanMultiPlotAreaCoordinatesTool* tool : { first, second })
        EXPECT_NEAR(tool->FindReadout(top->GetBundle())->shownValue, 1 + 0.5 * tool->GetCurrentX(), 1e-6);
}

} // namespace
