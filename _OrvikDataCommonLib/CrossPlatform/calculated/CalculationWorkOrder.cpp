/*
 * Plans compute orders from a change of a run's bundle rows, merges orders of one kind, and
 * collects the values computed for an order. ForBundleChange sets only kind and range, leaving
 * constants and the rebuilt flag at their defaults. Absorb widens an order in place, and AppendRow
 * fills the value vectors together with the blocks that tie them to rows. Ranges include both
 * ends.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

#include <algorithm>

// Every refusal comes before the first assignment, so a false result leaves this order as it was.
bool CalculationWorkOrder::Absorb(const CalculationWorkOrder& newer)
{
    if (newer.mKind == WorkOrderDeleted || newer.mKind != mKind)
        return false;
    const uint32_t a = newer.mFirst;
    const uint32_t b = newer.mLast;
    if (a >= mFirst) {
        // A range inside this one is computed again on its own: its rows changed after this order
        // was made.
        if (b <= mLast)
            return false;
        // Touching ranges join too: 10 to 19 takes in 20 to 25, but 21 to 25 leaves a gap.
        if (a > mLast && a != mLast + 1)
            return false;
        // The difference is one less than the row count: from row 0, a last row of 499999 still
        // joins and 500000 does not.
        if (b == 0 || b - mFirst >= MaxRows)
            return false;
        mLast = b;
    } else if (b < mFirst) {
        if (mFirst != b + 1)
            return false;
        mFirst = a;
    } else {
        mFirst = a;
        mLast = std::max(mLast, b);
    }
    mRebuilt = mRebuilt || newer.mRebuilt;
    // The newest constants apply to every row not computed yet.
    mConstants = newer.mConstants;
    return true;
}

void CalculationWorkOrder::AppendRow(uint32_t row, const ZDataValue& independent, const ZDataValue& dependent)
{
    const int position = mDependent.size();
    // The open block expects its first row plus the values added since. Rows 4, 5 and 7 give
    // blocks (4, 0) and (7, 2), because 7 arrives where 6 was expected.
    if (mBlocks.isEmpty() || mBlocks.last().first + uint32_t(position - mBlocks.last().second) != row)
        mBlocks.append({ row, position });
    mIndependent.append(independent);
    mDependent.append(dependent);
}

namespace {
CalculationWorkOrder PlannedOrder(int32_t kind, uint32_t first, uint32_t last)
{
    CalculationWorkOrder order;
    order.mKind = kind;
    order.mFirst = first;
    order.mLast = last;
    return order;
}
} // namespace

QVector<CalculationWorkOrder> CalculationWorkOrder::ForBundleChange(int32_t reason, int32_t changeType,
    int32_t first, int32_t last, uint32_t bundleRows, uint32_t ownCount, int window)
{
    int32_t kind = 0;
    // An input connecting to its data set (its first rows arriving) brings rows that no data change
    // announces again.
    if (reason == ZData::ReasonUserRequested || reason == ZData::ReasonInputChangedDataConnection)
        kind = WorkOrderAppended;
    else if (reason == ZData::ReasonUnitChanged)
        kind = WorkOrderModified;
    else if (reason == ZData::ReasonMeasurementDataChanged)
        kind = changeType;
    QVector<CalculationWorkOrder> orders;
    if (kind != WorkOrderAppended && kind != WorkOrderInserted && kind != WorkOrderModified
        && kind != WorkOrderDeleted && kind != WorkOrderAttributePreview)
        return orders;
    const uint32_t a = uint32_t(std::max(first, 0));
    uint32_t b = 0;
    if (last >= 0) {
        b = uint32_t(last);
    } else {
        // A deletion also covers rows the run still holds beyond the bundle's end.
        const uint32_t rows = kind == WorkOrderDeleted ? std::max(bundleRows, ownCount) : bundleRows;
        if (rows == 0)
            return orders;
        b = rows - 1;
    }
    if (b < a)
        return orders;
    if (kind == WorkOrderDeleted || kind == WorkOrderAttributePreview) {
        orders.append(PlannedOrder(kind, a, b));
        return orders;
    }
    const uint32_t w = uint32_t(std::max(window, 0));
    const uint32_t before = a > w ? a - w : 0;
    // The window after the change stops at the last computed row, but never short of the change.
    const uint32_t lastComputed = ownCount > 0 ? ownCount - 1 : 0;
    // The sum is capped at UINT32_MAX if it wraps. With a = 10, b = 12, w = 3 and 14 computed
    // rows, a modification covers 7 to 13.
    const uint32_t after = std::max(b, std::min(b + w < b ? UINT32_MAX : b + w, lastComputed));
    switch (kind) {
    case WorkOrderAppended:
        // At row 0 this is false, which also keeps a - 1 from wrapping.
        if (before < a)
            orders.append(PlannedOrder(WorkOrderModified, before, a - 1));
        orders.append(PlannedOrder(WorkOrderAppended, a, b));
        break;
    case WorkOrderInserted:
        if (before < a)
            orders.append(PlannedOrder(WorkOrderModified, before, a - 1));
        orders.append(PlannedOrder(WorkOrderInserted, a, b));
        if (after > b)
            orders.append(PlannedOrder(WorkOrderModified, b + 1, after));
        break;
    default:
        orders.append(PlannedOrder(WorkOrderModified, before, after));
        break;
    }
    return orders;
}
