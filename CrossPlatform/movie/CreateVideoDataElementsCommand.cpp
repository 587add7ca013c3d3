/*
 * Gives a run's movie its place in the data: a video data source, and in it a file set that names
 * the movie file. Redo uses what exists, brings back what an earlier undo deleted, or makes what
 * is lacking. Undo either removes the file set, and perhaps the source, or puts the former file
 * name back. The ids stored by undo tell the next redo what to undelete.
 */
#include "CrossPlatform/movie/CreateVideoDataElementsCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"

#include <QDebug>
#include <QFileInfo>

namespace {
// Null without a controller; redo then neither looks up nor creates a file set.
QUuid DataElementsRunUid(int runNumber)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    return control ? control->GetRunUid(ZNumberedObjectID(runNumber, RunNamespaceName)) : QUuid();
}
} // namespace

// The movie file is the one the display plays at construction, so later redos use the same name
// whatever is playing then. Of the given source, only whether it is null matters, in undo.
CreateVideoDataElementsCommand::CreateVideoDataElementsCommand(VNVideoPlayer* display, int runNumber,
    ZData::IVideoDataSource* videoDataSource, const QString& sourceName, const QString& text)
    : mDisplay(display)
    , mGivenSource(videoDataSource)
    , mRunNumber(runNumber)
    , mMovieFile(display ? display->PlaybackFileName() : QString())
    , mSourceName(sourceName)
{
    setText(text);
}

void CreateVideoDataElementsCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!display || !repository)
        return;
    ZData::IVideoDataSource* source = display->GetVideoDataSource();
    if (!source) {
        // This id is set only by an undo that removed the source, so a set id means restoring and
        // a null id means making a new one.
        if (!mDataSourceID.isNull()) {
            repository->UndeleteDataSource(mDataSourceID);
            source = dynamic_cast<ZData::IVideoDataSource*>(repository->GetVideoDataSource(mDataSourceID));
            if (!source) {
                qWarning() << "CreateVideoDataElementsCommand: the video data source cannot be brought back";
                return;
            }
            display->SetVideoDataSource(source);
        } else {
            ZData::IDataSource* made = repository->NewVideoDataSource(mSourceName);
            source = dynamic_cast<ZData::IVideoDataSource*>(made);
            if (!source) {
                qWarning() << "CreateVideoDataElementsCommand: the repository made no video data source";
                // The object has not been handed to the repository yet, so it is deleted here;
                // deleting null is harmless.
                delete made;
                return;
            }
            repository->AddDataSource(made);
            display->SetVideoDataSource(source);
        }
    }
    const QUuid runId = DataElementsRunUid(mRunNumber);
    ZData::IVideoFileDataSource* files = source->AsVideoFileDataSource();
    ZFileSet* set = files && !runId.isNull() ? files->GetFileSet(runId) : nullptr;
    if (set) {
        // Only the first redo sees the file set as it was before the command.
        if (!mExistingSeen) {
            mExistingSeen = true;
            mOldMovieFile = set->GetFileName();
            mFileName = QFileInfo(mOldMovieFile).fileName();
            mFileSetExisted = true;
        }
    } else if (files && !runId.isNull()) {
        // Marks the set as the command's own, so that a later redo that finds it does not take it
        // for one that existed before.
        mExistingSeen = true;
        if (!mFileSetID.isNull())
            files->UndeleteFileSet(mFileSetID);
        else
            files->CreateFileSet(runId, mRunNumber);
        // Fetched again, since the set was absent at the first lookup; it may still be null, which
        // the next step allows for.
        set = files->GetFileSet(runId);
    }
    if (set) {
        if (!mMovieFile.isEmpty())
            set->SetFileName(mMovieFile);
        display->ShowFileSet(runId);
    }
    display->UpdateDisplayMode();
    if (display->GetVideoDataSource())
        display->UpdateAvailableFileSets();
}

void CreateVideoDataElementsCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    const QUuid runId = DataElementsRunUid(mRunNumber);
    ZData::IVideoDataSource* source = display->GetVideoDataSource();
    ZData::IVideoFileDataSource* files = source ? source->AsVideoFileDataSource() : nullptr;
    // The file set came with the command, so it is removed. Its id is the run's id, kept for
    // UndeleteFileSet.
    if (!mFileSetExisted) {
        mFileSetID = runId;
        if (files)
            files->DeleteFileSet(runId, true);
        ZDataRepository* repository = ZDataRepository::Instance();
        // The source goes only if the command was built without one and no file set is left in it:
        // if another run's set remains, the count is 1 and the source stays.
        if (!mGivenSource && files && files->GetFileSetCount() == 0 && repository) {
            ZData::IDataSource* data = source->GetVideoDataSourceInterface();
            // The id must be read before the source is deleted, as redo finds the source again by
            // it.
            mDataSourceID = data ? data->GetEUID() : QUuid();
            // The display lets go of the source it no longer has.
            display->SetVideoDataSource(nullptr);
            if (!mDataSourceID.isNull())
                repository->DeleteDataSource(mDataSourceID, true);
        }
    } else if (ZFileSet* set = files ? files->GetFileSet(runId) : nullptr) {
        // The run had a movie before: it is shown again.
        if (!mOldMovieFile.isEmpty())
            set->SetFileName(mOldMovieFile);
        display->ShowFileSet(runId);
    }
    // Asked anew, because the display may have lost its source above.
    if (display->GetVideoDataSource())
        display->UpdateAvailableFileSets();
    emit display->UpdateProperties(true);
}
