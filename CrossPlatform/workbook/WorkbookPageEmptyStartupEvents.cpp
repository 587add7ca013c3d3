/*
 * Feeds outside events into the empty start page. Subscribe hooks it to hardware and experiment
 * control events, and ConnectToMainWindow wires the clicks of its items. Interface changes and
 * relevant sensor changes end in UpdateStartUp, a successful harvest becomes an undo command, and
 * an experiment state change only switches the busy flag of the entry buttons. Clicks reach the
 * main window through queued connections, so the clicked item finishes its own handler before the
 * window acts.
 */
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/workbook/EBItem.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESQuickStartItem.h"
#include "CrossPlatform/workbook/RecentFileName.h"
#include "CrossPlatform/workbook/ShowTemplatesUndoCommand.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QCoreApplication>

namespace {

bool IsBusyState(int state)
{
    return state == 1 || state == 2 || state == 4;
}

MainWindow* ProgramMainWindow()
{
    // The cast gives null when there is no application object or it is of another type, so callers
    // must test the result.
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app ? app->GetMainWindow() : nullptr;
}

} // namespace

void WorkbookPageEmptyStartup::Subscribe()
{
    // Hardware hub and experiment control are looked up separately, so the absence of one does not
    // stop the handlers of the other from being added.
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnInterfaceConnected.AddHandler(
            ZTwoArgDelegate(this, &WorkbookPageEmptyStartup::OnInterfaceChanged));
        hub->OnInterfaceRemoved.AddHandler(
            ZTwoArgDelegate(this, &WorkbookPageEmptyStartup::OnInterfaceRemoved));
        hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &WorkbookPageEmptyStartup::OnSensorChanged));
        hub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &WorkbookPageEmptyStartup::OnSensorChanged));
        hub->OnHarvestDataProgress.AddHandler(
            ZTwoArgDelegate(this, &WorkbookPageEmptyStartup::OnHarvestProgress));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(
            ZTwoArgDelegate(this, &WorkbookPageEmptyStartup::OnControlStateChanged));
}

void WorkbookPageEmptyStartup::ConnectToMainWindow(QObject* item, bool entryButton)
{
    // A queued connection stores its arguments until delivery, which needs the enum registered as
    // a metatype. The static runs the registration once, before the first connect.
    static const int registered = qRegisterMetaType<EntryButtonID::ENUM>("EntryButtonID::ENUM");
    (void)registered;
    if (auto* button = qobject_cast<EBItem*>(item)) {
        // This connection is not queued: within one thread the page handles the click during the
        // emit, before the main window gets its queued copy.
        if (entryButton)
            connect(button, &EBItem::EntryButtonClicked, this, &WorkbookPageEmptyStartup::EntryButtonClicked,
                Qt::UniqueConnection);
    }
    MainWindow* window = ProgramMainWindow();
    if (!window)
        return;
    const auto queued = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
    if (auto* button = qobject_cast<EBItem*>(item))
        connect(button, &EBItem::EntryButtonClicked, window, &MainWindow::EntryButtonClicked, queued);
    else if (auto* quickStart = qobject_cast<ESQuickStartItem*>(item))
        connect(quickStart, &ESQuickStartItem::OpenQuickstartFile, window,
            &MainWindow::OpenQuickStartExperiment, queued);
    else if (auto* line = qobject_cast<RecentFileName*>(item))
        connect(line, &RecentFileName::LoadRecentFile, window, &MainWindow::FileOpenRecentFile, queued);
    // This runs for each recent file line, but UniqueConnection keeps a single link from the
    // window to the page, so one signal causes one update.
    if (qobject_cast<RecentFileName*>(item))
        connect(window, &MainWindow::UpdateRecentFiles, this, &WorkbookPageEmptyStartup::UpdateStartUp,
            Qt::UniqueConnection);
}

void WorkbookPageEmptyStartup::OnInterfaceChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs&)
{
    UpdateStartUp();
}

void WorkbookPageEmptyStartup::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs&)
{
    UpdateStartUp();
}

void WorkbookPageEmptyStartup::OnSensorChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // Only a sensor some quick start is bound to changes what is offered.
    auto* sensor = dynamic_cast<OrvikSensor*>(args.mSensor);
    if (sensor && mSensorConstraints.contains(sensor->GetDatasheetId()))
        UpdateStartUp();
}

void WorkbookPageEmptyStartup::OnHarvestProgress(Korvel::IKorvel&, Korvel::HarvestDataProgressEventArgs& args)
{
    // Progress reports arrive here too; only a harvest that finished without failure or
    // cancellation reaches the undo stack.
    if (!args.mFinished || args.mFailed || args.mCancel)
        return;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(new ShowTemplatesUndoCommand(this));
}

void WorkbookPageEmptyStartup::OnControlStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    const bool was = IsBusyState(args.OldState);
    const bool is = IsBusyState(args.NewState);
    // Only crossing the busy boundary matters. Going from 1 to 2 is busy to busy and returns here,
    // while 2 to 3 calls SetBusy(false) on the buttons.
    if (was == is)
        return;
    for (ESEntryButtonItem* button : qAsConst(mEntryButtons))
        button->SetBusy(is);
}
