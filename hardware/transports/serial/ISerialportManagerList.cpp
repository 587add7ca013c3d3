#include "hardware/transports/serial/ISerialportManagerList.h"

#include "hardware/transports/serial/SystemSerialPortMgr.h"

ISerialportManagerList::ISerialportManagerList()
{
    mManagers.push_back(std::make_unique<SystemSerialPortMgr>());
}

ISerialportManagerList::ISerialportManagerList(std::vector<std::unique_ptr<SerialPortMgr>> managers)
    : mManagers(std::move(managers))
{
}

ISerialportManagerList::~ISerialportManagerList() = default;

void ISerialportManagerList::PollForConnections(ISerialPortEventHandler& handler)
{
    for (const auto& manager : mManagers)
        manager->PollForConnections(handler);
}

bool ISerialportManagerList::ReleaseDevices(ISerialPortEventHandler* handler, ISerialPort* port)
{
    for (const auto& manager : mManagers)
        manager->ReleaseDevices(handler, port);
    return true;
}
