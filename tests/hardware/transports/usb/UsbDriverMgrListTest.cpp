#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "hardware/transports/usb/BleUsbDriver.h"
#include "hardware/transports/usb/SkerritUsbDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/usb/RecordingUsbHandler.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <gtest/gtest.h>

namespace {

class UsbDriverMgrListTest : public SimulatedBusFixture
{
protected:
    std::shared_ptr<SimulatedSensorBusInterface> mSensorBus
        = std::make_shared<SimulatedSensorBusInterface>(Maker());
    std::shared_ptr<SimulatedUniversalInterface> mUniversal
        = std::make_shared<SimulatedUniversalInterface>(Maker());
    RecordingUsbHandler mHandler;
};

TEST_F(UsbDriverMgrListTest, PlugUnplugAndReleaseAreReportedInsidePollsInOrder)
{
    const QString first = mBus.Plug(mSensorBus);
    const QString second = mBus.Plug(mUniversal);
    EXPECT_TRUE(mHandler.TakeReports().isEmpty()) << "nothing is reported outside a poll";
    UsbDriverMgrList::PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(),
        QStringList({ "arrived " + first + " product 2", "arrived " + second + " product 12" }));
    UsbDriverMgrList::PollForConnections(mHandler);
    EXPECT_TRUE(mHandler.TakeReports().isEmpty()) << "a device still there is not reported again";

    mBus.Unplug(mSensorBus);
    EXPECT_TRUE(mHandler.TakeReports().isEmpty());
    UsbDriverMgrList::PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "removed " + first + " product 2" }));

    // A released device that is still plugged in arrives again at the next poll, with a new driver.
    UsbDriver* released = mHandler.Present().value(0);
    ASSERT_NE(released, nullptr);
    EXPECT_TRUE(UsbDriverMgrList::ReleaseDevices(&mHandler, released));
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "removed " + second + " product 12" }));
    UsbDriverMgrList::PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "arrived " + second + " product 12" }));

    const QString again = mBus.Plug(mSensorBus);
    EXPECT_NE(again, first) << "a device plugged in again has a new bus position";
    UsbDriverMgrList::PollForConnections(mHandler);
    EXPECT_TRUE(UsbDriverMgrList::ReleaseDevice(&mHandler, nullptr));
    EXPECT_EQ(mHandler.TakeReports(),
        QStringList({ "arrived " + again + " product 2", "removed " + second + " product 12",
            "removed " + again + " product 2" }));
    EXPECT_TRUE(mHandler.Present().isEmpty());
}

TEST_F(UsbDriverMgrListTest, OpenDeviceFindsADeviceByItsUsbText)
{
    const QString port = mBus.Plug(mUniversal);
    EXPECT_EQ(UsbDriverMgrList::OpenDevice(&mHandler, "USB:FFFF"), nullptr);
    EXPECT_EQ(UsbDriverMgrList::OpenDevice(&mHandler, "COM3"), nullptr);

    UsbDriver* opened = UsbDriverMgrList::OpenDevice(&mHandler, port.toLower());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPortName(), port);
    EXPECT_EQ(opened->GetConnectionKind(), 1);
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "arrived " + port + " product 12" }));
    EXPECT_EQ(UsbDriverMgrList::OpenDevice(&mHandler, port), opened) << "an open device is handed out again";
    UsbDriverMgrList::PollForConnections(mHandler);
    EXPECT_TRUE(mHandler.TakeReports().isEmpty());
}

TEST_F(UsbDriverMgrListTest, GetDevicesEmptiesTheListAndFiltersByProductInArrivalOrder)
{
    auto secondUniversal = std::make_shared<SimulatedUniversalInterface>(Maker());
    mBus.Plug(mUniversal);
    mBus.Plug(mSensorBus);
    mBus.Plug(secondUniversal);
    UsbDriverMgrList::PollForConnections(mHandler);

    QList<UsbDriver*> devices { nullptr };
    UsbDriverMgrList::GetDevices(devices, 12);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0], mHandler.Present()[0]);
    EXPECT_EQ(devices[1], mHandler.Present()[2]);
    UsbDriverMgrList::GetDevices(devices, -1);
    EXPECT_EQ(devices, mHandler.Present());
    UsbDriverMgrList::GetDevices(devices, 99);
    EXPECT_TRUE(devices.isEmpty());
}

TEST_F(UsbDriverMgrListTest, CreateManagersDoesNothingWhileTheListHoldsAManager)
{
    EXPECT_TRUE(UsbDriverMgrList::CreateManagers(false));
    EXPECT_EQ(UsbDriverMgrList::ManagerCount(), 1);
    UsbDriverMgrList::DeleteManagers();
    EXPECT_TRUE(UsbDriverMgrList::CreateManagers(true));
    EXPECT_EQ(UsbDriverMgrList::ManagerCount(), 0) << "skipping the wired managers leaves none here";
    LogCapture log;
    EXPECT_TRUE(UsbDriverMgrList::CreateManagers(false));
    EXPECT_EQ(UsbDriverMgrList::ManagerCount(), 1) << "one libusb manager stands for both wired managers";
}

TEST(UsbDriverTest, NullDriversAndWirelessLinkTagsAnswerTheirKinds)
{
    UsbDriver& serial = UsbDriver::SerialAdapterNullDriver();
    UsbDriver& universal = UsbDriver::UniversalInterfaceNullDriver();
    EXPECT_NE(&serial, &universal);
    for (UsbDriver* driver : { &serial, &universal }) {
        quint8 byte = 0;
        int received = 7;
        EXPECT_EQ(driver->GetConnectionKind(), 0);
        EXPECT_EQ(driver->GetVendorId(), 0);
        EXPECT_EQ(driver->GetProductId(), 0);
        EXPECT_TRUE(driver->GetPortName().isEmpty());
        EXPECT_FALSE(driver->VendorRequestIn(1, 0, 0, &byte, 1, &received));
        EXPECT_EQ(received, 0);
        EXPECT_FALSE(driver->VendorRequestOut(1, 0, 0, &byte, 1));
        EXPECT_FALSE(driver->BulkRead(0x81, &byte, 1, received, 10));
        EXPECT_EQ(driver->GetCurrentFrameNumber(), -1);
    }
    SkerritUsbDriver skerrit("Skerrit3 0042");
    BleUsbDriver dongle("1A2B3C");
    EXPECT_EQ(skerrit.GetConnectionKind(), 2);
    EXPECT_EQ(skerrit.GetPortName(), "Skerrit3 0042");
    EXPECT_EQ(dongle.GetConnectionKind(), 2);
    EXPECT_EQ(dongle.GetPortName(), "1A2B3C");
}

TEST_F(UsbDriverMgrListTest, TheRamPatchIsAbsentButItsStepsArePinned)
{
    auto driver = Attach(mSensorBus);
    LogCapture log;
    EXPECT_FALSE(driver->LoadRamPatch());
    EXPECT_TRUE(log.Contains("RAM image is not available"));
    EXPECT_TRUE(mSensorBus->Requests().isEmpty()) << "nothing is sent without the image";

    QByteArray image(5168, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i / 1000 + 1);
    ASSERT_TRUE(driver->LoadRamImage(image));
    const auto requests = mSensorBus->Requests();
    ASSERT_EQ(requests.size(), 8);
    EXPECT_EQ(requests.first().Text(), "OUT 160 v=0x7f92 i=0x0000 [01]");
    for (int piece = 0; piece < 6; ++piece) {
        const auto& write = requests[1 + piece];
        EXPECT_EQ(write.mRequest, 160);
        EXPECT_EQ(write.mValue, piece * 1000);
        EXPECT_EQ(write.mIndex, 0);
        EXPECT_EQ(write.mData, image.mid(piece * 1000, 1000));
    }
    EXPECT_EQ(requests[6].mData.size(), 168);
    EXPECT_EQ(requests.last().Text(), "OUT 160 v=0x7f92 i=0x0000 [00]");
}

} // namespace
