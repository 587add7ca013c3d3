#pragma once
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/measurements/IOutput.h"

#include <cstdint>

class OrvikInterface;

// An output of an interface with the settings that channel layout and sampling use: its catalog id,
// name and ordinal, its interface, whether it is on, its mode and its DC voltage. A setting reaches the
// device through the interface only while the output is on. The interface owns it through its channel.
// Main thread.
class OrvikOutput : public Korvel::IOutput, public Korvel::IHardwareAsset
{
public:
    enum OutputMode { Off = 0, On = 1, Auto = 2 };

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
    // Stores the name and announces the change through the hub.
    void SetName(const QString& name) override;
    bool SetEnabled(bool enabled) override;
    bool SetMode(int mode) override;
    bool SetDCVoltage(double volts) override;
    void SetToolFlag(bool flag) override { mToolFlag = flag; }
    bool GetToolFlag() override { return mToolFlag; }

    // Korvel::IHardwareAsset
    int AddUse() override;
    int ReleaseUse() override;
    int GetUseCount() override { return mUseCount; }

    OrvikInterface* GetOrvikInterface() const { return mInterface; }
    void SetInterface(OrvikInterface* iface) { mInterface = iface; }
    int GetOrdinal() const { return mOrdinal; }
    void SetOrdinal(int ordinal) { mOrdinal = ordinal; }
    // DC voltage 0 (an automatic output whose tool asks for it, when switched on).
    bool ClearDCVoltage() { return SetDCVoltage(0.0); }

private:
    OrvikInterface* mInterface = nullptr;
    QString mName;
    QUuid mEUID;
    int32_t mOutputId = 0;
    bool mToolFlag = false;
    bool mAvailable = false;
    bool mEnabled = false;
    int32_t mOrdinal = 0;
    int32_t mMode = Off;
    double mDCVoltage = 0.0;
    int32_t mUseCount = 0;
};
