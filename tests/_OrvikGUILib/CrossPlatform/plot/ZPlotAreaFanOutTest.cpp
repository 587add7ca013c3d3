#include "tests/support/plot/PlotAreaFixtures.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QGraphicsSceneWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A dependent axis the user scales takes the others along by the link mode; a range set by a
// program does not. Origins locked: the others take the range whole, as with locked scales.
TEST_F(PlotAreaTest, AUserRangeChangeCarriesTheLinkedAxesAlong)
{
    struct Case
    {
        const char* mName;
        bool mLockScales;
        bool mLockOrigin;
        bool mFollows;
    };
    const Case cases[] = {
        { "no lock", false, false, false },
        { "scales locked", true, false, true },
        { "origin locked", false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
        ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        ZLinearAxis* outer = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
        for (ZLinearAxis* axis : { left, outer, right })
            axis->SetRange(0, 10);
        plotArea->SetLockScales(c.mLockScales);
        plotArea->SetLockOrigin(c.mLockOrigin);

        // A program's range on one axis stays its own.
        right->SetRange(-3, 3);
        EXPECT_DOUBLE_EQ(left->GetMaximum(), 10);

        // The user's range on a secondary axis reaches the primary one and the third.
        ASSERT_TRUE(outer->SetRangeNotifyingPlotArea(-20, 40));
        for (ZLinearAxis* axis : { left, right }) {
            EXPECT_EQ(axis->GetMinimum() == outer->GetMinimum(), c.mFollows);
            EXPECT_EQ(axis->GetMaximum() == outer->GetMaximum(), c.mFollows);
        }
        // A drag of the primary axis, reported to its customers, does the same.
        left->TranslateByValue(5, true);
        EXPECT_EQ(outer->GetMinimum() == left->GetMinimum(), c.mFollows);
        EXPECT_EQ(right->GetMaximum() == left->GetMaximum(), c.mFollows);
    }
}

// Linking with the origins locked puts every zero at the primary axis's zero pixel.
TEST_F(PlotAreaTest, LockingTheOriginsAlignsTheZeros)
{
    std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
    ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    left->SetRange(-5, 15);
    right->SetRange(0, 100);
    ASSERT_NE(int(right->ValueToPixel(0)), int(left->ValueToPixel(0)));

    plotArea->SetLockOrigin(true);

    EXPECT_EQ(int(right->ValueToPixel(0)), int(left->ValueToPixel(0)));
    // Only the zero moved: the span of the right axis is its own.
    EXPECT_NEAR(right->GetMaximum() - right->GetMinimum(), 100, 1e-9);
}

// Horizontal axes follow their linked axis themselves, whoever changed it: by copying its scale, or by
// taking its division pattern.
TEST_F(PlotAreaTest, AHorizontalAxisFollowsItsLinkedAxis)
{
    for (int mode : { 1, 4 }) {
        SCOPED_TRACE(mode);
        ZLinearAxis leader(nullptr, nullptr, nullptr, true, true);
        ZLinearAxis follower(nullptr, nullptr, nullptr, true, true);
        for (ZLinearAxis* axis : { &leader, &follower }) {
            axis->SetNotificationsSuspended(false);
            axis->resize(500, 30);
        }
        leader.SetRange(0, 10);
        follower.SetRange(-50, 50);
        follower.SetSynchronizedAxis(&leader, mode);

        leader.SetRange(2, 8);

        EXPECT_EQ(follower.GetScaleValues().GetNumberOfMajorDivisions(),
            leader.GetScaleValues().GetNumberOfMajorDivisions());
        if (mode == 1) {
            EXPECT_EQ(follower.GetScaleValues().GetMajorDivisionSize(),
                leader.GetScaleValues().GetMajorDivisionSize());
            EXPECT_EQ(follower.GetMinimum(), leader.GetMinimum());
            EXPECT_EQ(follower.GetMaximum(), leader.GetMaximum());
        }
        // Unlinked, it keeps what it has.
        follower.SetSynchronizedAxis(nullptr, 0);
        const double maximum = follower.GetMaximum();
        leader.SetRange(100, 200);
        EXPECT_EQ(follower.GetMaximum(), maximum);
    }
}

TEST_F(PlotAreaTest, AxesAreFoundByUsageAndAnswerForTheirSelectors)
{
    std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
    ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    const struct
    {
        int mRole;
        int mIndex;
        ZLinearAxis* mAxis;
    } usages[] = {
        { ZAxisUsage::LeftRole, 0, left },
        { ZAxisUsage::RightRole, 0, right },
        { ZAxisUsage::NoRole, 0, left },
        { ZAxisUsage::IndependentRole, 0, left },
        { ZAxisUsage::LeftRole, 1, nullptr },
        { ZAxisUsage::RightRole, -1, nullptr },
    };
    for (const auto& usage : usages) {
        EXPECT_EQ(
            plotArea->GetAxisOfUsage(ZAxisUsage(plotArea.get(), usage.mRole, usage.mIndex)), usage.mAxis)
            << usage.mRole << " " << usage.mIndex;
    }

    EXPECT_FALSE(plotArea->AnyAxisHasFocus());
    right->setFlag(QGraphicsItem::ItemIsFocusable);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    right->setFocus();
    ASSERT_TRUE(right->hasFocus());
    EXPECT_TRUE(plotArea->AnyAxisHasFocus());

    plotArea->SetAxesSelectorInteractive(false);
    for (ZLinearAxis* axis : { left, right, plotArea->GetIndependentAxis() })
        EXPECT_FALSE(axis->IsSelectorInteractive());
    plotArea->SetAxesSelectorInteractive(true);
    EXPECT_TRUE(left->IsSelectorInteractive());
}

// The display's requests that travel through the plot area, and the axis's questions it answers from
// the display; without a display each answers nothing.
TEST_F(PlotAreaTest, RequestsOfAxesRenderSetsAndRenderersReachTheDisplay)
{
    std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
    ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    ZLinearAxis* independent = plotArea->GetIndependentAxis();
    mOwner.mRequestAnswer = 2.5;
    mOwner.mTimeAxisOffset = 3600;
    mOwner.mSharedTimeBase = true;
    mOwner.mLog.clear();

    IRenderSetOwner* asRenderSetOwner = plotArea.get();
    EXPECT_DOUBLE_EQ(asRenderSetOwner->RenderSetTokenRequest(renderSet, ZDataToken::Null()), 2.5);
    asRenderSetOwner->RenderSetOwnerRequest(renderSet, 7);
    EXPECT_DOUBLE_EQ(plotArea->RelayRendererRequest(nullptr, 4), 2.5);
    ILinearAxisOwner* asAxisOwner = plotArea.get();
    // A dependent axis asks through its render set, the independent axis its plot area directly.
    left->SlotAddPlotArea();
    independent->SlotRemovePlotArea();
    // The time base is the independent axis's concern: a dependent axis's render set answers none.
    EXPECT_DOUBLE_EQ(left->GetOwner()->GetTimeAxisOffset(), 0.0);
    EXPECT_FALSE(left->GetOwner()->UsesSharedTimeBase());
    EXPECT_DOUBLE_EQ(independent->GetOwner()->GetTimeAxisOffset(), 3600);
    EXPECT_TRUE(independent->GetOwner()->UsesSharedTimeBase());
    EXPECT_DOUBLE_EQ(asAxisOwner->GetTimeAxisOffset(), 3600);
    EXPECT_EQ(mOwner.mLog,
        (QStringList { QStringLiteral("render set token request"), QStringLiteral("render set request 7"),
            QStringLiteral("renderer request 4"), QStringLiteral("add plot area"),
            QStringLiteral("remove plot area") }));

    // The independent axis's unit request is an undo step; another axis's is not taken.
    ZUndoStack::Initialize(true);
    asAxisOwner->RequestUnitChange(left, 5);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
    asAxisOwner->RequestUnitChange(independent, 5);
    EXPECT_EQ(plotArea->GetIndependentUnit(), 5);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    std::unique_ptr<ConcretePlotArea> alone(Make(nullptr));
    ILinearAxisOwner* aloneAxisOwner = alone.get();
    EXPECT_DOUBLE_EQ(alone->RelayRendererRequest(nullptr, 4), 0.0);
    EXPECT_DOUBLE_EQ(alone->RenderSetTokenRequest(nullptr, ZDataToken::Null()), 0.0);
    aloneAxisOwner->AddPlotArea(nullptr);
    EXPECT_DOUBLE_EQ(aloneAxisOwner->GetTimeAxisOffset(), 0.0);
    EXPECT_FALSE(aloneAxisOwner->UsesSharedTimeBase());
}

// A thicker axis lays out a plot area that lays itself out; one in a display leaves it to the display.
TEST_F(PlotAreaTest, ThicknessChangesLayOutHereOrAskTheDisplay)
{
    std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
    auto* left = new FixedThicknessAxis(plotArea.get(), 40);
    plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, left);
    mOwner.mLog.clear();
    IInterdependentSizeObjectContainer* container = plotArea.get();

    left->mThickness = 60;
    EXPECT_TRUE(container->VerticalAxisThicknessChanged(left));
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().left(), 5 + 3 + 60 + 2);
    EXPECT_TRUE(container->HorizontalAxisThicknessChanged(plotArea->GetIndependentAxis()));
    EXPECT_TRUE(mOwner.mLog.isEmpty());

    plotArea->SetLaysOutItself(false);
    left->mThickness = 80;
    EXPECT_FALSE(container->VerticalAxisThicknessChanged(left));
    EXPECT_FALSE(container->HorizontalAxisThicknessChanged(plotArea->GetIndependentAxis()));
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().left(), 5 + 3 + 60 + 2);
    EXPECT_EQ(mOwner.mLog,
        (QStringList { QStringLiteral("dependent thickness"), QStringLiteral("independent thickness") }));
}

// Degrees Celsius to Fahrenheit and back (the repository brings the unit table): the horizontal range
// shows the same stretch in the new unit, and the undo gives the numbers of before back.
TEST_F(PlotAreaWithRunTest, AUnitChangeConvertsTheHorizontalRange)
{
    ZUndoStack::Initialize(true);
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    mPlotArea->ApplyIndependentUnit(512);
    independent->SetRange(0, 100);
    const double minimum = independent->GetMinimum();
    const double maximum = independent->GetMaximum();

    mPlotArea->UserRequestUnitChange(513, QStringLiteral("F"));
    EXPECT_NEAR(independent->GetMinimum(), 32 + minimum * 1.8, 1e-9);
    EXPECT_NEAR(independent->GetMaximum(), 32 + maximum * 1.8, 1e-9);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mPlotArea->GetIndependentUnit(), 512);
    EXPECT_EQ(independent->GetMinimum(), minimum);
    EXPECT_EQ(independent->GetMaximum(), maximum);

    // Into another group nothing converts.
    mPlotArea->ApplyIndependentUnit(256);
    EXPECT_EQ(independent->GetMaximum(), maximum);
}

// A run shown on the first of two render sets: what the collection operations give of it.
TEST_F(PlotAreaWithRunTest, CollectionsGiveOneListPerRenderSet)
{
    ZTwoDimensionDataRender* shown = ShowRun({ 1, 2, 5 }, { 1, 3, 8 });
    ZTwoDimensionDataRender* hidden = ShowRun({ 1, 2, 5 }, { 4, 4, 4 });
    hidden->GetBasicProperties().mShowRenderer = false;
    shown->GetBasicProperties().mActive = true;
    hidden->GetBasicProperties().mActive = false;
    mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ASSERT_EQ(mPlotArea->GetRenderSets().size(), 2);

    ZPlotArea::InputDefinitionLists lists;
    mPlotArea->CollectRendererInputs(lists, false);
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].size(), 2);
    EXPECT_TRUE(lists[1].isEmpty());
    EXPECT_EQ(lists[0][0].GetKind(), mPlotArea->GetRenderSets().first()->GetInstanceIdentifier());

    lists.clear();
    mPlotArea->CollectRendererInputs(lists, true);
    ASSERT_EQ(lists.size(), 2);
    ASSERT_EQ(lists[0].size(), 1);
    EXPECT_EQ(lists[0][0].GetOwner(), shown);

    lists.clear();
    mPlotArea->CollectRenderInputsAll(lists);
    ASSERT_EQ(lists.size(), 2);
    ASSERT_EQ(lists[0].size(), 1);
    EXPECT_EQ(lists[0][0].GetOwner(), shown);

    lists.clear();
    mPlotArea->CollectTokenInputs(hidden->GetDataToken(), lists);
    ASSERT_EQ(lists.size(), 2);
    ASSERT_EQ(lists[0].size(), 1);
    EXPECT_EQ(lists[0][0].GetOwner(), hidden);

    QVector<QVector<ZDataToken>> sources;
    mPlotArea->GetDisplayedDataSourceTokens(sources);
    EXPECT_EQ(sources.size(), 2);

    // Nothing to refresh fails; the renderers only draw again.
    mPlotArea->RefreshRenderersAfterOpen();

    // Smoothing reaches the active renderer only, held to the largest span.
    mPlotArea->SetSmoothingAmountOfActiveRenderers(7);
    EXPECT_EQ(shown->GetBasicProperties().mDataSmoothingSpan, 7);
    EXPECT_EQ(hidden->GetBasicProperties().mDataSmoothingSpan, 0);
    mPlotArea->SetSmoothingAmountOfActiveRenderers(1000);
    EXPECT_EQ(
        shown->GetBasicProperties().mDataSmoothingSpan, ZDataRenderBasicProperties::MaximumSmoothingSpan);
}

TEST_F(PlotAreaWithRunTest, ReadoutsAndTokensComeFromEveryAxis)
{
    ZLinearAxis* right = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    right->SetRange(-100, 100);
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    const QPointF position = mPlotArea->GetDataArea()->geometry().center();

    const QVector<ZPlotArea::AxisReadout> readouts = mPlotArea->GetAxisReadouts(position);

    ASSERT_EQ(readouts.size(), 3);
    EXPECT_EQ(readouts[0].mAxis, mAxis);
    EXPECT_EQ(readouts[1].mAxis, right);
    EXPECT_EQ(readouts[2].mAxis, independent);
    EXPECT_NEAR(readouts[0].mValue, 5, 0.1);
    EXPECT_NEAR(readouts[1].mValue, 0, 1.0);
    EXPECT_NEAR(readouts[2].mValue, 5, 0.1);

    // No axis shows a measurement yet.
    QVector<ZDataToken> tokens;
    ZDataToken independentToken = ZDataToken::Null();
    mPlotArea->GetDependentTokens(tokens, independentToken);
    EXPECT_TRUE(tokens.isEmpty());
    EXPECT_EQ(independentToken, mPlotArea->GetIndependentAxisToken());
    EXPECT_EQ(independentToken, independent->GetInputToken());
}

// A render set taken out no longer answers hover searches; put back, it does again.
TEST_F(PlotAreaWithRunTest, ARemovedRenderSetLeavesTheHoverSearch)
{
    ShowRun({ 1, 2, 5, 8, 9 }, { 1, 3, 8, 1, 2 });
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();

    ASSERT_TRUE(mPlotArea->RemoveRenderSet(renderSet));
    EXPECT_EQ(renderSet->GetRenderSetAggregator(), nullptr);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(5, 8), 0));
    EXPECT_FALSE(WaitForNearestReports(1, 50));

    mPlotArea->AddRenderSet(renderSet);
    EXPECT_EQ(renderSet->GetRenderSetAggregator(),
        static_cast<ITwoDimensionDataRenderAggregatorOwner*>(mPlotArea->GetRenderSetAggregator()));
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(2, 3), 0));
    ASSERT_TRUE(WaitForNearestReports(1));
    EXPECT_EQ(mOwner.mLastRow, 1);
}

} // namespace

namespace {
// The bundles search on their workers: the move returns before the answer, which the event loop
// brings; a plot area deleted while its bundles search goes cleanly (ASan).
TEST_F(PlotAreaWithRunTest, AHoverSearchOfALongRunAnswersLaterAndMayBeAbandoned)
{
    std::vector<double> xs(200000);
    std::vector<double> ys(200000);
    for (size_t index = 0; index < xs.size(); ++index) {
        xs[index] = index * 5e-5;
        ys[index] = 5.0;
    }
    ys[150000] = 9.0;
    ShowRun(xs, ys);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(7.5, 9), 0));
    EXPECT_EQ(mOwner.mNearestReports, 0);
    ASSERT_TRUE(WaitForNearestReports(1));
    EXPECT_EQ(mOwner.mLastRow, 150000);

    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(1, 5), 0));
    delete std::exchange(mPlotArea, nullptr);
    QCoreApplication::processEvents();
}
} // namespace
