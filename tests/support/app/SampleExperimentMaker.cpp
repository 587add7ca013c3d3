// Writes the sample experiment that the program ships: the program's own start-up, a workbook of eight
// pages (the last a circuit of a battery, an ammeter and a lamp), two seconds of a voltage probe on a
// simulated universal interface recorded by the program's own controller, and its own save, in a throw-away
// profile on the offscreen platform. scripts/make-sample-experiment runs it whenever the file format changes.
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/meters/VNDataMeter.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "CrossPlatform/scope/VNScope.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/version/ProgramVersion.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/app/ProgramArguments.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"
#include "tests/support/usb/SimulatedUsbBus.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

constexpr int SamplePageCount = 8;
constexpr int VoltageProbe = 3006;
constexpr int ProbePort = 4;
constexpr qint64 RecordMs = 2000;

// Plugs a universal interface with a voltage probe into a simulated bus beside the real ones, lets
// the hub find it and records one run through the controller. False when no run was recorded.
bool RecordSampleRun(SimulatedUsbBus& bus)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!hub || !control)
        return false;
    auto simulated = std::make_shared<SimulatedUniversalInterface>(UsbVendorSettings::MakerVendorId(), 12);
    // Zero codes at mid-range and a reference code that keeps the converter's wide span, as a
    // calibrated interface reports them, so the probe reads what its range allows.
    simulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
    simulated->SetReferenceCode(4970);
    simulated->SetSensor(ProbePort, SimulatedSensor { VoltageProbe, QByteArray(), QByteArray() });
    // A triangle of about ±4 V at the probe, one period a run: its datasheet takes 10 V at the input for 0 V.
    simulated->SetCodeSource(
        [](int, qint64 frame) { return quint16(std::abs(int(frame % 40) - 20) * 150 + 2760); });
    UsbDriverMgrList::AddManager(bus.MakeManager());
    bus.Plug(simulated);
    hub->PollForConnections();
    simulated->SetPortStatus(1u << ProbePort);
    hub->PollForConnections();
    if (hub->GetSensors().isEmpty())
        return false;
    // The run is recorded at the common rate; alone, the probe has a rate of its own, the one the
    // control bar shows and steps. Both are the run's 20 Hz, the probe's set as its step sets it.
    auto* settings = dynamic_cast<ZExperimentSettings*>(control->GetActiveSettings());
    if (!settings || settings->IsUsingCommonSamplingRate())
        return false;
    SamplingRate rate(20.0, int32_t(SamplingRate::Hertz));
    settings->SetSensorSamplingRate(hub->GetSensors().first(), rate);
    settings->SetCommonSamplingRate(rate);
    ZNumberedObjectID run;
    if (!control->RecordNewRun(run))
        return false;
    // The hub's data poll every 10 ms, as its own timer would, for the length of the run.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [hub] { hub->PollForData(); });
    poll.start(10);
    QTimer::singleShot(RecordMs, &loop, &QEventLoop::quit);
    loop.exec();
    poll.stop();
    control->Stop();
    return true;
}

// The repository's source of the probe's voltage, or null.
ZData::IDataSource* ProbeVoltageSource()
{
    OrvikMeasurement* measurement = nullptr;
    for (Korvel::ISensor* sensor : OrvikHardware::Instance()->GetSensors()) {
        if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
            measurement = own->FindMeasurementById(1);
    }
    return measurement ? ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()) : nullptr;
}

// The line graphs of the shown page with their time and voltage axes fitted to the recorded run, a
// twentieth of its extent beyond either end: a graph made by a drop starts at its default ranges.
void FitShownGraphsToTheRun(Workbook& workbook)
{
    auto* voltage = dynamic_cast<ZDataMeasurement*>(ProbeVoltageSource());
    QList<QUuid> runs;
    if (voltage)
        voltage->GetDataSetIds(runs, ZData::IDataMeasurement::SelectRecorded);
    ZDataSet* run = runs.isEmpty() ? nullptr : voltage->LookupDataSet(runs.last());
    double low[2] = { std::numeric_limits<double>::max(), std::numeric_limits<double>::max() };
    double high[2] = { std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest() };
    for (uint32_t i = 0; run && i < run->GetCount(); ++i) {
        ZDataValue values[2];
        run->GetIndependentValue(i, values[0]);
        run->GetValue(i, values[1]);
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], values[axis].GetValue());
            high[axis] = std::max(high[axis], values[axis].GetValue());
        }
    }
    if (!(low[0] < high[0] && low[1] < high[1])) {
        std::fprintf(stderr, "no run to fit the graphs' axes to\n");
        return;
    }
    WorkbookPage* page = workbook.GetPage(workbook.currentIndex());
    for (WorkbookItem* item : page ? page->GetContentScene()->GetItems() : QList<WorkbookItem*>()) {
        auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
        VNPlotArea* plotArea = graph ? graph->GetPlotAreas().value(0) : nullptr;
        if (!plotArea)
            continue;
        ZLinearAxis* axes[2] = { plotArea->GetIndependentAxis(), plotArea->GetLeftAxes().value(0) };
        for (int axis = 0; axis < 2; ++axis) {
            const double margin = (high[axis] - low[axis]) / 20.0;
            if (!axes[axis] || !axes[axis]->SetRange(low[axis] - margin, high[axis] + margin))
                std::fprintf(stderr, "a graph's axis was not fitted to the run\n");
        }
    }
}

// A line graph of the recorded voltage against time on the first page, made as a drop of the
// measurement on the page makes it.
void AddSampleGraph(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    DisplayPluginInfo kind;
    QMimeData drop;
    if (source)
        source->GetDataToken().WriteToMimeData(drop);
    WorkbookItem* item
        = source && DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::LineGraphClass, kind)
        ? workbook.GetPage(0)->GetContentScene()->AddDisplay(kind, &drop)
        : nullptr;
    if (!item || !qobject_cast<VNLineGraph*>(item->GetContentWidget()))
        std::fprintf(stderr, "no line graph was added\n");
}

// A digits display on the first page showing the recorded probe's newest value.
void AddSampleDigits(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    WorkbookItem* item = source
        ? workbook.GetPage(0)->GetContentScene()->AddDisplay(DisplayClassNames::DataDigitsClass)
        : nullptr;
    auto* digits = item ? dynamic_cast<VNDataDigits*>(item->GetContentWidget()) : nullptr;
    if (!digits) {
        std::fprintf(stderr, "no digits display was added\n");
        return;
    }
    digits->SetDataToken(source->GetDataToken());
}

// The four analog meter styles on the third page, each showing the probe with its statistics marks.
void AddSampleMeters(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    WorkbookPage* page = workbook.GetPage(2);
    if (!source || !page) {
        std::fprintf(stderr, "no analog meters were added\n");
        return;
    }
    // Each new item makes the page arrange its items again, into tiles.
    for (int style = 0; style < 4; ++style) {
        WorkbookItem* item = page->GetContentScene()->AddDisplay(DisplayClassNames::DataMeterClass);
        auto* meter = item ? dynamic_cast<VNDataMeter*>(item->GetContentWidget()) : nullptr;
        if (!meter) {
            std::fprintf(stderr, "no analog meter was added\n");
            return;
        }
        ZDataToken token = source->GetDataToken();
        meter->SlotUserRequestMeasurementChange(nullptr, token);
        meter->SetMeterStyle(ZListType(style, meter->GetMeterStyleValue().GetNames()), false);
        ZCheckListWithStateType statistics = meter->GetStatistics();
        statistics.mState = true;
        for (int mark = 0; mark < 4; ++mark)
            statistics.mChecks[mark] = true;
        meter->SetStatistics(statistics);
    }
}

// A vertical and a horizontal bar meter with readout on the second page, both showing the probe.
void AddSampleBarMeters(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    WorkbookPage* page = workbook.GetPage(1);
    if (!source || !page) {
        std::fprintf(stderr, "no bar meters were added\n");
        return;
    }
    // The page tiles its displays as they come.
    for (bool horizontal : { false, true }) {
        WorkbookItem* item = page->GetContentScene()->AddDisplay(DisplayClassNames::BarMeterClass);
        auto* meter = item ? dynamic_cast<VNBarMeter*>(item->GetContentWidget()) : nullptr;
        if (!meter) {
            std::fprintf(stderr, "no bar meter was added\n");
            return;
        }
        ZDataToken token = source->GetDataToken();
        meter->GetBarColumn(0)->SlotUserRequestMeasurementChange(nullptr, token);
        meter->SetShowDigitalReadout(true);
        meter->SetUseHorizontalLayout(horizontal);
    }
}

// A table beside the graph on the first page with the recorded run's time and voltage, dropped as a
// person drops them from the data panel, its statistics shown and its calculation editor open.
void AddSampleTable(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    WorkbookPage* page = workbook.GetPage(0);
    WorkbookItem* item = measurement && page
        ? page->GetContentScene()->AddDisplay(DisplayClassNames::DataTableClass)
        : nullptr;
    auto* table = item ? dynamic_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    if (!table) {
        std::fprintf(stderr, "no table was added\n");
        return;
    }
    // The run the probe recorded, in the voltage and in the time it was recorded on.
    QList<QUuid> runs;
    measurement->GetDataSetIds(runs, ZData::IDataMeasurement::SelectRecorded);
    ZDataToken voltage = source->GetDataToken();
    ZDataToken time = ZDataRepository::Instance()->GetMasterTimeToken();
    if (!runs.isEmpty()) {
        voltage.SetDataSetID(runs.last());
        time.SetDataSetID(runs.last());
    }
    QMimeData mime;
    time.WriteToMimeDataAlt(mime);
    voltage.WriteToMimeData(mime);
    if (!table->ApplyDroppedData(&mime))
        std::fprintf(stderr, "the table took no data\n");
    ZCheckListWithStateType statistics = table->GetStatistics();
    statistics.mState = true;
    table->SetStatistics(statistics);
    table->SetCalculationEditorVisible(true);
}

// A scope on the fourth page following the probe, with its trigger on at the rising edge.
void AddSampleScope(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    WorkbookPage* page = workbook.GetPage(3);
    WorkbookItem* item
        = source && page ? page->GetContentScene()->AddDisplay(DisplayClassNames::ScopeClass) : nullptr;
    auto* scope = item ? dynamic_cast<VNScope*>(item->GetContentWidget()) : nullptr;
    if (!scope) {
        std::fprintf(stderr, "no scope was added\n");
        return;
    }
    scope->SetDataSource(source->GetEUID().toString());
    VNScopeTriggerControl* trigger = scope->GetTriggerControl();
    trigger->SetTriggerEnabled(true);
    // A trace of the fewest points over the whole run: it shows the run, and the rate the scope
    // sets for its page is the one the run was recorded at (50 points 50 ms apart).
    trigger->AddPointsPerTrace(-VNScopeTriggerControl::MaximumPointsPerTrace);
    if (ZLinearAxis* time = trigger->GetTimeAxis())
        time->SetRange(0.0, RecordMs / 1000.0 * 1.25);
}

// A histogram and a spectrum of the probe's run side by side on the sixth page; the spectrum's
// frequency axis ends at half the sampling rate of the run.
void AddSampleSpectra(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    WorkbookPage* page = workbook.GetPage(5);
    if (!source || !page) {
        std::fprintf(stderr, "no histogram or spectrum was added\n");
        return;
    }
    WorkbookItem* item = page->GetContentScene()->AddDisplay(DisplayClassNames::HistogramDisplayClass);
    auto* histogram = item ? dynamic_cast<VNHistogramDisplay*>(item->GetContentWidget()) : nullptr;
    if (histogram) {
        histogram->SetDataSource(source->GetEUID().toString());
        histogram->SetBinWidthValue(0.5);
    } else {
        std::fprintf(stderr, "no histogram was added\n");
    }
    item = page->GetContentScene()->AddDisplay(DisplayClassNames::SpectralAnalyzerClass);
    auto* spectrum = item ? dynamic_cast<VNSpectralAnalyzer*>(item->GetContentWidget()) : nullptr;
    if (!spectrum || spectrum->GetPlotAreas().isEmpty()) {
        std::fprintf(stderr, "no spectrum was added\n");
        return;
    }
    // The spectrum takes the bundles' sample counts rather than driving the controller's capture.
    spectrum->SetManualMode(false);
    spectrum->SetDataSource(source->GetEUID().toString());
    if (ZLinearAxis* frequency = spectrum->GetPlotAreas().first()->GetIndependentAxis())
        frequency->SetRange(0, 10);
}

// A graph on the fifth page with its legend, showing the probe's run and a threshold at a constant
// of 2 (a hard-threshold marker).
void AddSampleLegendGraph(Workbook& workbook)
{
    ZData::IDataSource* source = ProbeVoltageSource();
    WorkbookPage* page = workbook.GetPage(4);
    WorkbookItem* item
        = source && page ? page->GetContentScene()->AddDisplay(DisplayClassNames::LineGraphClass) : nullptr;
    auto* graph = item ? dynamic_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    if (!graph) {
        std::fprintf(stderr, "no graph was added\n");
        return;
    }
    const ZDataToken threshold = ZDataRepository::Instance()->CreateConstant(
        QStringLiteral("Threshold"), ZDataValue::MakeSet(2.0), true);
    for (ZDataToken token : { source->GetDataToken(), threshold }) {
        token.SetDataSetID(QUuid());
        QMimeData mime;
        token.WriteToMimeData(mime);
        if (!graph->ApplyDroppedData(&mime))
            std::fprintf(stderr, "the graph took no data\n");
    }
    if (!graph->GetPlotAreas().isEmpty())
        graph->GetPlotAreas().first()->SetShowLegend(true);
}

// The recorded run's trial "Cold", the trial "Warm" without runs and the trial "Hot" with two empty runs
// (no measurement holds data in them), so the trial table merges Hot's cells while every other page keeps
// the one recorded run; the recorded run and its trial stay current.
void MakeSampleTrials()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    if (!repository || !parameters)
        return;
    const char* const names[] = { "Cold", "Warm", "Hot" };
    for (uint32_t trial = 1; trial <= 3; ++trial) {
        if (!repository->TrialExists(trial))
            repository->CreateTrial(trial, QString());
        parameters->SetTrialParameterValue(
            trial, BuiltInParameterIds[TrialNameParameter], QString::fromLatin1(names[trial - 1]));
    }
    ZExperimentControl* control = ZExperimentControl::Instance();
    const uint32_t current = repository->GetCurrentTrialNumber();
    const ZNumberedObjectID recorded = control->GetCurrentRun();
    repository->SetCurrentTrial(3);
    control->CreateEmptyRun();
    control->CreateEmptyRun();
    repository->SetCurrentTrial(current);
    control->SetCurrentRun(recorded);
}

// A trial table on the seventh page: run numbers by trial, the trials' water temperatures and the
// frame around the current trial.
void AddSampleTrialTable(Workbook& workbook)
{
    WorkbookPage* page = workbook.GetPage(6);
    DisplayPluginInfo kind;
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    if (!page || !parameters
        || !DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::DataTableClass, kind)) {
        std::fprintf(stderr, "no trial table was added\n");
        return;
    }
    kind.mClassName = DisplayClassNames::TrialTableClass;
    WorkbookItem* item = page->GetContentScene()->AddDisplay(kind, nullptr);
    auto* table = item ? dynamic_cast<VNTrialTable*>(item->GetContentWidget()) : nullptr;
    if (!table) {
        std::fprintf(stderr, "no trial table was added\n");
        return;
    }
    const QUuid temperature = QUuid::createUuid();
    parameters->AddTrialParameter(temperature, QStringLiteral("Water"), 1);
    const char* const values[] = { "4", "20", "60" };
    for (uint32_t trial = 1; trial <= 3; ++trial)
        parameters->SetTrialParameterValue(trial, temperature, QString::fromLatin1(values[trial - 1]));
    ZDataRepository::Instance()->CreateDataParameterMeasurement(temperature);
    VNTableCommandSteps::Bind(table->GetContentTable(), 1, table->ParameterToken(temperature, nullptr));
}

// HOME and the XDG folders inside the profile, so the user's settings stay untouched.
// A lit lamp on the last page: a battery, an ammeter and a lamp in one loop, its flow playing. The
// circuit is simulated when the experiment opens.
void AddSampleCircuit(Workbook& workbook)
{
    WorkbookPage* page = workbook.GetPage(7);
    WorkbookItem* item
        = page ? page->GetContentScene()->AddDisplay(DisplayClassNames::CircuitDisplayClass) : nullptr;
    auto* display = item ? dynamic_cast<VNCircuitDisplay*>(item->GetContentWidget()) : nullptr;
    VNCircuitDiagram* diagram = display ? display->GetDiagram() : nullptr;
    if (!diagram) {
        std::fprintf(stderr, "no circuit was added\n");
        return;
    }
    // Each component's terminals sit at the middle of its left and right edges, 160 apart: the
    // battery's right one is the ammeter's left one, and three wires close the loop through the lamp,
    // small enough for the page's view.
    const std::pair<int, QPointF> components[] = { { VNCircuitLibrary::CircuitItemSourceType, { 40, 0 } },
        { VNCircuitLibrary::CircuitItemAmmeterType, { 200, 0 } },
        { VNCircuitLibrary::CircuitItemLampType, { 40, 160 } } };
    for (const auto& component : components) {
        if (!diagram->CreateComponent(component.first, component.second)) {
            std::fprintf(stderr, "no circuit component of kind %d was added\n", component.first);
            return;
        }
    }
    const std::pair<QPointF, QPointF> wires[]
        = { { { 40, 80 }, { 40, 240 } }, { { 360, 80 }, { 360, 240 } }, { { 200, 240 }, { 360, 240 } } };
    for (const auto& ends : wires) {
        auto* wire = new LinePathItem(diagram, diagram);
        wire->SetOrientation(
            ends.first.x() == ends.second.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        wire->SetEnds(ends.first, ends.second);
    }
    display->SetPlayAnimation(true);
}

bool UseProfile(const QTemporaryDir& profile)
{
    const char* folders[][2] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "config" },
        { "XDG_DATA_HOME", "data" }, { "XDG_CACHE_HOME", "cache" }, { "XDG_RUNTIME_DIR", "runtime" },
        { "XDG_CONFIG_DIRS", "system" } };
    for (const auto& folder : folders) {
        const QString path = profile.filePath(QString::fromLatin1(folder[1]));
        if (!QDir().mkpath(path))
            return false;
        qputenv(folder[0], QFile::encodeName(path));
    }
    QFile::setPermissions(profile.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No update check and no what's-new page while the file is written.
    const QString settingsFolder
        = profile.filePath(QStringLiteral("config/") + ProgramIdentity::OrganisationName);
    QFile settings(
        settingsFolder + QLatin1Char('/') + ProgramIdentity::SettingsName + QStringLiteral(".ini"));
    if (!QDir().mkpath(settingsFolder) || !settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(
        "[General]\nAutoCheckForUpdates=false\nSoftwareVersion=" + ProgramVersion.ToString().toUtf8() + "\n");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.vlm\n", argv[0]);
        return 2;
    }
    const QString output = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
    QTemporaryDir profile;
    if (!profile.isValid() || !UseProfile(profile)) {
        std::fprintf(stderr, "no profile folder\n");
        return 1;
    }

    ProgramArguments arguments({ QByteArray(argv[0]), QByteArray("NoSplash") });
    VelmarinApp app(arguments.Count(), arguments.Values());
    app.StartUp();
    Workbook* workbook = app.GetMainWindow() ? app.GetMainWindow()->GetWorkbook() : nullptr;
    bool saved = false;
    SimulatedUsbBus bus;
    if (workbook && !RecordSampleRun(bus))
        std::fprintf(stderr, "no run was recorded from the simulated interface\n");
    if (workbook)
        MakeSampleTrials();
    if (workbook) {
        while (workbook->count() < SamplePageCount)
            QMetaObject::invokeMethod(workbook, "SlotAddNewPage");
        // Each page's displays are added while that page is shown, as a person adds them: a display
        // that sets rates (the scope's trigger) sets those of its own page.
        const std::pair<int, void (*)(Workbook&)> additions[]
            = { { 0, AddSampleGraph }, { 0, AddSampleDigits }, { 1, AddSampleBarMeters },
                  { 2, AddSampleMeters }, { 3, AddSampleScope }, { 4, AddSampleLegendGraph },
                  { 5, AddSampleSpectra }, { 0, AddSampleTable }, { 6, AddSampleTrialTable },
                  { 7, AddSampleCircuit }, { 0, FitShownGraphsToTheRun }, { 4, FitShownGraphsToTheRun } };
        for (const auto& addition : additions) {
            workbook->setCurrentIndex(addition.first);
            addition.second(*workbook);
        }
        workbook->setCurrentIndex(0);
        QFile::remove(output);
        app.GetDocument()->SetFilePath(output);
        saved = app.SaveExperiment();
    }
    app.ShutDown();
    if (!saved) {
        std::fprintf(stderr, "the sample experiment was not written\n");
        return 1;
    }
    std::printf("%s\n", QFile::encodeName(output).constData());
    return 0;
}
