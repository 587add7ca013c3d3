#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include <QUuid>

#include <memory>

// A run's data set connected to the slow probe's volts while the scripted interface feeds the probe
// five new frames on every data poll (raw 0, 1, 2, ... on and on, 0.01 s apart), with what the data
// set must then hold.
class SampledDataSet
{
public:
    SampledDataSet(RecordingInterface& iface, OrvikSensor& probe)
    {
        TemporaryStaging();
        mContainer.mCollecting = true;
        mDataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache({}), MakeCache({}), &mContainer);
        mDataSet->ConnectStream(
            probe.FindMeasurementById(SamplingCatalog::VoltsMeasurement)->GetDataStreamProvider());
        iface.SetPollAction([this, &probe] {
            QVector<int> raws;
            for (int i = 0; i < FramesPerPoll; ++i)
                raws.append(mFed++);
            const QByteArray frames = SamplingCatalog::Frames(raws);
            probe.DeliverRawSamples(
                reinterpret_cast<const uint8_t*>(frames.constData()), frames.size(), false);
        });
    }
    ~SampledDataSet() { mDataSet->DisconnectStream(); }

    // The data set holds exactly the samples of that many polls.
    void ExpectSamplesOf(int polls)
    {
        EXPECT_EQ(ReadValues(*mDataSet), ExpectedValues(polls));
        const QVector<double> times = ReadTimes(*mDataSet);
        const QVector<double> expected = ExpectedTimes(polls);
        ASSERT_EQ(times.size(), expected.size());
        for (int i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], expected[i], 1e-9) << i;
    }

private:
    static QVector<double> ExpectedValues(int polls)
    {
        QVector<double> values;
        for (int raw = 0; raw < polls * FramesPerPoll; ++raw)
            values.append(2.0 * raw + 1.0);
        return values;
    }
    static QVector<double> ExpectedTimes(int polls)
    {
        QVector<double> times;
        for (int raw = 0; raw < polls * FramesPerPoll; ++raw)
            times.append(raw * 0.01);
        return times;
    }

    static constexpr int FramesPerPoll = 5;

    StubDataSetContainer mContainer;
    std::unique_ptr<ZDataSet> mDataSet;
    int mFed = 0;
};
