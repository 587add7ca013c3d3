/*
 * Looks an output up by its id, giving null without a hardware instance or for a null id, and sets
 * a given output to 0 V DC, on or off, before repainting the view.
 */
#include "CrossPlatform/hardwaresetup/OutputSwitch.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IOutput.h"

#include <QWidget>

Korvel::IOutput* OutputSwitch::Find(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub && !euid.isNull() ? hub->FindOutputByEuid(euid) : nullptr;
}

void OutputSwitch::Apply(Korvel::IOutput* output, bool enabled, QWidget* view)
{
    if (output) {
        output->SetDCVoltage(0.0);
        output->SetEnabled(enabled);
        output->SetWaveType(DcWaveType);
    }
    if (view)
        view->update();
}
