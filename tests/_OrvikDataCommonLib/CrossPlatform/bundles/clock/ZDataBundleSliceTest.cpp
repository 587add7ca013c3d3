#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "framework/core/platform/PlatformUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Each time read and each lookup takes 1 ms of the test clock.
class SlowRows : public ScriptedUpstreamAdapter
{
public:
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override
    {
        SleepMs(1);
        return ScriptedUpstreamAdapter::GetIndependentValue(index, out);
    }
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override
    {
        SleepMs(1);
        return ScriptedUpstreamAdapter::GetValueAt(x, index, out);
    }
};

// Each time read and each lookup takes 25 microseconds of the test clock: a row costs far less than a
// slice's budget.
class CheapRows : public ScriptedUpstreamAdapter
{
public:
    explicit CheapRows(TestClock& clock)
        : mClock(clock)
    {
    }
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override
    {
        mClock.AdvanceNs(25000);
        return ScriptedUpstreamAdapter::GetIndependentValue(index, out);
    }
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override
    {
        mClock.AdvanceNs(25000);
        return ScriptedUpstreamAdapter::GetValueAt(x, index, out);
    }

private:
    TestClock& mClock;
};
} // namespace

// A program of its own: the test clock installs only while no timer of the real clock is armed.
TEST(ZDataBundleSlices, EachSliceStopsAtItsBudgetPlusOneRowAndTheBudgetStaysCapped)
{
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    constexpr uint32_t Rows = 2000;
    SlowRows referenceRows;
    SlowRows inputRows;
    referenceRows.Fill(Rows, 1.0, 0.001);
    inputRows.Fill(Rows, 1.0, 0.001);
    {
        ZDataInput reference(nullptr);
        reference.AddUpstreamAdapter(&referenceRows);
        AlignmentTestBundle bundle;
        ZDataInput& input = *bundle.GetInputAt(bundle.AddInput(ZDataToken()));
        input.AddUpstreamAdapter(&inputRows);
        input.SetTimeAligned(true);
        input.EnableAlignedCache(false);
        bundle.mTimeReference = &reference;
        bundle.mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
        bundle.mAlignmentComplete = false;
        bundle.QueueChange(0, -1, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);

        std::vector<double> budgets;
        int slices = 0;
        while (!bundle.mPendingChanges.empty() && slices < 1000) {
            const double budget = bundle.mSliceBudget;
            budgets.push_back(budget);
            const qint64 before = clock.NowMs();
            // The alignment timer falls due inside the slice, and its tick waits for the slice to end.
            bundle.ProcessPendingChange();
            const qint64 took = clock.NowMs() - before;
            // A row is one time read and one lookup.
            EXPECT_LE(double(took), budget + 2) << "slice " << slices;
            EXPECT_LE(bundle.mSliceBudget, 160.0);
            ++slices;
        }
        EXPECT_EQ(bundle.AlignedRows(), Rows);
        ASSERT_GE(budgets.size(), 7u);
        EXPECT_EQ(std::vector<double>(budgets.begin(), budgets.begin() + 7),
            (std::vector<double> { 10, 20, 40, 80, 160, 160, 160 }))
            << "doubled while short slices stay below 100 ms, then held at the cap";
        EXPECT_EQ(bundle.mSliceBudget, 50.0) << "a finished change after long slices";
    }
}

// Cheap rows read the clock only every few rows; each slice still ends within about a millisecond
// past its budget, and the rows are all aligned in the end.
TEST(ZDataBundleSlices, CheapRowsStillEndEachSliceAtItsBudget)
{
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    constexpr uint32_t Rows = 3000;
    CheapRows referenceRows(clock);
    CheapRows inputRows(clock);
    referenceRows.Fill(Rows, 1.0, 0.001);
    inputRows.Fill(Rows, 1.0, 0.001);
    {
        ZDataInput reference(nullptr);
        reference.AddUpstreamAdapter(&referenceRows);
        AlignmentTestBundle bundle;
        ZDataInput& input = *bundle.GetInputAt(bundle.AddInput(ZDataToken()));
        input.AddUpstreamAdapter(&inputRows);
        input.SetTimeAligned(true);
        input.EnableAlignedCache(false);
        bundle.mTimeReference = &reference;
        bundle.mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
        bundle.mAlignmentComplete = false;
        bundle.QueueChange(0, -1, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);

        std::vector<double> took;
        std::vector<double> budgets;
        while (!bundle.mPendingChanges.empty() && took.size() < 1000) {
            budgets.push_back(bundle.mSliceBudget);
            const qint64 before = clock.NowNs();
            bundle.ProcessPendingChange();
            took.push_back(double(clock.NowNs() - before) / 1e6);
        }
        EXPECT_EQ(bundle.AlignedRows(), Rows);
        // 150 ms of rows in slices of 10 ms.
        ASSERT_GE(took.size(), 15u);
        for (size_t slice = 0; slice + 1 < took.size(); ++slice) {
            EXPECT_GE(took[slice], budgets[slice]) << "slice " << slice;
            EXPECT_LE(took[slice], budgets[slice] + 1.1) << "slice " << slice;
        }
    }
}
