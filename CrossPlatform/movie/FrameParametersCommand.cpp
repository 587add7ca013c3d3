/*
 * Applies a new frame size, a new rate or both to a recorder, with the bits of mKind telling redo
 * which of them to set. A size step can turn into a step of both kinds during redo, when the
 * camera changes its rate along with the size. Undo does not reverse single values but restores
 * the memento taken at construction, so the command must be made before the settings change.
 */
#include "CrossPlatform/movie/FrameParametersCommand.h"

#include "CrossPlatform/movie/HeldVideoRecorder.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MRecorderMemento.h"

#include <QDebug>

#include <cmath>

namespace {

// Rates are compared as doubles, so a difference up to this much counts as the same rate: 30 and
// 30.0005 match, 30 and 25 do not.
constexpr double FrameStepRateTolerance = 0.001;

} // namespace

FrameParametersCommand::FrameParametersCommand(
    OrvikVideo::IVideoRecorder* recorder, int kind, const QString& text)
    : QUndoCommand(text)
    , mKind(kind)
    , mRecorder(std::make_unique<HeldVideoRecorder>(recorder))
{
    if (recorder)
        mMemento.reset(recorder->CreateMemento());
}

FrameParametersCommand::FrameParametersCommand(
    OrvikVideo::IVideoRecorder* recorder, const QSize& frameSize, const QString& text)
    : FrameParametersCommand(recorder, SizeKind, text)
{
    // The rate is filled in from the recorder only so that the command can report both values;
    // redo does not apply it while the kind is size alone.
    mFrameSize = frameSize;
    if (recorder)
        mFrameRate = recorder->GetFrameRate();
}

FrameParametersCommand::FrameParametersCommand(
    OrvikVideo::IVideoRecorder* recorder, const OrvikVideo::ZFrameRate& frameRate, const QString& text)
    : FrameParametersCommand(recorder, RateKind, text)
{
    mFrameRate = frameRate;
    if (recorder)
        mFrameSize = recorder->GetFrameSize();
}

FrameParametersCommand::~FrameParametersCommand() = default;

void FrameParametersCommand::redo()
{
    OrvikVideo::IVideoRecorder* recorder = mRecorder->Get();
    if (!recorder) {
        qWarning() << "Frame settings step redo: the recorder is gone";
        return;
    }
    bool taken = true;
    if (mKind == (RateKind | SizeKind)) {
        taken = recorder->SetFrameParameters(mFrameSize, mFrameRate);
    } else if (mKind & RateKind) {
        // The size is the recorder's present one, not the one seen at construction, so a rate step
        // leaves the size as it finds it.
        taken = recorder->SetFrameParameters(recorder->GetFrameSize(), mFrameRate);
    } else {
        // The rate has to be read before the call, as afterwards the recorder may already answer
        // with the moved one.
        const OrvikVideo::ZFrameRate before = recorder->GetFrameRate();
        taken = recorder->SetFrameParameters(mFrameSize, before);
        const OrvikVideo::ZFrameRate after = recorder->GetFrameRate();
        // The camera serves the new size only at another rate: the step is both from now on.
        if (taken && std::abs(after.Value() - before.Value()) > FrameStepRateTolerance) {
            // If a new size moves the rate from 30 to 15, the kind goes from 2 to 3 and 15 is
            // remembered, so the next redo takes the first branch and asks for both. The text
            // shows the rate rounded, 29.97 as 30.
            mKind |= RateKind;
            mFrameRate = after;
            setText(ZResourceManager::GetString(SizeAndRateText)
                        .arg(mFrameSize.width())
                        .arg(mFrameSize.height())
                        .arg(std::lround(after.Value())));
        }
    }
    if (!taken)
        qWarning().noquote() << QStringLiteral("Frame settings step redo: the recorder refused %1x%2 at %3")
                                    .arg(mFrameSize.width())
                                    .arg(mFrameSize.height())
                                    .arg(mFrameRate.Value());
}

void FrameParametersCommand::undo()
{
    OrvikVideo::IVideoRecorder* recorder = mRecorder->Get();
    if (!recorder || !mMemento) {
        qWarning() << "Frame settings step undo: the recorder or its settings from before are gone";
        return;
    }
    recorder->RestoreMemento(mMemento.get());
}
