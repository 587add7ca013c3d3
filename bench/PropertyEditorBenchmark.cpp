// A 100-step drag on the double slider of the demo object's zoom, every step written to the object
// through its manager and the object controller, which pushes one undo command per step unless the
// item controls its own undo; the baseline writes the same 100 values straight to the property. And
// opening the data-source menu of an experiment with 10 sensors of 5 measurements and 100
// calculations, the menu built afresh from the repository's summary, against filling a menu with 150
// prepared actions.
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/EditorHarness.h"
#include "tests/support/properties/SliderDrag.h"
#include "tests/support/properties/TestObjectController.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include <QMenu>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both drags and their baseline take this count through DragPositions, so all three write equally
// many values per iteration.
constexpr int DragSteps = 100;
constexpr int Sensors = 10;
constexpr int MeasurementsPerSensor = 5;
constexpr int Calculations = 100;
// 10 * 5 + 100 = 150, as the sensors themselves add no entry. The real menu is checked against
// this number and the baseline prepares as many actions, which keeps the two comparable.
constexpr int MenuEntries = Sensors * MeasurementsPerSensor + Calculations;

// Drops messages of every severity, so a warning that would explain a failed run is lost too while
// this is installed.
void QuietEditorMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// The slider positions of a drag back and forth over the zoom's 14 steps, each a step from the last.
QList<int> DragPositions()
{
    QList<int> positions;
    for (int step = 1; step <= DragSteps; ++step) {
        // A triangle wave of period 28: step 14 gives 14, step 15 gives 13, step 28 gives 0, and
        // step 100 has phase 16 and ends at 12. Neighbours differ by exactly one, and since a
        // QSlider signals only a changed value, no step is swallowed as a repeat.
        const int phase = step % 28;
        positions << (phase <= 14 ? phase : 28 - phase);
    }
    return positions;
}

// Looked up by object name under the singleton, so it may be called only between ZUndoStack's
// Initialize and DestroyInstance. findChild returns null when no child has the name.
QUndoStack* MainStack()
{
    return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
}

void DragZoom(benchmark::State& state, bool userControlledUndo)
{
    // Stands before any widget is made, since Qt aborts on a QWidget constructed without a
    // QApplication.
    BenchGuiApplication();
    // The handler is process-wide; the previous one is kept so that it can be put back after the
    // loop.
    const QtMessageHandler previous = qInstallMessageHandler(&QuietEditorMessages);
    DemoObject::RegisterValueTypes();
    ZUndoStack::Initialize(true);
    // Declared before the controller, which is given its address, and therefore destroyed after
    // it.
    DemoObject demo;
    TestObjectController controller;
    controller.SetObject(&demo, true);
    auto* zoom = dynamic_cast<ZProperty*>(controller.Item(QStringLiteral("Zoom")));
    // A missing item, or one that is no ZProperty, leaves the manager null as well, so the one
    // check below covers both failures.
    ZPropertyManagerBase* manager = zoom ? controller.ManagerOf(qMetaTypeId<ZDoubleRangeType>()) : nullptr;
    if (!manager) {
        state.SkipWithError("no zoom item");
        return;
    }
    zoom->SetUserControlledUndoCommand(userControlledUndo);
    EditorHarness<ZDoubleRangeSliderWidget> slider(zoom, manager->Value(zoom));
    slider.FollowManager(manager);
    slider->resize(300, 30);
    slider->show();
    // The drag moves this inner slider because DragPositions yields its integer positions, not
    // zoom values.
    QSlider* inner = slider->findChild<ZDoubleSlider*>()->GetSlider();
    const QList<int> positions = DragPositions();
    int pushed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last drag ended at 12. Going back to 0 makes the first step, to 1, a real change
        // again; the stack is cleared afterwards so that nothing this reset may push is counted.
        inner->setValue(0);
        MainStack()->clear();
        state.ResumeTiming();
        SliderDrag::Drag(inner, positions);
        // The stack was emptied before the drag, so this is the count of one drag, and the counter
        // reports the last iteration's, not a sum.
        pushed = MainStack()->count();
    }
    state.counters["commands"] = pushed;
    qInstallMessageHandler(previous);
    ZUndoStack::DestroyInstance();
}

void PropertyEditorSliderDrag(benchmark::State& state)
{
    DragZoom(state, false);
}
BENCHMARK(PropertyEditorSliderDrag)->Unit(benchmark::kMicrosecond);

void PropertyEditorSliderDragUserControlled(benchmark::State& state)
{
    DragZoom(state, true);
}
BENCHMARK(PropertyEditorSliderDragUserControlled)->Unit(benchmark::kMicrosecond);

void PropertyEditorSliderDrag_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject::RegisterValueTypes();
    DemoObject demo;
    const QList<int> positions = DragPositions();
    for (auto _ : state) {
        // Position 0 gives 0.5 and 14 gives 4.0, the ends of the range; the final position, 12,
        // gives 3.5.
        for (int position : positions)
            demo.setProperty("Zoom", QVariant::fromValue(ZDoubleRangeType(0.5, 4.0, 0.5 + 0.25 * position)));
    }
}
BENCHMARK(PropertyEditorSliderDrag_Baseline)->Unit(benchmark::kMicrosecond);

// The repository with its sensors and calculations while it lives.
class LargeExperiment
{
public:
    // Fills the one global repository, so only one object of this class may live at a time. The
    // sources are handed over as raw pointers and none is kept or deleted here.
    LargeExperiment()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository* repository = ZDataRepository::Instance();
        for (int s = 0; s < Sensors; ++s) {
            FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
            mConnected.Add(QStringLiteral("Sensor %1").arg(s), 0.1).mSensor = sensor.Handle();
            for (int m = 0; m < MeasurementsPerSensor; ++m) {
                // The number passed counts from 1 while the name counts from 0: s = 2, m = 3
                // passes 4 and is called "Measurement 2.3".
                FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor, m + 1);
                hardware.mFacts.mName = QStringLiteral("Measurement %1.%2").arg(s).arg(m);
                auto* mirror = new ZSensorMeasurement(hardware.mFacts.mId);
                mirror->AttachHardwareMeasurement(hardware.Handle());
                repository->AddDataSource(mirror);
            }
        }
        for (int c = 0; c < Calculations; ++c) {
            auto* calculation = new TestDataMeasurement(1007);
            calculation->SetLongName(QStringLiteral("Calculation %1").arg(c));
            repository->AddDataSource(calculation);
        }
    }
    // Runs before the members are destroyed, so the repository goes while the fake hardware its
    // mirrors are attached to still exists.
    ~LargeExperiment() { ZDataRepository::DestroyInstance(); }
    LargeExperiment(const LargeExperiment&) = delete;
    LargeExperiment& operator=(const LargeExperiment&) = delete;

private:
    FakeSensorHardware mHardware;
    FakeConnectedSensors mConnected;
};

void PropertyEditorDataMenu(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject::RegisterValueTypes();
    LargeExperiment experiment;
    ZDataTokenEditor editor;
    // Emitting aboutToShow by hand runs the connected refill without opening a popup, so no window
    // or painting is timed.
    QMenu* menu = editor.GetButton()->menu();
    for (auto _ : state)
        emit menu->aboutToShow();
    // An exact match after many refills also shows that each one replaces the entries: appending
    // would give 300 after two.
    if (menu->actions().size() != MenuEntries)
        state.SkipWithError("the menu lacks sources");
}
BENCHMARK(PropertyEditorDataMenu)->Unit(benchmark::kMillisecond);

void PropertyEditorDataMenu_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QMenu menu;
    std::vector<std::unique_ptr<QAction>> prepared;
    for (int i = 0; i < MenuEntries; ++i)
        prepared.push_back(std::make_unique<QAction>(QStringLiteral("Source %1 (m)").arg(i)));
    for (auto _ : state) {
        // QMenu::clear deletes only actions the menu owns. These have no parent and belong to the
        // vector, so they survive to be added again.
        menu.clear();
        for (const auto& action : prepared)
            menu.addAction(action.get());
    }
}
BENCHMARK(PropertyEditorDataMenu_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
