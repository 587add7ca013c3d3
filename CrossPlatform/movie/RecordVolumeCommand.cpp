/*
 * Works through a held recorder: construction reads the old volume, and undo and redo pass the old
 * or new one to Apply. The entry's text contains the volume, so merging has to update the text
 * together with the value.
 */
#include "CrossPlatform/movie/RecordVolumeCommand.h"

#include "CrossPlatform/movie/HeldVideoRecorder.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/IVideoRecorder.h"

#include <QDebug>

RecordVolumeCommand::RecordVolumeCommand(OrvikVideo::IVideoRecorder* recorder, qint32 volume)
    : QUndoCommand(ZResourceManager::GetString(Text).arg(volume))
    , mRecorder(std::make_unique<HeldVideoRecorder>(recorder))
    , mNewVolume(volume)
{
    if (recorder)
        mOldVolume = recorder->GetVolume();
}

RecordVolumeCommand::~RecordVolumeCommand() = default;

void RecordVolumeCommand::Apply(qint32 volume, const char* step)
{
    OrvikVideo::IVideoRecorder* recorder = mRecorder->Get();
    if (!recorder) {
        qWarning() << "Recording volume step" << step << ": the recorder is gone";
        return;
    }
    recorder->SetVolume(volume);
}

void RecordVolumeCommand::redo()
{
    Apply(mNewVolume, "redo");
}

void RecordVolumeCommand::undo()
{
    Apply(mOldVolume, "undo");
}

bool RecordVolumeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const RecordVolumeCommand*>(other);
    if (!same || !mRecorder->Get() || !same->mRecorder->Names(mRecorder->Get()))
        return false;
    // The first step's old volume is kept. A drag from 50 over 60 to 70 ends as one entry with 70
    // in its text, and a single undo returns to 50.
    mNewVolume = same->mNewVolume;
    setText(same->text());
    return true;
}
