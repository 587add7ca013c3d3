/*
 * Steps a bundle's timers by hand to show when queued work is carried out. A test queues changes
 * or attribute tasks, moves the test clock on, and looks at what one tick did: TickReports keeps
 * the row ranges the bundle raised, and mApplied names the tasks run. The clock has to be
 * installed before the bundle is made, so that the bundle's timers run on it. Both tests end by
 * checking that an empty queue leaves no timer armed or no report missing.
 */
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace {
// "first..last" per bundle-data-changed event.
class TickReports : public ZEventHandlerHost
{
public:
    explicit TickReports(ZData::IDataBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &TickReports::OnChanged));
    }
    // Empties the list as it hands it over, so each expectation sees just the events since the
    // previous call.
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLines << QStringLiteral("%1..%2").arg(args.mFirstRow).arg(args.mLastRow);
    }
};
} // namespace

// Programs of their own: the test clock installs only while no timer of the real clock is armed.
TEST(ZDataBundleTimers, ChangesQueuedBetweenTicksAreAlignedByTheNextTickOnePassPerTick)
{
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    ScriptedUpstreamAdapter rows;
    // The rows are in place before their change is queued: five rows for the range 0 to 4.
    rows.Fill(5, 1.0, 1.0);
    {
        AlignmentTestBundle bundle;
        TickReports reports(bundle);
        bundle.GetInputAt(bundle.AddInput(ZDataToken()))->AddUpstreamAdapter(&rows);
        bundle.QueueChange(0, 4, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        EXPECT_TRUE(reports.Take().isEmpty()) << "queued, not aligned";
        clock.AdvanceMs(1);
        EXPECT_EQ(reports.Take(), QStringList { "0..4" });
        EXPECT_EQ(clock.ArmedTimerCount(), 0) << "the timer stops with the queue empty";

        rows.Fill(20, 1.0, 1.0);
        // Three touching ranges, 5 to 9, 10 to 14 and 15 to 19, with one reason and one change
        // type, so a single report covers 5 to 19.
        for (int first : { 5, 10, 15 })
            bundle.QueueChange(first, first + 4, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        clock.AdvanceMs(1);
        EXPECT_EQ(reports.Take(), QStringList { "5..19" }) << "merged into one pass";

        // Records of different reasons take a tick each.
        rows.Fill(25, 1.0, 1.0);
        bundle.QueueChange(20, 24, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        // A range from 0 to -1 holds no rows. Its reason differs from the record before it, which
        // keeps the two from merging.
        bundle.QueueChange(0, -1, ZData::ReasonUnitChanged, 0);
        clock.AdvanceMs(1);
        EXPECT_EQ(reports.Take(), QStringList { "20..24" });
        // The older record went first; the unit change is still waiting for its own tick.
        EXPECT_EQ(bundle.mPendingChanges.size(), 1u);
        clock.AdvanceMs(1);
        EXPECT_TRUE(bundle.mPendingChanges.empty());
        EXPECT_EQ(clock.ArmedTimerCount(), 0);

        // Changes every half millisecond do not hold the tick off.
        reports.Take();
        rows.Fill(27, 1.0, 1.0);
        bundle.QueueChange(25, 25, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        clock.AdvanceNs(500000);
        bundle.QueueChange(26, 26, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        // Two halves make 1 ms counted from the first change. Had the second change restarted the
        // timer, it would be half a period short here and nothing would be reported.
        clock.AdvanceNs(500000);
        EXPECT_EQ(reports.Take(), QStringList { "25..26" });
    }
}

TEST(ZDataBundleTimers, AttributeTasksRunOnePerTenMillisecondTick)
{
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    AlignmentTestBundle bundle;
    for (int32_t code : { ZUpdateAlignedDataAttributeTaskArgs::SelectionAdded,
             ZUpdateAlignedDataAttributeTaskArgs::SelectionActivated })
        bundle.QueueAttributeTask(1,
            std::make_unique<ZUpdateAlignedDataAttributeTaskArgs>(
                ZDataToken(), 0, 4, code, ZData::ZSelectionEventArgs()));
    // One millisecond short of the period: a task does not run at the moment it is queued.
    clock.AdvanceMs(9);
    EXPECT_TRUE(bundle.mApplied.isEmpty());
    clock.AdvanceMs(1);
    EXPECT_EQ(bundle.mApplied, QStringList { "added" });
    clock.AdvanceMs(10);
    EXPECT_EQ(bundle.mApplied, (QStringList { "added", "activated" }));
    EXPECT_EQ(clock.ArmedTimerCount(), 0) << "the task timer stops with the queue empty";
}
