/*
 * Feeds bundle change notices to CalculationWorkOrder::ForBundleChange and compares the orders it
 * returns, in sequence, with a table of expected row ranges. A table row holds the reason, the
 * change type, the changed rows, the row count of the bundle, the calculation's own count and the
 * window. The orders are first copied into PlannedRange values, which can be compared and printed,
 * so a mismatch shows up as readable ranges.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {
struct PlannedRange
{
    int32_t kind;
    uint32_t first;
    uint32_t last;
    // The vector comparison in EXPECT_EQ relies on this, so the number and the sequence of the
    // ranges count as well.
    bool operator==(const PlannedRange& other) const
    {
        return kind == other.kind && first == other.first && last == other.last;
    }
};

// gtest finds this operator through the namespace of PlannedRange, so the two have to stay
// together; without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& out, const PlannedRange& range)
{
    return out << "kind " << range.kind << " " << range.first << ".." << range.last;
}

// Both row bounds are inclusive. They are signed so that 0 and -1 can stand for the whole range:
// 30 bundle rows then give 0..29, and a deletion takes its end from the own count, 25 giving
// 0..24.
struct BundleChangeCase
{
    const char* name;
    int32_t reason;
    int32_t changeType;
    int32_t first;
    int32_t last;
    uint32_t bundleRows;
    uint32_t ownCount;
    int window;
    std::vector<PlannedRange> orders;
};
} // namespace

TEST(CalculationWorkOrderPlan, BundleChangesBecomeOrdersWithTheirLookBackWindows)
{
    constexpr int32_t Data = ZData::ReasonMeasurementDataChanged;
    constexpr int32_t A = WorkOrderAppended;
    constexpr int32_t I = WorkOrderInserted;
    constexpr int32_t M = WorkOrderModified;
    constexpr int32_t D = WorkOrderDeleted;
    // Rows within the window around a change are expected as modified: rows 10 to 12 with a window
    // of 3 give 10 - 3 = 7 and 12 + 3 = 15. The lower end stops at row 0.
    const std::vector<BundleChangeCase> cases = {
        { "append", Data, A, 10, 19, 20, 10, 0, { { A, 10, 19 } } },
        { "append with a window", Data, A, 10, 19, 20, 10, 3, { { M, 7, 9 }, { A, 10, 19 } } },
        { "append near the start", Data, A, 2, 5, 6, 2, 3, { { M, 0, 1 }, { A, 2, 5 } } },
        { "refresh appends", ZData::ReasonUserRequested, 0, 0, 9, 10, 0, 0, { { A, 0, 9 } } },
        { "an input connects", ZData::ReasonInputChangedDataConnection, 0, 0, 49, 50, 0, 0,
            { { A, 0, 49 } } },
        { "unit change modifies", ZData::ReasonUnitChanged, 0, 0, 9, 10, 10, 0, { { M, 0, 9 } } },
        { "modify with a window", Data, M, 10, 12, 100, 100, 3, { { M, 7, 15 } } },
        // The window after the change stops at the last computed row instead of skipping the rest.
        { "modify near the end", Data, M, 97, 98, 100, 100, 3, { { M, 94, 99 } } },
        { "modify the last row", Data, M, 99, 99, 100, 100, 3, { { M, 96, 99 } } },
        { "insert with a window", Data, I, 10, 11, 102, 100, 2,
            { { M, 8, 9 }, { I, 10, 11 }, { M, 12, 13 } } },
        { "insert at the end", Data, I, 100, 101, 102, 100, 2, { { M, 98, 99 }, { I, 100, 101 } } },
        { "deletion, no window", Data, D, 5, 9, 20, 25, 3, { { D, 5, 9 } } },
        { "deletion of every row", Data, D, 0, -1, 0, 25, 0, { { D, 0, 24 } } },
        { "preview", Data, WorkOrderAttributePreview, 3, 4, 5, 5, 2,
            { { WorkOrderAttributePreview, 3, 4 } } },
        { "whole bundle", Data, M, 0, -1, 30, 30, 0, { { M, 0, 29 } } },
        { "whole empty bundle", Data, M, 0, -1, 0, 0, 0, {} },
        { "selection change", Data, 5, 0, 9, 10, 10, 0, {} },
        { "frame complete", Data, 8, 0, 9, 10, 10, 0, {} },
        { "alignment change", ZData::ReasonAlignmentModeChanged, M, 0, 9, 10, 10, 0, {} },
    };
    for (const BundleChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlannedRange> planned;
        for (const CalculationWorkOrder& order : CalculationWorkOrder::ForBundleChange(
                 c.reason, c.changeType, c.first, c.last, c.bundleRows, c.ownCount, c.window))
            planned.push_back({ order.mKind, order.mFirst, order.mLast });
        EXPECT_EQ(planned, c.orders);
    }
}
