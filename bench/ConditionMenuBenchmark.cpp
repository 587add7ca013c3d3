// The refill of a start or stop condition's measurement menu as it opens, in an experiment of 40
// connected sensors with 25 measurements each; against filling a QMenu with actions of the same texts.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QAction>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

// Measures how long a condition widget takes to rebuild its measurement menu. A fixture fills the
// data repository with sources backed by fake hardware and then creates the widget; the benchmark
// emits the menu's aboutToShow signal directly, so the refill runs without a popup appearing. The
// baseline lets the widget fill its menu once, copies the texts and puts them into a plain menu.
// Each benchmark builds its own fixture, whose destructor takes the repository down again.
constexpr int GroupCount = 40;
constexpr int MeasurementsPerGroup = 25;

// Allows conditions and reports auto at all times, since SetUsesAuto discards its value; it has no
// output to offer.
class QuietOwner : public IConditionWidgetOwner
{
public:
    QString GetOwnerName() override { return QStringLiteral("Fan"); }
    bool AllowsConditions() override { return true; }
    bool UsesAuto() override { return true; }
    void SetUsesAuto(bool) override { }
    Korvel::IOutput* GetOutput() override { return nullptr; }
};

struct ConditionMenuBench
{
    ConditionMenuBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository* repository = ZDataRepository::Instance();
        for (int group = 0; group < GroupCount; ++group) {
            FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1001);
            // The listed sensor carries the handle and catalog id of the fake hardware sensor, so
            // both fakes describe the same device.
            FakeConnectedSensors::Sensor& listed
                = mConnected.Add(QStringLiteral("Sensor %1").arg(group), 0.1);
            listed.mSensor = sensor.Handle();
            listed.mCatalogId = 1001;
            for (int i = 0; i < MeasurementsPerGroup; ++i) {
                FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
                // Group and index make each text unique, for example "Measurement 3.7".
                hardware.mFacts.mName = QStringLiteral("Measurement %1.%2").arg(group).arg(i);
                hardware.mFacts.mBaseUnit = 1280;
                hardware.mFacts.mDefaultUnit = 1280;
                hardware.mFacts.mVisible = true;
                auto* source = new ZSensorMeasurement(hardware.mFacts.mId);
                source->AttachHardwareMeasurement(hardware.Handle());
                repository->AddDataSource(source);
            }
        }
        // Created once all sources are in the repository. It receives the address of mOwner, which
        // must outlive it.
        mWidget = std::make_unique<StartStopConditionWidget>(true, false, &mOwner, nullptr);
    }
    ~ConditionMenuBench()
    {
        // The widget goes while the repository and the fakes still exist; the members are
        // destroyed only after this body.
        mWidget.reset();
        ZDataRepository::DestroyInstance();
    }
    ConditionMenuBench(const ConditionMenuBench&) = delete;
    ConditionMenuBench& operator=(const ConditionMenuBench&) = delete;

    // Comes first among the members because Qt needs the application object before any widget is
    // constructed.
    QApplication& mApplication = BenchGuiApplication();
    FakeSensorHardware mHardware;
    FakeConnectedSensors mConnected;
    QuietOwner mOwner;
    std::unique_ptr<StartStopConditionWidget> mWidget;
};

void ConditionMeasurementMenu(benchmark::State& state)
{
    ConditionMenuBench bench;
    QMenu* menu = bench.mWidget->GetMeasurementMenu();
    for (auto _ : state)
        emit menu->aboutToShow();
    // Checked after all refills, so it also shows that each one replaces the entries: appending
    // would give 2000 after two openings instead of 1000.
    if (menu->actions().size() != GroupCount * MeasurementsPerGroup)
        state.SkipWithError("the menu does not list every measurement");
    state.counters["entries"] = menu->actions().size();
}

void ConditionMeasurementMenu_Baseline(benchmark::State& state)
{
    ConditionMenuBench bench;
    QMenu* shown = bench.mWidget->GetMeasurementMenu();
    emit shown->aboutToShow();
    QStringList texts;
    for (const QAction* action : shown->actions())
        texts << action->text();
    QMenu menu;
    for (auto _ : state) {
        // Clearing deletes the actions the menu owns, so from the second pass on an iteration pays
        // for removing 1000 entries as well as adding them.
        menu.clear();
        for (const QString& text : qAsConst(texts))
            menu.addAction(text);
    }
    state.counters["entries"] = menu.actions().size();
}

} // namespace

BENCHMARK(ConditionMeasurementMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(ConditionMeasurementMenu_Baseline)->Unit(benchmark::kMillisecond);
