/*
 * Polls LibusbDriverMgr with the bus replaced: subclasses override ListDevices and OpenHandle, so
 * PollForConnections walks an invented device list and meets an access error on each open. The
 * tests then compare the recorded open attempts, the reports given to the handler and the captured
 * log lines. The last test runs the manager as it is on the host's own bus, so it holds only where
 * none of the maker's devices is plugged in.
 */
#include "hardware/transports/usb/LibusbDriverMgr.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/usb/RecordingUsbHandler.h"

#include <gtest/gtest.h>

#include <libusb.h>

namespace {

// Counts a line only when the complaint and the rule file name stand in it together, so a message
// that forgets to name the file counts as none.
int AccessLines(const LogCapture& log)
{
    int lines = 0;
    for (const QString& line : log.Lines())
        lines += line.contains("no access to USB devices") && line.contains("70-velmarin-usb.rules") ? 1 : 0;
    return lines;
}

// A machine where the maker's device is on the bus but may not be opened (no udev rule).
class DeniedLibusbDriverMgr : public LibusbDriverMgr
{
public:
    int mOpenAttempts = 0;

protected:
    QVector<Presence> ListDevices() override
    {
        Presence maker;
        maker.mBus = 3;
        maker.mAddress = 7;
        maker.mVendorId = UsbVendorSettings::MakerVendorId();
        maker.mProductId = 12;
        // The copy differs in address and vendor alone, which leaves the vendor id as the reason
        // for skipping it.
        Presence foreign = maker;
        foreign.mAddress = 8;
        // Flipping bits with a nonzero constant gives an id unequal to the maker's, whatever that
        // id is.
        foreign.mVendorId = maker.mVendorId ^ 0x1111;
        // With the foreign device first, the maker's is reached only if the walk goes on past it.
        return { foreign, maker };
    }
    int OpenHandle(const Presence& presence, libusb_device_handle** handle) override
    {
        ++mOpenAttempts;
        // The port name joins bus and address, two digits each: bus 3, address 7 gives USB:0307,
        // while the foreign device would be USB:0308.
        EXPECT_EQ(presence.PortName(), "USB:0307") << "only the maker's devices are opened";
        *handle = nullptr;
        return LIBUSB_ERROR_ACCESS;
    }
};

TEST(LibusbDriverMgrTest, WithoutAccessNothingIsReportedAndTheUdevRuleIsNamedOnce)
{
    LogCapture log;
    DeniedLibusbDriverMgr manager;
    RecordingUsbHandler handler;
    for (int poll = 0; poll < 3; ++poll)
        manager.PollForConnections(handler);
    EXPECT_TRUE(handler.TakeReports().isEmpty());
    EXPECT_EQ(manager.mOpenAttempts, 3) << "each poll tries again, so a rule installed later takes effect";
    EXPECT_EQ(AccessLines(log), 1);
    EXPECT_EQ(manager.OpenDevice(&handler, "USB:0307"), nullptr);
    // Opening by name meets the same refusal and must not add a second line to the one from
    // polling.
    EXPECT_EQ(AccessLines(log), 1);
}

// The bus holds a foreign device and one spectrometer of each of the two other vendors.
class SpectrometerBusDriverMgr : public LibusbDriverMgr
{
public:
    QStringList mOpened;

protected:
    QVector<Presence> ListDevices() override
    {
        QVector<Presence> present;
        for (int vendor : { 0x1234, int(UsbVendorSettings::CommandSetSpectrometerVendorId),
                 int(UsbVendorSettings::PacketSpectrometerVendorId) }) {
            Presence device;
            device.mBus = 1;
            // The size is read before the append, so the addresses run 1, 2, 3 and the foreign
            // device is USB:0101.
            device.mAddress = present.size() + 1;
            device.mVendorId = vendor;
            device.mProductId = 0x1002;
            present.append(device);
        }
        return present;
    }
    int OpenHandle(const Presence& presence, libusb_device_handle** handle) override
    {
        mOpened << presence.PortName();
        *handle = nullptr;
        return LIBUSB_ERROR_ACCESS;
    }
};

TEST(LibusbDriverMgrTest, TheOtherVendorsSpectrometersAreListedForeignDevicesAreNot)
{
    LogCapture log;
    SpectrometerBusDriverMgr manager;
    RecordingUsbHandler handler;
    manager.PollForConnections(handler);
    // Since no open succeeds, the attempts themselves show which devices were accepted, in bus
    // order.
    EXPECT_EQ(manager.mOpened, QStringList({ "USB:0102", "USB:0103" }));
}

TEST(LibusbDriverMgrTest, ThisMachineWithoutTheMakersDevicesReportsNothing)
{
    LogCapture log;
    LibusbDriverMgr manager;
    RecordingUsbHandler handler;
    for (int poll = 0; poll < 3; ++poll)
        manager.PollForConnections(handler);
    EXPECT_TRUE(handler.TakeReports().isEmpty());
    EXPECT_LE(AccessLines(log), 1) << "a machine without USB says so at most once";
}

} // namespace
