#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/repository/FakeConnectedSensors.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QVector>

#include <cmath>
#include <limits>
#include <memory>

// A repository recording from simulated sensors on the test clock: each poll advances the clock by
// 50 ms and hands every sensor the samples that have fallen due, as the hardware poll does.
class RecordingTest : public StagingFolderTest
{
protected:
    struct SimulatedSensor
    {
        FakeSensorHardware::FakeSensor* mSensor = nullptr;
        FakeSensorHardware::FakeMeasurement* mMeasurement = nullptr;
        double mPeriod = 0.0;
        // Samples delivered so far.
        qint64 mDelivered = 0;
        // A held sensor delivers nothing until it is let go.
        bool mHeld = false;
    };

    static constexpr double NoStop = std::numeric_limits<double>::max();
    static constexpr qint64 PollMs = 50;

    void SetUp() override
    {
        StagingFolderTest::SetUp();
        mClock = std::make_unique<TestClock>();
        ASSERT_TRUE(mClock->IsInstalled());
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override
    {
        ZDataRepository::DestroyInstance();
        mClock.reset();
    }

    // A connected sensor whose one measurement samples at the period; its mirror is made as the hub
    // announces the measurement.
    SimulatedSensor& AddSensor(const QString& name, double period, int32_t catalogId = 1)
    {
        mSimulated.push_back(std::make_unique<SimulatedSensor>());
        SimulatedSensor& simulated = *mSimulated.back();
        simulated.mPeriod = period;
        simulated.mSensor = &mHardware.AddSensor(catalogId);
        simulated.mSensor->mFacts.mId = QUuid::createUuid();
        simulated.mSensor->mFacts.mSamplePeriod = period;
        simulated.mMeasurement = &mHardware.AddMeasurement(simulated.mSensor);
        ZData::ISensorHardware::Measurement& facts = simulated.mMeasurement->mFacts;
        facts.mName = name;
        facts.mIndependentVariableType = ZDataSet::IndVarTime;
        facts.mFixedInterval = true;
        facts.mDataSetFixedInterval = true;
        facts.mSamplingInterval = period;
        ZData::IConnectedSensors::Sensor& listed = mSensors.Add(name, period);
        listed.mId = simulated.mSensor->mFacts.mId;
        listed.mSensor = simulated.mSensor->Handle();
        listed.mCatalogId = catalogId;
        listed.mConnected = true;
        listed.mSwitchedOn = true;
        mRepository->OnSensorMeasurementsArriving();
        mRepository->OnMeasurementAdded(simulated.mMeasurement->Handle(), false);
        mRepository->OnSensorMeasurementsArrived();
        return simulated;
    }

    static double Signal(double t) { return 10.0 * std::sin(t); }

    // One poll: the clock moves on and every sensor delivers the samples taken up to now.
    void Poll()
    {
        ASSERT_TRUE(mClock->AdvanceMs(PollMs));
        const qint64 nowMs = mClock->NowMs() - mStartMs;
        for (const auto& simulated : mSimulated) {
            if (simulated->mHeld)
                continue;
            const qint64 periodMs = std::llround(simulated->mPeriod * 1000.0);
            const qint64 due = (nowMs + periodMs - 1) / periodMs;
            QVector<double> pairs;
            for (qint64 k = simulated->mDelivered; k < due; ++k) {
                const double t = double(k) * simulated->mPeriod;
                pairs << t << mSignal(t);
            }
            simulated->mDelivered = due;
            if (!pairs.isEmpty())
                FakeSensorHardware::Deliver(*simulated->mMeasurement, pairs);
        }
    }
    void PollFor(qint64 milliseconds)
    {
        for (qint64 done = 0; done < milliseconds; done += PollMs)
            Poll();
    }
    // The sensors start sampling now.
    void StartSampling()
    {
        mStartMs = mClock->NowMs();
        for (const auto& simulated : mSimulated)
            simulated->mDelivered = 0;
    }

    // The hub announces every simulated sensor's measurement again, as after a new experiment.
    void AnnounceAgain()
    {
        mRepository->OnSensorMeasurementsArriving();
        for (const auto& simulated : mSimulated)
            mRepository->OnMeasurementAdded(simulated->mMeasurement->Handle(), false);
        mRepository->OnSensorMeasurementsArrived();
    }
    // A timed run of that number, sampled for the given time.
    void Record(uint32_t runNumber, qint64 milliseconds)
    {
        StartSampling();
        mRepository->BeginTimedCollection(
            1, int32_t(runNumber), QStringLiteral("Run %1").arg(runNumber), 1, 0.0, false, NoStop);
        PollFor(milliseconds);
        mRepository->FinishTimedCollection();
    }

    ZSensorMeasurement* MirrorOf(const SimulatedSensor& simulated) const
    {
        return dynamic_cast<ZSensorMeasurement*>(
            mRepository->GetDataSource(simulated.mMeasurement->mFacts.mId));
    }
    QUuid RunId(uint32_t runNumber) const
    {
        return ZDataRepository::GetDataParameterManager()->GetRunRowId(runNumber);
    }

    std::unique_ptr<TestClock> mClock;
    // The values the sensors deliver at each time.
    double (*mSignal)(double) = &Signal;
    FakeSensorHardware mHardware;
    FakeConnectedSensors mSensors;
    ZDataRepository* mRepository = nullptr;
    std::vector<std::unique_ptr<SimulatedSensor>> mSimulated;
    qint64 mStartMs = 0;
};
