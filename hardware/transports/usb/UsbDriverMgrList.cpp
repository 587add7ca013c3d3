#include "hardware/transports/usb/UsbDriverMgrList.h"

#include "hardware/transports/usb/LibusbDriverMgr.h"
#include "hardware/transports/usb/UsbDriverMgr.h"

#include <vector>

namespace {
// Destroyed at exit, deleting every manager it still holds.
std::vector<std::unique_ptr<UsbDriverMgr>>& Managers()
{
    static std::vector<std::unique_ptr<UsbDriverMgr>> managers;
    return managers;
}
} // namespace

bool UsbDriverMgrList::CreateManagers(bool skipWired)
{
    if (!Managers().empty())
        return true;
    if (!skipWired)
        Managers().push_back(std::make_unique<LibusbDriverMgr>());
    return true;
}

void UsbDriverMgrList::AddManager(std::unique_ptr<UsbDriverMgr> manager)
{
    if (manager)
        Managers().push_back(std::move(manager));
}

void UsbDriverMgrList::DeleteManagers()
{
    Managers().clear();
}

int UsbDriverMgrList::ManagerCount()
{
    return int(Managers().size());
}

void UsbDriverMgrList::PollForConnections(UsbDriverEventHandler& handler)
{
    for (const auto& manager : Managers())
        manager->PollForConnections(handler);
}

bool UsbDriverMgrList::ReleaseDevices(UsbDriverEventHandler* handler, UsbDriver* driver)
{
    for (const auto& manager : Managers())
        manager->ReleaseDevices(handler, driver);
    return true;
}

bool UsbDriverMgrList::ReleaseDevice(UsbDriverEventHandler* handler, UsbDriver* driver)
{
    for (const auto& manager : Managers())
        manager->ReleaseDevice(handler, driver);
    return true;
}

void UsbDriverMgrList::GetDevices(QList<UsbDriver*>& devices, int productId)
{
    devices.clear();
    for (const auto& manager : Managers())
        manager->GetDevices(devices, productId);
}

UsbDriver* UsbDriverMgrList::OpenDevice(UsbDriverEventHandler* handler, const QString& portName)
{
    for (const auto& manager : Managers()) {
        if (UsbDriver* driver = manager->OpenDevice(handler, portName))
            return driver;
    }
    return nullptr;
}
