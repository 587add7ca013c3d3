/*
 * Supplies the wiring the running program uses: one newly made serial-port manager list, plus
 * functions that reach the process-wide Bluetooth scanners. The scanners are wrapped in functions,
 * not fetched here, so building or moving the structure starts no scanner; one is asked for only
 * when its function is called.
 */
#include "hardware/manager/HardwareBuses.h"

#include "hardware/transports/ble/BLEDScanner.h"
#include "hardware/transports/ble/BLESocketScanner.h"
#include "hardware/transports/bt/WinBTScanner.h"
#include "hardware/transports/serial/ISerialportManagerList.h"

HardwareBuses::HardwareBuses() = default;
// Destroying or move-assigning the unique_ptr deletes the serial-port manager list, which needs
// its full type; that type is known here through the include, while the header only declares it.
// Moving these defaults into the header would break every file that sees only the declaration.
HardwareBuses::~HardwareBuses() = default;
HardwareBuses::HardwareBuses(HardwareBuses&&) noexcept = default;
HardwareBuses& HardwareBuses::operator=(HardwareBuses&&) noexcept = default;

HardwareBuses HardwareBuses::ForProgram()
{
    // The unique_ptr member makes the structure move-only, so the caller becomes the sole owner of
    // the serial managers.
    HardwareBuses buses;
    buses.mSerialManagers = std::make_unique<ISerialportManagerList>();
    // The cast to the common base needs the derived class to be complete, which is why the scanner
    // headers are included here. Nothing is captured, so the function stays valid however often
    // the structure is moved.
    buses.mBridgeScanner = [] { return static_cast<ZBLEScanner*>(BLESocketScanner::Instance()); };
    buses.mDongleScanner = [] { return static_cast<ZBLEScanner*>(BLEDScanner::Instance()); };
    buses.mClassicScanner = [] { return WinBTScanner::Instance(); };
    // This works on the process-wide instances and not on this structure, so it ends the scanners
    // for the whole process, including for a second holder made by ForProgram.
    buses.mEndScanners = [] {
        WinBTScanner::DeleteInstance();
        BLESocketScanner::DeleteInstance();
        BLEDScanner::DeleteInstance();
    };
    return buses;
}
