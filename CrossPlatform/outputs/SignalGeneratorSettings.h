#pragma once
#include <QVector>

namespace Korvel {
class IOutput;
}

// -- Least form until the signal generator's panel exists -----------------------------------------------
// The settings of one page's signal generator for one output: wave type, frequency, amplitude, offset,
// DC voltage and voltage limit. A default-made record holds the default settings. Plain value; any
// thread.
class SignalGeneratorSettings
{
public:
    static constexpr int SineWave = 1;

    // For every record: a wave type the output does not offer becomes Sine, and each value the output
    // has a range for is clamped into it (a value that is not a number takes the range's low end).
    static void FitToOutput(QVector<SignalGeneratorSettings>& list, Korvel::IOutput* output);

    bool operator==(const SignalGeneratorSettings& other) const;
    bool operator!=(const SignalGeneratorSettings& other) const { return !(*this == other); }

    int mWaveType = SineWave;
    double mFrequency = 100.0;
    double mAmplitude = 1.0;
    double mOffset = 0.0;
    double mDCVoltage = 0.0;
    double mVoltageLimit = 10.0;
};
// -------------------------------------------------------------------------------------------------------
