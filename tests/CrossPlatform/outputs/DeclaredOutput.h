/*
 * Stands in for a hardware output in tests: its answers come from a table of declared parameters
 * and a few fixed values, and its setters leave a text trail instead of acting. Reads and writes
 * are not connected, so after SetFrequency(50) GetParameter still gives the declared value. Only
 * the mode and the tool flag are stored and read back. A test declares parameters, hands the
 * object to the code under test, then compares mCalls.
 */
#pragma once
#include "hardware/measurements/IOutput.h"

#include <QMap>
#include <QStringList>

// An output that declares exactly the parameters a test gives it, with their ranges and current values,
// and records every setter it is asked for, in order. No interface.
class DeclaredOutput : public Korvel::IOutput
{
public:
    struct Parameter
    {
        double mMinimum = 0.0;
        double mMaximum = 0.0;
        double mValue = 0.0;
        // Declare leaves these two and mHasValue at their defaults; a test that needs others
        // changes the entry in mParameters.
        int mLowest = -3;
        int mHighest = 4;
        // When false, the parameter still exists and has a range, but GetParameter fails, as for a
        // value that is not known yet.
        bool mHasValue = true;
    };

    explicit DeclaredOutput(int type = 1)
        : mType(type)
        , mEuid(QUuid::createUuid())
    {
    }

    // Declaring a kind again replaces its whole entry, including any change made to mLowest,
    // mHighest or mHasValue.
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
    int GetMode() override { return mMode; }
    double GetDCVoltage() override { return 0.0; }
    double GetFrequency() override { return 0.0; }
    // Succeeds even when mWaves is empty, in which case the default index 0 refers to no element.
    bool GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex) override
    {
        waveTypes = mWaves;
        defaultIndex = 0;
        return true;
    }
    bool HasParameter(int id) override { return mParameters.contains(id); }
    bool GetParameterRange(int id, double& minimum, double& maximum, int& lowest, int& highest) override
    {
        // An undeclared id fails and leaves the four results untouched. The test also has to
        // precede the lookup, since operator[] on a non-const QMap inserts a missing key and would
        // thereby declare the parameter.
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
    // Gives 0 for any id, declared or not.
    bool GetParameterPrecision(int, int& precision) override
    {
        precision = 0;
        return true;
    }
    bool GetParameterDefault(int, double&, int&) override { return false; }
    bool ReadBack(int, double&) override { return false; }
    void SetName(const QString&) override { }
    // Some recorded names differ from the method's: this one logs SetOn, SetMode logs SetOnMode,
    // SetScale logs SetPercent and SetDCVoltage logs SetAmplitude. Expectations must use the
    // recorded text. IsEnabled stays false whatever is set here.
    bool SetEnabled(bool enabled) override { return Note(QStringLiteral("SetOn(%1)").arg(enabled)); }
    bool SetMode(int mode) override
    {
        mMode = mode;
        return Note(QStringLiteral("SetOnMode(%1)").arg(mode));
    }
    bool SetWaveType(int waveType) override { return Note(QStringLiteral("SetWaveType(%1)").arg(waveType)); }
    // QString::arg writes a double with six significant digits, so 1234567 is recorded as
    // SetFrequency(1.23457e+06).
    bool SetFrequency(double hertz) override { return Note(QStringLiteral("SetFrequency(%1)").arg(hertz)); }
    bool SetScale(double scale) override { return Note(QStringLiteral("SetPercent(%1)").arg(scale)); }
    bool SetPhase(double degrees) override { return Note(QStringLiteral("SetPhase(%1)").arg(degrees)); }
    bool SetDutyCycle(double percent) override
    {
        return Note(QStringLiteral("SetDutyCycle(%1)").arg(percent));
    }
    bool SetDCVoltage(double volts) override { return Note(QStringLiteral("SetAmplitude(%1)").arg(volts)); }
    bool SetDCOffset(double volts) override
    {
        return Note(QStringLiteral("SetVoltageOffset(%1)").arg(volts));
    }
    bool SetVoltageLimit(double volts) override
    {
        return Note(QStringLiteral("SetVoltageLimit(%1)").arg(volts));
    }
    bool SetCurrentLimitType(int type) override
    {
        return Note(QStringLiteral("SetCurrentLimitType(%1)").arg(type));
    }
    bool SetSweepType(int type) override { return Note(QStringLiteral("SetSweepType(%1)").arg(type)); }
    bool SetSweepInitFrequency(double hertz) override
    {
        return Note(QStringLiteral("SetInitialFrequency(%1)").arg(hertz));
    }
    bool SetSweepFinalFrequency(double hertz) override
    {
        return Note(QStringLiteral("SetFinalFrequency(%1)").arg(hertz));
    }
    bool SetSweepStepFrequency(double hertz) override
    {
        return Note(QStringLiteral("SetStepFrequency(%1)").arg(hertz));
    }
    bool SetSweepDuration(double seconds) override
    {
        return Note(QStringLiteral("SetSweepDuration(%1)").arg(seconds));
    }
    // Stored for GetToolFlag but, like SetName, not recorded in mCalls.
    void SetToolFlag(bool flag) override { mToolFlag = flag; }
    bool GetToolFlag() override { return mToolFlag; }

    QMap<int, Parameter> mParameters;
    QVector<int> mWaves;
    // Every setter called, in order.
    QStringList mCalls;
    int mMode = 0;
    bool mToolFlag = false;

private:
    // Appends the call and reports success, so the setters that go through it never refuse a
    // value, even one outside the declared range.
    bool Note(const QString& call)
    {
        mCalls << call;
        return true;
    }

    int mType;
    QUuid mEuid;
};
