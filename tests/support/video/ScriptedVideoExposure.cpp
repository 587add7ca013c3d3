/*
 * Acts as a camera's exposure controls held in memory. Group records say what is supported, and a
 * write passes the refusal check before it is journalled, stored and handed to the base class.
 * Reads come from the stored values, falling back to the group's record.
 */
#include "tests/support/video/ScriptedVideoExposure.h"

#include <QDebug>

using OrvikVideo::ExposureParameters::Enum;
using OrvikVideo::ExposureParameters::GroupOf;

ScriptedVideoExposure::ScriptedVideoExposure(QObject* parent)
    : NullVideoExposure(parent)
{
}

void ScriptedVideoExposure::SetRange(OrvikVideo::ExposureParameters::Group group, qint32 minimum,
    qint32 maximum, qint32 step, qint32 defaultValue, bool autoConfigurable)
{
    OrvikVideo::ExposureParameterInfo info;
    info.mSupported = true;
    info.mAutoConfigurable = autoConfigurable;
    info.mMinimum = minimum;
    info.mMaximum = maximum;
    info.mStep = step;
    info.mDefault = defaultValue;
    SetRecord(group, info);
}

void ScriptedVideoExposure::SetRecord(
    OrvikVideo::ExposureParameters::Group group, const OrvikVideo::ExposureParameterInfo& info)
{
    // Replaces the whole record. Values already written stay as they are and are not fitted to the
    // new range.
    mParameterInfo[group] = info;
}

void ScriptedVideoExposure::InitializeControls()
{
    ++mInitializeCount;
    // Emitted before the call returns, so a listener must be connected beforehand.
    emit InitComplete();
}

bool ScriptedVideoExposure::GetBoolValue(Enum parameter) const
{
    const int group = GroupOf(parameter);
    if (group < 0 || !mParameterInfo[group].mSupported)
        return false;
    // A flag the camera switches itself is read from the camera's own store, false until written;
    // otherwise the base's group flag answers.
    if (mParameterInfo[group].mAutoConfigurable)
        return mCameraAutoFlags.value(parameter, false);
    return mAutoFlags[group];
}

void ScriptedVideoExposure::SetBoolValue(Enum parameter, bool value)
{
    if (mRefused.contains(parameter)) {
        qWarning().noquote() << QStringLiteral("Scripted camera: flag %1 refused").arg(parameter);
        return;
    }
    mWrites.append({ parameter, value ? 1 : 0 });
    const int group = GroupOf(parameter);
    if (group >= 0 && mParameterInfo[group].mAutoConfigurable)
        mCameraAutoFlags[parameter] = value;
    ZVideoExposure::SetBoolValue(parameter, value);
}

qint32 ScriptedVideoExposure::GetValue(Enum parameter) const
{
    const int group = GroupOf(parameter);
    // A control not yet written reads as its group's default, such as 128, or 0 without a group.
    return mValues.value(parameter, group < 0 ? 0 : mParameterInfo[group].mDefault);
}

void ScriptedVideoExposure::SetValue(Enum parameter, qint32 value)
{
    // A camera back end holds the value to the range before it writes the camera.
    if (mRefused.contains(parameter)) {
        qWarning().noquote() << QStringLiteral("Scripted camera: control %1 refused").arg(parameter);
        return;
    }
    // The fit comes before the journal, so mWrites and mValues receive the same value; a failed
    // fit leaves both untouched.
    if (!FitToRange(parameter, value))
        return;
    mWrites.append({ parameter, value });
    mValues[parameter] = value;
    ZVideoExposure::SetValue(parameter, value);
}
