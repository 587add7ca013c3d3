#pragma once
#include <QUuid>

class QDomElement;

// Everything one signal generator panel lets the user set for one output: wave, frequency, amplitudes,
// limits, sweep, and the calculator expressions that drive parameters. A default-made record holds the
// defaults of a fresh panel (the sweep's initial frequency above its final one is such a default, not a
// range). Plain value, copied as a whole; any thread.
class SignalGeneratorSettings
{
public:
    static constexpr int SineWave = 1;
    static constexpr int FirstWave = 1;
    static constexpr int LastWave = 14;

    bool operator==(const SignalGeneratorSettings& other) const;
    bool operator!=(const SignalGeneratorSettings& other) const { return !(*this == other); }

    // Every field that is no finite number takes its default; so do a wave, sweep or current-limit
    // type outside its table. A record from a file or from other hardware passes here before it is sent.
    void ReplaceUnusableFields();

    int mDeviceType = 0;
    int mWaveType = SineWave;
    double mFrequency = 1.0;
    double mPhase = 0.0;
    double mDutyCycle = 50.0;
    double mAmplitude = 1.0;
    double mDCVoltage = 1.0;
    double mPercent = 25.0;
    bool mLimitsOpen = false;
    double mVOffset = 0.0;
    double mVLimit = 1000.0;
    int mALimit = 0;
    int mSweepType = 0;
    double mDuration = 10.0;
    double mInitFreq = 200.0;
    double mFinalFreq = 100.0;
    double mStepFreq = 5.0;
    bool mUseAuto = false;
    bool mUseFrqExp = false;
    // Not saved: a loaded record keeps the reader's value.
    bool mUsePhaseExp = false;
    bool mUseAmpExp = false;
    bool mUseDCVExp = false;
    bool mUseDutyCycleExp = false;
    bool mUseActExp = false;
    QUuid mFrqExpId;
    QUuid mPhaseExpId;
    QUuid mAmpExpId;
    QUuid mDCVExpId;
    QUuid mActExpId;
    QUuid mDutyCycleExpId;
};

// Appends "Main", "Limits", "Sweep" and "Control" to the parent, in that order.
void WriteSettingsElements(QDomElement& parent, const SignalGeneratorSettings& settings);
// Reads those of the four children that exist; the fields of an absent one stay. A missing number reads
// as 0, except a missing "DutyCycle" as 50; a missing flag of "Control" stays. True when any existed.
bool ReadSettingsElements(const QDomElement& parent, SignalGeneratorSettings& settings);
