#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"
#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/ScenePicture.h"

#include <QBuffer>
#include <QDomDocument>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    // The page gives the graph its scope as it takes the graph; the run makes its selection as its
    // menu does.
    mGraph->SetPageId(QUuid(QStringLiteral("{aa000000-0000-4000-8000-000000000151}")));
    auto* run = dynamic_cast<VNMeasurementDataRenderer*>(mRun);
    ASSERT_NE(run, nullptr);
    ZGraphSelectionTool* tool = run->CreateSelection(run->GetVisualLayerer());
    ASSERT_NE(tool, nullptr);
    ZLinearAxis* x = PlotArea(0)->GetIndependentAxis();
    ZLinearAxis* y = mRun->GetDependentAxis();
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
// that the run draws its selected rows highlighted; also for a run shown before the graph reached its
// page (a graph being opened), which gives it its scope.
TEST_F(LineGraphCurveFits, ASelectionMadeOnARunOfTheGraphSelectsTheRunsOwnRows)
{
    mGraph->SetPageId(QUuid::createUuid());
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

namespace {

// A line graph of one run against time, written by the test at 11,025 samples a second, with the
// shipped texts that the fit's box shows.
class LineGraphToneFits : public LineGraphOnPage
{
protected:
    static constexpr double Rate = 11025.0;
    static constexpr int SineType = 13;

    void SetUp() override
    {
        // The program's texts and number forms, before the graph names its fits and the box its status.
        UseEnglishNumberTexts();
        LineGraphOnPage::SetUp();
        if (HasFatalFailure())
            return;
        mQueue.Attach(QThread::currentThread());
    }
    void TearDown() override
    {
        mEditor.reset();
        LineGraphOnPage::TearDown();
        HandOutPostedEvents();
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
    }
    // The run of the values, drawn by the graph against its time.
    void Record(const std::vector<double>& values)
    {
        // The horizontal measurement is the clock, recorded with the run at the same times.
        ZDataSet* clock = AddMeasurement()->Add(1);
        ZDataSet* run = AddMeasurement()->Add(1);
        for (size_t row = 0; row < values.size(); ++row) {
            const ZDataValue time = ZDataValue::MakeSet(double(row) / Rate);
            clock->AppendValue(time, time, ZDataSet::EditPolicy::Forced);
            run->AppendValue(time, ZDataValue::MakeSet(values[row]), ZDataSet::EditPolicy::Forced);
        }
        PlotArea(0)->SetIndependentMeasurement(clock->GetToken());
        mRun = AddInputRun(PlotArea(0), run);
        ASSERT_NE(mRun, nullptr);
        // Two recordings at the same times: paired row by row.
        mRun->GetBundle()->SetAlignmentMode(1);
        mRun->GetBundle()->CompleteAlignment(100, false);
        const int rows = int(values.size());
        ASSERT_TRUE(
            WaitHandingOutEvents([this, rows] { return mRun->GetBundle()->GetNumberOfRows() == rows; }));
    }
    // The sine fit asked for through the plot area's render set, as the graph's Curve Fit list does.
    void AddSineFit() { PlotArea(0)->GetRenderSet(0)->RequestCurveFitChange(SineType, true, true); }
    // The sine fit once its box shows the end of the fit.
    ZCurveFitDisplayItem* FinishedSineFit()
    {
        ZCurveFitDisplayItem* fit = mRun->GetCurveFitItem(SineType);
        auto* product = dynamic_cast<VNCurveFit*>(fit);
        EXPECT_NE(product, nullptr) << "ticking Sine made no sine fit";
        if (!product)
            return nullptr;
        const bool ended = WaitHandingOutEvents(
            [fit] {
                return fit->AreResultsValid() && !fit->IsFitRunning()
                    && fit->GetStatus() != CurveFitTypes::StatusInProgress;
            },
            30000);
        EXPECT_TRUE(ended) << "status " << fit->GetStatus();
        // The box hears of the result through the event queue.
        HandOutPostedEvents();
        return ended ? fit : nullptr;
    }
    static VNCurveFitAnnotationToolWidget* Box(ZCurveFitDisplayItem* fit)
    {
        return dynamic_cast<VNCurveFit*>(fit)->GetAnnotation()->GetContentWidget();
    }

    // The fit's editor, shown on the fit as its box's button shows it.
    VNCurveFitEditor& Editor(ZCurveFitDisplayItem* fit)
    {
        mEditor = std::make_unique<VNCurveFitEditor>();
        mEditor->SetCurveFit(fit);
        mEditor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mEditor.get()));
        return *mEditor;
    }

    WinThreadWithMessageQueue mQueue;
    ZTwoDimensionDataRender* mRun = nullptr;
    std::unique_ptr<VNCurveFitEditor> mEditor;
};

} // namespace

// A 440 Hz tone of amplitude 0.5 with a little noise, two seconds of it: the sine fit starts from the tone's
// own frequency and fits amplitude, frequency and phase to 1e-4, the box shows them, and the fitted curve is
// drawn.
TEST_F(LineGraphToneFits, ASineFitOfARecordedToneGivesTheTone)
{
    const double omega = 2 * M_PI * 440.0;
    std::vector<double> tone;
    uint64_t state = 99;
    for (int row = 0; row < 22050; ++row) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double noise = 2e-3 * (double(state >> 11) / 4503599627370496.0 - 1.0);
        tone.push_back(0.5 * std::sin(omega * row / Rate + 1.2) + noise);
    }
    Record(tone);
    if (HasFatalFailure())
        return;
    AddSineFit();
    ZCurveFitDisplayItem* fit = FinishedSineFit();
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(fit->IsFitSuccessful()) << fit->GetStatusName().toStdString();
    const QVector<ZCurveFitParameter>& p = fit->GetFittedParameters();
    ASSERT_EQ(p.size(), 4);
    EXPECT_NEAR(p[0].mValue, 0.0, 1e-4) << "offset";
    EXPECT_NEAR(p[1].mValue, 0.5, 0.5e-4) << "amplitude";
    EXPECT_NEAR(p[2].mValue, omega, omega * 1e-4) << "angular frequency";
    EXPECT_NEAR(std::remainder(p[3].mValue - 1.2, 2 * M_PI), 0.0, 2 * M_PI * 1e-4) << "phase " << p[3].mValue;

    // The box's rows, A, ω, φ and D, read as a person reads them, to the digits shown.
    VNCurveFitAnnotationToolWidget* box = Box(fit);
    ASSERT_TRUE(WaitHandingOutEvents([box] { return box->GetResultIndex() == 0; }));
    const QList<CurveFitParameterRow*>& rows = box->GetParameterWidget()->GetParameterRows();
    ASSERT_EQ(rows.size(), 4);
    const double shown[] = { 0.5, omega, std::remainder(1.2, 2 * M_PI) };
    for (int row = 0; row < 3; ++row) {
        const QString text = rows[row]->mValue->GetText();
        bool number = false;
        const double read = QLocale::c().toDouble(text, &number);
        ASSERT_TRUE(number) << qPrintable(text);
        EXPECT_NEAR(std::remainder(read - shown[row], row == 2 ? 2 * M_PI : 1e300), 0.0,
            0.005 * std::fabs(shown[row]))
            << "row " << row << " shows " << qPrintable(text);
    }
    ASSERT_NE(fit->GetCurveFitRenderer(), nullptr);
    EXPECT_TRUE(fit->GetCurveFitRenderer()->isVisible()) << "the fitted curve is not drawn";
}

// The tone fitted again from a starting frequency 2 Hz off, typed into the fit's editor (a typed value
// is no longer estimated) and tried: the sine settles on a flat curve, and the box says that the fit
// failed, in place of its rows, and draws no curve.
TEST_F(LineGraphToneFits, ASineFitFromAFrequencyTooFarOffSaysItFailedAndDrawsNoCurve)
{
    const double omega = 2 * M_PI * 440.0;
    std::vector<double> tone;
    for (int row = 0; row < 11025; ++row)
        tone.push_back(0.5 * std::sin(omega * row / Rate + 0.3));
    Record(tone);
    if (HasFatalFailure())
        return;
    AddSineFit();
    ZCurveFitDisplayItem* fit = FinishedSineFit();
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(fit->IsFitSuccessful()) << fit->GetStatusName().toStdString();

    VNCurveFitEditor& editor = Editor(fit);
    // The rows follow the box's: A, ω, φ, D.
    InitialValueTextBox* frequency = editor.GetParameterRows()->GetInitialValueEdits().value(1);
    ASSERT_NE(frequency, nullptr);
    frequency->selectAll();
    QTest::keyClicks(frequency, QString::number(2 * M_PI * 442.0, 'f', 4));
    QPushButton* tryFit = editor.GetButtonRow()->GetTryFitButton();
    ASSERT_TRUE(tryFit->isEnabled());
    QTest::mouseClick(tryFit, Qt::LeftButton);
    fit = FinishedSineFit();
    ASSERT_NE(fit, nullptr);
    EXPECT_FALSE(fit->IsFitSuccessful()) << fit->GetStatusName().toStdString();
    const int status = fit->GetStatus();
    EXPECT_TRUE(status == 4 || status == 8) << status;
    VNCurveFitAnnotationToolWidget* box = Box(fit);
    ASSERT_TRUE(WaitHandingOutEvents([box] { return box->GetResultIndex() == 1; }))
        << "the box shows rows for a failed fit";
    EXPECT_EQ(box->GetFailedLabel()->GetText(), ZResourceManager::GetString(status == 4 ? 18104 : 18108));
    EXPECT_TRUE(!fit->GetCurveFitRenderer() || !fit->GetCurveFitRenderer()->isVisible())
        << "a failed fit's curve is drawn";
    // The progress line goes once the box hears that the fit has ended.
    EXPECT_TRUE(WaitHandingOutEvents(
        [box] { return !box->GetProgressLabel()->GetText().contains(QStringLiteral("Fitting")); }));
}
