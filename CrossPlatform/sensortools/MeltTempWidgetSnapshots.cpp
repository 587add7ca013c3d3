// MeltTempWidget: the profile's camera pictures, taken while data is recorded.
#include "CrossPlatform/sensortools/MeltTempWidget.h"

#include "CrossPlatform/movie/AddVideoSnapshotSensorCommand.h"
#include "CrossPlatform/movie/CameraSnapshotHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/measurements/IVideoMeasurement.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/IVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QDebug>
#include <QPointer>
#include <QSaveFile>

#include <climits>
#include <cmath>

namespace {
constexpr int PictureNameText = 10297;
// Content kind of the staging folder's pictures ("images").
constexpr int ImagesContent = 1;
// Wait between a picture attempt that reached the camera and the return of the preview.
constexpr int CameraResumeMs = 1000;
// A profile's interval below this is refused when it is read; the timer never runs faster.
constexpr qint64 ShortestPictureMs = 5000;

// The picture's file name: the text, a new unique id and ".png"; only a plain name, whatever the text holds.
QString PictureFileName()
{
    QString prefix = ZResourceManager::GetString(PictureNameText);
    // The separators go first, because taking one out can bring two dots together: "./." becomes
    // "..", which the removal after the loop then catches.
    for (const QChar bad : { QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':') })
        prefix.remove(bad);
    prefix.remove(QStringLiteral(".."));
    return prefix + QUuid::createUuid().toString() + QStringLiteral(".png");
}

// The experiment's time now, in seconds; not a number while the controller has none.
double ExperimentSeconds()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control)
        return std::nan("");
    const ZPhysicalQuantity now = control->GetCurrentTime();
    return now.GetState() == ZDataValue::StateSet ? now.GetValue() : std::nan("");
}
} // namespace

bool MeltTempWidget::IsTakingSnapshots() const
{
    return mSnapshotTimer && mSnapshotTimer->IsActive();
}

// Returns the milliseconds set on the timer, not the seconds asked for: a request for 3 seconds
// reads 5000 here. 0 means that no timer is running.
int MeltTempWidget::GetSnapshotTimerInterval() const
{
    return IsTakingSnapshots() ? mSnapshotTimer->GetInterval() : 0;
}

void MeltTempWidget::StartSnapshots(int seconds)
{
    if (!mSnapshots || !mSnapshots->IsSensorReady())
        return;
    // A repeated request for the running interval neither takes an extra picture nor restarts the
    // wait. The seconds are compared as they were asked for, before they are bounded.
    if (IsTakingSnapshots() && mRunningSnapshotSeconds == seconds)
        return;
    StopSnapshots();
    // The product is formed in 64 bits and then bounded: 3 s gives 3000 and is raised to 5000, 10
    // s stays at 10000, and 3000000 s gives 3000000000, which is cut to INT_MAX so that it fits
    // the int passed to the timer.
    const qint64 milliseconds = qBound(ShortestPictureMs, qint64(seconds) * 1000, qint64(INT_MAX));
    // Must follow StopSnapshots, which sets this field to 0.
    mRunningSnapshotSeconds = seconds;
    // The first picture does not wait for the first interval. Outside a recording this call
    // returns early, but the timer still starts and each tick tests again.
    TakeSnapshot();
    mSnapshotTimer->SetInterval(int(milliseconds));
    mSnapshotTimer->Start();
}

void MeltTempWidget::StopSnapshots()
{
    if (mSnapshotTimer)
        mSnapshotTimer->Stop();
    mRunningSnapshotSeconds = 0;
}

// Unlike TakeSnapshot, this keeps no picture and does not start the resume timer.
void MeltTempWidget::PauseCamera()
{
    if (mSnapshots)
        mSnapshots->TakeSnapshot(0);
}

// Takes one picture and files it under the current run. Once the helper has reported success, each
// way out starts the resume timer, also when the picture is dropped; a new early return has to do
// the same or the preview stays off.
void MeltTempWidget::TakeSnapshot()
{
    if (!IsRecording() || !mSnapshots)
        return;
    // Read before the camera is asked, so that the picture's time does not include the capture and
    // the writing of the file.
    const double time = ExperimentSeconds();
    // A camera that was not running has nothing to give.
    if (!mSnapshots->TakeSnapshot(1))
        return;
    ZData::IVideoDataSource* source = mSnapshots->GetVideoSource();
    ZData::IVideoSnapshotDataSource* pictures = source ? source->AsVideoSnapshotDataSource() : nullptr;
    Korvel::IVideoMeasurement* measurement = source ? source->GetVideoMeasurement() : nullptr;
    if (!pictures || (measurement && measurement->GetEUID() != mSnapshotMeasurement)) {
        qWarning(
            "MeltTempWidget: the camera has no snapshot measurement of this experiment; no picture kept");
        mCameraResumeTimer->SetInterval(CameraResumeMs);
        mCameraResumeTimer->Start();
        return;
    }
    ZExperimentControl* control = ZExperimentControl::Instance();
    const ZNumberedObjectID run = control->GetCurrentRun();
    const QUuid runId = control->GetRunUid(run);
    ZVideoSnapshotSet* set = pictures->GetSnapshotSet(runId);
    // A run gets its set with its first picture. For a null run id none is created, and the
    // picture is dropped below.
    if (!set && !runId.isNull()) {
        pictures->CreateSnapshotSet(runId, run.GetNumber());
        set = pictures->GetSnapshotSet(runId);
    }
    const OrvikVideo::ZSnapshot* picture = mSnapshots->mSnapshot;
    if (set && picture && !picture->isNull()) {
        const QString name = PictureFileName();
        // QSaveFile puts the file in place only on commit, so a failed save leaves no partial
        // picture, and the set learns the name only once the file exists.
        QSaveFile file(GetContentFolder(ImagesContent).absoluteFilePath(name));
        if (file.open(QIODevice::WriteOnly) && picture->save(&file, "PNG") && file.commit())
            set->AddSnapshot(time, BuildContentPath(ImagesContent, name));
        else
            qWarning().noquote() << "MeltTempWidget: the picture could not be saved:" << file.errorString();
    } else if (!set) {
        qWarning("MeltTempWidget: the run has no picture set; no picture kept");
    } else {
        qWarning("MeltTempWidget: the camera gave no picture");
    }
    mCameraResumeTimer->SetInterval(CameraResumeMs);
    mCameraResumeTimer->Start();
}

void MeltTempWidget::OnSnapshotTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    TakeSnapshot();
}

void MeltTempWidget::OnCameraResumeTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    // Stopping here makes the timer fire once per picture. If the recording ended during the wait,
    // the preview is left as it is.
    timer.Stop();
    if (IsRecording() && mSnapshots)
        mSnapshots->ResumePreview();
}

void MeltTempWidget::PushSnapshotSensor(const QUuid& camera)
{
    auto* command = new AddVideoSnapshotSensorCommand(camera);
    // With recording off the stack deletes the command inside the push: its redo hands the EUID over.
    QPointer<MeltTempWidget> self(this);
    // The command can stay on the undo stack longer than this panel lives, hence the guarded
    // pointer. The EUID stored here is the one TakeSnapshot compares with the camera's
    // measurement.
    command->SetMeasurementMade([self](const QUuid& measurement) {
        if (self)
            self->mSnapshotMeasurement = measurement;
    });
    ZUndoStack::PushOrRun(command);
}
