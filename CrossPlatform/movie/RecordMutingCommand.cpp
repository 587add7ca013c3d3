/*
 * Both directions of the step go through Apply, which sets either the muting read from the
 * recorder at construction or the requested one. Apply asks the holder for the recorder at every
 * step and only logs a warning when there is none.
 */
#include "CrossPlatform/movie/RecordMutingCommand.h"

#include "CrossPlatform/movie/HeldVideoRecorder.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/IVideoRecorder.h"

#include <QDebug>

RecordMutingCommand::RecordMutingCommand(OrvikVideo::IVideoRecorder* recorder, bool muting)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mRecorder(std::make_unique<HeldVideoRecorder>(recorder))
    , mNewMuting(muting)
{
    if (recorder)
        mOldMuting = recorder->IsMuted();
}

RecordMutingCommand::~RecordMutingCommand() = default;

void RecordMutingCommand::Apply(bool muting, const char* step)
{
    OrvikVideo::IVideoRecorder* recorder = mRecorder->Get();
    if (!recorder) {
        qWarning() << "Recording muting step" << step << ": the recorder is gone";
        return;
    }
    recorder->SetMuted(muting);
}

void RecordMutingCommand::redo()
{
    Apply(mNewMuting, "redo");
}

void RecordMutingCommand::undo()
{
    Apply(mOldMuting, "undo");
}

bool RecordMutingCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const RecordMutingCommand*>(other);
    // Without a recorder of its own the step refuses, so two steps whose recorders are gone stay
    // separate.
    if (!same || !mRecorder->Get() || !same->mRecorder->Names(mRecorder->Get()))
        return false;
    // mOldMuting stays that of the first step: off, then on, then off again becomes one entry from
    // off to off.
    mNewMuting = same->mNewMuting;
    setText(same->text());
    return true;
}
