/*
 * Maps parameter numbers to the groups of camera controls and picks the text function of a group
 * for the property panel. Two parameters of one group lead to the same text function. GroupOf
 * answers -1 for a number outside its table, and both text methods turn that into an empty string.
 */
#include "video/services/IVideoExposure.h"

namespace OrvikVideo {

namespace ExposureParameters {

int GroupOf(int parameter)
{
    // Indexed by parameter number, so the order must follow the enum: 9 and 10 both give
    // WhiteBalanceGroup.
    static const int groups[Count]
        = { ExposureGroup, ExposureGroup, BacklightCompGroup, BrightnessGroup, BrightnessGroup, ContrastGroup,
              ContrastGroup, GainGroup, GammaGroup, WhiteBalanceGroup, WhiteBalanceGroup };
    return parameter >= 0 && parameter < Count ? groups[parameter] : -1;
}

bool IsAutoParameter(int parameter)
{
    // Backlight compensation, gain and gamma hold one table entry each, so they have no automatic
    // parameter of their own here.
    return parameter == AutoExposure || parameter == AutoBrightness || parameter == AutoContrast
        || parameter == AutoWhiteBalance;
}

} // namespace ExposureParameters

IVideoExposure::IVideoExposure(QObject* parent)
    : QObject(parent)
{
    // Queued connections need the type registered under the full name that the signals use; the
    // static does it once per process.
    static const int parameterType
        = qRegisterMetaType<ExposureParameters::Enum>("OrvikVideo::ExposureParameters::Enum");
    Q_UNUSED(parameterType);
}

IVideoExposure::~IVideoExposure() = default;

QString IVideoExposure::ValueText(int parameter, qint32 value) const
{
    switch (ExposureParameters::GroupOf(parameter)) {
    case ExposureParameters::ExposureGroup:
        return ExposureValueText(value);
    case ExposureParameters::BacklightCompGroup:
        return BacklightCompValueText(value);
    case ExposureParameters::BrightnessGroup:
        return BrightnessValueText(value);
    case ExposureParameters::ContrastGroup:
        return ContrastValueText(value);
    case ExposureParameters::GainGroup:
        return GainValueText(value);
    case ExposureParameters::GammaGroup:
        return GammaValueText(value);
    case ExposureParameters::WhiteBalanceGroup:
        return WhiteBalanceValueText(value);
    default:
        return QString();
    }
}

QString IVideoExposure::CurrentValueText(int parameter) const
{
    switch (ExposureParameters::GroupOf(parameter)) {
    case ExposureParameters::ExposureGroup:
        return ExposureCurrentText();
    case ExposureParameters::BacklightCompGroup:
        return BacklightCompCurrentText();
    case ExposureParameters::BrightnessGroup:
        return BrightnessCurrentText();
    case ExposureParameters::ContrastGroup:
        return ContrastCurrentText();
    case ExposureParameters::GainGroup:
        return GainCurrentText();
    case ExposureParameters::GammaGroup:
        return GammaCurrentText();
    case ExposureParameters::WhiteBalanceGroup:
        return WhiteBalanceCurrentText();
    default:
        return QString();
    }
}

} // namespace OrvikVideo
