/*
 * Sets up bar meters in a graphics scene, fed by fake sensor hardware through the sensor
 * repository. A test makes a meter with NewMeter, registers a sensor with AddTemperature or
 * AddPressure and binds it to a column with Pick, which enters through the slot a user's choice
 * would reach. The undo stack is a process-wide singleton and is rebuilt around each test, so the
 * recorded steps belong to that test alone.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsScene>

#include <memory>
#include <vector>

// Bar meters in a scene over a repository of stand-in temperature and pressure sensors, each with one
// run holding one value.
class BarMeterTest : public SensorRepositoryTest
{
protected:
    static constexpr int32_t Celsius = 0x0200;
    static constexpr int32_t Kilopascal = 0x0A00;
    static constexpr int32_t TemperatureType = 5;
    static constexpr int32_t PressureType = 9;

    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        UseEnglishNumberTexts();
        // A stack left over from earlier code would bring its steps and index along, so it is
        // dropped before the new one is made.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The meters go while the scene, the undo stack and the repository still exist. A deleted
        // item takes itself out of its scene, so the scene does not delete it a second time.
        for (VNBarMeter* meter : mMeters)
            delete meter;
        mMeters.clear();
        ZUndoStack::DestroyInstance();
        SensorRepositoryTest::TearDown();
    }

    VNBarMeter* NewMeter(const QSizeF& size = QSizeF(400, 300))
    {
        auto* meter = new VNBarMeter;
        mScene.addItem(meter);
        meter->resize(size);
        mMeters.push_back(meter);
        return meter;
    }

    // A sensor measurement of one kind with one run whose only value is the given one.
    ZSensorMeasurement* AddSensor(const QString& name, int32_t genericType, int32_t unit, double value)
    {
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
        hardware.mFacts.mName = name;
        hardware.mFacts.mGenericType = genericType;
        hardware.mFacts.mBaseUnit = unit;
        hardware.mFacts.mDefaultUnit = unit;
        ZSensorMeasurement* sensor = RegisterSensorOf(hardware);
        // Sensors added this way share the run identifier, so their data sets count as one run and
        // a meter can show them side by side.
        ZDataSet* run = AddRun(*sensor, 1, mFirstRun);
        run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        mRuns.push_back(run);
        return sensor;
    }
    ZSensorMeasurement* AddTemperature(double value = 21.5)
    {
        return AddSensor(QStringLiteral("Temperature"), TemperatureType, Celsius, value);
    }
    ZSensorMeasurement* AddPressure(double value = 101.0)
    {
        return AddSensor(QStringLiteral("Pressure"), PressureType, Kilopascal, value);
    }

    // A run of the measurement; the data sets of one run share its identifier.
    static ZDataSet* AddRun(ZDataMeasurement& measurement, int32_t number, const QUuid& runId)
    {
        // Starts null and is passed to CreateDataSet by reference; the data set is then looked up
        // under it.
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        measurement.CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
        measurement.CreateDataSet(id, 1, number, runId, QStringLiteral("Run %1").arg(number),
            ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        return measurement.LookupDataSet(id);
    }

    // What a column selector hands the meter when the user picks the measurement.
    static void Pick(VNBarMeter* meter, int column, ZSensorMeasurement* source)
    {
        ZDataToken token = source->GetDataToken();
        meter->GetBarColumn(column)->SlotUserRequestMeasurementChange(nullptr, token);
    }

    static QUuid ColumnSource(VNBarMeter* meter, int column)
    {
        return meter->GetColumnDataToken(column).GetEUID();
    }

    static ZUndoStack& Undo() { return *ZUndoStack::Instance(); }

    TestClock mClock;
    LabelTemplateScope mTemplates;
    QGraphicsScene mScene;
    std::vector<VNBarMeter*> mMeters;
    // One entry for each AddSensor call, the newest at the back; not owned. Runs made by calling
    // AddRun directly are not listed.
    std::vector<ZDataSet*> mRuns;
    const QUuid mFirstRun = QUuid::createUuid();
};
