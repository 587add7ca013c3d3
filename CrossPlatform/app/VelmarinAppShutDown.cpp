/*
 * Takes the program down by running a fixed table of member functions from top to bottom. The user
 * interface goes first, then the experiment control, the hardware and data layers, the video
 * services and at last the main message queue. The order carries the dependencies: a step may use
 * what later steps destroy, but nothing an earlier one has removed. Pointers that outlive their
 * target, such as the document's pointer to the main window, are cleared before the target is
 * deleted.
 */
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/threads/_ThreadWithMessageQueueQT.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

// A row holds a name, a member function and, where there is no function, a text saying why.
// DiscardRecoveryCopy stands before DeleteMainWindow, and CleanupExperimentControl before
// DestroyDataServices; moving a row changes what is still alive when it runs.
const std::vector<VelmarinApp::Step>& VelmarinApp::ShutDownSteps()
{
    static const std::vector<Step> steps = {
        { "AnnounceExit", &VelmarinApp::AnnounceExit, nullptr },
        { "HideMainWindow", &VelmarinApp::HideMainWindow, nullptr },
        { "DiscardRecoveryCopy", &VelmarinApp::DiscardRecoveryCopy, nullptr },
        { "SaveInterfaceList", &VelmarinApp::SaveInterfaceList, nullptr },
        { "ClearClipboardTarget", &VelmarinApp::ClearClipboardTarget, nullptr },
        { "DestroyUndoGroup", &VelmarinApp::DestroyUndoGroup, nullptr },
        { "DeleteMainWindow", &VelmarinApp::DeleteMainWindow, nullptr },
        { "DestroyClipboardAndPageTools", &VelmarinApp::DestroyClipboardAndPageTools, nullptr },
        { "StopExperimentControl", &VelmarinApp::StopExperimentControl, nullptr },
        { "DestroyBLEScannerAndVideoAnalysis", &VelmarinApp::DestroyBLEScanner, nullptr },
        { "CleanupExperimentControl", &VelmarinApp::CleanupExperimentControl, nullptr },
        { "DestroyDataServices", &VelmarinApp::DestroyDataServices, nullptr },
        { "DestroyVideoServices", &VelmarinApp::DestroyVideoServices, nullptr },
        { "DeleteApplicationPaths", &VelmarinApp::DeleteFolderTable, nullptr },
        { "DeleteMainMessageQueue", &VelmarinApp::DeleteMainMessageQueue, nullptr },
        { "PostExitStatus", nullptr, "none: this platform has no broadcast window message" },
    };
    return steps;
}

void VelmarinApp::ShutDown()
{
    for (const Step& step : ShutDownSteps()) {
        // Rows without a function only document a step that does nothing on this platform.
        if (step.mRun)
            (this->*step.mRun)();
    }
}

void VelmarinApp::AnnounceExit()
{
    qDebug().noquote() << "Exiting Velmarin...";
    // As this is the first step, directly connected slots still find the window, the document and
    // the services in place.
    emit ExitVelmarin();
}

void VelmarinApp::HideMainWindow()
{
    // The window only leaves the screen here; the object stays until DeleteMainWindow.
    if (mMainWindow)
        mMainWindow->hide();
}

void VelmarinApp::DeleteMainWindow()
{
    if (mDocument)
        mDocument->SetMainWindow(nullptr);
    // The provider set in CreateMainWindow reads mMainWindow, which is still non-null while the
    // destructor runs. Withdrawing it first keeps a block program from being handed the workbook
    // of a half-destroyed window.
    LuaThread::SetCanvasServiceProvider(nullptr);
    delete mMainWindow;
    // Later null checks on the member, such as those in HideMainWindow, rely on this.
    mMainWindow = nullptr;
}

void VelmarinApp::ClearClipboardTarget()
{
    ZClipboardManager::Instance()->ClearTarget();
}

void VelmarinApp::DestroyUndoGroup()
{
    ZUndoStack::DestroyInstance();
}

void VelmarinApp::DestroyClipboardAndPageTools()
{
    ZClipboardManager::DestroyInstance();
    PageToolManager::Destroy();
}

void VelmarinApp::StopExperimentControl()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // A control that is already idle is left as it is. Cleanup follows in a separate step, after
    // the scanner is gone.
    if (!control->IsIdle())
        control->Stop();
}

void VelmarinApp::DestroyBLEScanner()
{
    ExperimentSetupBLEScanner::DestroyInstance();
    // The overlays went with the main window; the services leave the overlay library with them.
    VNVideoAnalysisApplicationServices::DestroyInstance();
}

void VelmarinApp::CleanupExperimentControl()
{
    ZExperimentControl::Instance()->Cleanup();
}

void VelmarinApp::DestroyDataServices()
{
    // The hardware objects' adapters let go of the hub before it goes.
    SensorPropertyAdapterManager::ClearAllAdapters();
    // A running upgrade step writes through drivers the hardware layer owns: it ends first.
    if (FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing())
        firmware->FinishRunningStep();
    OrvikHardware::Destroy();
    FirmwareUpgradeManager::Destroy();
    // The output parameters' mementos listen to the calculation manager.
    if (VNExpressionMementoManager::Exists())
        VNExpressionMementoManager::DestroyInstance();
    // The manager withdraws its services from the repository, so it goes first.
    ZCalcManager::DestroyInstance();
    ZDataRepository::DestroyInstance();
}

void VelmarinApp::DestroyVideoServices()
{
    OrvikVideo::ZVideoServices* services = OrvikVideo::ZVideoServices::Instance();
    if (!services)
        return;
    // A hub that outlived its destruction step no longer reaches them.
    OrvikHardware* hub = OrvikHardware::Instance();
    // The hub is only told to let go if it holds this very object; another one set in its place
    // stays.
    if (hub && hub->GetVideoServices() == services)
        hub->SetVideoServices(nullptr);
    // The enumerators are shut down while the services that own the call still exist.
    services->ShutdownDeviceEnumerators();
    OrvikVideo::ZVideoServices::DestroyInstance();
}

void VelmarinApp::DeleteFolderTable()
{
    DeleteApplicationPaths();
}

void VelmarinApp::DeleteMainMessageQueue()
{
    // The queue created by the first start-up step is the last object to go.
    mMainMessageQueue.reset();
}
