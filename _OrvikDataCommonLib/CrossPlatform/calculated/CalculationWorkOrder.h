#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QPair>
#include <QVector>

#include <cstdint>

// The kinds of a work order: the data-change types of the rows they cover.
enum WorkOrderKind : int32_t {
    WorkOrderAppended = 1,
    WorkOrderInserted = 2,
    WorkOrderModified = 3,
    WorkOrderDeleted = 4,
    WorkOrderAttributePreview = 7
};

// A range of rows of one run to compute (or delete, or refresh), and, once evaluated, the values
// computed for it. A plain value: queued, evaluated and applied as copies.
struct CalculationWorkOrder
{
    // Merged ranges stay below this many rows, and longer ranges are cut into chunks of it, so that
    // results reach the data set block by block.
    static constexpr uint32_t MaxRows = 500000;

    bool mRebuilt = false;
    bool mIndexMode = false;
    bool mSingleValue = false;
    int32_t mKind = 0;
    uint32_t mFirst = 0;
    uint32_t mLast = 0;
    // The values of the single-value inputs when the order was queued, one per input.
    QVector<ZDataValue> mConstants;
    QVector<ZDataValue> mIndependent;
    QVector<ZDataValue> mDependent;
    // Where each run of consecutive computed rows starts: its row and the position of its first value
    // in the vectors. A row the formula leaves out starts a new run, so every value keeps its row.
    QVector<QPair<uint32_t, int>> mBlocks;

    // Adds the values computed for row.
    void AppendRow(uint32_t row, const ZDataValue& independent, const ZDataValue& dependent);

    // Takes a newer order of the same kind into this queued one when their ranges join; false when
    // the newer order must be queued on its own (deletions, other kinds, a range inside this one,
    // a gap, or a merged append that would grow past MaxRows). Ranges are first <= last.
    bool Absorb(const CalculationWorkOrder& newer);

    // The orders a change of a run's bundle rows asks for, oldest first: the kind follows the reason
    // (a refresh or an input connecting appends, a unit change modifies, a data change keeps its
    // type); with a look-back
    // window of w rows the w rows before the change are modified too, and after a change inside the
    // rows the w rows after it, up to the last computed row (ownCount - 1). A last row of -1 means
    // the bundle's last row. Reasons and types that need no computing give nothing.
    static QVector<CalculationWorkOrder> ForBundleChange(int32_t reason, int32_t changeType, int32_t first,
        int32_t last, uint32_t bundleRows, uint32_t ownCount, int window);
};
