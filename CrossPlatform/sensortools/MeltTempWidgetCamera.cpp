// MeltTempWidget: the camera row, the choice of the camera that takes the profile's pictures.
#include "CrossPlatform/sensortools/MeltTempWidget.h"

#include "CrossPlatform/movie/CameraSnapshotHelper.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IVideoMeasurement.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVDeviceEnumeratorFactory.h"
#include "video/services/ZAVDeviceSavingEventArgs.h"

#include <QLabel>
#include <QRectF>
#include <QToolButton>

namespace {
constexpr int NoCameraText = 13599;
// A device with exactly this name wins over one whose name merely contains the part below;
// PickCamera tries them in that order.
const QString MeltTempPreferredCamera = QStringLiteral("MD100");
const QString MeltTempCameraNamePart = QStringLiteral("MD");

// Passing this test does not mean the device is plugged in: ChooseCamera goes on to check an
// accepted record for the removed statuses.
bool IsCameraAvailable(const AVDeviceInfo& record)
{
    return record.mStatus != OrvikVideo::DeviceStatus::NullDevice
        && !OrvikVideo::ZAVDeviceEnumerator::IsPlaceholderStatus(record.mStatus);
}

// A tool button reads "&" as a mnemonic; a device's name is shown as it is.
QString PlainCameraText(const QString& text)
{
    // QString::replace changes its own string, so the work is done on a copy. "A&B" becomes
    // "A&&B", which the button shows as "A&B".
    QString plain = text;
    return plain.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

// Returns the index of the first available device with the part in either of its two names, or -1.
// The comparison is case-sensitive, and the order of the list settles ties.
int MeltTempWidget::FindCameraByName(const AVDeviceList& devices, const QString& part)
{
    for (int i = 0; i < devices.size(); ++i) {
        const AVDeviceInfo& record = devices[i];
        if (IsCameraAvailable(record)
            && (record.mDeviceName.contains(part) || record.GetName().contains(part)))
            return i;
    }
    return -1;
}

// Searches from the strictest rule to the loosest, one full pass for each, so a late exact match
// beats an early partial one. For "Webcam", "MD200", "MD100" the result is 2; without the last
// entry it is 1; with "Webcam" alone it is 0 with fallback and -1 without.
int MeltTempWidget::PickCamera(const AVDeviceList& devices, bool fallback)
{
    for (int i = 0; i < devices.size(); ++i) {
        const AVDeviceInfo& record = devices[i];
        if (IsCameraAvailable(record)
            && (record.mDeviceName == MeltTempPreferredCamera || record.GetName() == MeltTempPreferredCamera))
            return i;
    }
    const int named = FindCameraByName(devices, MeltTempCameraNamePart);
    // Without fallback the search ends here, so an unrelated camera is not taken unasked.
    if (named >= 0 || !fallback)
        return named;
    for (int i = 0; i < devices.size(); ++i) {
        if (IsCameraAvailable(devices[i]))
            return i;
    }
    return -1;
}

void MeltTempWidget::ShowCameraRow()
{
    // Later calls do nothing while the row is shown, so a second snapshot step does not choose the
    // camera again.
    if (mCameraRowShown)
        return;
    SetCameraRowShown(true);
    // Hidden before the choice, because ChooseCamera may show the message again.
    mCameraMessageLabel->hide();
    ConnectDeviceEvents();
    if (!IsRecording())
        mCameraPropertiesButton->setEnabled(true);
    // No fallback here: a row that appears by itself binds the saved camera or one with a matching
    // name. Any other camera has to wait until the user opens the camera properties.
    ChooseCamera(false);
}

void MeltTempWidget::ConnectDeviceEvents()
{
    // The flag keeps the handlers from being added twice.
    if (mDeviceEventsConnected)
        return;
    mDeviceEventsConnected = true;
    OrvikVideo::ZAVDeviceEnumerator* devices
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    devices->DeviceAdded.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnVideoDeviceAdded));
    // Adding and removing share one handler, since either event only calls for a new choice.
    devices->DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnVideoDeviceAdded));
    devices->DeviceSaving.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnVideoDeviceSaving));
}

void MeltTempWidget::DisconnectDeviceEvents()
{
    // The factory is asked whether an enumerator exists before it is asked for one.
    if (!mDeviceEventsConnected || !OrvikVideo::ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator())
        return;
    mDeviceEventsConnected = false;
    OrvikVideo::ZAVDeviceEnumerator* devices
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    // These delegates must name the same methods as those in ConnectDeviceEvents; an event added
    // there needs its counterpart here.
    devices->DeviceAdded.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnVideoDeviceAdded));
    devices->DeviceRemoved.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnVideoDeviceAdded));
    devices->DeviceSaving.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnVideoDeviceSaving));
}

// Takes the saved camera if the device list has it, otherwise whatever PickCamera finds. If
// neither yields a camera, the button keeps its text, and the message appears only when a saved
// camera was being looked for.
void MeltTempWidget::ChooseCamera(bool fallback)
{
    OrvikVideo::ZAVDeviceEnumerator* enumerator
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    const AVDeviceList devices = enumerator->GetDeviceList(OrvikVideo::DeviceType::Video, true);
    bool savedMissing = false;
    const QUuid saved = SavedCamera();
    if (!saved.isNull()) {
        for (const AVDeviceInfo& record : devices) {
            if (IsCameraAvailable(record) && record.GetUID() == saved) {
                mCameraButton->setText(PlainCameraText(record.GetDisplayName()));
                SetCamera(saved);
                const int status = record.mStatus;
                // This runs after SetCamera, which hides the message; the other way round it would
                // be lost. The range test relies on the enumeration keeping the removed statuses
                // next to each other.
                if (status >= OrvikVideo::DeviceStatus::Removed
                    && status <= OrvikVideo::DeviceStatus::UnconnectedRemoved)
                    mCameraMessageLabel->show();
                return;
            }
        }
        // Reached only when no record matched, because a match returns from inside the loop.
        savedMissing = true;
    }
    const int chosen = PickCamera(devices, fallback);
    if (chosen >= 0) {
        mCameraButton->setText(PlainCameraText(devices[chosen].GetDisplayName()));
        SetCamera(devices[chosen].GetUID());
    } else if (savedMissing) {
        mCameraMessageLabel->show();
    }
}

// The widget stores the measurement's id, not the camera's, so the camera is found by searching
// the sensors for the one that owns that measurement. A null result means there is no hub, no
// measurement id or no match.
QUuid MeltTempWidget::SavedCamera() const
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub || mSnapshotMeasurement.isNull())
        return QUuid();
    for (Korvel::IVideoSensor* sensor : hub->GetVideoSensors()) {
        // A null sensor yields an empty list, so the return below is reached only with a real one.
        for (Korvel::IVideoMeasurement* measurement :
            sensor ? sensor->GetMeasurements() : QVector<Korvel::IVideoMeasurement*>()) {
            if (measurement && measurement->GetEUID() == mSnapshotMeasurement)
                return sensor->GetCameraID();
        }
    }
    return QUuid();
}

// Ignores a null id. A snapshot sensor is pushed only while no measurement is known, and the
// helper is created only once, however often a camera is chosen.
void MeltTempWidget::SetCamera(const QUuid& camera)
{
    if (camera.isNull())
        return;
    if (mSnapshotMeasurement.isNull())
        PushSnapshotSensor(camera);
    // The first camera stays bound; a later choice only shows another name.
    if (!mSnapshots) {
        mCamera = camera;
        mSnapshots = std::make_unique<CameraSnapshotHelper>();
        // Connected before SelectCamera, so a change signalled during the selection already
        // reaches the slot.
        connect(mSnapshots.get(), &CameraSnapshotHelper::SignalCameraChanged, this,
            &MeltTempWidget::SlotCameraChanged);
        mSnapshots->SelectCamera(camera, true);
    }
    // Hidden on every call with a valid id, so a caller that wants the message must show it
    // afterwards.
    mCameraMessageLabel->hide();
}

void MeltTempWidget::SlotCameraChanged(const QUuid& camera)
{
    if (!OrvikVideo::ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator())
        return;
    OrvikVideo::ZAVDeviceEnumerator* enumerator
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    mCameraButton->setText(
        PlainCameraText(enumerator->GetDeviceDisplayName(camera, OrvikVideo::DeviceType::Video)));
    // This slot only hides the message; for a camera that is not connected it stays as it was.
    if (enumerator->IsDeviceConnected(camera, OrvikVideo::DeviceType::Video))
        mCameraMessageLabel->hide();
}

void MeltTempWidget::SlotInvokeCameraProperties()
{
    // The user has asked for a camera here, so any available one will do. The choice can still
    // fail, which is why mSnapshots is tested again below; the dialog then opens with an empty
    // object list.
    if (!mSnapshots)
        ChooseCamera(true);
    QList<QPair<QObject*, bool>> adapters;
    if (mSnapshots)
        mSnapshots->AppendPropertyObjects(adapters);
    QList<QPair<QObject*, int>> objects;
    for (const QPair<QObject*, bool>& adapter : qAsConst(adapters))
        objects.append(qMakePair(adapter.first, int(adapter.second)));
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowWidgetPropertyDialog(this, objects, QRectF(rect()), QUuid());
}

void MeltTempWidget::OnVideoDeviceAdded(
    OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& arguments)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    // Devices that are not video, and events during the loading of an experiment, cause no choice.
    if ((workspace && workspace->IsLoadingExperiment())
        || arguments.mDeviceType != OrvikVideo::DeviceType::Video)
        return;
    // Chooses again while no camera is bound or when a measurement id could lead to a saved
    // camera. Only a bound camera without a measurement is left alone.
    if (!mSnapshots || !mSnapshotMeasurement.isNull())
        ChooseCamera(false);
    if (!IsRecording())
        mCameraPropertiesButton->setEnabled(true);
}

void MeltTempWidget::OnVideoDeviceSaving(
    OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceSavingEventArgs& arguments)
{
    // Only the event for the bound camera is changed. The null test keeps a widget without a
    // camera from matching a null device id.
    if (!mCamera.isNull() && arguments.mDeviceID == mCamera
        && arguments.mDeviceType == OrvikVideo::DeviceType::Video)
        arguments.mReplaceable = false;
}

void MeltTempWidget::ForgetCamera()
{
    // Both ids go together: with the measurement id left in place, SavedCamera could still find
    // the old camera.
    mCamera = QUuid();
    mSnapshotMeasurement = QUuid();
    mCameraButton->setText(ZResourceManager::GetString(NoCameraText));
    mCameraPropertiesButton->setEnabled(false);
}
