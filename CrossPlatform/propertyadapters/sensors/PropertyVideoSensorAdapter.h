#pragma once
#include <QObject>
#include <QString>

namespace Korvel {
class IVideoSensor;
}

// The property-panel face of a camera source: its name, id and whether it is turned on. Every read
// goes to the camera source, which is not owned; the adapter cache owns the adapter. Main thread.
class PropertyVideoSensorAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString SensorName READ GetSensorName WRITE SetSensorName)
    Q_PROPERTY(QString SensorID READ GetSensorID CONSTANT)
    Q_PROPERTY(bool SensorTurnedOn READ GetSensorTurnedOn WRITE SetSensorTurnedOn)

public:
    explicit PropertyVideoSensorAdapter(Korvel::IVideoSensor* sensor);

    QString GetSensorName() const;
    void SetSensorName(const QString& name);
    QString GetSensorID() const;
    bool GetSensorTurnedOn() const;
    void SetSensorTurnedOn(bool on);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

private:
    Korvel::IVideoSensor* mSensor;
};
