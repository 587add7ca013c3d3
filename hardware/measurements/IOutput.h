#pragma once
#include "framework/core/events/ZEvent.h"

#include <QString>
#include <QUuid>
#include <QVector>

namespace Korvel {
class IHardwareAsset;
class IInterface;
class OvercurrentChangedEventArgs;
class RMSChangedEventArgs;
class VoltageLimitChangedEventArgs;

// One output of an interface (a signal or function generator, a power or digital output) as the output
// tools and the set-up panel see it: its settings, the parameters and ranges the catalog gives it,
// and the events of what the device reports. A setter stores the value and, while the output is on,
// asks its interface to apply it (the answer is the result); while it is off it answers true, and
// without an interface false. The interface owns it through its channel. Main thread.
class IOutput
{
public:
    virtual ~IOutput() = default;
    virtual IHardwareAsset* GetAsset() = 0;
    virtual IInterface* GetInterface() = 0;
    virtual QUuid GetEUID() = 0;
    // The catalog output id.
    virtual int GetOutputID() = 0;
    virtual QString GetName() = 0;
    virtual QString GetDisplayName() = 0;
    virtual bool HasInterfaceName() = 0;
    virtual bool IsAvailable() = 0;
    virtual bool IsEnabled() = 0;
    virtual int GetMode() = 0;
    virtual double GetDCVoltage() = 0;
    virtual double GetFrequency() = 0;
    // The wave-type codes the output offers, in catalog order, and the index of the default one.
    virtual bool GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex) = 0;
    virtual bool HasParameter(int id) = 0;
    // False for a parameter the output does not have.
    virtual bool GetParameterRange(int id, double& minimum, double& maximum, int& stepExponent, int& digits)
        = 0;
    // The setting of the parameter; 1.0 and false for one the output does not have.
    virtual bool GetParameter(int id, double& value) = 0;
    virtual bool GetParameterPrecision(int id, int& precision) = 0;
    virtual bool GetParameterDefault(int id, double& value, int& integer) = 0;
    // What the interface reads back of the output for the parameter.
    virtual bool ReadBack(int id, double& value) = 0;
    virtual void SetName(const QString& name) = 0;
    // Asks the interface to switch the output; the output is on only when the interface agreed.
    virtual bool SetEnabled(bool enabled) = 0;
    virtual bool SetMode(int mode) = 0;
    virtual bool SetWaveType(int waveType) = 0;
    virtual bool SetFrequency(double hertz) = 0;
    virtual bool SetScale(double scale) = 0;
    virtual bool SetPhase(double degrees) = 0;
    virtual bool SetDutyCycle(double percent) = 0;
    virtual bool SetDCVoltage(double volts) = 0;
    virtual bool SetDCOffset(double volts) = 0;
    virtual bool SetVoltageLimit(double volts) = 0;
    virtual bool SetCurrentLimitType(int type) = 0;
    virtual bool SetSweepType(int type) = 0;
    virtual bool SetSweepInitFrequency(double hertz) = 0;
    virtual bool SetSweepFinalFrequency(double hertz) = 0;
    virtual bool SetSweepStepFrequency(double hertz) = 0;
    virtual bool SetSweepDuration(double seconds) = 0;
    virtual void SetToolFlag(bool flag) = 0;
    virtual bool GetToolFlag() = 0;

    // Raised by the output when the maximum of its voltage limit changes.
    ZEvent<IOutput&, VoltageLimitChangedEventArgs&> VoltageLimitChanged;
    // Raised by the interfaces whose devices report them.
    ZEvent<IOutput&, RMSChangedEventArgs&> RMSChanged;
    ZEvent<IOutput&, OvercurrentChangedEventArgs&> OvercurrentChanged;
};
} // namespace Korvel
