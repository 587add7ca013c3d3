// The Geiger counter tool's fixed-voltage scroller dragged over its 64 positions, one step per event
// loop turn, against a wireless counter that answers every exchange 20 ms after it arrives: the time
// is the longest step of the drag (the window's worst stall). The baseline is one direct exchange with
// the same counter, waited for on the main thread. Between rounds the tool's last pair is sent and
// answered, outside the timing. Counters: the drag's longest stall and one exchange, in milliseconds.
#include "CrossPlatform/sensortools/GeigerCounterTool.h"
#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
#include "CrossPlatform/sensortools/ScrollBabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int AnswerMs = 20;
const QString CounterName = QStringLiteral("NimboGM 900-064");

// The hub with one connected counter whose custom commands are answered late, and the tool on it.
class GeigerRig
{
public:
    GeigerRig()
    {
        BenchGuiApplication();
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
        QFile file(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR "/datasheets.xml"));
        file.open(QIODevice::ReadOnly);
        QByteArray catalog = file.readAll();
        catalog.replace("</Interfaces>",
            "<Interface ID=\"1064\" NameTag=\"NimboGM\" ListNameTag=\"NimboGM\">"
            "<Channel ID=\"0\" NameTag=\"WirelessChannel\" SensorID=\"2079\"/></Interface></Interfaces>");
        QBuffer buffer(&catalog);
        buffer.open(QIODevice::ReadOnly);
        ZDatasheetCatalog::Instance().LoadFrom(buffer);
        ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
        SetBLEModelNames({ { QStringLiteral("NimboGM"), 1064 } });
        ZUndoStack::Initialize(true);
        UsbDriverMgrList::CreateManagers(true);
        HardwareBuses buses;
        buses.mBridgeScanner = [this] { return static_cast<ZBLEScanner*>(&mScanner); };
        OrvikHardware::Create(true, std::move(buses));
        mScanner.StartScan();
        mScanner.Advertise(CounterName, -40);
        mCounter = std::make_unique<SimulatedWirelessSensor>(CounterName, 1);
        mCounter->AttachTo(*mScanner.Device(CounterName));
        mInterface = dynamic_cast<BLEInterface*>(OrvikHardware::Instance()->AddInterface(1064, 0));
        if (mInterface && mInterface->ConnectToHardware(CounterName)) {
            mScanner.Device(CounterName)->WaitUntilDelivered(5000);
            OrvikHardware::Instance()->PollForConnections();
        }
        mTool = std::make_unique<GeigerCounterTool>();
        GeigerCounterWidget* widget = mTool->GetWidget();
        widget->SlotProfileSelected(widget->GetProfileMenu()->actions().at(1));
        mBar = widget->GetScroller(GeigerCounterWidget::FixedVoltage)->GetScrollBar();
        Settle();
        mCounter->SetAnswerDelay(OrvikBLEProtocol::CUSTOM_CMD, AnswerMs);
    }
    ~GeigerRig()
    {
        Settle();
        mTool.reset();
        OrvikHardware::Destroy();
        mCounter->Detach();
        ZUndoStack::DestroyInstance();
    }
    bool IsReady() const { return mInterface && mBar; }

    // The longest step, in seconds, of a drag from one end of the scroller to the other.
    double Drag(bool upwards)
    {
        qint64 longestNs = 0;
        QElapsedTimer step;
        for (int i = 0; i <= ScrollBabel::LastPosition; ++i) {
            step.start();
            mBar->setValue(upwards ? i : ScrollBabel::LastPosition - i);
            QCoreApplication::processEvents();
            longestNs = std::max(longestNs, step.nsecsElapsed());
        }
        return double(longestNs) * 1e-9;
    }
    // One exchange with the counter, answered before it returns, in seconds.
    double Exchange()
    {
        QElapsedTimer exchange;
        exchange.start();
        bool beeping = false;
        mInterface->GetGmState(beeping);
        return double(exchange.nsecsElapsed()) * 1e-9;
    }
    // The last pair sent and answered.
    void Settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (mInterface && mInterface->IsSendingGeigerVoltages() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

private:
    SimulatedBLEScanner mScanner;
    std::unique_ptr<SimulatedWirelessSensor> mCounter;
    BLEInterface* mInterface = nullptr;
    std::unique_ptr<GeigerCounterTool> mTool;
    QScrollBar* mBar = nullptr;
};

GeigerRig& Rig()
{
    static GeigerRig rig;
    return rig;
}

void BM_GeigerDrag(benchmark::State& state)
{
    GeigerRig& rig = Rig();
    if (!rig.IsReady()) {
        state.SkipWithError("the simulated counter did not connect");
        return;
    }
    bool upwards = true;
    double longest = 0.0;
    double exchanges = 0.0;
    for (auto _ : state) {
        const double stall = rig.Drag(upwards);
        state.SetIterationTime(stall);
        longest = std::max(longest, stall);
        upwards = !upwards;
        rig.Settle();
        // Outside the manual time: the baseline's figure printed beside the stall.
        exchanges += rig.Exchange();
    }
    state.counters["stall_ms"] = longest * 1e3;
    state.counters["exchange_ms"] = exchanges * 1e3 / double(state.iterations());
}
BENCHMARK(BM_GeigerDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);

void BM_GeigerDrag_Baseline(benchmark::State& state)
{
    GeigerRig& rig = Rig();
    if (!rig.IsReady()) {
        state.SkipWithError("the simulated counter did not connect");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(rig.Exchange());
}
BENCHMARK(BM_GeigerDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);

} // namespace
