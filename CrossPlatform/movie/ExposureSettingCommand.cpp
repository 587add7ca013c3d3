/*
 * Writes one camera setting through the recorder's exposure controls, with the command id choosing
 * both the parameter and the kind of value. The constructor records the old value, redo and undo
 * both go through Apply with the new or the old one, and merging extends the new value only. The
 * controls are fetched from the held recorder at each step, so a vanished camera leads to a
 * warning instead of a call.
 */
#include "CrossPlatform/movie/ExposureSettingCommand.h"

#include "CrossPlatform/movie/HeldVideoRecorder.h"
#include "video/services/IVideoExposure.h"
#include "video/services/IVideoRecorder.h"

#include <QDebug>

using OrvikVideo::ExposureParameters::Enum;

namespace {

// Level and flag parameter of each group, in command-id order.
const Enum SettingParameters[] = { Enum::Exposure, Enum::AutoExposure, Enum::BacklightComp,
    Enum::BacklightComp, Enum::Brightness, Enum::AutoBrightness, Enum::Contrast, Enum::AutoContrast,
    Enum::Gain, Enum::Gain, Enum::Gamma, Enum::Gamma, Enum::WhiteBalance, Enum::AutoWhiteBalance };

} // namespace

ExposureSettingCommand::ExposureSettingCommand(
    int commandId, OrvikVideo::IVideoRecorder* recorder, qint32 newValue, const QString& text)
    : QUndoCommand(text)
    , mCommandId(commandId)
    , mRecorder(std::make_unique<HeldVideoRecorder>(recorder))
    , mNewValue(newValue)
{
    const int parameter = ParameterOf(commandId);
    if (parameter < 0) {
        qWarning() << "Camera setting step: no setting has the command id" << commandId;
        return;
    }
    // Flags are stored as exactly 0 or 1: a passed 5 becomes 1.
    if (IsFlagCommand(commandId))
        mNewValue = newValue != 0;
    OrvikVideo::IVideoExposure* exposure = recorder ? recorder->GetExposure() : nullptr;
    if (!exposure)
        return;
    mOldValue = IsFlagCommand(commandId) ? qint32(exposure->GetBoolValue(Enum(parameter)))
                                         : exposure->GetValue(Enum(parameter));
}

ExposureSettingCommand::~ExposureSettingCommand() = default;

int ExposureSettingCommand::ParameterOf(int commandId)
{
    if (commandId < FirstId || commandId > LastId)
        return -1;
    // The id is an offset into the table: 53 gives index 4, Brightness. Ids 51 and 52 give indexes
    // 2 and 3, which both hold BacklightComp. The table must keep one entry for each id from
    // FirstId to LastId, in order.
    return SettingParameters[commandId - FirstId];
}

void ExposureSettingCommand::Apply(qint32 value, const char* step)
{
    const int parameter = ParameterOf(mCommandId);
    OrvikVideo::IVideoRecorder* recorder = mRecorder->Get();
    OrvikVideo::IVideoExposure* exposure = recorder ? recorder->GetExposure() : nullptr;
    if (parameter < 0 || !exposure) {
        qWarning() << "Camera setting step" << step << ": the camera or its picture controls are gone";
        return;
    }
    // Where a level and its flag share one parameter, as for gain and gamma, only the choice
    // between the bool and the value call tells them apart.
    if (IsFlagCommand(mCommandId))
        exposure->SetBoolValue(Enum(parameter), value != 0);
    else
        exposure->SetValue(Enum(parameter), value);
}

void ExposureSettingCommand::redo()
{
    Apply(mNewValue, "redo");
}

void ExposureSettingCommand::undo()
{
    Apply(mOldValue, "undo");
}

bool ExposureSettingCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const ExposureSettingCommand*>(other);
    if (!same || other->id() != id())
        return false;
    // A change on another camera is a step of its own: its undo must reach that camera.
    if (!mRecorder->Get() || !same->mRecorder->Names(mRecorder->Get()))
        return false;
    // The old value stays as it was: steps from 10 to 12 and from 12 to 15 become one from 10 to
    // 15, and undo returns to 10.
    mNewValue = same->mNewValue;
    setText(same->text());
    return true;
}
