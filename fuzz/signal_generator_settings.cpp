// The signal generator settings of an "SGInstance" element of an experiment file: whatever its elements
// hold, the record that reaches an output has a wave, sweep and current-limit type of its tables and
// finite numbers inside the output's ranges.
#include "CrossPlatform/outputs/BogusOutput.h"
#include "CrossPlatform/outputs/SignalGeneratorSettingsList.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!document.setContent(bytes))
        return 0;
    SignalGeneratorSettings settings;
    ReadSettingsElements(document.documentElement(), settings);
    SignalGeneratorSettingsList list { settings };
    if (!FitListToOutput(list, &BogusOutput::Instance()))
        __builtin_trap();
    const SignalGeneratorSettings& fitted = list.first();
    if (fitted.mWaveType < 1 || fitted.mWaveType > 14 || fitted.mSweepType < 0 || fitted.mSweepType > 3
        || fitted.mALimit < 0 || fitted.mALimit > 2)
        __builtin_trap();
    for (double value : { fitted.mFrequency, fitted.mPhase, fitted.mDutyCycle, fitted.mAmplitude,
             fitted.mDCVoltage, fitted.mPercent, fitted.mVOffset, fitted.mVLimit, fitted.mDuration,
             fitted.mInitFreq, fitted.mFinalFreq, fitted.mStepFreq }) {
        if (!std::isfinite(value) || value < 0.001 || value > 10000.0)
            __builtin_trap();
    }
    QDomElement written = document.createElement(QStringLiteral("SGInstance"));
    WriteSettingsElements(written, fitted);
    SignalGeneratorSettings again;
    if (!ReadSettingsElements(written, again))
        __builtin_trap();
    return 0;
}
