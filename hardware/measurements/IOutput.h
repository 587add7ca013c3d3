#pragma once
#include <QString>
#include <QUuid>

namespace Korvel {
class IHardwareAsset;
class IInterface;

// One output of an interface (a signal or function generator, a power or digital output) as the output
// tools and the set-up panel see it. The interface owns it through its channel. Main thread.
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
    virtual void SetName(const QString& name) = 0;
    // Asks the interface to switch the output; the output is on only when the interface agreed.
    virtual bool SetEnabled(bool enabled) = 0;
    virtual bool SetMode(int mode) = 0;
    virtual bool SetDCVoltage(double volts) = 0;
    virtual void SetToolFlag(bool flag) = 0;
    virtual bool GetToolFlag() = 0;
};
} // namespace Korvel
