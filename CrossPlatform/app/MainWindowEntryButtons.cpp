#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"

#include "CrossPlatform/movie/ChooseVideoDialog.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/EntryButtonSetUps.h"
#include "CrossPlatform/workbook/PageVideoServices.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>
#include <QDialog>

namespace {

// DoFileOpen's origins.
constexpr int QuickStartFileOrigin = 2;
constexpr int EntryButtonOrigin = 3;
constexpr int ChooseCameraTitle = 10307;
constexpr int CameraDeviceKind = 1;

OrvikVideo::ZAVDeviceEnumerator* DeviceEnumerator()
{
    OrvikVideo::ZVideoServices* services = OrvikVideo::ZVideoServices::Instance();
    return services ? services->GetDeviceEnumerator() : nullptr;
}

QVector<AVDeviceInfo> Cameras(OrvikVideo::ZAVDeviceEnumerator* enumerator)
{
    return enumerator ? enumerator->GetConnectedDevices(OrvikVideo::DeviceType::Video, false)
                      : QVector<AVDeviceInfo>();
}

// A movie file from the video documents folder; empty when none is chosen.
QString BuildMovieFileFilter()
{
    QString path = GetApplicationPaths().GetVideoDocumentsPath();
    return PageVideoServices::ChooseMovieFile(path) ? path : QString();
}

// The workbook's own changes to an experiment just opened are no steps of the user's.
template <typename Change> void WithoutUndo(Change change)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    const bool recording = stack && stack->mRecordingEnabled;
    if (stack)
        stack->mRecordingEnabled = false;
    change();
    if (stack)
        stack->mRecordingEnabled = recording;
}

} // namespace

void MainWindow::EntryButtonClicked(EntryButtonID::ENUM id, QString)
{
    switch (id) {
    case EntryButtonID::ManualEntry:
        EntryButtonSetUps::SetUpManualEntry();
        break;
    case EntryButtonID::LinearEquation:
        EntryButtonSetUps::SetUpLinearEntry();
        break;
    case EntryButtonID::SineEquation:
        EntryButtonSetUps::SetUpSineEntry();
        break;
    case EntryButtonID::ExponentEquation:
        EntryButtonSetUps::SetUpExponentEntry();
        break;
    case EntryButtonID::CustomEquation:
        EntryButtonSetUps::SetUpCustomEquationEntry();
        break;
    case EntryButtonID::ContinuousSensor:
        EntryButtonSetUps::SetUpContinuousEntry();
        break;
    case EntryButtonID::ManualSampling:
        EntryButtonSetUps::SetUpManualSamplingEntry();
        break;
    case EntryButtonID::Scope:
        EntryButtonSetUps::SetUpScopeEntry();
        break;
    case EntryButtonID::Fft:
        EntryButtonSetUps::SetUpFftEntry();
        break;
    case EntryButtonID::RemoteLogging:
        mRemoteDataController.ShowSetupDialog();
        break;
    case EntryButtonID::MovieFile:
        EntryButtonSetUps::SetUpVideoFileEntry();
        break;
    case EntryButtonID::CameraCapture:
        EntryButtonSetUps::SetUpVideoCaptureEntry();
        break;
    case EntryButtonID::VideoWithData:
        EntryButtonSetUps::SetUpVideoWithDataEntry();
        break;
    case EntryButtonID::OpenFile:
        FileOpen();
        break;
    case EntryButtonID::HelpContents:
        HelpContents();
        break;
    default:
        // 11 is the start screen's own; anything else is no button.
        break;
    }
}

void MainWindow::OpenQuickStartExperiment(QString filename)
{
    if (MaybeSave())
        DoFileOpen(filename, QuickStartFileOrigin, 0);
}

void MainWindow::OpenEntryButtonExperiment(QString filename, EntryButtonID::ENUM id)
{
    if (!MaybeSave())
        return;
    DoFileOpen(filename, EntryButtonOrigin, id);
    if (!IsDisplayEntryButtonId(id))
        return;
    OrvikHardware* hub = OrvikHardware::Instance();
    QVector<OrvikSensor*> sensors;
    if (hub)
        hub->GetAllSensors(sensors);
    PageToolManager* tools = PageToolManager::Instance();
    if (sensors.isEmpty() && tools)
        tools->ShowToolWidget(0, false);
}

void MainWindow::OpenEntryButtonMovieFile(QString filename, EntryButtonID::ENUM id)
{
    const QString movie = BuildMovieFileFilter();
    if (movie.isEmpty())
        return;
    DoFileOpen(filename, EntryButtonOrigin, id);
    WorkbookPageContentScene* scene = mWorkbook ? mWorkbook->GetCurrentPageScene() : nullptr;
    if (scene)
        WithoutUndo([scene, &movie] { scene->ReplaceVideo(movie); });
}

void MainWindow::OpenEntryButtonWithCamera(QString filename, EntryButtonID::ENUM id)
{
    OrvikVideo::ZAVDeviceEnumerator* enumerator = DeviceEnumerator();
    QVector<AVDeviceInfo> cameras = Cameras(enumerator);
    QString chosenName;
    bool chosen = false;
    if (cameras.size() > 1) {
        const ChooseVideoDialog::ExclusionMap none;
        ChooseVideoDialog dialog(CameraDeviceKind, enumerator, ZResourceManager::GetString(ChooseCameraTitle),
            true, QUuid(), &none, this);
        if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
            return;
        const QUuid device = dialog.SelectedDevice();
        if (!device.isNull()) {
            chosenName = enumerator->GetShownName(device, OrvikVideo::DeviceType::Video);
            chosen = true;
        }
    } else if (cameras.isEmpty()) {
        // The list may have filled meanwhile.
        cameras = Cameras(enumerator);
    }
    DoFileOpen(filename, EntryButtonOrigin, id);
    if (!chosen || !mWorkbook)
        return;
    qDebug().noquote() << "MainWindow::OpenEntryButtonWithCamera : camera" << chosenName;
    if (WorkbookPageContentScene* scene = mWorkbook->GetCurrentPageScene())
        WithoutUndo([scene, &chosenName] { scene->ChangeCamera(chosenName); });
}

void MainWindow::DoEntryButtonRemoteLogging(EntryButtonID::ENUM id)
{
    if (id == EntryButtonID::RemoteLogging)
        mRemoteDataController.ShowSetupDialog();
}
