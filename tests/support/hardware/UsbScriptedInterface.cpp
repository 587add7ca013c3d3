/*
 * Ties the connected state to the driver held: a non-null driver connects, null disconnects, and a
 * poll without one reports nothing.
 */
#include "tests/support/hardware/UsbScriptedInterface.h"

#include "hardware/manager/InterfaceMakers.h"

UsbScriptedInterface::UsbScriptedInterface(int type)
    : ScriptedInterface(type)
{
    SetConnected(false);
}

bool UsbScriptedInterface::SetUsbDriver(UsbDriver* driver)
{
    mDriver = driver;
    SetConnected(driver != nullptr);
    return true;
}

void UsbScriptedInterface::PollForConnections()
{
    if (!mDriver)
        return;
    // QMap iterates by key, so channels report in ascending order whatever order they were
    // scripted in.
    for (auto scripted = mScriptedSensors.constBegin(); scripted != mScriptedSensors.constEnd(); ++scripted)
        Report(scripted.key(), scripted.value());
}

void UsbScriptedInterface::RegisterFor(std::initializer_list<int> types)
{
    for (int type : types)
        InterfaceMakers::Register(type, [](int made, int) { return new UsbScriptedInterface(made); });
}
