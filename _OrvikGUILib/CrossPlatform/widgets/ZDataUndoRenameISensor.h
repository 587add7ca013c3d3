#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

#include <QUuid>

namespace Korvel {
class ISensor;
}

// Renames a hardware sensor. It keeps the sensor's EUID and finds the sensor in the hardware hub on
// each step, so it works across the sensor being unplugged and plugged back in, and does nothing while
// no sensor has that EUID. Each step also moves the name in the process-wide list of sensor names in use.
class ZDataUndoRenameISensor : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameISensor(const QString& text, const QString& newName, Korvel::ISensor* sensor);

    const QUuid& GetSensorEUID() const { return mSensorEUID; }

    void undo() override;
    void redo() override;

private:
    void Apply(const QString& name);

    QUuid mSensorEUID;
};
