// The refill of the calculator's measurement submenu as it opens, in an experiment of 12 connected
// sensors with 25 measurements each, as it stands and after a measurement was renamed; against filling
// a QMenu with actions of the same texts.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QAction>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

// 12 groups of 25 make 300 measurements, named "Measurement 0.0" to "Measurement 11.24".
constexpr int GroupCount = 12;
constexpr int MeasurementsPerGroup = 25;

// The fixture for all the menu benchmarks. Its members, the menu among them, are constructed
// before the constructor body creates and fills the repository, so the measurements can reach the
// submenu only through a later refill, which the benchmarks trigger with aboutToShow.
struct CalculatorMenuBench
{
    CalculatorMenuBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository* repository = ZDataRepository::Instance();
        for (int group = 0; group < GroupCount; ++group) {
            FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1001);
            FakeConnectedSensors::Sensor& listed
                = mConnected.Add(QStringLiteral("Sensor %1").arg(group), 0.1);
            // The listed sensor carries the handle of the fake hardware sensor, which ties the
            // connected entry to the measurements added below.
            listed.mSensor = sensor.Handle();
            listed.mCatalogId = 1001;
            for (int i = 0; i < MeasurementsPerGroup; ++i) {
                FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
                hardware.mFacts.mName = QStringLiteral("Measurement %1.%2").arg(group).arg(i);
                hardware.mFacts.mBaseUnit = 1280;
                hardware.mFacts.mDefaultUnit = 1280;
                hardware.mFacts.mVisible = true;
                // The id and the handle come from the same fake measurement, so the data source
                // and its hardware side agree.
                auto* source = new ZSensorMeasurement(hardware.mFacts.mId);
                source->AttachHardwareMeasurement(hardware.Handle());
                repository->AddDataSource(source);
                if (!mFirst)
                    mFirst = source;
            }
        }
        mMeasurements = mMenu.FindInsertMeasurementMenu();
    }
    // This body runs before the members are destroyed, so the repository goes first, while the
    // menu and the fake hardware still exist.
    ~CalculatorMenuBench() { ZDataRepository::DestroyInstance(); }
    CalculatorMenuBench(const CalculatorMenuBench&) = delete;
    CalculatorMenuBench& operator=(const CalculatorMenuBench&) = delete;

    // Declared first because a QMenu, and so the menu member below, needs an existing
    // QApplication.
    QApplication& mApplication = BenchGuiApplication();
    FakeSensorHardware mHardware;
    FakeConnectedSensors mConnected;
    CalculatorMenu mMenu { nullptr, false };
    QMenu* mMeasurements = nullptr;
    // The source "Measurement 0.0", kept so that a benchmark can rename it; the fixture does not
    // delete it.
    ZSensorMeasurement* mFirst = nullptr;
};

void CalculatorMeasurementMenu(benchmark::State& state)
{
    CalculatorMenuBench bench;
    // Emitting the signal by hand runs the refill without putting a popup on the screen.
    for (auto _ : state)
        emit bench.mMeasurements->aboutToShow();
    state.counters["entries"] = bench.mMeasurements->actions().size();
}

// The same opening after a measurement was renamed, so that the menu is made again every time.
void CalculatorMeasurementMenuChanged(benchmark::State& state)
{
    CalculatorMenuBench bench;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The name alternates between "Renamed 1" and "Renamed 0", so every round brings a real
        // change. It is set with the timer paused, which leaves only the refill in the result.
        bench.mFirst->SetLongName(QStringLiteral("Renamed %1").arg(++round % 2));
        state.ResumeTiming();
        emit bench.mMeasurements->aboutToShow();
    }
    // The check expects the renamed measurement as the second action. It turns a refill that kept
    // the old name into an error instead of a misleadingly short time.
    if (!bench.mMeasurements->actions().at(1)->text().startsWith(QStringLiteral("Renamed")))
        state.SkipWithError("the renamed measurement is not listed");
    state.counters["entries"] = bench.mMeasurements->actions().size();
}

void CalculatorMeasurementMenu_Baseline(benchmark::State& state)
{
    CalculatorMenuBench bench;
    // One opening fills the submenu so that its texts can be read; it stays outside the timed
    // loop.
    emit bench.mMeasurements->aboutToShow();
    QStringList texts;
    for (const QAction* action : bench.mMeasurements->actions()) {
        // Actions without text, such as plain separators, are left out, so this entry count can be
        // lower than the submenu's.
        if (!action->text().isEmpty())
            texts << action->text();
    }
    QMenu menu;
    for (auto _ : state) {
        // Clearing also deletes the actions the menu owns, so each round pays for removing the old
        // entries as well as adding the new ones.
        menu.clear();
        for (const QString& text : qAsConst(texts))
            menu.addAction(text);
    }
    state.counters["entries"] = menu.actions().size();
}

void CalculatorMeasurementMenuChanged_Baseline(benchmark::State& state)
{
    CalculatorMeasurementMenu_Baseline(state);
}

} // namespace

BENCHMARK(CalculatorMeasurementMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorMeasurementMenu_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorMeasurementMenuChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorMeasurementMenuChanged_Baseline)->Unit(benchmark::kMillisecond);
