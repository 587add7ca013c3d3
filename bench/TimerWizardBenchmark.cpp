// Opening an existing timer in the timer set-up wizard (EditTimer walks the pages up to the name page)
// with eight photogate timers on the ports of two gate adapters and twelve custom timers on the same
// ports, twenty timers in all; against initialising and entering the pages of that walk once each,
// directly, for the same timer.
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Ports = 8;
constexpr int CustomTimers = 12;

// Builds the hardware, its timers and the wizard anew for each run of a benchmark function,
// outside the timed loop. The order matters: the timers exist before the wizard is made, and the
// destructor takes things down in reverse.
struct WizardRig
{
    WizardRig()
    {
        BenchGuiApplication();
        SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
        // The catalog is a single instance that outlives the rig, so only the first rig in the
        // process pays for loading it.
        if (!ZDatasheetCatalog::Instance().IsLoaded()) {
            ZDatasheetCatalog::Instance().Load();
            ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
        }
        // Drops Qt's messages from here on; the destructor does not put the former handler back.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        OrvikHardware::Create(true, HardwareBuses());
        OrvikHardware& hub = *OrvikHardware::Instance();
        auto* bus = new ScriptedInterface(3);
        hub.AppendInterface(bus);
        const int adapters[] = { 2055, 266 };
        for (int port = 0; port < 2; ++port) {
            bus->GetOrvikChannels()[port]->SetPlugged(true);
            bus->Report(port, adapters[port]);
        }
        TolvaneDigitalInterface* ports = hub.FindTolvaneDigitalInterface();
        // Without a digital interface both loops are skipped and mTimer stays null, which the
        // benchmarks report as an error. Otherwise each pass overwrites mTimer, so the timer
        // opened later is the one on the last port.
        for (int position = 0; ports && position < Ports; ++position) {
            OrvikInterfaceChannel* channel = ports->GetOrvikChannels().value(position);
            channel->SetProbeType(22128);
            mTimer = ports->AddSensorToChannel(channel, 21006, false);
        }
        // The remainder spreads twelve timers over eight ports: indices 0 to 7 take one port each,
        // and 8 to 11 return to ports 0 to 3, which so carry two custom timers.
        for (int index = 0; ports && index < CustomTimers; ++index) {
            Korvel::ICustomTimer* timer = hub.GetDigitalInterface()->CreateCustomTimer(QString());
            OrvikInterfaceChannel* channel = ports->GetOrvikChannels().value(index % Ports);
            channel->AddCustomTimer(timer);
            timer->AddChannelTest(channel, 1);
        }
        ZUndoStack::Initialize(true);
        mWizard = std::make_unique<TimerSetupWizard>(nullptr);
    }
    ~WizardRig()
    {
        // Members are destroyed only after this body has run, so the wizard must be dropped by
        // hand here, while the undo stack and the hardware still exist.
        mWizard.reset();
        ZUndoStack::DestroyInstance();
        OrvikHardware::Destroy();
    }

    OrvikSensor* mTimer = nullptr;
    std::unique_ptr<TimerSetupWizard> mWizard;
};

void TimerWizardOpen(benchmark::State& state)
{
    WizardRig rig;
    if (!rig.mTimer) {
        state.SkipWithError("no timer");
        return;
    }
    // The same wizard opens the same timer on each pass, so making the wizard is not part of the
    // time.
    for (auto _ : state)
        rig.mWizard->EditTimer(TimerRef::Of(rig.mTimer), true);
    // A walk that stopped at an earlier page would do less work and look faster, so such a run is
    // marked as an error.
    if (rig.mWizard->GetCurrentId() != TimerSetupWizard::NamePage)
        state.SkipWithError("the walk did not reach the name page");
}
BENCHMARK(TimerWizardOpen)->Unit(benchmark::kMicrosecond);

void TimerWizardOpen_Baseline(benchmark::State& state)
{
    WizardRig rig;
    if (!rig.mTimer) {
        state.SkipWithError("no timer");
        return;
    }
    TimerSetupHelper& helper = *rig.mWizard->GetSetupHelper();
    // The pages in the order they are entered; the loop hands each one the id of the page before
    // it, and -1 to the first.
    const int walk[] = { TimerSetupWizard::TypePage, TimerSetupWizard::DevicesPage,
        TimerSetupWizard::TimerPage, TimerSetupWizard::MeasurementsPage, TimerSetupWizard::ConstantsPage,
        TimerSetupWizard::NamePage };
    for (auto _ : state) {
        helper.SetCurrentTimer(TimerRef::Of(rig.mTimer));
        int previous = -1;
        for (int id : walk) {
            // The cast is unchecked, so each id in the walk has to name a page that derives from
            // TimerSetupWizardPage.
            auto* page = static_cast<TimerSetupWizardPage*>(rig.mWizard->Page(id));
            page->InitializePage();
            page->OnEnterPage(previous);
            previous = id;
        }
    }
}
BENCHMARK(TimerWizardOpen_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
