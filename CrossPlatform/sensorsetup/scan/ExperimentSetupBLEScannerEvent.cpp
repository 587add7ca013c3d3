/*
 * Gives the scanner's events one registered type, which the scanner checks before it casts and
 * reads the kind.
 */
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScannerEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

const QEvent::Type ExperimentSetupBLEScannerEvent::RegisteredEventType
    = RegisteredEventTypes::ExperimentSetupBLEScannerEvent();

ExperimentSetupBLEScannerEvent::ExperimentSetupBLEScannerEvent(qint32 kind)
    : QEvent(RegisteredEventType)
    , mKind(kind)
{
}
