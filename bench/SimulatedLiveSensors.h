#pragma once

#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QVector>

#include <vector>

// Sensors that sample at a period, announced to the repository as arriving hardware; a poll hands each
// of them its next block of samples (t, 2 t), which the repository appends to the run being collected.
// Without a fixed interval their samples carry times of their own. Made after the test clock and the
// repository, main thread.
class SimulatedLiveSensors
{
public:
    SimulatedLiveSensors(ZDataRepository& repository, int count, double period, bool fixedInterval = true)
        : mPeriod(period)
    {
        for (int i = 0; i < count; ++i) {
            FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
            sensor.mFacts.mId = QUuid::createUuid();
            sensor.mFacts.mSamplePeriod = period;
            FakeSensorHardware::FakeMeasurement& measurement = mHardware.AddMeasurement(&sensor);
            ZData::ISensorHardware::Measurement& facts = measurement.mFacts;
            facts.mName = QStringLiteral("Sensor %1").arg(i + 1);
            facts.mIndependentVariableType = ZDataSet::IndVarTime;
            facts.mFixedInterval = fixedInterval;
            facts.mDataSetFixedInterval = fixedInterval;
            facts.mSamplingInterval = fixedInterval ? period : 0.0;
            ZData::IConnectedSensors::Sensor& listed = mSensors.Add(facts.mName, period);
            listed.mId = sensor.mFacts.mId;
            listed.mSensor = sensor.Handle();
            listed.mCatalogId = 1;
            listed.mConnected = true;
            listed.mSwitchedOn = true;
            repository.OnSensorMeasurementsArriving();
            repository.OnMeasurementAdded(measurement.Handle(), false);
            repository.OnSensorMeasurementsArrived();
            mMeasurements.push_back(&measurement);
        }
    }

    // The samples of one poll, the poll-th since the run began.
    void Deliver(int poll, int samplesPerPoll)
    {
        for (FakeSensorHardware::FakeMeasurement* measurement : mMeasurements) {
            mPairs.clear();
            for (int k = 0; k < samplesPerPoll; ++k) {
                const double t = (poll * samplesPerPoll + k) * mPeriod;
                mPairs << t << 2.0 * t;
            }
            FakeSensorHardware::Deliver(*measurement, mPairs);
        }
    }

    FakeSensorHardware mHardware;
    FakeConnectedSensors mSensors;
    std::vector<FakeSensorHardware::FakeMeasurement*> mMeasurements;

private:
    double mPeriod;
    QVector<double> mPairs;
};
