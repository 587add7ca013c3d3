#pragma once
#include "hardware/manager/HardwareBuses.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/serial/ScriptedSerialPortMgr.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"

#include <atomic>
#include <memory>

class OrvikHardware;
class RecordingInterface;

// The hardware manager on simulated buses for one test: the simulated USB bus, a scripted list of
// serial ports, two simulated Bluetooth LE scanners and a test clock (from ClockOriginMs). The
// manager made by CreateHardware is the singleton; it is destroyed before the buses and the clock, and
// the interface makers a test registered are taken back.
class HardwareFixture : public SimulatedBusFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual qint64 ClockOriginMs() const { return 0; }

    // The buses of this fixture; the scanner accessors count their calls.
    HardwareBuses MakeBuses();
    OrvikHardware& CreateHardware(bool timerMode = true);
    // An interface appended to the manager's list; the manager owns it.
    RecordingInterface* AddInterface(const QString& name, int type);
    // A port on the scripted serial list: "ttyS<n>" without USB ids.
    void AddSerialPort(const QString& portName);
    // Destroys the manager on a thread of its own while this one moves the clock on: in thread mode
    // the destruction waits for the idle thread, which may sleep on the clock. False when it did not
    // end.
    bool DestroyHardwareWhileAdvancing();

    std::unique_ptr<TestClock> mClock;
    std::shared_ptr<ScriptedSerialPortMgr::Ports> mSerialPorts
        = std::make_shared<ScriptedSerialPortMgr::Ports>();
    SimulatedBLEScanner mBridgeScanner;
    SimulatedBLEScanner mDongleScanner;
    std::atomic<int> mScannerEnds { 0 };
    CallJournal mJournal;
};
