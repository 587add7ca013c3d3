/*
 * Checks requests for exposure parameters against per-group records and passes them on as signals.
 * A parameter is first mapped to its group; a number then goes through FitToRange and leaves as
 * ValueChanged, while a switch leaves as BoolValueChanged. Numbers are not stored here, only the
 * flags of controls the camera cannot switch itself. SetDevice has to come first: it calls
 * InitializeControls for a camera, and without a supported Exposure record Save and Load do
 * nothing.
 */
#include "video/services/ZVideoExposure.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

namespace OrvikVideo {

namespace {
const QString ExposureAutomaticAttribute = QStringLiteral("ExposureAutomaticEnabled");
const QString ExposureValueAttribute = QStringLiteral("ExposureValue");
} // namespace

ZVideoExposure::ZVideoExposure(QObject* parent)
    : IVideoExposure(parent)
{
}

ZVideoExposure::~ZVideoExposure() = default;

ExposureParameterInfo ZVideoExposure::GetParameterInfo(int parameter) const
{
    const int group = ExposureParameters::GroupOf(parameter);
    // A parameter without a group gets a default record, because a negative index must not reach
    // the array.
    return group < 0 ? ExposureParameterInfo() : mParameterInfo[group];
}

void ZVideoExposure::ResetToDefault(ExposureParameters::Enum parameter)
{
    const int group = ExposureParameters::GroupOf(parameter);
    if (group < 0 || !mParameterInfo[group].mSupported)
        return;
    // SetBoolValue calls back into this method when a control is switched to automatic. The flag
    // breaks that circle; without it the two would call each other without end.
    mApplyingDefault = true;
    if (ExposureParameters::IsAutoParameter(parameter))
        SetBoolValue(parameter, true);
    else
        SetValue(parameter, mParameterInfo[group].mDefault);
    mApplyingDefault = false;
}

void ZVideoExposure::SetBoolValue(ExposureParameters::Enum parameter, bool value)
{
    const int group = ExposureParameters::GroupOf(parameter);
    const ExposureParameterInfo info = GetParameterInfo(parameter);
    if (!info.mAutoConfigurable) {
        if (value && !mApplyingDefault)
            ResetToDefault(parameter);
        // The group is checked again because a parameter without one also arrives here, with a
        // default record, and would index the array at a negative position.
        if (group >= 0)
            mAutoFlags[group] = value;
    }
    emit BoolValueChanged(parameter, value);
}

bool ZVideoExposure::FitToRange(int parameter, qint32& value) const
{
    const ExposureParameterInfo info = GetParameterInfo(parameter);
    // Unsupported controls and automatic switches have no range to apply, so they pass unchanged
    // and count as accepted.
    if (!info.mSupported || ExposureParameters::IsAutoParameter(parameter))
        return true;
    if (info.mMinimum > info.mMaximum) {
        qWarning().noquote() << QStringLiteral(
            "ZVideoExposure: control %1 has the range %2 to %3, value %4 refused")
                                    .arg(parameter)
                                    .arg(info.mMinimum)
                                    .arg(info.mMaximum)
                                    .arg(value);
        return false;
    }
    // Computed in 64 bits: with a negative minimum, the distance from a large value would overflow
    // 32 bits. Steps count from the minimum and round to the nearest: minimum 0, step 8 and value
    // 29 give (29 + 4) / 8 = 4 steps, so 32.
    qint64 fitted = value;
    if (info.mStep > 0)
        fitted = info.mMinimum + (fitted - info.mMinimum + info.mStep / 2) / info.mStep * qint64(info.mStep);
    // Rounding up can pass the maximum, so the limit comes after the snap. With range 0 to 10 and
    // step 4, value 10 snaps to 12 and is held to 10, which is off the step grid.
    fitted = qBound<qint64>(info.mMinimum, fitted, info.mMaximum);
    // The test uses the value as it came in, so a mere snap to the step inside the range is not
    // logged.
    if (value < info.mMinimum || value > info.mMaximum) {
        qWarning().noquote() << QStringLiteral(
            "ZVideoExposure: control %1 value %2 held to %3 (range %4 to %5)")
                                    .arg(parameter)
                                    .arg(value)
                                    .arg(fitted)
                                    .arg(info.mMinimum)
                                    .arg(info.mMaximum);
    }
    value = qint32(fitted);
    return true;
}

void ZVideoExposure::SetValue(ExposureParameters::Enum parameter, qint32 value)
{
    if (!FitToRange(parameter, value))
        return;
    emit ValueChanged(parameter, value);
}

void ZVideoExposure::SetDevice(const QUuid& device)
{
    // Choosing the same camera again does not read its controls again; a null id in between forces
    // that.
    if (device == mDevice)
        return;
    mDevice = device;
    if (!device.isNull())
        InitializeControls();
    else
        mParameterInfo[ExposureParameters::ExposureGroup] = ExposureParameterInfo();
}

void ZVideoExposure::Save(QDomElement& element)
{
    if (!mParameterInfo[ExposureParameters::ExposureGroup].mSupported)
        return;
    XmlWriteBoolAttribute(element, ExposureAutomaticAttribute, GetAutoExposure());
    XmlWriteIntAttribute(element, ExposureValueAttribute, GetExposure());
}

void ZVideoExposure::Load(QDomElement& element)
{
    const ExposureParameterInfo& info = mParameterInfo[ExposureParameters::ExposureGroup];
    if (!info.mSupported)
        return;
    bool automatic = false;
    XmlReadBoolAttribute(element, ExposureAutomaticAttribute, automatic);
    // The switch is applied before the level, and it stays applied even if the level is refused
    // below.
    SetAutoExposure(automatic);
    // A file without the attribute gives the default silently; an unreadable one gives it with a
    // warning.
    qint32 value = info.mDefault;
    if (element.hasAttribute(ExposureValueAttribute)) {
        bool ok = false;
        value = XmlIntAttributeOr(element, ExposureValueAttribute, info.mDefault, &ok);
        if (!ok)
            qWarning().noquote() << QStringLiteral(
                "ZVideoExposure: saved exposure \"%1\" is no number, the default is used")
                                        .arg(element.attribute(ExposureValueAttribute));
    }
    // A file from another camera may hold a level this one does not offer.
    if (FitToRange(ExposureParameters::Exposure, value))
        SetExposure(value);
}

} // namespace OrvikVideo
