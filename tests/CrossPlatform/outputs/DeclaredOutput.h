#pragma once
#include "hardware/measurements/IOutput.h"

#include <QMap>
#include <QStringList>

// An output that declares exactly the parameters a test gives it, with their ranges and current values,
// and records the setters it is asked for. No interface.
class DeclaredOutput : public Korvel::IOutput
{
public:
    struct Parameter
    {
        double mMinimum = 0.0;
        double mMaximum = 0.0;
        double mValue = 0.0;
        int mLowest = -3;
        int mHighest = 4;
        bool mHasValue = true;
    };

    explicit DeclaredOutput(int type = 1)
        : mType(type)
        , mEuid(QUuid::createUuid())
    {
    }

    void Declare(int kind, double minimum, double maximum, double value)
    {
        Parameter parameter;
        parameter.mMinimum = minimum;
        parameter.mMaximum = maximum;
        parameter.mValue = value;
        mParameters.insert(kind, parameter);
    }

    Korvel::IHardwareAsset* GetAsset() override { return nullptr; }
    Korvel::IInterface* GetInterface() override { return nullptr; }
    QUuid GetEUID() override { return mEuid; }
    int GetOutputID() override { return mType; }
    QString GetName() override { return QStringLiteral("Declared"); }
    QString GetDisplayName() override { return QStringLiteral("Declared"); }
    bool HasInterfaceName() override { return false; }
    bool IsAvailable() override { return true; }
    bool IsEnabled() override { return false; }
    int GetMode() override { return 0; }
    double GetDCVoltage() override { return 0.0; }
    double GetFrequency() override { return 0.0; }
    bool GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex) override
    {
        waveTypes = mWaves;
        defaultIndex = 0;
        return true;
    }
    bool HasParameter(int id) override { return mParameters.contains(id); }
    bool GetParameterRange(int id, double& minimum, double& maximum, int& lowest, int& highest) override
    {
        if (!mParameters.contains(id))
            return false;
        const Parameter& p = mParameters[id];
        minimum = p.mMinimum;
        maximum = p.mMaximum;
        lowest = p.mLowest;
        highest = p.mHighest;
        return true;
    }
    bool GetParameter(int id, double& value) override
    {
        if (!mParameters.contains(id) || !mParameters[id].mHasValue)
            return false;
        value = mParameters[id].mValue;
        return true;
    }
    bool GetParameterPrecision(int, int& precision) override
    {
        precision = 0;
        return true;
    }
    bool GetParameterDefault(int, double&, int&) override { return false; }
    bool ReadBack(int, double&) override { return false; }
    void SetName(const QString&) override { }
    bool SetEnabled(bool) override { return true; }
    bool SetMode(int) override { return true; }
    bool SetWaveType(int waveType) override { return Note(QStringLiteral("wave %1").arg(waveType)); }
    bool SetFrequency(double hertz) override { return Note(QStringLiteral("frequency %1").arg(hertz)); }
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

    QMap<int, Parameter> mParameters;
    QVector<int> mWaves;
    QStringList mCalls;

private:
    bool Note(const QString& call)
    {
        mCalls << call;
        return true;
    }

    int mType;
    QUuid mEuid;
};
