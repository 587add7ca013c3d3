#pragma once
#include "CrossPlatform/propertyadapters/sensors/IPropertySensorAdapter.h"

namespace Korvel {
class ISensor;
}

// The property-panel face of an accessory on an interface's expansion port: its catalog name, the
// name the user gives it, its id and the voltage of the interface's first enabled output. The sensor
// is not owned; the adapter cache owns the adapter. Main thread.
class PropertyExpansionPortSensorAdapter : public IPropertySensorAdapter
{
    Q_OBJECT
    Q_PROPERTY(QString SensorName READ GetCatalogName CONSTANT)
    Q_PROPERTY(QString EditSensorName READ GetSensorName WRITE SetSensorName)
    Q_PROPERTY(QString SensorID READ GetSensorID CONSTANT)
    Q_PROPERTY(double OutputVoltage READ GetOutputVoltage CONSTANT)

public:
    explicit PropertyExpansionPortSensorAdapter(Korvel::ISensor* sensor);

    QString GetSensorName() override;
    QString GetSensorID() override;
    QString GetCatalogName() const;
    void SetSensorName(const QString& name);
    // 0 without an enabled output.
    double GetOutputVoltage() const;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

private:
    Korvel::ISensor* mSensor;
};
