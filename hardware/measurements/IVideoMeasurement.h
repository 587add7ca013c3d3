#pragma once
#include <QString>
#include <QUuid>

namespace Korvel {

class IVideoSensor;

// A measurement of a camera as the rest of the program sees it: its identity within its video
// sensor, name and generic type. Its values reach the data through the movie, not through a stream.
// Owned by its video sensor. Main thread.
class IVideoMeasurement
{
public:
    virtual QString GetName() = 0;
    virtual int GetID() = 0;
    virtual int GetMeasType() = 0;
    virtual QUuid GetEUID() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual IVideoSensor* GetVideoSensor() = 0;
    virtual int GetIntegerHint() = 0;
    virtual bool IsAvailable() = 0;
    virtual double GetNumericHint() = 0;
    virtual ~IVideoMeasurement() = default;
};

} // namespace Korvel
