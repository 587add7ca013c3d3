#include "video/services/NullVideoExposure.h"

namespace OrvikVideo {

NullVideoExposure::NullVideoExposure(QObject* parent)
    : ZVideoExposure(parent)
{
}

NullVideoExposure::~NullVideoExposure() = default;

void NullVideoExposure::InitializeControls()
{
    emit InitComplete();
}

bool NullVideoExposure::GetBoolValue(ExposureParameters::Enum) const
{
    return false;
}

void NullVideoExposure::SetBoolValue(ExposureParameters::Enum parameter, bool value)
{
    if (value != GetBoolValue(parameter))
        ZVideoExposure::SetBoolValue(parameter, value);
}

qint32 NullVideoExposure::GetValue(ExposureParameters::Enum) const
{
    return 0;
}

void NullVideoExposure::SetValue(ExposureParameters::Enum parameter, qint32 value)
{
    if (value != GetValue(parameter))
        ZVideoExposure::SetValue(parameter, value);
}

} // namespace OrvikVideo
