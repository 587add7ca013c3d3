/*
 * Checks that a device stamps an id where its product keeps it, and that the id can be read back.
 * The cases bind a device to a simulated target through Interface, call WriteUniqueId and compare
 * GetUniqueId with what the target then holds in RAM, flash or a configuration record. Product and
 * variant choose the place, so the driver and the record must be set before stamping. The fixture
 * owns the drivers, because the devices hold plain pointers to them, and its clock makes the ids
 * predictable.
 */
#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include "hardware/firmware/InterfaceUniqueId.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class FirmwareUniqueIdTest : public SimulatedBusFixture
{
protected:
    void TearDown() override
    {
        // As members of this class the drivers would outlive the base TearDown, so they are
        // released first. Devices local to a test body are already gone by then.
        mDrivers.clear();
        SimulatedBusFixture::TearDown();
    }
    // A firmware device on a simulated interface of that product, with one record of that variant.
    std::shared_ptr<SimulatedFirmwareTarget> Interface(
        int product, OrvikFirmwareDevice& device, int variant = 1)
    {
        auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), product);
        // Growing the vector moves the owning pointers but not the drivers, so pointers handed to
        // earlier devices stay valid.
        mDrivers.push_back(Attach(target));
        device.SetUsbDriver(mDrivers.back().get());
        FirmwareInfo record;
        record.mGeneration = variant;
        device.SetRecords({ record });
        return target;
    }
    // Reads four bytes without checking the size, lowest byte first: 78 56 34 12 becomes
    // 0x12345678.
    static quint32 Word(const QByteArray& bytes) { return qFromLittleEndian<quint32>(bytes.constData()); }

    // The start time shows up in the stamps: 5000 is 0x1388, so the first id has the form
    // 0x1388xx.
    TestClock mClock { 5000 };
    std::vector<std::unique_ptr<SimulatedUsbDriver>> mDrivers;
};

TEST_F(FirmwareUniqueIdTest, TheIdGoesWhereTheProductKeepsItAndReadsBack)
{
    const struct
    {
        int mProduct;
        int mVariant;
        quint32 mAddress;
    } cases[] = {
        { 6, 1, 0x20FF8000 },
        { 10, 1, 0x7FD00000 },
        { 12, 2, 0xA003FFF0 },
        { 17, 1, 0x20005FF0 },
        { 32, 2, 0x20005FF0 },
        { 1100, 1, 0x100001FC },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mProduct);
        OrvikFirmwareDevice device(nullptr);
        auto target = Interface(c.mProduct, device, c.mVariant);
        // The simulated hardware must agree with the variant in the device's record.
        target->SetHardwareVariant(c.mVariant);
        ASSERT_TRUE(device.WriteUniqueId());
        EXPECT_NE(device.GetUniqueId(), 0);
        // Looking into the target's memory as well as calling ReadUniqueId catches a wrong address
        // that writing and reading might share.
        EXPECT_EQ(Word(target->Ram(c.mAddress, 4)), quint32(device.GetUniqueId()));
        EXPECT_EQ(ReadUniqueId(device.GetUsbDriver()), quint32(device.GetUniqueId()));
    }
}

TEST_F(FirmwareUniqueIdTest, ConsecutiveStampsDiffer)
{
    OrvikFirmwareDevice device(nullptr);
    Interface(6, device);
    ASSERT_TRUE(device.WriteUniqueId());
    const int32_t first = device.GetUniqueId();
    // The clock has not moved since the first stamp, so only the counter in the low byte can make
    // the two ids differ.
    ASSERT_TRUE(device.WriteUniqueId());
    EXPECT_NE(device.GetUniqueId(), first);
    // The tick count in milliseconds, shifted past the counter's byte.
    EXPECT_EQ(quint32(first) >> 8, 5000u);
}

TEST_F(FirmwareUniqueIdTest, AUnitStampedBeforeKeepsItsIdentity)
{
    OrvikFirmwareDevice device(nullptr);
    auto target = Interface(3, device);
    target->SetFlash(0xFFFC, QByteArray("\x78\x56\x34\x12", 4));
    // Dropping earlier requests lets the count below show that an existing id costs one request
    // and no flash write.
    target->ClearRequests();
    ASSERT_TRUE(device.WriteUniqueId());
    EXPECT_EQ(device.GetUniqueId(), 0x12345678);
    EXPECT_TRUE(target->FlashLog().isEmpty());
    EXPECT_EQ(target->Requests().size(), 1);

    // Blank: stamped; zero: refused.
    target->SetFlash(0xFFFC, QByteArray(4, char(0xFF)));
    ASSERT_TRUE(device.WriteUniqueId());
    EXPECT_EQ(Word(target->Flash(0xFFFC, 4)), quint32(device.GetUniqueId()));
    target->SetFlash(0xFFFC, QByteArray(4, '\0'));
    EXPECT_FALSE(device.WriteUniqueId());
}

TEST_F(FirmwareUniqueIdTest, AStampThatIsNotTakenOrDoesNotReadBackFails)
{
    {
        OrvikFirmwareDevice device(nullptr);
        auto target = Interface(6, device);
        target->FailRequest(160);
        EXPECT_FALSE(device.WriteUniqueId());
    }
    {
        OrvikFirmwareDevice device(nullptr);
        auto target = Interface(6, device);
        // The write succeeds, but the queued zeros answer the read-back and cannot match a nonzero
        // id. 0x20FF is the upper half of this product's address, 0x20FF8000.
        target->PushAnswers(160, 0x20FF, { QByteArray(4, '\0') });
        EXPECT_FALSE(device.WriteUniqueId());
    }
    {
        // The interface's mode letter must be that of its boot loader or factory mode.
        OrvikFirmwareDevice device(nullptr);
        auto target = Interface(2, device);
        target->SetInfo(2, 0, "S running");
        EXPECT_FALSE(device.WriteUniqueId());
        // The earlier refusal leaves nothing behind, so the same device can be stamped once its
        // mode allows it.
        target->SetInfo(2, 0, "B boot loader");
        EXPECT_TRUE(device.WriteUniqueId());
        EXPECT_EQ(Word(target->Ram(0x40001F00, 4)), quint32(device.GetUniqueId()));
    }
    {
        OrvikFirmwareDevice device(nullptr);
        // Product 99 has no place for an id, so stamping fails and reading gives 0, the same value
        // as for a null driver.
        Interface(99, device);
        EXPECT_FALSE(device.WriteUniqueId());
        EXPECT_EQ(ReadUniqueId(device.GetUsbDriver()), 0u);
    }
    OrvikFirmwareDevice unbound(nullptr);
    EXPECT_FALSE(unbound.WriteUniqueId());
    EXPECT_EQ(ReadUniqueId(nullptr), 0u);
}

TEST_F(FirmwareUniqueIdTest, SomeProductsTakeTheIdAsAConfigurationRecord)
{
    OrvikFirmwareDevice device(nullptr);
    auto target = Interface(13, device);
    ASSERT_TRUE(device.WriteUniqueId());
    // The record is 16 bytes long, with the id in the first four and zeros in the rest.
    QByteArray expected(16, '\0');
    qToLittleEndian<quint32>(quint32(device.GetUniqueId()), expected.data());
    EXPECT_EQ(target->ConfigRecord(0x41), expected);
    // The low byte of the index 0x2441 is the record number 0x41. This being the last request also
    // shows that no read-back follows it.
    EXPECT_EQ(target->RequestTexts().last().left(25), "OUT 251 v=0x0001 i=0x2441");
}

} // namespace
