#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/analysis/ParkedReadAdapter.h"
#include "tests/support/analysis/RecordingInputOwner.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <thread>

namespace {
// Three runs of one trial, a run parameter "Height" of numbers with "1.5" for run 1, and a column of the
// runs' heights: a bundle input on the parameter's all-runs data set, its format following the
// parameter's.
class ParameterCellEditThreadTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        UseEnglishNumberTexts();
        mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
        mRepository->SetCurrentTrial(1);
        for (int32_t run = 1; run <= 3; ++run)
            mRepository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
        ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
        ASSERT_NE(manager, nullptr);
        manager->AddRunParameter(mHeightId, QStringLiteral("Height"), 1);
        ASSERT_EQ(manager->SetRunParameterValue(1, mHeightId, QStringLiteral("1.5")), 0);
        const ZDataToken made = mRepository->CreateDataParameterMeasurement(mHeightId);
        mHeight = dynamic_cast<ZDataParameterMeasurement*>(mRepository->GetDataSource(made.GetEUID()));
        ASSERT_NE(mHeight, nullptr);
        ASSERT_NE(mHeight->GetAllRunsDataSet(), nullptr);
    }

    QString HeightOf(uint32_t run) const
    {
        QVariant value;
        ZDataRepository::GetDataParameterManager()->GetRunParameterValue(value, run, mHeightId);
        return value.toString();
    }

    const QUuid mHeightId = QUuid::createUuid();
    ZDataParameterMeasurement* mHeight = nullptr;
};
} // namespace

// A statistics pass reads a column block by block, each block under the column's read lock and, inside
// it, the data set's. A number typed into a cell goes into the data set under its write lock and sets
// the run's height, whose decimals the column's format follows. Were the column's format changed
// (under the column's write lock) before the data set's lock is given back, a pass between its two
// locks would wait for the edit and the edit for the pass: the program would hang. Each edit here
// comes while a read stands between the two locks: the edit must not wait for the column while it
// holds the data set, the read then gets the new value, and the column's format has followed by the
// time the edit returns.
TEST_F(ParameterCellEditThreadTest, AnEditTakesNoColumnLockWhileAReadWaitsForItsDataSet)
{
    RecordingInputOwner owner;
    ZDataInput column(&owner);
    column.SetDataConnection(mHeight, mHeight->GetAllRunsDataSet()->GetID(), false);
    ASSERT_EQ(column.GetCount(), 3u);
    // The default two decimals, which run 1's height does not exceed.
    ASSERT_EQ(column.GetNumberFormatter().GetFixedDecimals(), 2);
    auto* parked = new ParkedReadAdapter(*column.GetChainLock(), mHeight->GetAllRunsDataSet()->GetLock());
    column.AddUpstreamAdapter(parked);

    const struct
    {
        uint32_t row;
        double typed;
        QString stored;
        int decimals;
    } edits[] = {
        { 1, 2.125, "2.125", 3 },
        // Fewer decimals: the heights are counted again, run 1's "1.5" has one.
        { 1, 3.0, "3", 1 },
        { 2, 0.25, "0.25", 2 },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.stored.toStdString());
        parked->Arm();
        uint32_t readResult = ZData::NoError;
        QVector<ZDataValue> block;
        std::thread pass([&] {
            uint32_t count = 3;
            readResult = column.GetValues(0, count, block);
        });
        ASSERT_TRUE(WaitWithoutEvents([&] { return parked->mParked.load(); }));

        ZDataValue independent;
        ASSERT_EQ(column.GetIndependentValue(edit.row, independent), uint32_t(ZData::NoError));
        const uint32_t written = column.SetValueAt(edit.row, independent, ZDataValue::MakeSet(edit.typed));
        parked->mReleased.store(true);
        pass.join();

        EXPECT_FALSE(parked->mWouldHang.load())
            << "the edit waited for the column's write lock while it held the data set's, which the "
               "read between the two needed next: the two threads would hang";
        EXPECT_EQ(written, uint32_t(ZData::NoError));
        EXPECT_EQ(HeightOf(edit.row + 1), edit.stored);
        ASSERT_EQ(readResult, uint32_t(ZData::NoError));
        ASSERT_EQ(block.size(), 3);
        EXPECT_EQ(block.at(int(edit.row)).GetValue(), edit.typed) << "the read after the edit";
        // The column follows the height's decimals by the time the edit returns.
        EXPECT_EQ(mHeight->GetNumberFormatter().GetFixedDecimals(), edit.decimals);
        EXPECT_EQ(column.GetNumberFormatter().GetFixedDecimals(), edit.decimals);
        EXPECT_TRUE(owner.Take().contains(
            QStringLiteral("%1: format default decimals %2").arg(column.GetInputIndex()).arg(edit.decimals)));
    }
}

namespace {
// A listener of the runs' parameters that follows them with a column of its own, as displays do: it
// takes the column's write lock on every change it hears of.
class ColumnFollowingListener : public ZEventHandlerHost
{
public:
    ColumnFollowingListener(ZData::IDataParameterControl& parameters, ZRecursiveReadWriteLock& columnLock)
        : mParameters(parameters)
        , mColumnLock(columnLock)
    {
        mParameters.RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ColumnFollowingListener::OnChanged));
    }
    ~ColumnFollowingListener() override
    {
        mParameters.RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ColumnFollowingListener::OnChanged));
    }

    int mHeard = 0;
    bool mHeardUnderAWrite = false;

private:
    void OnChanged(ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs&)
    {
        ++mHeard;
        mHeardUnderAWrite = mHeardUnderAWrite || ZRecursiveReadWriteLock::IsAnyWriteLockedByCurrentThread();
        ZRecursiveReadWriteLock::WriteLocker lock(mColumnLock);
    }

    ZData::IDataParameterControl& mParameters;
    ZRecursiveReadWriteLock& mColumnLock;
};
} // namespace

// Not only the parameter's own measurement hears of a typed value: every listener of the runs'
// parameters does (a run's data sets, the experiment's run buttons, displays following a run). One that
// takes a column's lock while the edit still held the data set's would hang with a pass that waits
// between the two: each listener is told once the edit's write lock is let go, before the edit returns.
TEST_F(ParameterCellEditThreadTest, EveryParameterListenerHearsOfAnEditOutsideItsWriteLock)
{
    RecordingInputOwner owner;
    ZDataInput column(&owner);
    column.SetDataConnection(mHeight, mHeight->GetAllRunsDataSet()->GetID(), false);
    ASSERT_EQ(column.GetCount(), 3u);
    RecordingInputOwner otherOwner;
    ZDataInput other(&otherOwner);
    other.SetDataConnection(mHeight, mHeight->GetAllRunsDataSet()->GetID(), false);
    auto* parked = new ParkedReadAdapter(*other.GetChainLock(), mHeight->GetAllRunsDataSet()->GetLock());
    other.AddUpstreamAdapter(parked);
    ColumnFollowingListener listener(*ZDataRepository::GetDataParameterManager(), *other.GetChainLock());

    parked->Arm();
    uint32_t readResult = ZData::NoError;
    QVector<ZDataValue> block;
    std::thread pass([&] {
        uint32_t count = 3;
        readResult = other.GetValues(0, count, block);
    });
    ASSERT_TRUE(WaitWithoutEvents([&] { return parked->mParked.load(); }));
    ZDataValue independent;
    ASSERT_EQ(column.GetIndependentValue(2, independent), uint32_t(ZData::NoError));
    const uint32_t written = column.SetValueAt(2, independent, ZDataValue::MakeSet(4.5));
    const int heardByTheReturn = listener.mHeard;
    parked->mReleased.store(true);
    pass.join();

    EXPECT_FALSE(parked->mWouldHang.load())
        << "a listener waited for a column's write lock while the edit held the data set's";
    EXPECT_FALSE(listener.mHeardUnderAWrite);
    EXPECT_EQ(written, uint32_t(ZData::NoError));
    EXPECT_GE(heardByTheReturn, 1) << "the edit returned before its listeners heard of it";
    EXPECT_EQ(HeightOf(3), QStringLiteral("4.5"));
    ASSERT_EQ(readResult, uint32_t(ZData::NoError));
    ASSERT_EQ(block.size(), 3);
    EXPECT_EQ(block.at(2).GetValue(), 4.5);
}
