#pragma once
#include <functional>
#include <memory>

class ISerialportManagerList;
class WinBTScanner;
class ZBLEScanner;

// Where the hardware manager finds the buses it polls besides the process-wide USB driver manager
// list: the serial-port managers, which it owns, and the two Bluetooth LE scanners, which are
// process-wide and made on first use (the bridge program's scanner starts the bridge). Tests give it
// scripted managers and simulated scanners.
struct HardwareBuses
{
    // Out of line, so that holders need not see the serial-port manager list.
    HardwareBuses();
    ~HardwareBuses();
    HardwareBuses(HardwareBuses&&) noexcept;
    HardwareBuses& operator=(HardwareBuses&&) noexcept;

    std::unique_ptr<ISerialportManagerList> mSerialManagers;
    // Each call gives the scanner, making it when it does not exist yet.
    std::function<ZBLEScanner*()> mBridgeScanner;
    std::function<ZBLEScanner*()> mDongleScanner;
    // The classic Bluetooth inquiry; none leaves classic devices out of scanning and the port list.
    std::function<WinBTScanner*()> mClassicScanner;
    // Called once by the manager's destruction: ends the classic Bluetooth scanner (joining its
    // thread), then deletes both Bluetooth LE scanners.
    std::function<void()> mEndScanners;

    // The computer's serial ports and the program's process-wide scanners.
    static HardwareBuses ForProgram();
};
