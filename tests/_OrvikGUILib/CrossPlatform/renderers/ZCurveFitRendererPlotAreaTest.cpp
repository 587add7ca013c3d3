#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/renderers/FixedCurveFitBundle.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"

#include <gtest/gtest.h>

// The curve of a fit goes under the data area of the plot area it is moved to, keeping its visibility,
// and draws against that plot area's independent axis.
TEST_F(PlotAreaTest, ACurveRendererMovesUnderThePlotAreasDataArea)
{
    // A curve-fit bundle leaves a timer of the fit engine armed: on the test clock, which stops it.
    TestClock clock;
    ConcretePlotArea* first = Make(&mOwner);
    ConcretePlotArea* second = Make(&mOwner);
    FixedCurveFitBundle bundle(ZData::IDataCurveFitFunction::Polynomial, { 1, 2 }, 2);
    auto* renderer = new ZCurveFitRenderer(nullptr, nullptr, &bundle, nullptr, first, nullptr);
    EXPECT_EQ(renderer->parentItem(), first->GetDataArea());
    ASSERT_NE(first->GetIndependentAxis(), nullptr);
    EXPECT_EQ(renderer->GetIndependentAxis(), first->GetIndependentAxis());
    EXPECT_EQ(renderer->GetPlotArea(), first);

    renderer->hide();
    renderer->MoveToPlotArea(second);
    EXPECT_EQ(renderer->parentItem(), second->GetDataArea());
    EXPECT_EQ(renderer->GetIndependentAxis(), second->GetIndependentAxis());
    EXPECT_FALSE(renderer->isVisible());

    renderer->MoveToPlotArea(nullptr);
    EXPECT_EQ(renderer->GetPlotArea(), second);
    delete renderer;
    // Before the clock goes, with their timers.
    delete first;
    delete second;
}
