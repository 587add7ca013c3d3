// The first point page of the calibration wizard refreshing the live readings of eight probes, 1000
// ticks at a time, against a loop that reads the same eight raw values, formats them and sets the same
// eight item texts and the live entry directly. Counter: the review rows made per 1000 ticks (0).
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationPointPage.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "bench/BenchGuiApplication.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"

#include <QBuffer>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The scene loads a small catalog, puts simulated probes on two interfaces and opens a calibration
// wizard whose page lists them. Both benchmarks build the scene first and give up with an error
// unless the page exists and every probe was registered. One then calls the page's own refresh,
// the other repeats the reading, formatting and text setting by hand on the same widgets. Values
// come from a counter in each interface, so no real device is involved.
constexpr int Ticks = 1000;
// Two interfaces of four ports, with one sensor on each port. The scene's setup has to yield
// exactly this number or the benchmarks skip.
constexpr int Probes = 8;
constexpr int BenchInterface = 9400;

// The IDs here must agree with the code: interface 9400 is BenchInterface, sensor 9401 is the one
// placed on each port, and channels 0 to 3 match the port loop. Level takes measurement 0, the
// internal Raw, as its input.
QByteArray RefreshCatalog()
{
    return R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <GenericMeasurements><GenericMeasurement ID="4" Name="Voltage" UnitGroup="4"/></GenericMeasurements>
  <Units><UnitGroup ID="4" Name="Voltage" Default="V" USDefault="V"><Unit ID="0" Tag="V" Scale="1" Offset="0"/></UnitGroup></Units>
  <Interfaces>
    <Interface ID="9400" NameTag="Bench">
      <Channel ID="0" Type="Tolvane" NameTag="PortN" Ordinal="1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="PortN" Ordinal="2" ChannelIDTag="P2"/>
      <Channel ID="2" Type="Tolvane" NameTag="PortN" Ordinal="3" ChannelIDTag="P3"/>
      <Channel ID="3" Type="Tolvane" NameTag="PortN" Ordinal="4" ChannelIDTag="P4"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="9401" Name="Probe" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
}

// A changing raw reading per measurement, so that every tick formats new text.
class ReadingInterface : public RecordingInterface
{
public:
    explicit ReadingInterface(CallJournal& journal, const QString& name)
        : RecordingInterface(journal, name, 4)
    {
    }
    // The counter belongs to the interface and ignores which measurement asks, so successive reads
    // return 0.001, 0.002, 0.003 whichever of its probes they are for.
    double ReadSingleSample(OrvikMeasurement*) override { return mNext += 0.001; }

private:
    double mNext = 0.0;
};

// Two interfaces of four probes each, in a wizard on its first point page.
struct RefreshScene
{
    RefreshScene()
    {
        UsbDriverMgrList::CreateManagers(true);
        QBuffer buffer;
        buffer.setData(RefreshCatalog());
        // The catalog is loaded before the interfaces build their channels and place sensors,
        // since both steps refer to its IDs.
        ZDatasheetCatalog::Instance().LoadFrom(buffer);
        OrvikHardware::Create(true, HardwareBuses());
        OrvikHardware* hub = OrvikHardware::Instance();
        for (int board = 0; board < 2; ++board) {
            auto* iface = new ReadingInterface(mJournal, QStringLiteral("B%1").arg(board));
            hub->AppendInterface(iface);
            iface->SetConnected(true);
            iface->BuildChannels(BenchInterface);
            for (int port = 0; port < 4; ++port) {
                OrvikSensor* sensor = iface->PlaceSensor(9401, port);
                // A sensor that could not be placed is passed over here; the probe count then
                // falls short of eight and the benchmark reports it.
                if (sensor)
                    sensor->Announce();
            }
        }
        mWizard = std::make_unique<CalibrationWizard>(nullptr);
        CalibrationHelper* helper = mWizard->GetHelper();
        helper->RefreshSensorLists();
        // Starts from an empty list, so that only the probes added below are counted.
        helper->ClearProbes();
        for (Korvel::ISensor* sensor : qAsConst(helper->mCalibratableSensors)) {
            for (Korvel::IMeasurement* measurement : helper->GetCalibratableMeasurements(sensor))
                helper->AddProbe(measurement->GetCalibration());
        }
        // A page of another type gives null, which the benchmarks check before they use the scene.
        mPage = dynamic_cast<CalibrationPointPage*>(mWizard->Page(4));
        if (mPage)
            mPage->InitializePage();
    }
    ~RefreshScene()
    {
        // The wizard is destroyed while the hardware still exists. mPage must not be used after
        // this.
        mWizard.reset();
        OrvikHardware::Destroy();
    }
    // Counts the items at every depth of the review tree. It dereferences mPage, so callers check
    // that first.
    int Rows() const
    {
        int rows = 0;
        for (QTreeWidgetItemIterator it(mPage->GetReviewTree()); *it; ++it)
            ++rows;
        return rows;
    }

    // Both interfaces are constructed with this journal. It outlives the destructor body, where
    // the hardware is destroyed.
    CallJournal mJournal;
    std::unique_ptr<CalibrationWizard> mWizard;
    CalibrationPointPage* mPage = nullptr;
};

void CalibrationPageRefresh(benchmark::State& state)
{
    BenchGuiApplication();
    RefreshScene scene;
    if (!scene.mPage || scene.mWizard->GetHelper()->GetProbeCount() != Probes) {
        state.SkipWithError("the scene has no eight probes");
        return;
    }
    const int before = scene.Rows();
    for (auto _ : state) {
        for (int tick = 0; tick < Ticks; ++tick)
            scene.mPage->RefreshLiveValues();
    }
    // The difference covers the whole run, three iterations of 1000 ticks, and stays 0 when the
    // refresh reuses the existing rows.
    state.counters["rows_made"] = scene.Rows() - before;
}

void CalibrationPageRefresh_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    RefreshScene scene;
    if (!scene.mPage || scene.mWizard->GetHelper()->GetProbeCount() != Probes) {
        state.SkipWithError("the scene has no eight probes");
        return;
    }
    CalibrationHelper* helper = scene.mWizard->GetHelper();
    // Fetched once before timing, so the loop pays only for reading, formatting and setting texts.
    // Item i is paired with probe i below.
    const QVector<QTreeWidgetItem*> items = scene.mPage->GetValueItems();
    ZNumberEdit* live = scene.mPage->GetLiveEdit();
    for (auto _ : state) {
        for (int tick = 0; tick < Ticks; ++tick) {
            // One formatter is made per tick and shared by its nine texts.
            ZNumberFormatter formatter;
            double last = 0.0;
            for (int i = 0; i < items.size(); ++i) {
                last = helper->GetCurrentRawValue(i);
                items.at(i)->setText(1, helper->FormatValueWith(last, formatter));
            }
            // The live entry shows the value left over from the last probe in the loop, formatted
            // a second time.
            live->setText(helper->FormatValueWith(last, formatter));
        }
    }
    // A constant, since this loop only sets texts on items that already exist.
    state.counters["rows_made"] = 0;
}

} // namespace

// A fixed count of three iterations makes 3000 ticks for each benchmark, so both do the same
// number of refreshes.
BENCHMARK(CalibrationPageRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CalibrationPageRefresh_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
