#pragma once
#include "CrossPlatform/propertyadapters/sensors/IPropertySensorAdapter.h"

namespace Korvel {
class IInterfaceChannel;
class IOutput;
} // namespace Korvel

// The property-panel face of one digital-output channel of an expansion port: the output's name, its
// port number and its voltage. Renaming renames the output itself. The channel is not owned; the
// adapter cache owns the adapter. Main thread.
class PropertyExpansionPortDigitalOutputAdapter : public IPropertySensorAdapter
{
    Q_OBJECT
    Q_PROPERTY(QString ChannelName READ GetSensorName WRITE SetChannelName)
    Q_PROPERTY(QString ChannelAssignment READ GetChannelAssignment CONSTANT)
    Q_PROPERTY(QString DigitalOutputVoltage READ GetDigitalOutputVoltage CONSTANT)

public:
    explicit PropertyExpansionPortDigitalOutputAdapter(Korvel::IInterfaceChannel* channel);

    QString GetSensorName() override;
    QString GetSensorID() override;
    void SetChannelName(const QString& name);
    QString GetChannelAssignment() const;
    // One decimal, such as "5.0".
    QString GetDigitalOutputVoltage() const;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

private:
    Korvel::IOutput* Output() const;

    Korvel::IInterfaceChannel* mChannel;
};
