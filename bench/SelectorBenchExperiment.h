#pragma once

#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/LabelTemplates.h"

#include <QVector>

// The experiment of the data selectors' benchmarks, in a repository of its own: sensor measurements
// named "Measurement 0", "Measurement 1", ... in metres, listed as connected so that the measurement
// menus offer them, and runs "Run 1", "Run 2", ... of the first. The label templates in English.
class SelectorBenchExperiment
{
public:
    // With sensors 0 each measurement has a sensor of its own; otherwise the measurements are dealt
    // out in turn to that many sensors.
    SelectorBenchExperiment(int sources, int runs, int sensors = 0)
    {
        TemporaryStaging();
        LabelTemplates::LabelTemplate = QStringLiteral("%1 (%2)");
        LabelTemplates::UnitTemplate = QStringLiteral("(%1)");
        ZDataRepository::CreateInstance();
        ZDataRepository* repository = ZDataRepository::Instance();
        QVector<FakeSensorHardware::FakeSensor*> shared;
        for (int i = 0; i < sensors; ++i) {
            FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
            mConnected.Add(QStringLiteral("Sensor %1").arg(i), 0.1).mSensor = sensor.Handle();
            shared << &sensor;
        }
        for (int i = 0; i < sources; ++i) {
            const QString name = QStringLiteral("Measurement %1").arg(i);
            FakeSensorHardware::FakeSensor* sensor = shared.isEmpty() ? nullptr : shared[i % shared.size()];
            if (!sensor) {
                sensor = &mHardware.AddSensor(1);
                mConnected.Add(name, 0.1).mSensor = sensor->Handle();
            }
            FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(sensor);
            hardware.mFacts.mName = name;
            hardware.mFacts.mBaseUnit = 1280;
            hardware.mFacts.mDefaultUnit = 1280;
            hardware.mFacts.mVisible = true;
            auto* source = new ZSensorMeasurement(hardware.mFacts.mId);
            source->AttachHardwareMeasurement(hardware.Handle());
            repository->AddDataSource(source);
            if (!mFirst)
                mFirst = source;
        }
        for (int run = 1; mFirst && run <= runs; ++run) {
            QUuid id;
            IDataStorage* independent = nullptr;
            IDataStorage* dependent = nullptr;
            mFirst->CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
            mFirst->CreateDataSet(id, 1, run, QUuid::createUuid(), QStringLiteral("Run %1").arg(run),
                ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        }
    }
    ~SelectorBenchExperiment() { ZDataRepository::DestroyInstance(); }
    SelectorBenchExperiment(const SelectorBenchExperiment&) = delete;
    SelectorBenchExperiment& operator=(const SelectorBenchExperiment&) = delete;

    // A bundle of the repository reading the first measurement.
    ZData::IDataBundle* NewBundle() const
    {
        ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
        bundle->SetInput(0, mFirst->GetDataToken());
        return bundle;
    }

    FakeSensorHardware mHardware;
    FakeConnectedSensors mConnected;
    ZSensorMeasurement* mFirst = nullptr;
};
