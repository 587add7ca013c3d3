/*
 * Turns arrivals and removals into text lines and keeps the list of present drivers in step with
 * them, holding plain pointers that it does not own.
 */
#include "tests/support/usb/RecordingUsbHandler.h"

#include <utility>

#include "hardware/transports/usb/UsbDriver.h"

namespace {
QString Report(const char* what, const UsbDriver* driver)
{
    return QStringLiteral("%1 %2 product %3").arg(what, driver->GetPortName()).arg(driver->GetProductId());
}
} // namespace

bool RecordingUsbHandler::OnUsbDeviceArrived(UsbDriver* driver)
{
    mReports.append(Report("arrived", driver));
    mPresent.append(driver);
    return true;
}

bool RecordingUsbHandler::OnUsbDeviceRemoved(UsbDriver* driver)
{
    mReports.append(Report("removed", driver));
    mPresent.removeAll(driver);
    return true;
}

QStringList RecordingUsbHandler::TakeReports()
{
    // Hands over the lines and leaves the list empty, so the next call returns what was heard
    // since this one.
    return std::exchange(mReports, {});
}
