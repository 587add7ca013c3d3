#include "tests/support/bundles/ColumnsTestBundle.h"
#include "tests/support/data/EmptyRunDataSet.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cstring>
#include <memory>
#include <set>

namespace {
constexpr int Rows = 20000;

// The columns of ColumnsTestBundle, read in blocks unless told not to. Some rows read apart from the
// block: the block holds them unset while a read of the row alone answers otherwise (a value, or no
// value at all), as rows referring to nothing do in a bundle's aligned rows.
class BlockColumnsBundle : public ColumnsTestBundle
{
public:
    BlockColumnsBundle(int columns, bool readsBlocks)
        : ColumnsTestBundle(columns)
        , mReadsBlocks(readsBlocks)
    {
    }

    int GetCellValue(int column, int row, ZDataValue& out) override
    {
        ++mCellReads;
        if (mNoValueRows.count(row))
            return ZData::InvalidIndex;
        return ColumnsTestBundle::GetCellValue(column, row, out);
    }
    int GetCellValues(int column, int first, int count, QVector<ZDataValue>& out) override
    {
        if (!mReadsBlocks)
            return ColumnsTestBundle::GetCellValues(column, first, count, out);
        ++mBlockReads;
        const int rows = GetColumnRowCount(column);
        if (column < 0 || column >= GetNumberOfInputs())
            return ZData::InputIndexInvalid;
        if (first < 0 || first >= rows || count <= 0)
            return ZData::InvalidIndex;
        out.clear();
        for (int row = first; row < std::min(rows, first + count); ++row) {
            ZDataValue value;
            if (!mApartRows.count(row) && !mNoValueRows.count(row))
                ColumnsTestBundle::GetCellValue(column, row, value);
            out.append(value);
        }
        return ZData::NoError;
    }

    const bool mReadsBlocks;
    std::set<int> mApartRows;
    std::set<int> mNoValueRows;
    int mCellReads = 0;
    int mBlockReads = 0;
};

// a[row - back] + a[row + ahead] + b[row], the row as x; no value where a read fails or reads an
// unset value, or where the rows looked at lie outside the columns.
class WindowedSumExpression : public FixedCalculationExpression
{
public:
    WindowedSumExpression(int back, int ahead)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mBack(back)
        , mAhead(ahead)
    {
    }

    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        if (index - mBack < 0 || index + mAhead >= reader->SeriesRowCount())
            return 1;
        ZDataValue before;
        ZDataValue after;
        ZDataValue own;
        if (reader->ReadColumnValue(0, index - mBack, before) != 0
            || reader->ReadColumnValue(0, index + mAhead, after) != 0
            || reader->ReadColumnValue(1, index, own) != 0 || !before.IsUsable() || !after.IsUsable()
            || !own.IsUsable())
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(before.GetValue() + after.GetValue() + own.GetValue());
        return 0;
    }

private:
    const int mBack;
    const int mAhead;
};

struct Row
{
    uint32_t attribute;
    double value;
};

class CalculationRowReadsTest : public ::testing::Test
{
protected:
    CalculationRowReadsTest()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        QVector<double> a;
        QVector<double> b;
        for (int i = 0; i < Rows; ++i) {
            a.append(0.1 * i);
            b.append(1.0 / (i + 3));
        }
        mPlain.Append(0, a);
        mPlain.Append(1, b);
        mBlocks.Append(0, a);
        mBlocks.Append(1, b);
    }

    std::unique_ptr<ZDataSet> MakeDataSet() { return MakeEmptyRunDataSet(&mContainer); }

    // The rows the formula writes over the bundle for rows first..last, every bit of each value.
    std::vector<Row> Computed(
        ZData::IDataBundlenD& bundle, WindowedSumExpression& expression, uint32_t first, uint32_t last)
    {
        std::unique_ptr<ZDataSet> dataSet = MakeDataSet();
        ZCalculationThread thread(true, nullptr);
        EXPECT_TRUE(thread.Configure(&expression, &bundle, {}, dataSet.get()));
        thread.AddWorkOrder(WorkOrderAppended, first, last, false, false);
        std::vector<Row> rows;
        for (uint32_t i = 0; i < dataSet->GetCount(); ++i) {
            ZDataValue value;
            dataSet->GetValue(i, value);
            rows.push_back({ value.GetAttribute(), value.GetValue() });
        }
        return rows;
    }

    static bool SameBits(const std::vector<Row>& a, const std::vector<Row>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].attribute != b[i].attribute
                || std::memcmp(&a[i].value, &b[i].value, sizeof(double)) != 0)
                return false;
        }
        return true;
    }

    WinThreadWithMessageQueue mMainQueue;
    StubDataSetContainer mContainer;
    BlockColumnsBundle mPlain { 2, false };
    BlockColumnsBundle mBlocks { 2, true };
};
} // namespace

// Rows read in blocks give every computed row as rows read one by one do: rows looked at before the
// order's first row or far around each row, and rows that a block does not hold as a row read alone
// answers.
TEST_F(CalculationRowReadsTest, BlockReadsComputeTheRowsOfRowByRowReads)
{
    struct Case
    {
        const char* name;
        int back;
        int ahead;
        uint32_t first;
        uint32_t last;
        std::set<int> apart;
        std::set<int> noValue;
    };
    const Case cases[] = {
        { "each row's own", 0, 0, 0, Rows - 1, {}, {} },
        { "a look back past the order's start", 7, 0, 5000, 12000, {}, {} },
        { "rows far before and after", 3000, 3000, 0, Rows - 1, {}, {} },
        { "rows a block holds unset", 2, 1, 0, 9999, { 0, 17, 4095, 4096, 9999 }, {} },
        { "rows without a value", 0, 0, 100, 5000, {}, { 100, 2500, 5000 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mBlocks.mApartRows = mPlain.mApartRows = c.apart;
        mBlocks.mNoValueRows = mPlain.mNoValueRows = c.noValue;
        WindowedSumExpression expression(c.back, c.ahead);
        const std::vector<Row> oneByOne = Computed(mPlain, expression, c.first, c.last);
        const std::vector<Row> blocks = Computed(mBlocks, expression, c.first, c.last);
        ASSERT_FALSE(oneByOne.empty());
        EXPECT_TRUE(SameBits(blocks, oneByOne));
    }
}

// The order's rows are read by block, not one by one; the cells a block leaves unset are read alone.
TEST_F(CalculationRowReadsTest, AnOrdersRowsAreReadInBlocks)
{
    mBlocks.mApartRows = { 10, 11 };
    WindowedSumExpression expression(0, 0);
    const std::vector<Row> rows = Computed(mBlocks, expression, 0, Rows - 1);
    ASSERT_EQ(rows.size(), size_t(Rows));
    // Rows 10 and 11: column 0 twice (the rows before and after are the row itself), column 1 once.
    EXPECT_EQ(mBlocks.mCellReads, 6);
    EXPECT_LT(mBlocks.mBlockReads, Rows / 100);
}
