// The image analysis display's snapshot measurement: choosing it, the undoable measurement and run
// changes, and following the bundle's source and data set while snapshots are taken or replayed.
#include "CrossPlatform/movie/VNImageAnalysis.h"

#include "CrossPlatform/movie/SnapshotMeasurementCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IFullReplayDataReadAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/IVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {

constexpr int FollowGroupKind = 22;
constexpr int FollowSourceKind = 11;
// Compared with GetSourceType before connecting through a token or a bundle event; sources of
// another type are not connected there.
constexpr int32_t FollowSnapshotSourceType = 202;
constexpr int32_t FollowSameMeasurement = 16;
constexpr int32_t FollowSameMeasurementAndRun = 48;
constexpr int FollowChangeText = 10088;
constexpr int FollowEmptyRunText = 42361;
constexpr int FollowHiddenText = 42362;
// Times of a snapshot are kept in seconds; a larger one cannot be a millisecond count.
constexpr double FollowLargestSeconds = double(std::numeric_limits<qint64>::max()) / 1000.0 / 2.0;

} // namespace

// Makes the given source the connected one. A null source leaves the display with no source id and
// no sensor. A source without a sensor is still remembered and listened to, but the recorder and
// the display mode stay as they were.
void VNImageAnalysis::ConnectToSnapshotDataSource(ZData::IVideoSnapshotDataSource* source)
{
    // The picture goes, but mFollowedRunId does not change. A caller that wants the same run's
    // picture back must reset that id before RefreshSnapshotSet, as SelectFirstSnapshotMeasurement
    // does.
    ClearSnapshotPicture();
    mSnapshotSourceId = QUuid();
    Korvel::IVideoSensor* sensor = nullptr;
    if (source) {
        if (ZData::IDataSource* face = source->GetVideoDataSourceInterface())
            mSnapshotSourceId = face->GetEUID();
        // A new run's set is followed when the token names the current run.
        source->SnapshotSetAdded.RemoveHandler(ZTwoArgDelegate(this, &VNImageAnalysis::OnSnapshotSetAdded));
        // The handler was removed just before, so connecting the same source again leaves one
        // handler and not two calls for each new run.
        source->SnapshotSetAdded.AddHandler(ZTwoArgDelegate(this, &VNImageAnalysis::OnSnapshotSetAdded));
        sensor = source->GetVideoSensor();
        if (sensor) {
            SetRecorder(sensor->GetRecorder(), sensor->GetCameraID(), sensor->GetMicrophoneID(),
                sensor->GetVCompressionID(), sensor, source);
            VNVideoPlayer::SetDisplayMode(DisplayModeSnapshotSource);
            UpdateCurrentPage();
            RequestRebuild(
                QStringLiteral("void __cdecl OrvikVideo::VNImageAnalysis::ConnectToSnapshotDataSource("
                               "class ZData::IVideoSnapshotDataSource *)"));
        }
    }
    // Also runs with a null sensor, so that the sensor of an earlier source is not kept.
    SetSnapshotSensor(sensor);
}

// Walks a summary of two levels, groups and the sources in them, and applies the first entry that
// has a data source. Returns false without a repository or a bundle, or when no entry has a
// source; the token is then unchanged.
bool VNImageAnalysis::SelectFirstSnapshotMeasurement(bool quiet)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mSnapshotBundle)
        return false;
    ZDataSummaryDefinition definition;
    definition.Create(FollowGroupKind)->Create(FollowSourceKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, {});
    for (int group = 0; group < summary.GetCount(); ++group) {
        const auto* groupEntry = dynamic_cast<const ZDataSummary*>(summary.EntryAt(group));
        if (!groupEntry || groupEntry->GetKind() != FollowGroupKind)
            continue;
        for (int index = 0; index < groupEntry->GetCount(); ++index) {
            const auto* entry = dynamic_cast<const ZDataSummary*>(groupEntry->EntryAt(index));
            ZData::IDataSource* source
                = entry && entry->GetKind() == FollowSourceKind ? entry->GetDataSource() : nullptr;
            if (!source)
                continue;
            // Both ids are read before ApplySnapshotToken, which replaces the token and, through
            // RefreshSnapshotSet, can replace the followed run.
            const QUuid previousSource = mSnapshotToken.GetEUID();
            const QUuid previousRun = mFollowedRunId;
            ZDataToken token = repository->GetDataSetToken(source->GetEUID(), QUuid());
            // The token follows the current run.
            token.SetDataSetID(DataModelIdentifiers::RunChoiceId);
            ApplySnapshotToken(token);
            // Source and run are the same as before, so applying the token need not have
            // reconnected anything. Unless the call is quiet, the connection is made again here to
            // bring back the recorder and the snapshot mode.
            if (!quiet && previousSource == source->GetEUID() && previousRun == mFollowedRunId) {
                ConnectToSnapshotDataSource(dynamic_cast<ZData::IVideoSnapshotDataSource*>(source));
                // Reconnecting cleared the picture: the run's last snapshot comes back.
                mFollowedRunId = QUuid();
                // With the followed run id null, the comparison in RefreshSnapshotSet no longer
                // matches a run that is found, so its set is followed and shown again.
                RefreshSnapshotSet();
            }
            return true;
        }
    }
    return false;
}

// The one place here where mSnapshotToken is assigned. It stores the token, hands it to the
// bundle, connects a snapshot source that is not yet connected, and lastly follows the token's
// run.
void VNImageAnalysis::ApplySnapshotToken(const ZDataToken& token)
{
    // Read before the token is replaced: a preview starts below only when there was no measurement
    // before, not when one is exchanged for another.
    const QUuid previousSource = mSnapshotToken.GetEUID();
    mSnapshotToken = token;
    // The bundle takes measurements only; it stays empty for a snapshot source.
    if (mSnapshotBundle)
        mSnapshotBundle->SetInput(mSnapshotBundleInput, token);
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->FindDataSource(token.GetEUID()) : nullptr;
    if (!token.GetEUID().isNull() && !source)
        qWarning() << "Image analysis: no snapshot measurement" << token.GetEUID() << "; nothing shown";
    // A change of run arrives with the source already connected. Skipping it here matters, since
    // connecting clears the picture and sets the recorder again.
    if (source && source->GetEUID() != mSnapshotSourceId
        && source->GetSourceType() == FollowSnapshotSourceType) {
        ConnectToSnapshotDataSource(dynamic_cast<ZData::IVideoSnapshotDataSource*>(source));
        if (previousSource.isNull() && GetRecorder())
            GetRecorder()->Preview();
    }
    // Runs for a null or unknown source too, so that a set followed earlier is let go when nothing
    // is found to show.
    RefreshSnapshotSet();
}

// mSnapshotToken still holds the old token here, so the command gets both sides of the change.
// This method does not touch the member itself.
void VNImageAnalysis::PushTokenChange(const ZDataToken& token)
{
    auto* command = new SnapshotMeasurementCommand(this, mSnapshotToken, token);
    command->setText(ZResourceManager::GetString(FollowChangeText));
    ZUndoStack::PushOrRun(command);
}

void VNImageAnalysis::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& dataToken)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Choosing the measurement that is already shown adds no undo step, even if the picker's token
    // names another run.
    if (!repository || repository->TokensMatch(mSnapshotToken, dataToken, FollowSameMeasurement))
        return;
    // Only the source is taken from the picker's token. The new token names the current run, so a
    // run fixed for the old measurement is not carried over.
    ZDataToken token = repository->GetDataSetToken(dataToken.GetEUID(), QUuid());
    token.SetDataSetID(DataModelIdentifiers::RunChoiceId);
    PushTokenChange(token);
}

// Unlike a measurement change, the token is pushed as it came, so the run it names is kept. The
// same measurement with the same run adds no undo step.
void VNImageAnalysis::SlotUserRequestRunChange(IDataSelector*, ZDataToken& dataToken)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && !repository->TokensMatch(mSnapshotToken, dataToken, FollowSameMeasurementAndRun))
        PushTokenChange(dataToken);
}

// Looks the source up by its id on each call instead of keeping a pointer. The cast passes null
// on, so a missing repository, a null id, an unknown source and a source of another type all give
// null.
ZData::IVideoSnapshotDataSource* VNImageAnalysis::ConnectedSnapshotSource() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !mSnapshotSourceId.isNull() ? repository->FindDataSource(mSnapshotSourceId) : nullptr;
    return dynamic_cast<ZData::IVideoSnapshotDataSource*>(source);
}

// Works for any source id, not just the connected one; RefreshSnapshotSet uses it for the token's
// run and for the one followed before.
ZData::IDataInfo* VNImageAnalysis::FindSnapshotSet(const QUuid& sourceId, const QUuid& runId) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !sourceId.isNull() ? repository->FindDataSource(sourceId) : nullptr;
    auto* snapshots = dynamic_cast<ZData::IVideoSnapshotDataSource*>(source);
    return snapshots && !runId.isNull() ? snapshots->GetSnapshotSet(runId) : nullptr;
}

// While the selectors are hidden, the base player handles the token. While they are shown, it
// becomes an undoable run change.
void VNImageAnalysis::ConnectToDataToken(const ZDataToken& token)
{
    if (!mSelectorsShown) {
        VNVideoPlayer::ConnectToDataToken(token);
        return;
    }
    // The run is looked up in the connected source, whatever source the token names. A run not
    // found there is ignored.
    ZData::IVideoSnapshotDataSource* source = ConnectedSnapshotSource();
    ZData::IDataInfo* run = source ? source->GetSnapshotSet(token.GetDataSetID()) : nullptr;
    if (!run)
        return;
    // Needs a named variable, as the slot takes a reference that is not const. The slot does not
    // use its selector, so null will do.
    ZDataToken runToken = run->GetToken();
    SlotUserRequestRunChange(nullptr, runToken);
}

void VNImageAnalysis::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (!args.mNewSource || args.mNewSource->GetSourceType() != FollowSnapshotSourceType)
        return;
    ConnectToSnapshotDataSource(dynamic_cast<ZData::IVideoSnapshotDataSource*>(args.mNewSource));
    // A preview starts only when the input was empty before, the same rule as in
    // ApplySnapshotToken.
    if (!args.mPreviousSource && GetRecorder())
        GetRecorder()->Preview();
}

void VNImageAnalysis::OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    // Goes straight on without the check for an unchanged run in RefreshSnapshotSet, so each such
    // event follows and shows the set anew.
    FollowDataSet(args.mNewDataSet, args.mPreviousDataSet);
}

void VNImageAnalysis::OnSnapshotSetAdded(ZData::IVideoDataSource&, ZData::ZDataSetAddedEventArgs&)
{
    // The new set is not taken as such: it is shown only if the token now leads to it. A token
    // fixed on an older run keeps its picture.
    RefreshSnapshotSet();
}

// Compares the set the token leads to with the one followed, and switches only if they differ. Say
// the token names the current run and run A is followed: once it leads to run B, FollowDataSet
// gets B as the new set and A as the previous one.
void VNImageAnalysis::RefreshSnapshotSet()
{
    ZData::IDataInfo* shown
        = mSnapshotBundle ? mSnapshotBundle->GetInputDataInfo(mSnapshotBundleInput) : nullptr;
    // The bundle's input is empty for a snapshot source, so the set then comes from the source
    // itself.
    if (!shown)
        shown = FindSnapshotSet(mSnapshotToken.GetEUID(), mSnapshotToken.GetDataSetID());
    const QUuid sourceId = shown ? mSnapshotToken.GetEUID() : QUuid();
    // The set's own id is compared, not the token's, because the token may hold RunChoiceId, which
    // stays the same while the run behind it changes.
    const QUuid runId = shown ? shown->GetID() : QUuid();
    if (sourceId == mFollowedSourceId && runId == mFollowedRunId)
        return;
    // The earlier set is looked up again by its ids and can be null if it has gone; FollowDataSet
    // allows for that.
    FollowDataSet(shown, FindSnapshotSet(mFollowedSourceId, mFollowedRunId));
}

void VNImageAnalysis::LabelPickers(ZData::IDataInfo* dataSet)
{
    // The bundle does not hold the snapshot source, so the pickers cannot name it themselves.
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !mSnapshotToken.GetEUID().isNull()
        ? repository->FindDataSource(mSnapshotToken.GetEUID())
        : nullptr;
    // A source was found only through the repository, so the repository is not null here. Without
    // a source the picker keeps its text.
    if (mMeasurementPicker && source)
        mMeasurementPicker->SetPlainText(repository->GetSourceNameByConvention(source));
    if (mRunPicker && dataSet)
        mRunPicker->SetPlainText(dataSet->GetName());
}

void VNImageAnalysis::ListenToDataSet(ZData::IDataInfo* dataSet, bool listen)
{
    ZData::IDataRead* reader = dataSet ? dataSet->GetDataRead() : nullptr;
    if (!reader)
        return;
    // Removed first, so that a set is never followed twice.
    reader->DataChanged.RemoveHandler(ZTwoArgDelegate(this, &VNImageAnalysis::OnDataChanged));
    if (listen)
        reader->DataChanged.AddHandler(ZTwoArgDelegate(this, &VNImageAnalysis::OnDataChanged));
}

// Stops listening to the previous set, records the new one, then shows its last snapshot. The
// order matters: the ids must be set before events arrive, since OnDataChanged drops those of any
// other run.
void VNImageAnalysis::FollowDataSet(ZData::IDataInfo* dataSet, ZData::IDataInfo* previous)
{
    // Read before the ids are overwritten. A set that can no longer be found still counts as
    // previous, so that its picture is cleared below.
    const bool hadPrevious = previous || !mFollowedRunId.isNull();
    if (previous)
        ListenToDataSet(previous, false);
    ZData::IDataRead* reader = dataSet ? dataSet->GetDataRead() : nullptr;
    mFollowedSourceId = reader ? mSnapshotToken.GetEUID() : QUuid();
    mFollowedRunId = reader ? dataSet->GetID() : QUuid();
    LabelPickers(dataSet);
    if (reader) {
        ListenToDataSet(dataSet, true);
        const uint32_t count = reader->GetCount();
        // Zero is handled before the subtraction, as count is unsigned and 0 - 1 would wrap to
        // 4294967295. With 5 snapshots, index 4 is shown.
        if (count == 0) {
            SetEmptyRunCaption(dataSet);
            ClearSnapshotPicture();
            return;
        }
        if (ShowSnapshotAt(dataSet, int(count - 1)))
            return;
    }
    // Reached without a readable set or when the last snapshot has no name. The picture of the
    // earlier run must not stay under the new run's label.
    if (hadPrevious)
        ClearSnapshotPicture();
}

void VNImageAnalysis::OnDataChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs& args)
{
    ZData::IDataInfo* dataSet = reader.GetDataInfo();
    // A set no longer shown that still reports (its source was deleted before it) is ignored.
    if (!dataSet || dataSet->GetID() != mFollowedRunId)
        return;
    if (args.mChangeType == ZData::ChangeDeleted) {
        // Shows the snapshot just before the deleted ones: with a first index of 3 that is index
        // 2. With 0 none is left before them, so the caption for an empty run is set.
        if (args.mFirstIndex <= 0) {
            SetEmptyRunCaption(dataSet);
            ClearSnapshotPicture();
        } else {
            ShowSnapshotAt(dataSet, args.mFirstIndex - 1);
        }
        return;
    }
    // For changes other than a deletion, the last index of the change is shown, so several
    // snapshots added at once lead to one picture.
    ShowSnapshotAt(dataSet, args.mLastIndex);
}

void VNImageAnalysis::SetEmptyRunCaption(ZData::IDataInfo* dataSet)
{
    if (!mTimeCaption)
        return;
    ZData::IVideoSnapshotDataSource* source = ConnectedSnapshotSource();
    // Without a connected source or a replay access, the plain text for an empty run is used. If
    // the access counts 4 snapshots while none is visible, the text for hidden ones is.
    ZData::IFullReplayDataReadAccess* full
        = source && dataSet ? source->GetSnapshotSetReplayAccess(dataSet->GetID()) : nullptr;
    // A replay shows only the snapshots up to its time; the run itself may hold more.
    mTimeCaption->SetText(ZResourceManager::GetString(
        full && full->GetFullCount() > 0 ? FollowHiddenText : FollowEmptyRunText));
}

// Returns false only when the set cannot be read, the index is negative or the file name is
// missing; the picture is then left alone. An unusable time still gives true, with an empty
// caption.
bool VNImageAnalysis::ShowSnapshotAt(ZData::IDataInfo* dataSet, int index)
{
    ZData::IDataRead* reader = dataSet ? dataSet->GetDataRead() : nullptr;
    if (!reader || index < 0)
        return false;
    ZTextValue name;
    if (reader->GetDisplayValue(uint32_t(index), name) != ZData::NoError) {
        qWarning() << "Image analysis: snapshot" << index << "has no file name; the picture stays";
        return false;
    }
    LoadStagedPicture(name.GetText());
    if (!mTimeCaption)
        return true;
    ZDataValue time;
    const bool timeRead
        = reader->GetIndependentValue(uint32_t(index), time) == ZData::NoError && time.IsSet();
    // A time that was not read becomes NaN, so the one test below covers it too; only a time that
    // was read and is out of range is logged.
    const double seconds = timeRead ? time.GetValue() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > FollowLargestSeconds) {
        if (timeRead)
            qWarning() << "Image analysis: snapshot" << index << "has the time" << seconds << "; no caption";
        mTimeCaption->SetText(QString());
        return true;
    }
    ZTimeFormatter formatter(1, 2);
    // The bound checked above keeps the product within qint64, where llround would otherwise have
    // no defined result. For example, 12.3456 seconds become 12346 milliseconds.
    mTimeCaption->SetText(formatter.FormatTime(qint64(std::llround(seconds * 1000.0))));
    return true;
}

} // namespace OrvikVideo
