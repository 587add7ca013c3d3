/*
 * Drives one bundle on the test clock through two interpolation requests, an idle wait and a third
 * request. The log listens to the bundle's result event, and HasInterpolationController shows when
 * the controller behind the requests is made and dropped.
 */
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

namespace {
class AnswerLog : public ZEventHandlerHost
{
public:
    explicit AnswerLog(ZData::IDataBundle& bundle)
    {
        bundle.InterpolatedValuesResult.AddHandler(ZTwoArgDelegate(this, &AnswerLog::OnAnswer));
    }
    QList<int32_t> mResults;

private:
    void OnAnswer(ZData::IDataBundle&, ZData::ZInterpolatedValuesResultArgs& args)
    {
        mResults << args.mResult;
    }
};
} // namespace

// A program of its own: the test clock installs only while no timer of the real clock is armed.
TEST(ZDataBundleInterpolationIdle, OneControllerServesUntilItIdlesAndGoesOnTheNextTaskTick)
{
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    AlignmentTestBundle bundle;
    AnswerLog log(bundle);
    // Mode 0 is answered at once through the bundle, without inputs.
    bundle.RequestInterpolation(0, nullptr, nullptr, ZDataValue::MakeSet(1));
    bundle.RequestInterpolation(0, nullptr, nullptr, ZDataValue::MakeSet(2));
    EXPECT_EQ(log.mResults, (QList<int32_t> { ZData::InvalidValue, ZData::InvalidValue }));
    ASSERT_TRUE(bundle.HasInterpolationController());

    // The controller must outlast 14999 ms without a request. The next 1000 ms bring the wait to
    // 15999 ms, enough for both the idle limit and the tick that drops it.
    clock.AdvanceMs(14999);
    EXPECT_TRUE(bundle.HasInterpolationController());
    EXPECT_TRUE(bundle.mTasks.empty());
    clock.AdvanceMs(1000);
    EXPECT_FALSE(bundle.HasInterpolationController()) << "idle, then dropped on the next task tick";
    EXPECT_TRUE(bundle.mTasks.empty());

    bundle.RequestInterpolation(0, nullptr, nullptr, ZDataValue::MakeSet(3));
    EXPECT_TRUE(bundle.HasInterpolationController()) << "a new one for the next request";
    // Two answers were logged before the wait, so the third request adds exactly one, without the
    // clock moving.
    EXPECT_EQ(log.mResults.size(), 3);
}
