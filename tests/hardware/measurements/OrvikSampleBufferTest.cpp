// The sample buffer's two modes: batching in direct mode, and the pre-trigger ring with its trigger
// test, its release shifted to the trigger time and the end of the capture.
#include "tests/hardware/measurements/MeasurementFixtures.h"

namespace {

class OrvikSampleBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadMeasurementTestCatalog();
        mSensor = MakeTestSensor(9001, &mTrigger);
        mMeasurement = mSensor->FindMeasurementById(1);
        mPublished = std::make_unique<PublishedPairs>(mMeasurement);
    }

    OrvikSampleBuffer& Buffer() { return mMeasurement->GetMacro()->GetSampleBuffer(); }

    void PushSeconds(double from, double to)
    {
        for (double t = from; t <= to; t += 1.0)
            Buffer().Push(t, t * 10.0);
    }

    QVector<double> Times() const
    {
        QVector<double> times;
        for (int i = 0; i < mPublished->mPairs.size(); i += 2)
            times.append(mPublished->mPairs[i]);
        return times;
    }

    OrvikTriggerState mTrigger;
    std::unique_ptr<OrvikSensor> mSensor;
    OrvikMeasurement* mMeasurement = nullptr;
    std::unique_ptr<PublishedPairs> mPublished;
};

} // namespace

TEST_F(OrvikSampleBufferTest, DirectModeDeliversFullArraysAndTheRestWhenHoldEnds)
{
    mMeasurement->GetMacro()->SetBuffer(4, true);
    mSensor->SetBuffered(true);
    const QByteArray rows = DirectRows({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    mSensor->DeliverRawSamples(Bytes(rows), rows.size(), false);
    EXPECT_EQ(mPublished->mBlocks, (QVector<int32_t> { 4, 4 }));
    mSensor->SetBuffered(false);
    EXPECT_EQ(mPublished->mBlocks, (QVector<int32_t> { 4, 4, 2 }));
    EXPECT_EQ(Times().last(), 4.5);
}

TEST_F(OrvikSampleBufferTest, WithoutAnArrayEveryPairGoesAlone)
{
    for (bool direct : { true, false }) {
        mMeasurement->GetMacro()->SetBuffer(0, direct);
        mPublished->mBlocks.clear();
        Buffer().Push(1.0, 2.0);
        Buffer().Push(2.0, 3.0);
        EXPECT_EQ(mPublished->mBlocks, (QVector<int32_t> { 1, 1 })) << (direct ? "direct" : "ring");
    }
}

TEST_F(OrvikSampleBufferTest, TheRingHoldsTheLatestPairsUntilTheTriggerIsReleased)
{
    mTrigger.mTriggerMeasurement = mMeasurement;
    mTrigger.mTriggerCondition = OrvikTriggerState::RisingCondition;
    mTrigger.mTriggerLevel = 1e9;
    mMeasurement->GetMacro()->SetBuffer(5, false);
    PushSeconds(0, 11);
    Buffer().Flush(true);
    EXPECT_TRUE(mPublished->mBlocks.isEmpty());
    EXPECT_EQ(Buffer().GetCount(), 5);
    mTrigger.mTriggerTime = 0.0;
    mTrigger.mPreTriggerTime = 100.0;
    mTrigger.mPostTriggerTime = 100.0;
    mTrigger.mCaptureReleased = true;
    Buffer().ApplyTrigger();
    EXPECT_EQ(Times(), (QVector<double> { 7, 8, 9, 10, 11 })) << "oldest first, in two blocks";
    EXPECT_EQ(mPublished->mBlocks, (QVector<int32_t> { 3, 2 }));
}

TEST_F(OrvikSampleBufferTest, RisingAndFallingEdgesFireOnTheSampleThatCrosses)
{
    struct Case
    {
        int32_t mCondition;
        QVector<double> mValues;
        double mPreTrigger;
        double mFiredAt; // -1: not fired
    };
    const Case cases[] = {
        { OrvikTriggerState::RisingCondition, { 0.5, 1.0, 1.5 }, 0.0, 2.0 },
        { OrvikTriggerState::RisingCondition, { 1.5, 1.0, 0.5 }, 0.0, -1.0 },
        { OrvikTriggerState::FallingCondition, { 1.5, 1.0, 0.5 }, 0.0, 2.0 },
        { OrvikTriggerState::RisingCondition, { 0.5, 1.5, 0.5, 1.5 }, 2.0, 3.0 },
        { 0, { 7.0, 8.0 }, 0.0, 1.0 },
    };
    for (const Case& c : cases) {
        mTrigger.Reset();
        mTrigger.mTriggerMeasurement = mMeasurement;
        mTrigger.mTriggerCondition = c.mCondition;
        mTrigger.mTriggerLevel = 1.0;
        mTrigger.mPreTriggerTime = c.mPreTrigger;
        mMeasurement->GetMacro()->SetBuffer(16, false);
        for (int i = 0; i < c.mValues.size(); ++i)
            Buffer().Push(i, c.mValues[i]);
        EXPECT_EQ(mTrigger.mTriggerFound, c.mFiredAt >= 0.0) << "condition " << c.mCondition;
        if (c.mFiredAt >= 0.0) {
            EXPECT_EQ(mTrigger.mTriggerTime, c.mFiredAt);
        }
    }
    mTrigger.Reset();
    mTrigger.mTriggerMeasurement = mMeasurement;
    mTrigger.mDeviceTriggered = true;
    Buffer().Push(0, 0);
    Buffer().Push(1, 5);
    EXPECT_FALSE(mTrigger.mTriggerFound) << "a device that triggers itself is not second-guessed";
}

TEST_F(OrvikSampleBufferTest, ApplyTriggerShiftsDropsAndCompletesTheCapture)
{
    mTrigger.mTriggerMeasurement = mMeasurement;
    mTrigger.mTriggerCondition = 99;
    mTrigger.mTriggerFound = true;
    mTrigger.mTriggerTime = 10.0;
    mTrigger.mPreTriggerTime = 2.0;
    mTrigger.mPostTriggerTime = 5.0;
    mMeasurement->GetMacro()->SetBuffer(64, false);
    PushSeconds(7, 17);
    mTrigger.mCaptureReleased = true;
    Buffer().ApplyTrigger();
    EXPECT_EQ(Times(), (QVector<double> { -2, -1, 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_TRUE(mSensor->IsCaptureComplete());
    mSensor->SetCaptureComplete(false);
    Buffer().Push(14.0, 1.0);
    Buffer().Push(16.0, 1.0);
    EXPECT_EQ(Times().size(), 10) << "the pair within the window is delivered, the one past it dropped";
    EXPECT_EQ(Times().last(), 4.0);
    EXPECT_TRUE(mSensor->IsCaptureComplete());
}

TEST_F(OrvikSampleBufferTest, ResizingKeepsOrReplacesTheArrayAndEmptiesIt)
{
    mMeasurement->GetMacro()->SetBuffer(8, true);
    Buffer().Push(1, 1);
    Buffer().Resize(4);
    EXPECT_EQ(Buffer().GetCapacity(), 4);
    EXPECT_EQ(Buffer().GetCount(), 0);
    for (int i = 0; i < 4; ++i)
        Buffer().Push(i, i);
    EXPECT_EQ(mPublished->mBlocks, QVector<int32_t> { 4 }) << "the end of the smaller array delivers";
    Buffer().Resize(-1);
    EXPECT_EQ(Buffer().GetCapacity(), 0);
}
