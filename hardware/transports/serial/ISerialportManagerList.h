#pragma once
#include <memory>
#include <vector>

class ISerialPort;
class ISerialPortEventHandler;
class SerialPortMgr;

// The serial-port managers the hardware manager asks at its connection poll, in list order. By
// default the list holds one manager, the balance manager: the computer's serial ports
// (SystemSerialPortMgr). Tests give it scripted managers. Threading: as SerialPortMgr.
class ISerialportManagerList
{
public:
    ISerialportManagerList();
    explicit ISerialportManagerList(std::vector<std::unique_ptr<SerialPortMgr>> managers);
    ~ISerialportManagerList();
    ISerialportManagerList(const ISerialportManagerList&) = delete;
    ISerialportManagerList& operator=(const ISerialportManagerList&) = delete;

    void PollForConnections(ISerialPortEventHandler& handler);
    // Lets go of the ports handed to that handler (only the given one, when given). Always true.
    bool ReleaseDevices(ISerialPortEventHandler* handler, ISerialPort* port = nullptr);
    int ManagerCount() const { return int(mManagers.size()); }

private:
    std::vector<std::unique_ptr<SerialPortMgr>> mManagers;
};
