#include "CrossPlatform/movie/ResetExposureDefaultsCommand.h"

#include "CrossPlatform/movie/HeldVideoRecorder.h"
#include "video/services/IVideoExposure.h"
#include "video/services/IVideoRecorder.h"

#include <QDebug>

using OrvikVideo::ExposureParameters::Enum;
using OrvikVideo::ExposureParameters::GroupCount;

namespace {

// The level and the flag parameter of each group, in group order.
const Enum ResetGroupLevels[GroupCount] = { Enum::Exposure, Enum::BacklightComp, Enum::Brightness,
    Enum::Contrast, Enum::Gain, Enum::Gamma, Enum::WhiteBalance };
const Enum ResetGroupFlags[GroupCount] = { Enum::AutoExposure, Enum::BacklightComp, Enum::AutoBrightness,
    Enum::AutoContrast, Enum::Gain, Enum::Gamma, Enum::AutoWhiteBalance };

OrvikVideo::IVideoExposure* ResetStepExposure(OrvikVideo::IVideoRecorder* recorder, const char* step)
{
    OrvikVideo::IVideoExposure* exposure = recorder ? recorder->GetExposure() : nullptr;
    if (!exposure)
        qWarning() << "Camera defaults step" << step << ": the camera or its picture controls are gone";
    return exposure;
}

} // namespace

ResetExposureDefaultsCommand::ResetExposureDefaultsCommand(
    OrvikVideo::IVideoRecorder* recorder, const QString& text)
    : QUndoCommand(text)
    , mRecorder(std::make_unique<HeldVideoRecorder>(recorder))
{
    OrvikVideo::IVideoExposure* exposure = recorder ? recorder->GetExposure() : nullptr;
    if (!exposure)
        return;
    for (int group = 0; group < GroupCount; ++group)
        mOldValues[group] = exposure->GetValue(ResetGroupLevels[group]);
    for (int group = 0; group < GroupCount; ++group)
        mOldAutoFlags[group] = exposure->GetBoolValue(ResetGroupFlags[group]);
}

ResetExposureDefaultsCommand::~ResetExposureDefaultsCommand() = default;

void ResetExposureDefaultsCommand::redo()
{
    OrvikVideo::IVideoExposure* exposure = ResetStepExposure(mRecorder->Get(), "redo");
    if (!exposure)
        return;
    for (Enum flag : ResetGroupFlags)
        exposure->SetBoolValue(flag, false);
    for (Enum level : ResetGroupLevels)
        exposure->ResetToDefault(level);
    for (Enum flag : ResetGroupFlags)
        exposure->SetBoolValue(flag, true);
}

void ResetExposureDefaultsCommand::undo()
{
    OrvikVideo::IVideoExposure* exposure = ResetStepExposure(mRecorder->Get(), "undo");
    if (!exposure)
        return;
    for (int group = 0; group < GroupCount; ++group)
        exposure->SetValue(ResetGroupLevels[group], mOldValues[group]);
    for (int group = 0; group < GroupCount; ++group)
        exposure->SetBoolValue(ResetGroupFlags[group], mOldAutoFlags[group]);
}

bool ResetExposureDefaultsCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const ResetExposureDefaultsCommand*>(other);
    if (!same || !mRecorder->Get() || !same->mRecorder->Names(mRecorder->Get()))
        return false;
    setText(same->text());
    return true;
}
