// The hardware set-up panel following the hub while an interface with 8 sensors arrives from a saved
// set-up and goes again: the hub's events with the panel's blocks, rows and absent-sensor list kept in
// step and their deferred deletions run; against the same loads and resets with no panel listening.
// Counters: rebuilds of the absent-sensor list and blocks per round.
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

constexpr int PanelSensors = 8;

const char PanelCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="3" NameTag="Bus">
<Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/><Channel ID="2" Type="Tolvane"/>
<Channel ID="3" Type="Tolvane"/><Channel ID="4" Type="Tolvane"/><Channel ID="5" Type="Tolvane"/>
<Channel ID="6" Type="Tolvane"/><Channel ID="7" Type="Tolvane"/></Interface></Interfaces>
<Sensors><Sensor ID="1001" Name="Force" Class="1" DefaultRate="10Hz">
<Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="2" Internal="1"/>
<Measurement ID="2" Name="Force" Type="LinearConv" Inputs="1" Params="0.01,0" Visible="1"/>
</Sensor></Sensors></Datasheets>)";

OrvikHardware& PanelHub()
{
    BenchGuiApplication();
    static OrvikHardware* hub = [] {
        // The program's pictures, so that rows and titles read what they read in the program.
        SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QBuffer catalog;
        catalog.setData(PanelCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        OrvikHardware::Create(true, HardwareBuses());
        return OrvikHardware::Instance();
    }();
    return *hub;
}

QDomDocument PanelSetUp()
{
    QString text = QStringLiteral("<Hardware Version=\"1\"><Interface Type=\"3\" EUID=\"%1\">")
                       .arg(QUuid::createUuid().toString());
    for (int c = 0; c < PanelSensors; ++c)
        text += QStringLiteral("<Channel Index=\"%1\"><Sensor ID=\"1001\"/></Channel>").arg(c);
    text += QStringLiteral("</Interface></Hardware>");
    QDomDocument document;
    document.setContent(text);
    return document;
}

// Every posted event is handed out, as the event loop would, deferred deletions among them.
void ArriveAndGo(OrvikHardware& hub, const QDomDocument& setUp)
{
    hub.Load(setUp.documentElement());
    QCoreApplication::sendPostedEvents();
    hub.ResetHardware();
    QCoreApplication::sendPostedEvents();
}

void HardwareSetupPanelFollowsAnInterface(benchmark::State& state)
{
    OrvikHardware& hub = PanelHub();
    const QDomDocument setUp = PanelSetUp();
    HardwareSetupMainWidget panel(nullptr);
    const int before = panel.GetDisconnectedRebuildCount();
    long rounds = 0;
    for (auto _ : state) {
        ArriveAndGo(hub, setUp);
        ++rounds;
    }
    state.counters["absent_list_rebuilds_per_round"]
        = rounds ? double(panel.GetDisconnectedRebuildCount() - before) / double(rounds) : 0.0;
    state.counters["blocks_left"] = double(panel.GetBlocks().size());
}

void HardwareSetupPanelFollowsAnInterface_Baseline(benchmark::State& state)
{
    OrvikHardware& hub = PanelHub();
    const QDomDocument setUp = PanelSetUp();
    for (auto _ : state)
        ArriveAndGo(hub, setUp);
}

} // namespace

BENCHMARK(HardwareSetupPanelFollowsAnInterface);
BENCHMARK(HardwareSetupPanelFollowsAnInterface_Baseline);
