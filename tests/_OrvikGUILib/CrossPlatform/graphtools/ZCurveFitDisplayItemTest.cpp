/*
 * Drives a curve-fit display item through its public calls against a recorded run whose middle
 * stretch follows a known line, then checks names, parameters, results, status, saved XML and the
 * drawn curve. The fixture builds the run, its renderer and a selection scope, and the cases build
 * items on the renderer's bundle or on a selection tool's bundle. Fits finish asynchronously: a
 * case starts one, hands out queued events until the results are valid, and only then reads them.
 * Several cases instead raise bundle events by hand to reach the item's handlers directly. Items
 * made beside the fixture's own are deleted by the case that made them.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZCurveFitBundleProgressEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/ScenePicture.h"

#include <QDomDocument>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Notes the slope at every notice of the fit.
class SlopeListener : public ICurveFitListener
{
public:
    // Records parameter 0, which is the slope m only for a linear fit (type 1); with another type
    // the list would hold something else.
    void CurveFitChanged(ICurveFitControls* fit) override { mSlopes << fit->GetParameterResult(0); }
    void CurveFitGoingAway(ICurveFitControls*) override { }
    void CurveFitVariableNamesChanged(ICurveFitControls*) override { }
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }
    QList<double> mSlopes;
};

// A run that follows y = 2x + 1 (with a little noise) for x in 2 .. 6 and another line elsewhere, so
// that a fit over that range tells itself apart from a fit over all of it; and a selection tool made
// on the run's renderer.
class CurveFitDisplayItemTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        // Each case starts as a session does: an expression accepted in an earlier one would be where
        // the next user-defined fit starts.
        CurveFitTypes::SetUserExpressionPattern(QStringLiteral("D*%1 + K"));
        CurveFitTypes::SetUserExpressionPatternSet(false);
        // The manager has to exist before an item is made and is destroyed in TearDown only after
        // the item and the tool are gone. The reset keeps its state from passing between cases.
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        mScopeId = QUuid::createUuid();
        ZSelectionManager::Instance().CreateScope(mScopeId);
        std::vector<double> xs;
        std::vector<double> ys;
        // Gives 41 points with x from 0 to 10. Step 8 is x = 2 and y = 2*2 + 1 - 0.02 = 4.98,
        // while step 7 is x = 1.75 and y = 20.875. The jump at both ends of the range means that a
        // fit taking in outside points misses slope 2 and intercept 1 by far.
        for (int step = 0; step <= 40; ++step) {
            const double x = step * 0.25;
            const double noise = (step % 2 ? 0.02 : -0.02);
            xs.push_back(x);
            ys.push_back(x >= 2 && x <= 6 ? 2 * x + 1 + noise : 0.5 * x + 20);
        }
        // The highest sample is 0.5*10 + 20 = 25 at x = 10, so this range holds the whole run and
        // a rectangle from 0 to 25 leaves out no point by its y.
        mAxis->SetRange(0, 25);
        mRenderer = ShowRun(xs, ys);
        // The bundle gets the same scope id that the selection tool is built with, which ties
        // selections made through the tool to this run's data.
        mRenderer->GetBundle()->SetSelectionSetId(mScopeId);
        // Fit results come back through the main thread's queue, as in the program: handed out on the
        // fit's own thread they would reach the bundle's subscribers while the main thread changes them.
        mMainQueue.Attach(QThread::currentThread());
    }
    void TearDown() override
    {
        // The item goes first because it may be fitted on the bundle the tool hands out. Both
        // pointers are null when a case did not make them, and deleting null does nothing. The
        // base class comes last, since item and tool were built on its plot area.
        delete mItem;
        delete mTool;
        ZCalcManager::DestroyInstance();
        PlotAreaWithRunTest::TearDown();
    }
    WinThreadWithMessageQueue mMainQueue;
    // A null bundle stands for the renderer's own bundle. With withCurve false the plot area and
    // axis are passed as null, which gives an item that has a curve-fit bundle but no curve
    // renderer. The caller owns the item: one stored in mItem is deleted by TearDown, another must
    // be deleted by the case.
    ZCurveFitDisplayItem* Make(int32_t type, ZData::IDataBundle2D* bundle = nullptr, bool withCurve = true)
    {
        return new ZCurveFitDisplayItem(mPlotArea->GetDataArea(), bundle ? bundle : mRenderer->GetBundle(),
            mRenderer, withCurve ? mPlotArea : nullptr, nullptr, nullptr, withCurve ? mPlotArea : nullptr,
            withCurve ? mAxis : nullptr, type, true);
    }
    // The selection tool's bundle, holding a rectangle over x 2 .. 6 and all y.
    ZData::IDataBundle2D* SelectTwoToSix()
    {
        mTool = new ZGraphSelectionTool(mPlotArea->GetDataArea(), mScopeId, mPlotArea, &mLayerer, 0);
        mTool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRenderer) } });
        ZLinearAxis* x = mPlotArea->GetIndependentAxis();
        // The edges lie 0.1 outside 2 and 6, less than the sample step of 0.25. Rounding to pixels
        // therefore cannot lose the samples at 2 and 6, and those at 1.75 and 6.25 stay out. Pixel
        // y grows downwards, so the value 25 gives the top edge and 0 the bottom.
        const QRectF rect(QPointF(x->ValueToPixel(1.9), mAxis->ValueToPixel(25)),
            QPointF(x->ValueToPixel(6.1), mAxis->ValueToPixel(0)));
        mTool->SetSelectionRect(rect);
        mTool->ChangeSelectionRange(rect);
        const QUuid yId = mTool->GetSelectionDefinition().mDependentSelection.mSelectionID;
        // The selection is applied later through events, so the bundle is not ready until the
        // dependent selection has become a value range. A timeout marks the case as failed but
        // does not end it: the bundle is still returned.
        EXPECT_TRUE(WaitHandingOutEvents([yId] {
            return ZSelectionManager::Instance().GetSelection(yId).mType == ZSelection::ValueRange;
        }));
        return mTool->GetSelectionDefinition().GetBundle();
    }
    bool WaitForResults(ZCurveFitDisplayItem* item)
    {
        // A late selection event of the tool marks the fit in progress again and restarts it.
        return WaitHandingOutEvents(
            [item] {
                // All three conditions are needed. Valid results alone could belong to an earlier
                // fit while a new one runs, and a fit that is not running may be marked in
                // progress and about to start.
                return item->AreResultsValid() && !item->IsFitRunning()
                    && item->GetStatus() != CurveFitTypes::StatusInProgress;
            },
            10000);
    }
    static QStringList ResultNames(const ZCurveFitDisplayItem& item)
    {
        QStringList names;
        for (int line = 0; line < item.GetCountOfResults(); ++line)
            names << item.GetResultName(line);
        return names;
    }

    // Input 1 of the renderer's bundle becomes a run on the same x that follows the line; true once
    // the bundle holds it.
    bool SwitchToLine(double slope, double intercept)
    {
        std::vector<double> ys;
        for (int step = 0; step <= 40; ++step)
            ys.push_back(slope * step * 0.25 + intercept);
        ZData::IDataBundle2D* bundle = mRenderer->GetBundle();
        // Only input 1, the y values, is replaced; the x values of input 0 stay. The new values
        // carry no noise, so a fit over them can be checked to 1e-9.
        bundle->SetInput(1, RecordRun(Register(), ys));
        // The last row tells the new run from the old one: it was 25 and becomes -25 for
        // SwitchToLine(-3, 5) or 38 for SwitchToLine(4, -2). The exact comparison works because
        // the same double is expected back, not a recomputed one.
        return WaitHandingOutEvents([bundle, last = ys.back()] {
            ZDataValue x;
            ZDataValue y;
            return bundle->GetNumberOfRows() == 41 && bundle->GetRawDataAtIndex2D(40, x, y) == 0
                && y.GetValue() == last;
        });
    }

    QUuid mScopeId;
    // The tool keeps company with this object by address, and members are destroyed only after
    // TearDown has deleted the tool.
    ZGraphVisualLayerer mLayerer;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZGraphSelectionTool* mTool = nullptr;
    ZCurveFitDisplayItem* mItem = nullptr;
};

TEST_F(CurveFitDisplayItemTest, ANewLinearFitListsSlopeAndInterceptAndItsThreeResultLines)
{
    mItem = Make(1);
    EXPECT_EQ(mItem->GetFitName(), QStringLiteral("Linear"));
    EXPECT_EQ(mItem->GetExpression(), QStringLiteral("mx + b"));
    ASSERT_EQ(mItem->GetCountOfShownParameters(), 2);
    EXPECT_EQ(mItem->GetParameterAbbreviation(0), QStringLiteral("m"));
    EXPECT_EQ(mItem->GetParameterName(0), QStringLiteral("Slope"));
    EXPECT_EQ(mItem->GetParameterAbbreviation(1), QStringLiteral("b"));
    EXPECT_EQ(mItem->GetParameterName(1), QStringLiteral("Y Intercept"));
    EXPECT_EQ(
        ResultNames(*mItem), QStringList({ "Regression", "Mean Squared Error", "Root Mean Squared Error" }));
    EXPECT_EQ(mItem->GetResultAbbreviation(2), QStringLiteral("Root MSE"));
    // No fit has been started yet, so the status is 0, not the 12 seen right after StartFit.
    EXPECT_EQ(mItem->GetStatus(), 0);
    EXPECT_NE(mItem->GetCurveFitBundle(), nullptr);
    EXPECT_NE(mItem->GetCurveFitRenderer(), nullptr);
    EXPECT_EQ(mItem->GetNumberFormatter(ZCurveFitDisplayItem::RegressionFormat).GetOutputFormatMode(),
        ZNumberFormatter::FixedDecimalsMode);
    EXPECT_EQ(mItem->GetNumberFormatter(ZCurveFitDisplayItem::ErrorsFormat).GetSignificantFigures(), 2);
    // Indexes outside the range are answered, not asserted on: a fixed text for a name, 0.0 for a
    // result and an empty string for a result line. Callers can therefore ask without checking
    // first.
    EXPECT_EQ(mItem->GetParameterName(7), QStringLiteral("Invalid Parameter Index"));
    EXPECT_EQ(mItem->GetParameterResult(-1), 0.0);
    EXPECT_EQ(mItem->GetResultName(3), QString());

    QDomDocument document;
    QDomElement linear = document.createElement(QStringLiteral("ZRSCurveFit"));
    mItem->Save(linear);
    EXPECT_FALSE(linear.firstChildElement(QStringLiteral("ZCFDICurveFitNumberFormatterRegression")).isNull());

    // A quadratic fit has no Regression line, so its result lines move up by one and index 0 is
    // the mean squared error. Saving follows the same rule and writes no regression formatter.
    ZCurveFitDisplayItem* quadratic = Make(2);
    EXPECT_EQ(ResultNames(*quadratic), QStringList({ "Mean Squared Error", "Root Mean Squared Error" }));
    QDomElement saved = document.createElement(QStringLiteral("ZRSCurveFit"));
    quadratic->Save(saved);
    EXPECT_TRUE(saved.firstChildElement(QStringLiteral("ZCFDICurveFitNumberFormatterRegression")).isNull());
    delete quadratic;
}

TEST_F(CurveFitDisplayItemTest, TermCountsOfThePolynomialAndTheSineSeries)
{
    mItem = Make(3);
    // The formula is built while the count is 4; the function is then made with 5 terms.
    EXPECT_EQ(mItem->GetExpression(), QStringLiteral("A + B*x + C*x^2 + D*x^3"));
    EXPECT_EQ(mItem->GetCountOfTerms(), 5);
    EXPECT_TRUE(mItem->HasVariableTermCount());
    // The edits are made on B and C because these survive the later cut to three terms, which lets
    // the case check that shrinking keeps values and locks.
    mItem->SetParameterInitialValue(1, 4.5);
    mItem->SetParameterLocked(2, true);
    const QVector<ZCurveFitParameter> before = mItem->GetInitialParameters();
    // 0 and 8 lie just outside the accepted 1 to 7. A refusal has to leave both the count and the
    // parameter list as they were, not clamp to the nearest limit.
    for (int refused : { 0, 8 }) {
        EXPECT_FALSE(mItem->SetCountOfTerms(refused)) << refused;
        EXPECT_EQ(mItem->GetCountOfTerms(), 5) << refused;
        EXPECT_EQ(mItem->GetInitialParameters().size(), before.size()) << refused;
    }
    ASSERT_TRUE(mItem->SetCountOfTerms(3));
    EXPECT_EQ(mItem->GetCountOfTerms(), 3);
    EXPECT_EQ(mItem->GetCountOfShownParameters(), 3);
    EXPECT_EQ(mItem->GetExpression(), QStringLiteral("A + B*x + C*x^2"));
    ASSERT_EQ(mItem->GetInitialParameters().size(), 3);
    EXPECT_EQ(mItem->GetParameterInitialValue(1), 4.5) << "a surviving parameter keeps its value";
    EXPECT_TRUE(mItem->IsParameterLocked(2)) << "and its lock";
    EXPECT_FALSE(mItem->IsValidParameterIndex(3)) << "D is described but not fitted";

    ZCurveFitDisplayItem* sine = Make(14);
    // The sine series starts at two terms with seven shown parameters, so here the term count and
    // the parameter count differ, unlike in the polynomial.
    EXPECT_EQ(sine->GetCountOfTerms(), 2);
    EXPECT_EQ(sine->GetCountOfShownParameters(), 7);
    EXPECT_FALSE(sine->SetCountOfTerms(5));
    delete sine;
    ZCurveFitDisplayItem* linear = Make(1);
    EXPECT_FALSE(linear->HasVariableTermCount());
    delete linear;
}

// A fit's functions are its term counts: a polynomial chooses one of 1 to 7, a fixed fit (whose
// function has three parameters here) only its one, a fit without a function none.
TEST_F(CurveFitDisplayItemTest, AFitFunctionIsChosenOnlyInTheFitsRange)
{
    struct Case
    {
        int type;
        int index;
        bool chosen;
        int terms;
    };
    // The last column is the term count after the call. A refused index leaves the starting count,
    // 5 for type 3. Type 5 accepts index 1 yet reports 3 terms, so for a fixed fit the index is
    // not the count, and index 2 is refused although it is below 3.
    const Case cases[] = { { 3, 6, true, 6 }, { 3, 7, true, 7 }, { 3, 0, false, 5 }, { 3, 8, false, 5 },
        { 5, 1, true, 3 }, { 5, 2, false, 3 }, { 17, 1, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.index);
        // A new item for each row keeps an accepted choice, such as 7 terms, from becoming the
        // starting count of the next row.
        ZCurveFitDisplayItem* item = Make(c.type);
        // The choice is made through the interface, so this covers the call as a holder of
        // ICurveFitControls sees it.
        ICurveFitControls* controls = item;
        EXPECT_EQ(controls->SelectFitFunction(c.index), c.chosen);
        EXPECT_EQ(item->GetCountOfTerms(), c.terms);
        delete item;
    }
}

TEST_F(CurveFitDisplayItemTest, EstimationFollowsTheDefaultAndTheLock)
{
    mItem = Make(1);
    // m is parameter 1 with default 1.
    mItem->SetParameterInitialValue(0, 3.0);
    // Estimating the initial guess is not set directly here but derived: it is on while the value
    // equals the default and the parameter is unlocked. 3.0 differs from the default 1, so it goes
    // off, and 1.0 brings it back.
    EXPECT_FALSE(mItem->GetParameterEstimateInitialGuess(0));
    EXPECT_FALSE(mItem->AreResultsValid());
    mItem->SetParameterInitialValue(0, 1.0);
    EXPECT_TRUE(mItem->GetParameterEstimateInitialGuess(0)) << "the default again";
    mItem->SetParameterInitialValue(0, std::nan(""));
    EXPECT_FALSE(mItem->GetParameterEstimateInitialGuess(0)) << "NaN never equals";
    // The value is put back to the default first, so that the lock alone explains why estimation
    // goes off in the next check.
    mItem->SetParameterInitialValue(0, 1.0);
    mItem->SetParameterLocked(0, true);
    EXPECT_FALSE(mItem->GetParameterEstimateInitialGuess(0)) << "locking turns it off";
    mItem->SetParameterLocked(0, false);
    EXPECT_TRUE(mItem->GetParameterEstimateInitialGuess(0)) << "unlocked at the default";
    // Index 9 is beyond the two parameters, so the value is dropped and reading it gives 0.0, not
    // 5.0.
    mItem->SetParameterInitialValue(9, 5.0);
    EXPECT_EQ(mItem->GetParameterInitialValue(9), 0.0);
}

TEST_F(CurveFitDisplayItemTest, ALinearFitOverTheSelectedRangeFindsTheLine)
{
    ZData::IDataBundle2D* selected = SelectTwoToSix();
    ASSERT_NE(selected, nullptr);
    mItem = Make(1, selected);
    mItem->StartFit();
    // 12 is the status of a fit in progress. No events are handed out between the start and the
    // loop below, so results cannot arrive before the placeholders are read.
    EXPECT_EQ(mItem->GetStatus(), 12);
    for (int line = 0; line < mItem->GetCountOfResults(); ++line) {
        // While a fit is in progress each result line shows 7.77 and is marked invalid, so earlier
        // numbers cannot be taken for those of the running fit.
        EXPECT_EQ(mItem->GetResultValue(line), 7.77) << line;
        EXPECT_FALSE(mItem->IsResultValid(line)) << line;
    }
    ASSERT_TRUE(WaitForResults(mItem)) << mItem->GetStatusName().toStdString();
    // The intercept gets the wider tolerance, because at x = 0 it lies outside the fitted range
    // and a small error in the slope moves it more.
    EXPECT_NEAR(mItem->GetParameterResult(0), 2.0, 0.05) << "m";
    EXPECT_NEAR(mItem->GetParameterResult(1), 1.0, 0.2) << "b";
    EXPECT_TRUE(mItem->IsFitSuccessful()) << mItem->GetStatusName().toStdString();
    EXPECT_TRUE(mItem->GetStatusName().startsWith(QStringLiteral("SUCCESS_")));
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(mItem->IsResultValid(line)) << line;
    EXPECT_GT(mItem->GetResultValue(0), 0.99) << "r";
    // The noise is 0.02 either way, so the mean squared error is about 0.02*0.02 = 0.0004, well
    // under the limit. Any point from the other line would push it far above.
    EXPECT_LT(mItem->GetResultValue(1), 0.01) << "MSE";
    EXPECT_NEAR(mItem->GetResultValue(2), std::sqrt(mItem->GetResultValue(1)), 1e-12);
}

TEST_F(CurveFitDisplayItemTest, ASelectionChangeWhileIdleEndsInTheFitsStatus)
{
    ZData::IDataBundle2D* selected = SelectTwoToSix();
    mItem = Make(1, selected);
    ZData::ZSelectionEventArgs changed;
    // The event is raised by hand and StartFit is not called, so the handler alone must mark the
    // fit in progress at once and bring it to a finished status afterwards.
    selected->SelectionApplied1.Raise(*selected, changed);
    EXPECT_EQ(mItem->GetStatus(), 12);
    ASSERT_TRUE(
        WaitHandingOutEvents([this] { return mItem->GetStatus() != 12 && !mItem->IsFitRunning(); }, 10000));
    EXPECT_TRUE(mItem->IsFitSuccessful()) << mItem->GetStatusName().toStdString();
}

class CurveFitInputChangeTest : public CurveFitDisplayItemTest
{
protected:
    // Outlives the item, which TearDown deletes.
    SlopeListener mListener;
};

// While its inputs change, a fit is held: the running one is cancelled and hands back nothing, and
// neither the source's changes, nor a selection, nor a start starts one over inputs half changed.
// The end of the outermost change fits the inputs as they are then.
TEST_F(CurveFitInputChangeTest, AFitIsHeldWhileItsInputsChangeAndFitsTheNewOnesAfter)
{
    mItem = Make(1);
    mItem->StartFit();
    ASSERT_TRUE(WaitForResults(mItem));
    const double before = mItem->GetParameterResult(0);
    // The listener is added after the first fit has ended, so its list holds only notices that
    // come from here on.
    mItem->AddFitListener(&mListener);
    const QUuid renderer = mRenderer->GetUniqueId();

    mItem->StartFit();
    // Two begins make the hold two deep, with a fit running when the first arrives. One end must
    // then not be enough to release it.
    mItem->InputChange(renderer, true);
    mItem->InputChange(renderer, true);
    EXPECT_FALSE(mItem->IsFitRunning()) << "the running fit is cancelled";
    // Waiting for the new data also hands out queued events, so a result of the cancelled fit, or
    // a fit wrongly started by the change, would get its chance to show up here.
    ASSERT_TRUE(SwitchToLine(-3, 5));
    EXPECT_FALSE(mItem->IsFitRunning()) << "the source's changes start nothing";
    ZData::IDataBundle2D* bundle = mRenderer->GetBundle();
    ZData::ZSelectionEventArgs changed;
    bundle->SelectionApplied1.Raise(*bundle, changed);
    mItem->StartFit();
    // Handing out events once more lets anything queued by the selection or the start take effect
    // before the checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(mItem->IsFitRunning()) << "nor a selection, nor a start";
    EXPECT_TRUE(mListener.mSlopes.isEmpty()) << "the cancelled fit hands back nothing";

    // This end takes the hold from two to one and must start nothing. The next takes it to zero,
    // which marks the fit in progress again over the new inputs.
    mItem->InputChange(renderer, false);
    EXPECT_FALSE(mItem->IsFitRunning()) << "an inner end";
    mItem->InputChange(renderer, false);
    // The old fit's results are no longer shown as those of the inputs.
    EXPECT_FALSE(mItem->AreResultsValid());
    EXPECT_EQ(mItem->GetStatus(), CurveFitTypes::StatusInProgress);
    ASSERT_TRUE(WaitForResults(mItem)) << mItem->GetStatusName().toStdString();
    EXPECT_NEAR(mItem->GetParameterResult(0), -3.0, 1e-9) << "m";
    EXPECT_NEAR(mItem->GetParameterResult(1), 5.0, 1e-9) << "b";
    ASSERT_FALSE(mListener.mSlopes.isEmpty());
    // Checking every recorded slope, not just the last, shows that no notice carried the slope of
    // the old run once the change had begun.
    for (double slope : qAsConst(mListener.mSlopes))
        EXPECT_NEAR(slope, -3.0, 1e-9) << "the slope before the change was " << before;
    mListener.mSlopes.clear();

    // An end without a begin and another renderer change nothing; the fit follows its source again.
    LogCapture log;
    // An unmatched end is logged and must not leave the hold below zero, or a later begin and end
    // would no longer balance.
    mItem->InputChange(renderer, false);
    // A begin for an id other than the fitted renderer's must not count. If it did, the fit would
    // stay held and the switch to slope 4 below would never be fitted.
    mItem->InputChange(QUuid::createUuid(), true);
    EXPECT_TRUE(log.Contains(QStringLiteral("an end without a begin")));
    EXPECT_TRUE(log.Contains(QStringLiteral("is not the one fitted")));
    ASSERT_TRUE(SwitchToLine(4, -2));
    // No StartFit is called: the change of the source itself has to start the fit. The slope is
    // part of the condition because the item may be idle with -3 before that fit begins.
    EXPECT_TRUE(WaitHandingOutEvents(
        [this] { return !mItem->IsFitRunning() && std::abs(mItem->GetParameterResult(0) - 4.0) < 1e-9; },
        10000));
}

TEST_F(CurveFitDisplayItemTest, ProgressSetsTheStatusAndAlwaysAdvancesTheCount)
{
    mItem = Make(1);
    ZData::IDataBundleCurveFit* bundle = mItem->GetCurveFitBundle();
    // The events are raised by hand with a status and a count, so no real fit is involved. The
    // first sets the count to 5. The second brings 2, which is lower, and the count still moves on
    // by one, to 6, while the status is taken over as it is.
    ZData::ZCurveFitBundleProgressEventArgs first(12, 5);
    bundle->CurveFitBundleProgress.Raise(*bundle, first);
    EXPECT_EQ(mItem->GetProgressCount(), 5);
    ZData::ZCurveFitBundleProgressEventArgs lower(4, 2);
    bundle->CurveFitBundleProgress.Raise(*bundle, lower);
    EXPECT_EQ(mItem->GetProgressCount(), 6);
    EXPECT_EQ(mItem->GetStatusName(), QStringLiteral("FAIL_ORTHO"));
    EXPECT_FALSE(mItem->IsFitSuccessful());
}

TEST_F(CurveFitDisplayItemTest, SavingResettingAndOpeningKeepTheFit)
{
    ZData::IDataBundle2D* selected = SelectTwoToSix();
    mItem = Make(1, selected);
    // b is locked at 1.25, away from the intercept 1 of the data, so the lock and the initial
    // value can both be recognised after loading.
    mItem->SetParameterLocked(1, true);
    mItem->SetParameterInitialValue(1, 1.25);
    mItem->StartFit();
    ASSERT_TRUE(WaitForResults(mItem));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ZRSCurveFit"));
    mItem->Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("ZCFDICurveFitType")), QStringLiteral("1"));
    // Saved attributes are found by their exact name, so the spelling ZCFDICurveFitExpresson has
    // to match on both sides.
    EXPECT_EQ(element.attribute(QStringLiteral("ZCFDICurveFitExpresson")), QStringLiteral("mx + b"));
    EXPECT_EQ(element.attribute(QStringLiteral("ZCFDIUseRunColorForCurveFit")), QStringLiteral("TRUE"));

    ZCurveFitDisplayItem* opened = Make(1, selected);
    // No fit is started on the opened item. Its status, results and their validity must come from
    // the element alone.
    opened->Load(element);
    EXPECT_EQ(opened->GetFitType(), 1);
    EXPECT_EQ(opened->GetStatus(), mItem->GetStatus());
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(opened->GetParameterInitialValue(index), mItem->GetParameterInitialValue(index)) << index;
        EXPECT_EQ(opened->IsParameterLocked(index), mItem->IsParameterLocked(index)) << index;
        // Results pass through text in the XML, so they are compared as nearly equal doubles, not
        // bit for bit.
        EXPECT_DOUBLE_EQ(opened->GetParameterResult(index), mItem->GetParameterResult(index)) << index;
    }
    EXPECT_TRUE(opened->IsParameterLocked(1));
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(opened->GetResultName(line), mItem->GetResultName(line)) << line;
        EXPECT_DOUBLE_EQ(opened->GetResultValue(line), mItem->GetResultValue(line)) << line;
        EXPECT_TRUE(opened->IsResultValid(line)) << line;
    }
    delete opened;
}

TEST_F(CurveFitDisplayItemTest, AUserDefinedFitSavesTheIndependentPlaceLockedAt777)
{
    mItem = Make(16);
    // The name ends with a space, and the comparison depends on it.
    EXPECT_EQ(mItem->GetFitName(), QStringLiteral("UserDefined "));
    EXPECT_EQ(mItem->GetUserExpressionState() == 0 || mItem->GetUserExpressionState() == 1, true);
    EXPECT_EQ(mItem->GetCountOfShownParameters(), 2) << "D and K";
    QStringList abbreviations;
    for (int index = 0; index < mItem->GetCountOfShownParameters(); ++index)
        abbreviations << mItem->GetParameterAbbreviation(index);
    // The pattern set in SetUp is D*%1 + K, where %1 stands for the independent variable, so only
    // D and K are listed as parameters.
    EXPECT_EQ(abbreviations, QStringList({ "D", "K" }));
    ASSERT_TRUE(mItem->SetUserExpression(QStringLiteral("a*x^2 + c"), false));
    EXPECT_EQ(mItem->GetExpression(), QStringLiteral("a*x^2 + c"));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ZRSCurveFit"));
    mItem->Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("ZCFDICurveFitUserExpression")), QStringLiteral("a*x^2 + c"));
    const int count = element.attribute(QStringLiteral("ZCFDICurveFitCountOfParameters")).toInt();
    int children = 0;
    bool lockedPlace = false;
    for (QDomElement child = element.firstChildElement(QStringLiteral("ZCFDICurveFitParameterDefinition"));
         !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("ZCFDICurveFitParameterDefinition"))) {
        ++children;
        // The extra element is recognised by its initial value of 777 together with the lock.
        // Comparing with == is exact here, since 777 is a whole number that a double holds
        // exactly.
        if (child.attribute(QStringLiteral("ZCFDICurveFitParameterInitialValue")).toDouble() == 777.0
            && child.attribute(QStringLiteral("ZCFDICurveParameterIsLocked")) == QStringLiteral("1"))
            lockedPlace = true;
    }
    EXPECT_EQ(count, 2);
    // a*x^2 + c has the parameters a and c, so the count attribute says 2 while three definitions
    // are written. The third is the place of x, which a reader of the element must not count as a
    // fitted parameter.
    EXPECT_EQ(children, count + 1);
    EXPECT_TRUE(lockedPlace);

    // A formula that does not parse keeps the one in force.
    EXPECT_FALSE(mItem->SetUserExpression(QStringLiteral("a*x +* ("), false));
    EXPECT_NE(mItem->GetFormula(), QStringLiteral("a*x +* ("));
}

TEST_F(CurveFitDisplayItemTest, UnsoundSavedFitsKeepWhatTheItemBuilt)
{
    mItem = Make(3);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("ZRSCurveFit"));
    mItem->Save(saved);
    // Walks to the definition at the given position, counted from 0. The element returned refers
    // to the same node, so setting an attribute on it changes the tree being spoiled.
    const auto parameter = [](QDomElement& element, int position) {
        QDomElement child = element.firstChildElement(QStringLiteral("ZCFDICurveFitParameterDefinition"));
        for (int step = 0; step < position; ++step)
            child = child.nextSiblingElement(QStringLiteral("ZCFDICurveFitParameterDefinition"));
        return child;
    };
    struct Case
    {
        const char* name;
        std::function<void(QDomElement&)> spoil;
    };
    const Case cases[] = {
        { "a type outside the list",
            [](QDomElement& e) { e.setAttribute(QStringLiteral("ZCFDICurveFitType"), 99); } },
        { "no fit function",
            [](QDomElement& e) { e.setAttribute(QStringLiteral("ZCFDICurveFitType"), 17); } },
        { "zero terms",
            [](QDomElement& e) { e.setAttribute(QStringLiteral("ZCFDICurveFitCountOfTerms"), 0); } },
        { "too many terms",
            [](QDomElement& e) { e.setAttribute(QStringLiteral("ZCFDICurveFitCountOfTerms"), 80); } },
        { "a different description count",
            [](QDomElement& e) {
                e.setAttribute(QStringLiteral("ZCFDICurveFitCountOfParameterDescriptions"), 3);
            } },
        { "a value that is not finite",
            [&parameter](QDomElement& e) {
                // QString reads inf and nan as numbers without an error, so loading has to test
                // for finite values itself; a check that the text converts would let both through.
                parameter(e, 0).setAttribute(
                    QStringLiteral("ZCFDICurveFitParameterInitialValue"), QStringLiteral("inf"));
                parameter(e, 1).setAttribute(
                    QStringLiteral("ZCFDICurveFitParameterResultValue"), QStringLiteral("nan"));
            } },
        { "no attributes at all",
            [](QDomElement& e) { e = e.ownerDocument().createElement(QStringLiteral("x")); } },
    };
    for (const Case& entry : cases) {
        // QDomElement copies share their node, so a deep clone is needed: without it the damage of
        // one case would carry over into the next.
        QDomElement element = saved.cloneNode(true).toElement();
        entry.spoil(element);
        ZCurveFitDisplayItem* item = Make(3);
        item->Load(element);
        // 3, 5, 8 and 5 are the type, terms, descriptions and parameters of a newly made item of
        // type 3. Getting them back after each spoiled load shows that the item kept a consistent
        // set, not a mix of built and loaded parts.
        EXPECT_EQ(item->GetFitType(), 3) << entry.name;
        EXPECT_EQ(item->GetCountOfTerms(), 5) << entry.name;
        EXPECT_EQ(item->GetParameterDescriptions().size(), 8) << entry.name;
        EXPECT_EQ(item->GetInitialParameters().size(), 5) << entry.name;
        for (const ZCurveFitParameter& value : item->GetInitialParameters())
            EXPECT_TRUE(std::isfinite(value.mValue)) << entry.name;
        for (const ZCurveFitParameter& value : item->GetFittedParameters())
            EXPECT_TRUE(std::isfinite(value.mValue)) << entry.name;
        delete item;
    }
}

TEST_F(CurveFitDisplayItemTest, CurveOperationsWithoutCurveOrDataAnswerDefaults)
{
    // Without plot objects there is no curve renderer; without a data bundle no curve-fit bundle.
    mItem = new ZCurveFitDisplayItem(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, true);
    EXPECT_EQ(mItem->GetCurveFitRenderer(), nullptr);
    EXPECT_EQ(mItem->GetCurveFitBundle(), nullptr);
    // Without a curve renderer the colour falls back to purple. The setters below must be
    // harmless, and the thickness still reads 2 after 5 was set.
    EXPECT_EQ(mItem->GetCurveColor(), QColor(QStringLiteral("purple")));
    mItem->SetCurveColor(Qt::red);
    mItem->SetUseRunColor(true);
    mItem->SetCurveLineThickness(5);
    EXPECT_EQ(mItem->GetCurveLineThickness(), 2);
    EXPECT_TRUE(mItem->GetUseRunColor());
    EXPECT_FALSE(mItem->SetCountOfTerms(1));
    EXPECT_FALSE(mItem->IsFitRunning());
    EXPECT_FALSE(mItem->GetFitFlag());
    EXPECT_EQ(mItem->GetCurveBounds(), QRectF());
    // Starting without a curve-fit bundle must simply return, and the result line shows the 7.77
    // placeholder.
    mItem->StartFit();
    EXPECT_EQ(mItem->GetResultValue(0), 7.77);
    EXPECT_EQ(mItem->GetAnchorPoint(), mItem->rect().center());

    // This item has data but no plot area or axis, so only the drawing half is missing, and
    // choosing a colour must still end the use of the run's colour.
    ZCurveFitDisplayItem* noCurve = Make(1, nullptr, false);
    EXPECT_EQ(noCurve->GetCurveFitRenderer(), nullptr);
    EXPECT_NE(noCurve->GetCurveFitBundle(), nullptr);
    // A colour that no run is given automatically.
    noCurve->SetCurveColor(QColor(12, 200, 90));
    EXPECT_FALSE(noCurve->GetUseRunColor()) << "a colour other than the run's";
    delete noCurve;
}

TEST_F(CurveFitDisplayItemTest, TheCurveTakesTheRunsColourAndAnotherColourLeavesIt)
{
    mItem = Make(1);
    // Input 1 is the run whose colour the curve takes. The rgb values are compared because
    // QColor's own equality also looks at how the colour is stored.
    const QColor run = QColor::fromRgb(mRenderer->GetBundle()->GetInputDataInfo(1)->GetColor());
    EXPECT_EQ(mItem->GetCurveColor().rgb(), run.rgb());
    // The run's colour comes from the repository's sequence, which earlier cases move on.
    const QColor other = run.rgb() == QColor(Qt::green).rgb() ? QColor(Qt::magenta) : QColor(Qt::green);
    mItem->SetCurveColor(other);
    EXPECT_FALSE(mItem->GetUseRunColor());
    EXPECT_EQ(mItem->GetCurveColor(), other);
    mItem->SetUseRunColor(true);
    EXPECT_EQ(mItem->GetCurveColor().rgb(), run.rgb());
    mItem->SetCurveLineThickness(4);
    EXPECT_EQ(mItem->GetCurveLineThickness(), 4);
}

TEST_F(CurveFitDisplayItemTest, TheFittedLineIsDrawnInItsColourThroughXFour)
{
    ZData::IDataBundle2D* selected = SelectTwoToSix();
    mItem = Make(1, selected);
    mItem->StartFit();
    ASSERT_TRUE(WaitForResults(mItem));
    mItem->SetUseRunColor(false);
    mItem->SetCurveColor(QColor(200, 0, 200));
    mItem->SetCurveLineThickness(3);
    // The selection box and the run are hidden so that they cannot cover the curve or add pixels
    // near the place looked at.
    mTool->GetAnnotation()->GetBox()->hide();
    mRenderer->hide();
    ZCurveFitRenderer* curve = mItem->GetCurveFitRenderer();
    ASSERT_NE(curve, nullptr);
    // The curve gets the data area's rectangle so that its pixels agree with the axis positions
    // mapped to the scene below. The refresh is restarted afterwards, so the curve is walked again
    // for this size.
    curve->setGeometry(mPlotArea->GetDataArea()->rect());
    curve->RestartRefresh();
    // The first paint walks the curve, the second draws what it found.
    ScenePicture(mScene, QSize(600, 400));
    const QImage picture = ScenePicture(mScene, QSize(600, 400));
    EXPECT_FALSE(curve->GetSegments().isEmpty());
    // With a slope near 2 and an intercept near 1, y at x = 4 is about 9. The fitted values are
    // used, not 9 itself, so a small fitting error does not move the place looked at.
    const double y = mItem->GetParameterResult(0) * 4 + mItem->GetParameterResult(1);
    const QPointF at = mPlotArea->GetDataArea()->mapToScene(
        QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(4), mAxis->ValueToPixel(y)));
    bool found = false;
    // Looks two pixels up and down because the mapped point is rounded to whole pixels. The colour
    // must match exactly, so a blended edge pixel does not count, and a thickness of 3 gives the
    // line a body to hit.
    for (int dy = -2; dy <= 2 && !found; ++dy)
        found = picture.pixelColor(at.toPoint() + QPoint(0, dy)) == QColor(200, 0, 200);
    EXPECT_TRUE(found) << "the curve's colour at x = 4";
}

} // namespace
