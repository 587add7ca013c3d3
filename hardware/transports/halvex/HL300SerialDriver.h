#pragma once
#include <QByteArray>

class ISerialPort;

// The holder of an HL300's serial port (the port is the hardware manager's, not owned): the
// connection procedure and the interface's commands, in the framing the HL450 uses
// (HalvexSerialCommands). Main thread.
class HL300SerialDriver
{
public:
    static constexpr int AdapterBaudRate = 125000;
    static constexpr int BaudRate = 19200;
    static constexpr int SetupCommand = 0x11;
    static constexpr int TimingCommand = 0x12;
    static constexpr int TriggerCommand = 0x13;
    static constexpr int RotaryCommand = 0x14;
    static constexpr int StartCommand = 0x21;
    static constexpr int StopCommand = 0x22;
    static constexpr int ReadOnceCommand = 0x27;
    // The identity an HL300 with its program running answers begins with it.
    static constexpr char IdentityText[] = "HL300";
    // The RAM image a silent HL300 would need; it is not shipped.
    static constexpr char RamImageName[] = "HL300Ram.S28";

    explicit HL300SerialDriver(ISerialPort* port);

    ISerialPort* GetPort() const { return mPort; }
    // Opens the port (125000 baud on the maker's USB-to-serial adapter, else 19200) and asks for the
    // identity; true when an HL300 answers. A port it opened is closed again when none does.
    bool ConnectHL300();
    bool Send(int command, const QByteArray& data = QByteArray());
    // Appends what the device sent; false when bytes were lost or the line failed.
    bool Read(QByteArray& bytes);
    // Waits at most timeoutMs for count bytes of the device.
    void WaitForBytes(int count, int timeoutMs);

    static int BaudRateFor(const ISerialPort& port);

private:
    ISerialPort* mPort = nullptr;
};
