// A hardware set-up of 8 sensor-bus interfaces with 8 sensors each, saved into its "Hardware" element,
// written out, parsed and loaded back by the manager (every interface and sensor rebuilt); against
// writing and parsing the same document with the DOM alone.
#include "bench/BenchApplication.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"

#include <QBuffer>
#include <QDomDocument>

#include <benchmark/benchmark.h>

namespace {

// Runs a set-up of 64 sensors in a circle through one shared hub, and the same XML through the DOM
// alone. SetUpHub creates the hub on first use, and SetUpBytes fills it as a side effect while
// producing the saved form. The timed loop depends on that: its first save writes what SetUpBytes
// loaded, and later ones write what the pass before loaded. As both benchmarks share the hub, each
// resets it once its contents are no longer needed.
constexpr int SetUpInterfaces = 8;
constexpr int SensorsPerInterface = 8;

// The set-up written in SetUpBytes refers to these entries by number: interface type 3 and sensor
// 1001. The eight channels, 0 to 7, match SensorsPerInterface, so raising that constant needs more
// channels here.
const char SetUpCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="3" NameTag="Bus">
<Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/><Channel ID="2" Type="Tolvane"/>
<Channel ID="3" Type="Tolvane"/><Channel ID="4" Type="Tolvane"/><Channel ID="5" Type="Tolvane"/>
<Channel ID="6" Type="Tolvane"/><Channel ID="7" Type="Tolvane"/></Interface></Interfaces>
<Sensors><Sensor ID="1001" Name="Force" Class="1" DefaultRate="10Hz">
<Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="2" Internal="1"/>
<Measurement ID="2" Name="Force" Type="LinearConv" Inputs="1" Params="0.01,0" Visible="1"/>
<Measurement ID="3" Name="Pull" Type="LinearConv" Inputs="1" Params="-0.01,0" Visible="1"/>
</Sensor></Sensors></Datasheets>)";

OrvikHardware& SetUpHub()
{
    BenchApplication();
    // Made once for the whole program, with the catalog loaded before the hub is created.
    static OrvikHardware* hub = [] {
        QBuffer catalog;
        catalog.setData(SetUpCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        OrvikHardware::Create(true, HardwareBuses());
        return OrvikHardware::Instance();
    }();
    return *hub;
}

// The file's bytes of the set-up: written once by hand, loaded and saved once by the manager.
QByteArray SetUpBytes()
{
    // The EUIDs are new on each call, so two calls give different bytes for the same layout.
    QString text = QStringLiteral("<Hardware Version=\"1\">");
    for (int i = 0; i < SetUpInterfaces; ++i) {
        text += QStringLiteral("<Interface Type=\"3\" EUID=\"%1\">").arg(QUuid::createUuid().toString());
        for (int c = 0; c < SensorsPerInterface; ++c)
            text += QStringLiteral("<Channel Index=\"%1\"><Sensor ID=\"1001\"/></Channel>").arg(c);
        text += QStringLiteral("</Interface>");
    }
    text += QStringLiteral("</Hardware>");
    QDomDocument document;
    document.setContent(text);
    OrvikHardware& hub = SetUpHub();
    // Loading and saving once turns the short handwritten text into the form the manager itself
    // writes, which is what the baseline then has to handle.
    hub.Load(document.documentElement());
    QDomDocument saved;
    QDomElement hardware = saved.createElement(QStringLiteral("Hardware"));
    saved.appendChild(hardware);
    hub.Save(hardware);
    return saved.toByteArray();
}

void SaveAndLoadHardwareSetUp(benchmark::State& state)
{
    OrvikHardware& hub = SetUpHub();
    // Called before the timing because it leaves the hub loaded; the bytes themselves play no part
    // in the loop.
    const QByteArray bytes = SetUpBytes();
    for (auto _ : state) {
        QDomDocument saved;
        QDomElement hardware = saved.createElement(QStringLiteral("Hardware"));
        saved.appendChild(hardware);
        hub.Save(hardware);
        const QByteArray written = saved.toByteArray();
        QDomDocument read;
        read.setContent(written);
        hub.Load(read.documentElement());
        benchmark::DoNotOptimize(written.size());
    }
    // Read before the reset below, while the sensors of the last load are still there: 8 × 8 = 64
    // for one complete set-up.
    state.counters["sensors"] = static_cast<double>(hub.GetSensors().size());
    hub.ResetHardware();
    benchmark::DoNotOptimize(bytes.size());
}

void SaveAndLoadHardwareSetUp_Baseline(benchmark::State& state)
{
    QDomDocument document;
    document.setContent(SetUpBytes());
    // SetUpBytes has left the hub loaded; the loop below works on the document alone, so the hub
    // is emptied first.
    SetUpHub().ResetHardware();
    for (auto _ : state) {
        const QByteArray written = document.toByteArray();
        QDomDocument read;
        read.setContent(written);
        benchmark::DoNotOptimize(read.documentElement().childNodes().size());
    }
}

} // namespace

BENCHMARK(SaveAndLoadHardwareSetUp);
BENCHMARK(SaveAndLoadHardwareSetUp_Baseline);
