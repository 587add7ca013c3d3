#include "CrossPlatform/propertyadapters/video/PropertyVideoCommonAdapter.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QtDebug>

#include <cmath>
#include <limits>

namespace {

constexpr int SyncToolTipText = 10233;
constexpr int SyncOffsetText = 10234;
constexpr int VideoBoxText = 11022;
constexpr int VideoToolsText = 11020;
constexpr int OffsetDigits = 6;

QString CommonText(int id)
{
    return ZResourceManager::GetString(id);
}

void ConnectRow(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    if (!QObject::connect(sender, signal, receiver, slot))
        qWarning() << "Movie display property rows:" << signal + 1 << "reaches no" << slot + 1;
}

int RecordedRunCount(ZData::IVideoDataSource* source)
{
    if (ZData::IVideoFileDataSource* files = source->AsVideoFileDataSource())
        return files->GetFileSetCount();
    QList<ZData::IDataInfo*> sets;
    source->GetAllDataSets(sets);
    return sets.size();
}

// The state the display's pages stand for: 0 nothing, 1 a movie, 2 a still image (or a camera's
// frozen picture), 3 a camera, 4 a sensor camera that is gone, 5 a sensor camera with recorded runs.
int DisplayStateOf(const VNVideoPlayer& display)
{
    if (display.GetRecorder()) {
        if (display.GetVideoDataSource()) {
            if (display.IsSensorCameraDisconnected())
                return 4;
            return RecordedRunCount(display.GetVideoDataSource()) > 0 ? 5 : 1;
        }
        return display.HasSnapshotViewer() ? 2 : 3;
    }
    if (display.HoldsStillImage())
        return 2;
    return display.GetPlayer() ? 1 : 0;
}

} // namespace

PropertyVideoCommonAdapter::PropertyVideoCommonAdapter(VNVideoPlayer* display)
    : mDisplay(display)
{
    if (display) {
        const bool images = display->GetDisplayMode() == VNVideoPlayer::DisplayModeImage;
        ConnectRow(this, SIGNAL(FileOpenTriggered()), display,
            images ? SLOT(SlotOpenImageDialog()) : SLOT(SlotOpenFileDialog()));
        ConnectRow(this, SIGNAL(SyncVideoTriggered()), display, SLOT(SlotSyncVideoClicked()));
        ConnectRow(this, SIGNAL(AnalyzeVideoTriggered()), display, SLOT(SlotAnalyzeVideoTriggered()));
    }
    blockSignals(false);
}

bool PropertyVideoCommonAdapter::GetAnalyzeVideo() const
{
    return mDisplay && mDisplay->IsInAnalysisMode();
}

bool PropertyVideoCommonAdapter::GetSyncVideo() const
{
    return mDisplay && mDisplay->IsInSyncMode();
}

void PropertyVideoCommonAdapter::UpdateAnalyzeVideoProperty(bool updateMetaData)
{
    emit UpdateProperty(this, "AnalyzeVideoProperty", updateMetaData);
}

void PropertyVideoCommonAdapter::UpdateSyncVideoProperty(bool updateMetaData)
{
    emit UpdateProperty(this, "SyncVideoProperty", updateMetaData);
}

void PropertyVideoCommonAdapter::UpdateFileOpenProperty(bool updateMetaData)
{
    emit UpdateProperty(this, "FileOpenProperty", updateMetaData);
}

void PropertyVideoCommonAdapter::OnRunChoiceCancelled()
{
    // A checkable row the user pressed shows pressed until it is read again.
    UpdateAnalyzeVideoProperty(true);
    UpdateSyncVideoProperty(true);
    UpdateFileOpenProperty(true);
}

void PropertyVideoCommonAdapter::Refresh(bool updateMeta)
{
    UpdateAnalyzeVideoProperty(updateMeta);
    UpdateSyncVideoProperty(updateMeta);
    UpdateFileOpenProperty(updateMeta);
}

PropertyVideoCommonAdapter::Facts PropertyVideoCommonAdapter::GatherFacts(const VNVideoPlayer& display)
{
    Facts facts;
    facts.mState = DisplayStateOf(display);
    facts.mMode = display.GetDisplayMode();
    facts.mAnalysis = display.IsInAnalysisMode();
    OrvikVideo::IVideoRecorder* recorder = display.GetRecorder();
    facts.mHasRecorder = recorder != nullptr;
    if (recorder) {
        const int state = recorder->GetState();
        facts.mBusy = state == OrvikVideo::MediaRecorderState::Preview
            || state == OrvikVideo::MediaRecorderState::Recording;
    }
    facts.mVideoData = display.HasRecordedRuns();
    if (Korvel::IVideoSensor* sensor = display.GetRecorderSensor())
        facts.mSourceReady
            = sensor->GetRecorder() && !sensor->GetCameraID().isNull() && sensor->IsCameraStatusSeven();
    facts.mStillImage = display.HoldsStillImage();
    if (OrvikVideo::IVideoPlayer* player = display.GetPlayer()) {
        facts.mHasPlayer = true;
        facts.mFile = !player->GetPlaybackSource().isEmpty();
        facts.mFailed = player->GetState() == OrvikVideo::IVideoPlayer::FatalError;
        const QUuid videoId = player->GetFileSetID();
        ZDataRepository* repository = ZDataRepository::Instance();
        facts.mVideoIdKnown = !videoId.isNull() && repository && repository->IsRunDataSetId(videoId);
        // Only the monitor run's movie is off limits: a take just recorded is analysed at once.
        const QUuid current = repository ? repository->GetCurrentParameterID() : QUuid();
        facts.mShowsCurrentRun = !current.isNull() && videoId == current;
        if (player->GetVideoDataSource())
            facts.mTimeOffset = player->GetSyncOffset(videoId);
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        const int state = control->GetState();
        facts.mIdle = state == ExperimentControls::ExperimentControlState::Idle
            || state == ExperimentControls::ExperimentControlState::Playback;
    }
    return facts;
}

QString PropertyVideoCommonAdapter::MetaDataOf(const QString& propertyName, const Facts& facts)
{
    ZPropertyMetaData data(propertyName);
    const int s = facts.mState;
    const bool openable = s == 1 || s == 5 || facts.mSourceReady || (s == 2 && !facts.mHasRecorder);
    const bool syncShown = s == 1 || s == 4 || s == 5;
    const bool syncAllowed = !facts.mBusy && (s == 1 || ((s == 4 || s == 5) && facts.mVideoData));
    const bool analysisShown = s != 0 && s != 6 && facts.mMode != 3;
    const bool analysisAllowed = !facts.mBusy && (facts.mFile || (s == 2 && facts.mStillImage))
        && !(facts.mHasPlayer && facts.mShowsCurrentRun);

    if (propertyName == QLatin1String("FileOpenProperty")) {
        data.SetDisplayName(CommonText(10222));
        data.SetToolTip(CommonText(11725));
        data.SetWhatsThis(CommonText(10222));
        data.SetIcon(QStringLiteral("file_OpenExperiment.ico"));
        data.SetFacing(openable || facts.mFailed ? 6 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetCategory(CommonText(VideoBoxText));
        data.SetEnabled((openable && !facts.mAnalysis) || facts.mFailed);
    } else if (propertyName == QLatin1String("SyncVideoProperty")) {
        QString offset;
        if (std::fabs(facts.mTimeOffset) >= std::numeric_limits<double>::epsilon()) {
            const QString number
                = ZNumberFormatter(facts.mTimeOffset, ZNumberFormatter::FixedDecimalsMode, OffsetDigits)
                      .FormatValue(facts.mTimeOffset);
            offset = CommonText(SyncOffsetText).arg(number);
        }
        data.SetDisplayName(CommonText(10232));
        data.SetToolTip(CommonText(SyncToolTipText).arg(offset));
        data.SetWhatsThis(CommonText(10235));
        data.SetIcon(QStringLiteral("sync_Movie.ico"));
        data.SetFacing(syncShown ? 2 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetCategory(CommonText(VideoToolsText));
        data.SetEnabled(syncAllowed && !facts.mAnalysis && !(facts.mVideoData && !facts.mVideoIdKnown));
        if (syncShown && !facts.mAnalysis)
            data.SetToolBarSeparatorAfter(true);
    } else if (propertyName == QLatin1String("AnalyzeVideoProperty")) {
        data.SetDisplayName(CommonText(10344));
        data.SetToolTip(CommonText(10345));
        data.SetWhatsThis(CommonText(10346));
        data.SetIcon(QStringLiteral("VideoAnalysis_Mode.ico"));
        data.SetFacing(analysisShown ? 2 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetCategory(CommonText(VideoToolsText));
        data.SetEnabled(analysisAllowed && facts.mIdle);
        data.SetCheckable(true);
        if ((s == 2 && facts.mHasRecorder) || (s != 2 && !syncShown && !facts.mAnalysis))
            data.SetToolBarSeparatorAfter(true);
    }
    return data.ToXml();
}

QString PropertyVideoCommonAdapter::GetMetaData(const QString& propertyName)
{
    if (!mDisplay) {
        qWarning() << "Movie display property rows: metadata of" << propertyName << "without a display";
        return ZPropertyMetaData(propertyName).ToXml();
    }
    return MetaDataOf(propertyName, GatherFacts(*mDisplay));
}
