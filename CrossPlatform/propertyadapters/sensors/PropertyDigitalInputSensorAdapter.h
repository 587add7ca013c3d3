#pragma once
#include "CrossPlatform/propertyadapters/sensors/IPropertySensorAdapter.h"

namespace Korvel {
class ISensor;
}

// The property-panel face of a sensor on a digital input of the universal interface's expansion
// port: its name and the port channel it occupies. The sensor is not owned; the adapter cache owns
// the adapter. Main thread.
class PropertyDigitalInputSensorAdapter : public IPropertySensorAdapter
{
    Q_OBJECT
    Q_PROPERTY(QString SensorName READ GetSensorName WRITE SetSensorName)
    Q_PROPERTY(QString ChannelAssignment READ GetChannelAssignment CONSTANT)

public:
    explicit PropertyDigitalInputSensorAdapter(Korvel::ISensor* sensor);

    QString GetSensorName() override;
    QString GetSensorID() override;
    void SetSensorName(const QString& name);
    QString GetChannelAssignment() const;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

private:
    Korvel::ISensor* mSensor;
};
