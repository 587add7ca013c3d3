#include "CrossPlatform/outputs/SignalGeneratorSettings.h"

#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <cmath>

namespace {

void ClampToRange(Korvel::IOutput& output, int parameter, double& value)
{
    double minimum = 0.0;
    double maximum = 0.0;
    int stepExponent = 0;
    int digits = 0;
    if (!output.GetParameterRange(parameter, minimum, maximum, stepExponent, digits) || minimum > maximum)
        return;
    if (std::isnan(value) || value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
}

} // namespace

void SignalGeneratorSettings::FitToOutput(QVector<SignalGeneratorSettings>& list, Korvel::IOutput* output)
{
    if (!output)
        return;
    QVector<int> waveTypes;
    int defaultIndex = 0;
    const bool knowsWaves = output->GetWaveTypes(waveTypes, defaultIndex);
    for (SignalGeneratorSettings& settings : list) {
        if (knowsWaves && !waveTypes.contains(settings.mWaveType))
            settings.mWaveType = SineWave;
        ClampToRange(*output, OrvikOutput::FrequencyParameter, settings.mFrequency);
        ClampToRange(*output, OrvikOutput::AmplitudeParameter, settings.mAmplitude);
        ClampToRange(*output, OrvikOutput::OffsetParameter, settings.mOffset);
        ClampToRange(*output, OrvikOutput::DCVoltageParameter, settings.mDCVoltage);
        ClampToRange(*output, OrvikOutput::VoltageLimitParameter, settings.mVoltageLimit);
    }
}

bool SignalGeneratorSettings::operator==(const SignalGeneratorSettings& other) const
{
    return mWaveType == other.mWaveType && mFrequency == other.mFrequency && mAmplitude == other.mAmplitude
        && mOffset == other.mOffset && mDCVoltage == other.mDCVoltage && mVoltageLimit == other.mVoltageLimit;
}
