#pragma once
#include "hardware/measurements/IOutput.h"

// The stand-in output of a cart fan or motor panel whose accessory is absent while the panel holds the
// user's settings: every query answers a fixed value, with a range symmetric about zero, and every
// setter succeeds and stores nothing. One instance for the whole process, shared by the fan and the
// motor tools and never deleted through the interface. Main thread.
class BogusKobriFanOutput : public Korvel::IOutput
{
public:
    static BogusKobriFanOutput& Instance();

    BogusKobriFanOutput(const BogusKobriFanOutput&) = delete;
    BogusKobriFanOutput& operator=(const BogusKobriFanOutput&) = delete;

    Korvel::IHardwareAsset* GetAsset() override { return nullptr; }
    Korvel::IInterface* GetInterface() override { return nullptr; }
    QUuid GetEUID() override { return QUuid(); }
    int GetOutputID() override { return 0; }
    QString GetName() override;
    QString GetDisplayName() override;
    bool HasInterfaceName() override { return false; }
    bool IsAvailable() override { return true; }
    bool IsEnabled() override { return false; }
    int GetMode() override { return 0; }
    double GetDCVoltage() override { return 0.0; }
    double GetFrequency() override { return 1000.0; }
    // Appends the wave types to the caller's list.
    bool GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex) override;
    bool HasParameter(int) override { return true; }
    bool GetParameterRange(int id, double& minimum, double& maximum, int& stepExponent, int& digits) override;
    bool GetParameter(int id, double& value) override;
    bool GetParameterPrecision(int, int& precision) override;
    bool GetParameterDefault(int, double& value, int& integer) override;
    bool ReadBack(int, double& value) override;
    void SetName(const QString&) override { }
    bool SetEnabled(bool) override { return true; }
    bool SetMode(int) override { return true; }
    bool SetWaveType(int) override { return true; }
    bool SetFrequency(double) override { return true; }
    bool SetScale(double) override { return true; }
    bool SetPhase(double) override { return true; }
    bool SetDutyCycle(double) override { return true; }
    bool SetDCVoltage(double) override { return true; }
    bool SetDCOffset(double) override { return true; }
    bool SetVoltageLimit(double) override { return true; }
    bool SetCurrentLimitType(int) override { return true; }
    bool SetSweepType(int) override { return true; }
    bool SetSweepInitFrequency(double) override { return true; }
    bool SetSweepFinalFrequency(double) override { return true; }
    bool SetSweepStepFrequency(double) override { return true; }
    bool SetSweepDuration(double) override { return true; }
    void SetToolFlag(bool) override { }
    bool GetToolFlag() override { return false; }

private:
    BogusKobriFanOutput() = default;
    ~BogusKobriFanOutput() override = default;
};
