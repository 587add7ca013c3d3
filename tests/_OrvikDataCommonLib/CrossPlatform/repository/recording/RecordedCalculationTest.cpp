// A calculation over a sensor that a recording fills: its run as the sensor's run grows, poll by poll.
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/SquaredInputExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <map>

namespace {

// The changes a data set announces, by their type, and the rows its appends add.
class AnnouncedChanges : public ZEventHandlerHost
{
public:
    explicit AnnouncedChanges(ZDataSet& dataSet)
    {
        dataSet.DataChanged.AddHandler(ZTwoArgDelegate(this, &AnnouncedChanges::OnChanged));
    }
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        ++mByType[args.mChangeType];
        if (args.mChangeType == ZData::ChangeAppended && args.mLastIndex >= args.mFirstIndex)
            mAppendedRows += args.mLastIndex - args.mFirstIndex + 1;
    }
    std::map<int32_t, int> mByType;
    int mAppendedRows = 0;
};

class RecordedCalculationTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
    }

    WinThreadWithMessageQueue mMainQueue;
};

// [Sensor]^2 set before the run, over a sensor sampled at 1 kHz: the run's bundle aligns the sensor's
// run with the master time's, whose rows follow the sensor's in each poll. The computed run grows by
// appends alone, each row written once, so that whoever reads it (a graph's statistics, a table) sees
// rows added and never rows changed; each row is its sample's square at its time. Its times, and the
// master time's of the run, are the sensor's spacing, which costs no memory a row; a formula that leaves
// out the first row (a zero sample) keeps times of its own, the row left out without one, and the master
// time's copy keeps the sensor's spacing.
TEST_F(RecordedCalculationTest, ASquareOfASensorGrowsByAppendsAloneWhileTheRunRecords)
{
    const struct
    {
        const char* name;
        bool skipZero;
        bool spaced;
    } cases[] = { { "a value every row", false, true }, { "the first row left out", true, false } };
    SimulatedSensor& sensor = AddSensor(QStringLiteral("Sensor"), 0.001);
    uint32_t run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(
            mRepository->NewCalculationOfType(QStringLiteral("Power"), 1007, QUuid()));
        ASSERT_NE(calculation, nullptr);
        mRepository->AddDataSource(calculation);
        SquaredInputExpression square(sensor.mMeasurement->mFacts.mId);
        square.skipZero = c.skipZero;
        calculation->SetExpression(&square, true, false);

        StartSampling();
        ++run;
        mRepository->BeginTimedCollection(
            1, int32_t(run), QStringLiteral("Run %1").arg(run), 1, 0.0, false, NoStop);
        ZDataSet* own = calculation->FindDataSet(1, int32_t(run));
        ASSERT_NE(own, nullptr);
        AnnouncedChanges changes(*own);
        ZDataSet* samples = MirrorOf(sensor)->FindDataSet(1, int32_t(run));
        ASSERT_NE(samples, nullptr);
        for (int poll = 0; poll < 40; ++poll) {
            Poll();
            // The bundle aligns the poll's rows on its timer.
            ASSERT_TRUE(WaitHandingOutEvents([&] {
                mClock->AdvanceMs(1);
                return own->GetCount() == samples->GetCount();
            })) << "poll "
                << poll << ": " << own->GetCount() << " of " << samples->GetCount();
        }
        mRepository->FinishTimedCollection();
        ASSERT_GE(own->GetCount(), 1900u);
        EXPECT_EQ(changes.mByType[ZData::ChangeModified], 0);
        EXPECT_EQ(changes.mAppendedRows, int(own->GetCount()));
        EXPECT_EQ(own->IsIndependentEvenlySpaced(), c.spaced);
        ZDataToken master = mRepository->GetMasterTimeToken();
        auto* time = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(master.GetEUID()));
        ZDataSet* times = time ? time->GetDataSet(samples->GetID()) : nullptr;
        ASSERT_NE(times, nullptr) << "the master time has no copy of the run";
        EXPECT_TRUE(times->IsIndependentEvenlySpaced());
        for (uint32_t row = 0; row < own->GetCount(); ++row) {
            ZDataValue at;
            ZDataValue value;
            ZDataValue sample;
            own->GetIndependentValue(row, at);
            own->GetValue(row, value);
            samples->GetValue(row, sample);
            if (c.skipZero && sample.GetValue() == 0.0) {
                ASSERT_FALSE(value.IsSet()) << "row " << row;
                continue;
            }
            ASSERT_DOUBLE_EQ(at.GetValue(), row * 0.001) << "row " << row;
            ASSERT_EQ(value.GetValue(), sample.GetValue() * sample.GetValue()) << "row " << row;
        }
        EXPECT_TRUE(calculation->StopCalculations());
        calculation->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

// A table of a sensor and its square, interleaved by time against the bundle's own time input as a
// lesson's table is. Both runs keep the sensor's spacing, so the merged times are that spacing and each
// column's rows are its own rows in step: neither the times nor the rows of the table take a byte a row,
// however long the run. Each row reads the sample and its square at the row's time.
TEST_F(RecordedCalculationTest, ATableOfASensorAndItsSquareKeepsNoColumnOfTimesOrRowsOfItsOwn)
{
    SimulatedSensor& sensor = AddSensor(QStringLiteral("Sensor"), 0.001);
    auto* calculation = dynamic_cast<ZCalculationMeasurement*>(
        mRepository->NewCalculationOfType(QStringLiteral("Power"), 1007, QUuid()));
    ASSERT_NE(calculation, nullptr);
    mRepository->AddDataSource(calculation);
    SquaredInputExpression square(sensor.mMeasurement->mFacts.mId);
    calculation->SetExpression(&square, true, false);
    ZData::IDataBundle* made = mRepository->CreateBundlenD(nullptr);
    auto* bundle = dynamic_cast<ZDataBundle*>(made);
    ASSERT_NE(bundle, nullptr);
    bundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterleaved);
    ASSERT_EQ(bundle->AddInput(MirrorOf(sensor)->GetDataToken()), 0);
    ASSERT_EQ(bundle->AddInput(calculation->GetDataToken()), 1);

    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    ZDataSet* samples = MirrorOf(sensor)->FindDataSet(1, 1);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(samples, nullptr);
    ASSERT_NE(own, nullptr);
    for (int poll = 0; poll < 60; ++poll) {
        Poll();
        ASSERT_TRUE(WaitHandingOutEvents([&] {
            mClock->AdvanceMs(1);
            return own->GetCount() == samples->GetCount() && bundle->GetRowCount() == samples->GetCount();
        })) << "poll "
            << poll << ": " << bundle->GetRowCount() << " rows of " << samples->GetCount();
    }
    mRepository->FinishTimedCollection();
    const uint32_t rows = bundle->GetRowCount();
    ASSERT_GE(rows, 2900u);

    ZDataInput* times = bundle->GetTimeInput();
    ASSERT_NE(times, nullptr);
    ASSERT_NE(times->GetDataInfo(), nullptr);
    EXPECT_TRUE(times->GetDataInfo()->IsIndependentEvenlySpaced())
        << "the merged times are stored a row each";
    ZDataInput* columns[] = { bundle->GetInputAt(0), bundle->GetInputAt(1) };
    for (ZDataInput* column : columns) {
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetAlignedCacheBytes(), 0u)
            << "column " << column->GetInputIndex() << " stores its " << rows << " rows";
    }
    QVector<ZDataValue> sound;
    QVector<ZDataValue> power;
    QVector<ZDataValue> at;
    uint32_t count = rows;
    ASSERT_EQ(columns[0]->GetValues(0, count, sound), ZData::NoError);
    count = rows;
    ASSERT_EQ(columns[1]->GetValues(0, count, power), ZData::NoError);
    count = rows;
    ASSERT_EQ(times->GetIndependentValues(0, count, at), ZData::NoError);
    ASSERT_EQ(sound.size(), int(rows));
    ASSERT_EQ(power.size(), int(rows));
    ASSERT_EQ(at.size(), int(rows));
    for (uint32_t row = 0; row < rows; ++row) {
        const double sample = Signal(row * 0.001);
        ASSERT_NEAR(at[int(row)].GetValue(), row * 0.001, 1e-9) << "row " << row;
        ASSERT_DOUBLE_EQ(sound[int(row)].GetValue(), sample) << "row " << row;
        ASSERT_DOUBLE_EQ(power[int(row)].GetValue(), sample * sample) << "row " << row;
    }
    mRepository->DeleteBundle(made);
    EXPECT_TRUE(calculation->StopCalculations());
    calculation->SetExpression(nullptr, true, false);
}

} // namespace
