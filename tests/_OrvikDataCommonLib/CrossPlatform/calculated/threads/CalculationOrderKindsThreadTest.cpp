/*
 * Gives a calculation thread one order of a chosen kind, followed by a change of row 0, and
 * compares the announced changes, the evaluations and the values left in the data set. Each case
 * runs once computed at once and once on the worker. The data set is first filled with a constant
 * of 100 and then worked on without it, so a row's value tells whether it was evaluated again. The
 * data set, bundle and expression are shared by the cases, so the data set and the counters are
 * reset for each one.
 */
#include "tests/support/Waiting.h"
#include "tests/support/bundles/ColumnsTestBundle.h"
#include "tests/support/data/EmptyRunDataSet.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationThreadOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// Orders of every kind, on the worker and computed at once: only appended, inserted and modified
// rows are evaluated; deleted rows and a preview refresh reach the data set as they are; an order of
// a kind no data change has is dropped.
namespace {
// 12 * row, or the status it is told; counts its evaluations (on whichever thread).
class CountedRowsExpression : public FixedCalculationExpression
{
public:
    CountedRowsExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }
    // The column is not read; the row number alone decides the value. With the constant 100, row 3
    // gives 36 + 100 = 136, and without constants it gives 36. The result is filled in whatever
    // status is returned.
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader*, const QVector<ZDataValue>* constants,
        bool, ZDataValue result[2]) override
    {
        ++mEvaluations;
        double value = 12.0 * index;
        if (constants && !constants->isEmpty() && constants->first().IsUsable())
            value += constants->first().GetValue();
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(value);
        return mStatus;
    }
    // Both are atomic because the test's thread sets and reads them while the worker may be
    // evaluating.
    std::atomic<int> mEvaluations { 0 };
    std::atomic<int> mStatus { 0 };
};

class CompletionCounter : public ICalculationThreadOwner
{
public:
    bool OnWorkOrderCompleted(ZData::IDataBundlenD*, ZDataSet*, uint32_t, uint32_t) override
    {
        ++mCompleted;
        return false;
    }
    int mCompleted = 0;
};

// Keeps the kinds of change a data set announces, in the order they arrive, from its construction
// on.
class ChangeTypes : public ZEventHandlerHost
{
public:
    explicit ChangeTypes(ZDataSet& dataSet)
    {
        dataSet.DataChanged.AddHandler(ZTwoArgDelegate(this, &ChangeTypes::OnChanged));
    }
    QVector<int32_t> mTypes;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args) { mTypes.append(args.mChangeType); }
};

class CalculationOrderKinds : public ::testing::Test
{
protected:
    CalculationOrderKinds()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        mDataSet = MakeEmptyRunDataSet(&mContainer);
        mBundle.Append(0, { 0, 1, 2, 3, 4, 5 });
    }

    QVector<double> Values() const
    {
        QVector<double> values;
        for (uint32_t i = 0; i < mDataSet->GetCount(); ++i) {
            ZDataValue value;
            mDataSet->GetValue(i, value);
            values.append(value.GetValue());
        }
        return values;
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    // Outlives mDataSet, which is built with a pointer to it, because members are destroyed in
    // reverse order.
    StubDataSetContainer mContainer;
    std::unique_ptr<ZDataSet> mDataSet;
    ColumnsTestBundle mBundle { 1 };
    CountedRowsExpression mExpression;
};
} // namespace

TEST_F(CalculationOrderKinds, OnlyRowsThatChangedAreEvaluatedAndOtherKindsPassOnOrAreDropped)
{
    constexpr int32_t D = ZData::ChangeDeleted;
    constexpr int32_t M = ZData::ChangeModified;
    constexpr int32_t P = ZData::ChangeAttributePreview;
    struct Case
    {
        const char* name;
        int32_t kind;
        uint32_t first;
        uint32_t last;
        int status;
        // What the data set announced and holds once the order and a later change of row 0 are through.
        QVector<int32_t> changes;
        QVector<double> values;
    };
    const QVector<double> before = { 100, 112, 124, 136, 148, 160 };
    const std::vector<Case> cases = {
        { "deleted rows", WorkOrderDeleted, 3, 5, 0, { D, M }, { 0, 112, 124 } },
        { "a preview refresh", WorkOrderAttributePreview, 0, 5, 0, { P, M }, { 0, 112, 124, 136, 148, 160 } },
        // A single value would be written at row 0 if the rows were evaluated.
        { "a preview refresh of a single value", WorkOrderAttributePreview, 0, 5, 2, { P, M },
            { 0, 112, 124, 136, 148, 160 } },
        { "no data change has the kind", 5, 0, 5, 0, { M }, { 0, 112, 124, 136, 148, 160 } },
    };
    for (const bool synchronous : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(synchronous ? "computed at once" : "on the worker");
            SCOPED_TRACE(c.name);
            mDataSet->Clear();
            {
                // Computed at once, so the values can be checked without a wait. The block ends
                // this thread before the one under test takes over the same data set.
                ZCalculationThread filling(true, nullptr);
                ASSERT_TRUE(filling.Configure(
                    &mExpression, &mBundle, { ZDataValue::MakeSet(100.0) }, mDataSet.get()));
                filling.AddWorkOrder(WorkOrderAppended, 0, 5, false, false);
                ASSERT_EQ(Values(), before);
            }
            mExpression.mStatus = c.status;
            // The filling evaluated six rows, which must not count towards the case.
            mExpression.mEvaluations = 0;
            CompletionCounter owner;
            // Attached after the filling, so its append is not among the recorded changes.
            ChangeTypes changes(*mDataSet);
            ZCalculationThread thread(synchronous, &owner);
            // No constant this time: an evaluated row loses its 100. Row 0 goes from 100 to 0,
            // while row 1 would drop from 112 to 12 if it were wrongly evaluated.
            ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
            thread.AddWorkOrder(c.kind, c.first, c.last, false, false);
            // Row 0 changed next: through once the order before it is.
            mExpression.mStatus = 0;
            thread.AddWorkOrder(WorkOrderModified, 0, 0, false, false);
            // An order that is passed on announces one change and completes once. A dropped order
            // does neither, so only the order for row 0 is then waited for.
            const int completions = c.changes.size();
            ASSERT_TRUE(WaitHandingOutEvents([&] { return owner.mCompleted == completions; }));
            // Evaluating the six rows of a preview refresh as well would make this 7.
            EXPECT_EQ(mExpression.mEvaluations, 1) << "only the changed row is evaluated";
            EXPECT_EQ(changes.mTypes, c.changes);
            EXPECT_EQ(Values(), c.values);
            // The worker has to be out before the next case clears the data set and sets the
            // expression anew.
            EXPECT_TRUE(thread.Stop());
        }
    }
}
