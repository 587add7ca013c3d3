#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/plot/ScenePicture.h"

#include <QDomDocument>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

// Notes the slope of every successful result the fit hands its listeners, and how many others.
class SlopeNotes : public ICurveFitListener
{
public:
    void CurveFitChanged(ICurveFitControls* fit) override
    {
        if (fit->IsFitSuccessful())
            mSlopes << fit->GetParameterResult(0);
        else
            ++mOthers;
    }
    void CurveFitGoingAway(ICurveFitControls*) override { }
    void CurveFitVariableNamesChanged(ICurveFitControls*) override { }
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }
    QList<double> mSlopes;
    int mOthers = 0;
};

// A line graph with one recorded run one unit above and below y = 1 + 0.5x in the pattern + - - +,
// whose least-squares line is exactly that line and passes where the run's own line does not.
class LineGraphCurveFits : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        if (HasFatalFailure())
            return;
        // Fit results come back through the main thread's queue, as in the program.
        mQueue.Attach(QThread::currentThread());
        // The horizontal measurement is a position recorded with the run, at the same times.
        ZDataSet* positions = AddMeasurement()->Add(1);
        ZDataSet* run = AddMeasurement()->Add(1);
        const double offsets[] = { 1, -1, -1, 1 };
        for (int row = 0; row < 8; ++row) {
            const ZDataValue time = ZDataValue::MakeSet(row * 0.1);
            positions->AppendValue(time, ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
            run->AppendValue(
                time, ZDataValue::MakeSet(1 + 0.5 * row + offsets[row % 4]), ZDataSet::EditPolicy::Forced);
        }
        PlotArea(0)->SetIndependentMeasurement(positions->GetToken());
        mRun = AddInputRun(PlotArea(0), run);
        ASSERT_NE(mRun, nullptr);
        // Two recordings at the same times: paired row by row.
        mRun->GetBundle()->SetAlignmentMode(1);
        mRun->GetBundle()->CompleteAlignment(100, false);
        ASSERT_TRUE(WaitHandingOutEvents([this] { return mRun->GetBundle()->GetNumberOfRows() == 8; }));
        PlotArea(0)->GetIndependentAxis()->SetRange(0, 7);
        mRun->GetDependentAxis()->SetRange(-2, 8);
        mRun->mAntialiasedDrawing = false;
        mRun->mApplyMasterOpacity = false;
    }
    void TearDown() override
    {
        LineGraphOnPage::TearDown();
        HandOutPostedEvents();
    }
    QImage Picture() { return ScenePicture(mScene, QSize(600, 600)); }
    QPoint PixelOf(double x, double y) const { return PixelOf(mRun, x, y); }
    static QPoint PixelOf(const ZTwoDimensionDataRender* run, double x, double y)
    {
        ZLinearAxis* xAxis = run->GetIndependentAxis();
        ZLinearAxis* yAxis = run->GetDependentAxis();
        return QPoint(int(xAxis->mapToScene(xAxis->ValueToPixel(x), 0).x()),
            int(yAxis->mapToScene(0, yAxis->ValueToPixel(y)).y()));
    }
    // Whether a pixel within one of the point is drawn in the colour's hue, strongly enough to tell it
    // from the grey grid and the white ground (the fitted line is drawn smoothed).
    static bool ColourNear(const QImage& image, const QPoint& point, const QColor& colour)
    {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor seen = image.pixelColor(point + QPoint(dx, dy));
                if (seen.hsvSaturation() >= 96 && std::abs(seen.hsvHue() - colour.hsvHue()) <= 10)
                    return true;
            }
        }
        return false;
    }
    // The fit's box of results is filled in the run's colour: out of the picture, only the line shows it.
    static void HideResultsBox(ZCurveFitDisplayItem* fit)
    {
        auto* product = dynamic_cast<VNCurveFit*>(fit);
        ASSERT_NE(product, nullptr);
        ASSERT_NE(product->GetAnnotation(), nullptr);
        product->GetAnnotation()->GetAnnotation()->GetBox()->hide();
    }
    // The colour of the run's data set, which its fitted line takes.
    static QColor RunColour(const ZTwoDimensionDataRender* run)
    {
        return QColor::fromRgb(run->GetBundle()->GetInputDataInfo(1)->GetColor());
    }
    // The menu entry of the linear fit; -1 when the graph's menu has none.
    int LinearEntry()
    {
        const ZCheckListWithStateType list = mGraph->CurveFitList();
        for (int index = 0; index < list.mNames.size(); ++index) {
            if (mGraph->CurveFitTypeOfIndex(index) == CurveFitTypes::Linear)
                return index;
        }
        return -1;
    }
    // Waits for the fit's first finished result.
    static bool Finished(ZCurveFitDisplayItem* fit)
    {
        return WaitHandingOutEvents(
            [fit] {
                return fit->AreResultsValid() && !fit->IsFitRunning()
                    && fit->GetStatus() != CurveFitTypes::StatusInProgress;
            },
            10000);
    }
    static bool FinishedWithSlope(ZCurveFitDisplayItem* fit, double slope)
    {
        return WaitHandingOutEvents(
            [fit, slope] {
                return fit->AreResultsValid() && !fit->IsFitRunning()
                    && fit->GetStatus() != CurveFitTypes::StatusInProgress
                    && std::abs(fit->GetParameterResult(0) - slope) < 1e-9;
            },
            10000);
    }

    WinThreadWithMessageQueue mQueue;
    ZTwoDimensionDataRender* mRun = nullptr;
    // Outlives the graph, which TearDown deletes with its fits.
    SlopeNotes mNotes;
};

TEST_F(LineGraphCurveFits, ALinearFitAddedThroughTheRenderSetDrawsTheFittedLineOverThePoints)
{
    // At x = 1 and 2 the run lies one unit below the line it is fitted to.
    const QPoint onLine[] = { PixelOf(1, 1.5), PixelOf(2, 2) };
    const QImage before = Picture();
    for (const QPoint& point : onLine)
        EXPECT_FALSE(ColourNear(before, point, RunColour(mRun))) << "nothing yet where the fit will lie";

    PlotArea(0)->GetRenderSet(0)->RequestCurveFitChange(CurveFitTypes::Linear, true, true);
    ZCurveFitDisplayItem* fit = mRun->GetCurveFitItem(CurveFitTypes::Linear);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(Finished(fit)) << "status " << fit->GetStatus();
    ASSERT_TRUE(fit->IsFitSuccessful()) << "status " << fit->GetStatus();
    const QVector<ZCurveFitParameter>& fitted = fit->GetFittedParameters();
    ASSERT_EQ(fitted.size(), 2);
    EXPECT_NEAR(fitted[0].mValue, 1.0, 1e-9) << "intercept";
    EXPECT_NEAR(fitted[1].mValue, 0.5, 1e-9) << "slope";

    HideResultsBox(fit);
    // The fitted curve is drawn from the result on a later turn of the event loop, where the axes, which
    // follow the run's data, map its points then.
    QImage after;
    QVector<QPoint> lineNow;
    WaitHandingOutEvents([&]() -> bool {
        after = Picture();
        lineNow = { PixelOf(1, 1.5), PixelOf(2, 2) };
        return std::all_of(lineNow.begin(), lineNow.end(),
            [&](const QPoint& point) { return ColourNear(after, point, RunColour(mRun)); });
    });
    for (const QPoint& point : lineNow) {
        SCOPED_TRACE(point.x());
        EXPECT_TRUE(ColourNear(after, point, RunColour(mRun)));
    }
}

// A fit added while its run has no rows yet ends without a result; the rows that come later start it
// again and it succeeds.
TEST_F(LineGraphCurveFits, AFitAddedBeforeItsRowsArriveSucceedsWhenTheyCome)
{
    // A change of alignment throws the aligned rows away; held, the bundle aligns none again.
    mRun->GetBundle()->SetAlignmentMode(3);
    mRun->GetBundle()->BeginUpdate();
    ASSERT_EQ(mRun->GetBundle()->GetNumberOfRows(), 0);
    PlotArea(0)->GetRenderSet(0)->RequestCurveFitChange(CurveFitTypes::Linear, true, true);
    ZCurveFitDisplayItem* fit = mRun->GetCurveFitItem(CurveFitTypes::Linear);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(WaitHandingOutEvents([fit] { return !fit->IsFitRunning(); }));
    EXPECT_FALSE(fit->IsFitSuccessful());

    mRun->GetBundle()->EndUpdate();
    mRun->GetBundle()->SetAlignmentMode(1);
    mRun->GetBundle()->CompleteAlignment(100, false);
    EXPECT_TRUE(WaitHandingOutEvents([fit] { return fit->IsFitSuccessful() && !fit->IsFitRunning(); }))
        << "status " << fit->GetStatus();
}

// Ticking the linear fit in the graph's menu is one step: its undo gives the plot area its old ticks
// back and takes the fit away, its redo makes both again.
TEST_F(LineGraphCurveFits, AFitTickedInTheGraphsMenuIsUndoneWithThePlotAreasTicks)
{
    const int entry = LinearEntry();
    ASSERT_GE(entry, 0);
    ZUndoStack* stack = ZUndoStack::Instance();
    const ZCheckListWithStateType before = PlotArea(0)->GetCurveFitSelections();
    ASSERT_FALSE(before.mChecks.value(entry, false));
    ZCheckListWithStateType value = mGraph->CurveFitList();
    value.mChecks[entry] = true;
    value.mIndex = entry;
    const int steps = stack->ActiveIndex();

    mGraph->SetCurveFits(value);
    EXPECT_EQ(stack->ActiveIndex(), steps + 1);
    EXPECT_TRUE(PlotArea(0)->GetCurveFitSelections().mChecks.value(entry, false));
    EXPECT_NE(mRun->GetCurveFitItem(CurveFitTypes::Linear), nullptr);

    stack->Undo();
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mChecks, before.mChecks);
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mState, before.mState);
    EXPECT_EQ(mRun->GetCurveFitItem(CurveFitTypes::Linear), nullptr);

    stack->Redo();
    EXPECT_TRUE(PlotArea(0)->GetCurveFitSelections().mChecks.value(entry, false));
    EXPECT_NE(mRun->GetCurveFitItem(CurveFitTypes::Linear), nullptr);
}

// The show-all switch of the menu: undo puts the plot area's list back with its switch, so that the
// next click on an entry is read as a click on an entry.
TEST_F(LineGraphCurveFits, TheShowAllSwitchIsUndoneInThePlotAreasList)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    const bool start = PlotArea(0)->GetCurveFitSelections().mState;
    ZCheckListWithStateType value = mGraph->CurveFitList();
    value.mState = !start;
    mGraph->SetCurveFits(value);
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mState, !start);
    stack->Undo();
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mState, start);
    EXPECT_EQ(mGraph->CurveFitList().mState, start);
    stack->Redo();
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mState, !start);
}

// Renderers that came take the ticked fits; a selection tool that holds the renderer pushes its
// selections to the bundles again, unless it is disabled.
TEST_F(LineGraphCurveFits, ApplyingTheMenuToTheRenderersPushesTheSelectionsOfEnabledToolsAgain)
{
    const QUuid group(QStringLiteral("{aa000000-0000-4000-8000-000000000151}"));
    mRun->SetBundleSelectionGroup(group);
    auto* tool = new ZGraphSelectionTool(PlotArea(0)->GetDataArea(), group, PlotArea(0));
    ZLinearAxis* x = PlotArea(0)->GetIndependentAxis();
    ZLinearAxis* y = mRun->GetDependentAxis();
    tool->SetAxisLists({ y }, { x });
    tool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRun) } });
    const QRectF rect(
        QPointF(x->ValueToPixel(2), y->ValueToPixel(8)), QPointF(x->ValueToPixel(5), y->ValueToPixel(-2)));
    tool->SetSelectionRect(rect);
    tool->ChangeSelectionRange(rect);
    mGraph->AdoptGraphTool(tool);
    ASSERT_EQ(PlotArea(0)->GetSelectionToolsFor(mRun).size(), 1);

    ZCheckListWithStateType menu = PlotArea(0)->GetCurveFitSelections();
    menu.mState = true;
    const int entry = LinearEntry();
    ASSERT_GE(entry, 0);
    menu.mChecks[entry] = true;
    PlotArea(0)->SetCurveFitSelections(menu);
    PlotArea(0)->SetShowCurveFits(true);

    for (bool enabled : { true, false }) {
        SCOPED_TRACE(enabled);
        tool->SetSelectionEnabled(enabled);
        tool->SetActivationOfSelectionsInAssociatedBundles(false);
        ASSERT_FALSE(tool->IsSelectionActive());
        PlotArea(0)->ApplyCurveFitSelectionsToRenderers();
        EXPECT_EQ(tool->IsSelectionActive(), enabled);
    }
    EXPECT_FALSE(mRun->GetCurveFitItems().isEmpty()) << "the ticked fit went on over the selection";
    HandOutPostedEvents();
}

// The dependent axes of a plot area as "minimum..maximum" texts, left ones first.
QStringList AxisRanges(const VNPlotArea* plotArea)
{
    QVector<ZLinearAxis*> axes;
    plotArea->GetDependentAxes(axes);
    QStringList ranges;
    for (const ZLinearAxis* axis : qAsConst(axes))
        ranges << QStringLiteral("%1..%2").arg(axis->GetMinimum()).arg(axis->GetMaximum());
    const ZLinearAxis* x = plotArea->GetIndependentAxis();
    ranges << QStringLiteral("x %1..%2").arg(x->GetMinimum()).arg(x->GetMaximum());
    return ranges;
}

// A graph of two plot areas with a fitted line over the run of the first, saved and opened in a new
// graph of the same size: the same axes, and the fitted line drawn where it was.
TEST_F(LineGraphCurveFits, ASavedGraphOfTwoPlotAreasReopensWithItsAxesAndTheFittedLineDrawn)
{
    GrowTo(2);
    PlotArea(1)->CreateDependentAxisWithDataAtDefaultSide();
    PlotArea(0)->GetRenderSet(0)->RequestCurveFitChange(CurveFitTypes::Linear, true, true);
    ZCurveFitDisplayItem* fit = mRun->GetCurveFitItem(CurveFitTypes::Linear);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(Finished(fit)) << fit->GetStatusName().toStdString();
    HideResultsBox(fit);
    const QImage before = Picture();
    for (const QPoint& point : { PixelOf(1, 1.5), PixelOf(2, 2) })
        ASSERT_TRUE(ColourNear(before, point, RunColour(mRun))) << point.x();
    const QStringList ranges[] = { AxisRanges(PlotArea(0)), AxisRanges(PlotArea(1)) };

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNLineGraph"));
    document.appendChild(element);
    mGraph->Save(element);
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));

    QGraphicsScene scene;
    auto* item = new StandardWorkbookItem;
    scene.addItem(item);
    item->resize(600, 600);
    ASSERT_TRUE(item->CreateContent(DisplayClassNames::LineGraphClass));
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    QDomElement saved = reread.documentElement();
    graph->Load(saved);
    ASSERT_EQ(graph->GetPlotAreas().size(), 2);
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(AxisRanges(graph->GetPlotAreas().at(index)), ranges[index]) << index;
    const QList<ZTwoDimensionDataRender*> runs
        = graph->GetPlotAreas().first()->GetRenderSet(0)->GetRenderers();
    ASSERT_EQ(runs.size(), 1);
    ZCurveFitDisplayItem* reopened = runs.first()->GetCurveFitItem(CurveFitTypes::Linear);
    ASSERT_NE(reopened, nullptr);
    ZTwoDimensionDataRender* run = runs.first();
    run->GetBundle()->CompleteAlignment(100, false);
    ASSERT_TRUE(WaitHandingOutEvents([run] { return run->GetBundle()->GetNumberOfRows() == 8; }));
    EXPECT_EQ(reopened->GetStatus(), 0);
    ASSERT_EQ(reopened->GetFittedParameters().size(), 2);
    EXPECT_NEAR(reopened->GetFittedParameters()[1].mValue, 0.5, 1e-9);
    HideResultsBox(reopened);
    run->mAntialiasedDrawing = false;
    run->mApplyMasterOpacity = false;

    const QImage after = ScenePicture(scene, QSize(600, 600));
    for (const QPoint& point : { PixelOf(run, 1, 1.5), PixelOf(run, 2, 2) }) {
        SCOPED_TRACE(point.x());
        EXPECT_TRUE(ColourNear(after, point, RunColour(run)));
    }
    delete item;
}

// The selection made on a run of the graph, as its menu makes one, reaches the run's own bundle, so
// that the run draws its selected rows highlighted; also for a run shown before the graph was given
// its identifier (a graph being opened).
TEST_F(LineGraphCurveFits, ASelectionMadeOnARunOfTheGraphSelectsTheRunsOwnRows)
{
    mGraph->SetGraphIdentifier(QUuid::createUuid());
    auto* run = dynamic_cast<VNMeasurementDataRenderer*>(mRun);
    ASSERT_NE(run, nullptr);
    ZGraphSelectionTool* tool = run->CreateSelection(run->GetVisualLayerer());
    ASSERT_NE(tool, nullptr);
    mGraph->AdoptGraphTool(tool);
    ZLinearAxis* x = PlotArea(0)->GetIndependentAxis();
    ZLinearAxis* y = mRun->GetDependentAxis();
    const QRectF rect(QPointF(x->ValueToPixel(1.5), y->ValueToPixel(8)),
        QPointF(x->ValueToPixel(3.5), y->ValueToPixel(-2)));
    tool->SetSelectionRect(rect);
    tool->ChangeSelectionRange(rect);
    EXPECT_TRUE(WaitHandingOutEvents([this] { return mRun->HasIncludedSelectedData(); }, 5000));
}

// A change of the vertical measurement sets the fitted run aside: its running fit is cancelled and
// held, so that no result of it reaches the fit's listeners; undoing the change brings the run back
// and fits it again. Every redo and undo leaves the fit held exactly while its run is set aside.
TEST_F(LineGraphCurveFits, AMeasurementChangeHoldsTheFitOfTheRunItSetsAside)
{
    ZRenderSet* renderSet = PlotArea(0)->GetRenderSet(0);
    renderSet->RequestCurveFitChange(CurveFitTypes::Linear, true, true);
    ZCurveFitDisplayItem* fit = mRun->GetCurveFitItem(CurveFitTypes::Linear);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(Finished(fit)) << fit->GetStatusName().toStdString();
    fit->AddFitListener(&mNotes);
    ZDataSet* other = AddMeasurement()->Add(1);
    for (int row = 0; row < 8; ++row)
        other->AppendValue(
            ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(10 - row), ZDataSet::EditPolicy::Forced);
    ZUndoStack* stack = ZUndoStack::Instance();
    const int steps = stack->ActiveIndex();

    fit->StartFit();
    ASSERT_TRUE(fit->IsFitRunning());
    renderSet->RequestMeasurementChange(
        renderSet->GetDependentAxis(), other->GetToken(), renderSet->GetDependentToken());
    ASSERT_EQ(stack->ActiveIndex(), steps + 1);
    ASSERT_FALSE(renderSet->GetRenderers().contains(mRun));
    EXPECT_TRUE(fit->IsHeldForInputChange());
    EXPECT_FALSE(fit->IsFitRunning()) << "the running fit is cancelled";
    HandOutPostedEvents();
    EXPECT_TRUE(mNotes.mSlopes.isEmpty()) << "the cancelled fit hands back nothing";
    EXPECT_EQ(mNotes.mOthers, 0);

    stack->Undo();
    ASSERT_TRUE(renderSet->GetRenderers().contains(mRun));
    EXPECT_FALSE(fit->IsHeldForInputChange());
    ASSERT_TRUE(Finished(fit)) << fit->GetStatusName().toStdString();
    EXPECT_NEAR(fit->GetParameterResult(0), 0.5, 1e-9);
    ASSERT_FALSE(mNotes.mSlopes.isEmpty());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stack->Redo();
        EXPECT_TRUE(fit->IsHeldForInputChange());
        EXPECT_FALSE(fit->IsFitRunning());
        stack->Undo();
        EXPECT_FALSE(fit->IsHeldForInputChange());
        ASSERT_TRUE(Finished(fit)) << fit->GetStatusName().toStdString();
    }
}

// A change of the horizontal measurement gives the fitted run new x values while its fit runs: the
// fit over the old ones hands back nothing, and the fit that follows is over the new ones; undoing
// the change fits the old ones again.
TEST_F(LineGraphCurveFits, AHorizontalMeasurementChangeRefitsTheRunOverItsNewValues)
{
    ZRenderSet* renderSet = PlotArea(0)->GetRenderSet(0);
    renderSet->RequestCurveFitChange(CurveFitTypes::Linear, true, true);
    ZCurveFitDisplayItem* fit = mRun->GetCurveFitItem(CurveFitTypes::Linear);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(Finished(fit)) << fit->GetStatusName().toStdString();
    const ZDataToken positions = PlotArea(0)->GetIndependentToken();
    // Twice the positions, at the same times: the run's line becomes y = 1 + 0.25x.
    ZDataSet* doubled = AddMeasurement()->Add(1);
    for (int row = 0; row < 8; ++row)
        doubled->AppendValue(
            ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(2.0 * row), ZDataSet::EditPolicy::Forced);
    fit->AddFitListener(&mNotes);

    // The fit's worker may be done before the change on a busy machine; its result is handed over on
    // this thread only later, after the change, so either way none of the old positions may come.
    fit->StartFit();
    PlotArea(0)->UserRequestMeasurementChange(
        PlotArea(0)->GetIndependentAxis(), doubled->GetToken(), positions);
    ASSERT_EQ(mRun->GetBundle()->GetInputToken(0).GetEUID(), doubled->GetToken().GetEUID());
    mRun->GetBundle()->CompleteAlignment(100, false);
    ASSERT_TRUE(FinishedWithSlope(fit, 0.25)) << "slope " << fit->GetParameterResult(0);
    ASSERT_FALSE(mNotes.mSlopes.isEmpty());
    for (double slope : qAsConst(mNotes.mSlopes))
        EXPECT_NEAR(slope, 0.25, 1e-9) << "no result over the old positions";
    // The fit that the end of the change starts may find the run's rows not yet realigned and fail
    // once; the realigned rows start the one that counts.
    EXPECT_LE(mNotes.mOthers, 1);

    mNotes.mSlopes.clear();
    ZUndoStack::Instance()->Undo();
    mRun->GetBundle()->CompleteAlignment(100, false);
    ASSERT_TRUE(FinishedWithSlope(fit, 0.5)) << "slope " << fit->GetParameterResult(0);
    for (double slope : qAsConst(mNotes.mSlopes))
        EXPECT_NEAR(slope, 0.5, 1e-9);
}

} // namespace
