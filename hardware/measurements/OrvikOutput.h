#pragma once
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IOutput.h"

#include <QMap>

#include <cstdint>

class OrvikInterface;
class QDomElement;

// One output of an interface (a function or signal generator, a power or digital output, a cart's fan
// or motor): its settings, the parameters the catalog gives it with their ranges, the voltage settings
// kept inside the voltage limit, and, while it is on, every change forwarded to its interface, which
// talks to the device. The interface owns it through its channel or its accessory map; the output tools
// drive it through Korvel::IOutput. Main thread.
class OrvikOutput : public Korvel::IOutput, public Korvel::IHardwareAccessory, public Korvel::IHardwareAsset
{
public:
    enum OutputMode { Off = 0, On = 1, Auto = 2 };
    enum Parameter {
        WaveformParameter = 0,
        FrequencyParameter = 1,
        DCVoltageParameter = 2,
        AmplitudeParameter = 3,
        PercentParameter = 4,
        OffsetParameter = 5,
        VoltageLimitParameter = 6,
        CurrentLimitParameter = 7,
        SweepTypeParameter = 8,
        SweepInitFreqParameter = 9,
        SweepFinalFreqParameter = 10,
        SweepDurationParameter = 11,
        SweepStepFreqParameter = 12,
        PhaseParameter = 13,
        DutyCycleParameter = 14,
    };
    enum WaveType { SineWave = 1, SquareWave = 2, DCWave = 9 };
    // The output kinds the registry tells apart: the digital output and the cart's accessories.
    static constexpr int DigitalOutputId = 5;
    static constexpr int FanAccessoryOutputId = 7;
    static constexpr int MotorAccessoryOutputId = 12;
    // The cart's accessory ids of the fan and the motor.
    static constexpr int FanAccessoryId = 1;
    static constexpr int MotorAccessoryId = 4;

    struct ParameterRange
    {
        double mMinimum = 0.0;
        double mMaximum = 0.0;
        double mStep = 0.0;
        int32_t mStepExponent = 0;
        int32_t mDigits = 5;
    };

    // Reads what the catalog says of the output id; without a catalog entry the initial values stay.
    explicit OrvikOutput(int outputId);
    ~OrvikOutput() override = default;
    OrvikOutput(const OrvikOutput&) = delete;
    OrvikOutput& operator=(const OrvikOutput&) = delete;

    // Korvel::IOutput
    Korvel::IHardwareAsset* GetAsset() override { return this; }
    Korvel::IInterface* GetInterface() override;
    QUuid GetEUID() override { return mEUID; }
    int GetOutputID() override { return mOutputId; }
    QString GetName() override { return mName; }
    // The name with the interface's name in parentheses, or the name alone without an interface.
    QString GetDisplayName() override;
    bool HasInterfaceName() override;
    bool IsAvailable() override { return mAvailable; }
    bool IsEnabled() override { return mEnabled; }
    int GetMode() override { return mMode; }
    double GetDCVoltage() override { return mDCVoltage; }
    double GetFrequency() override { return mFrequency; }
    bool GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex) override;
    bool HasParameter(int id) override { return mRanges.contains(id); }
    bool GetParameterRange(int id, double& minimum, double& maximum, int& stepExponent, int& digits) override;
    bool GetParameter(int id, double& value) override;
    bool GetParameterPrecision(int id, int& precision) override;
    bool GetParameterDefault(int id, double& value, int& integer) override;
    bool ReadBack(int id, double& value) override;
    // Stores the name and announces the change through the hub.
    void SetName(const QString& name) override;
    bool SetEnabled(bool enabled) override;
    bool SetMode(int mode) override;
    bool SetWaveType(int waveType) override;
    bool SetFrequency(double hertz) override;
    bool SetScale(double scale) override;
    bool SetPhase(double degrees) override;
    bool SetDutyCycle(double percent) override;
    bool SetDCVoltage(double volts) override;
    bool SetDCOffset(double volts) override;
    bool SetVoltageLimit(double volts) override;
    bool SetCurrentLimitType(int type) override;
    bool SetSweepType(int type) override;
    bool SetSweepInitFrequency(double hertz) override;
    bool SetSweepFinalFrequency(double hertz) override;
    bool SetSweepStepFrequency(double hertz) override;
    bool SetSweepDuration(double seconds) override;
    void SetToolFlag(bool flag) override { mToolFlag = flag; }
    bool GetToolFlag() override { return mToolFlag; }

    // Korvel::IHardwareAccessory: the key under which an interface files the output among its
    // accessories (1 the fan, 4 the motor, else 0).
    int GetAccessoryId() override;
    Korvel::IOutput* GetOutput() override { return this; }
    bool IsAttached() override { return mAvailable; }
    // A cart's accessory output is available while its accessory is plugged in.
    void SetAvailable(bool available) { mAvailable = available; }

    // Korvel::IHardwareAsset
    int AddUse() override;
    int ReleaseUse() override;
    int GetUseCount() override { return mUseCount; }

    OrvikInterface* GetOrvikInterface() const { return mInterface; }
    void SetInterface(OrvikInterface* iface) { mInterface = iface; }
    int GetOrdinal() const { return mOrdinal; }
    void SetOrdinal(int ordinal) { mOrdinal = ordinal; }
    int GetWaveType() const { return mWaveType; }
    double GetDutyCycle() const { return mDutyCycle; }
    double GetPhase() const { return mPhase; }
    double GetScale() const { return mScale; }
    double GetDCOffset() const { return mDCOffset; }
    double GetVoltageLimit() const { return mVoltageLimit; }
    int GetCurrentLimitType() const { return mCurrentLimitType; }
    int GetSweepType() const { return mSweepType; }
    double GetSweepInitFrequency() const { return mSweepInitFrequency; }
    double GetSweepFinalFrequency() const { return mSweepFinalFrequency; }
    double GetSweepStepFrequency() const { return mSweepStepFrequency; }
    double GetSweepDuration() const { return mSweepDuration; }
    // DC voltage 0 (an automatic output whose tool asks for it, when switched on).
    bool ClearDCVoltage() { return SetDCVoltage(0.0); }
    // The HL450 widens or narrows the voltage limit's range; the setting itself stays. False without
    // the parameter.
    bool SetVoltageLimitMaximum(double maximum, bool notify);
    // Keeps the voltage settings inside the voltage limit.
    void ApplyVoltageLimit();
    // The settings as the experiment file keeps them.
    bool SaveSettings(QDomElement& element);
    // Reads them back into the ranges the catalog gives and inside the voltage limit; nothing reaches
    // the device until the output is applied.
    bool LoadSettings(const QDomElement& element);

private:
    void ReadCatalog();
    // The setting reaches the device while the output is on.
    bool Apply(bool (OrvikInterface::*operation)(OrvikOutput*));
    // Its interface's firmware is being written: nothing is sent, with a log line.
    bool IsRefusedByUpgrade() const;
    // Clamps a loaded setting into the parameter's range, when the output has one.
    void ClampToRange(int id, double& value) const;

    OrvikInterface* mInterface = nullptr;
    QString mName;
    QUuid mEUID;
    int32_t mOutputId = 0;
    QVector<int32_t> mWaveTypes;
    QMap<int32_t, ParameterRange> mRanges;
    int32_t mDefaultWaveIndex = 0;
    bool mToolFlag = false;
    bool mAvailable = false;
    bool mEnabled = false;
    int32_t mOrdinal = 0;
    int32_t mMode = Off;
    int32_t mWaveType = 0;
    double mFrequency = 1000.0;
    double mDutyCycle = 50.0;
    double mPhase = 0.0;
    double mScale = 0.0;
    double mDCVoltage = 0.0;
    double mDCOffset = 0.0;
    double mVoltageLimit = 1000.0;
    int32_t mCurrentLimitType = 0;
    int32_t mSweepType = 0;
    double mSweepInitFrequency = 10.0;
    double mSweepFinalFrequency = 100.0;
    double mSweepStepFrequency = 0.0;
    double mSweepDuration = 5.0;
    int32_t mUseCount = 0;
};
