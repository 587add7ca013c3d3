/*
 * Runs SpectrometerLink against simulated spectrometers of three families and checks both its
 * results and the transfers they cause. Attach picks the family from the vendor and product ids
 * and sends an initialisation request to the maker's model; the later calls depend on that choice.
 * One test follows the maker's device through each operation, the other goes through a table of
 * models, including ones that are refused.
 */
#include "hardware/transports/usb/SpectrometerLink.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedSpectrometer.h"

#include <gtest/gtest.h>

namespace {

// A spectrometer whose spectra framing the program does not know, as a real one.
class ForeignSpectrometer : public SimulatedSpectrometer
{
public:
    using SimulatedSpectrometer::SimulatedSpectrometer;
    // The link still attaches to such a device and sets its integration time, but reports that its
    // spectra are not read.
    bool SpeaksOwnFraming() const override { return false; }
};

class SpectrometerLinkTest : public SimulatedBusFixture
{
};

// Each operation of the maker's spectrometer on the wire.
TEST_F(SpectrometerLinkTest, TheMakersSpectrometerOnTheWire)
{
    auto device = std::make_shared<SimulatedSpectrometer>(Maker(), 32);
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end; the link must stop there and return SN-7.
    device->SetSerialNumber(QByteArray("SN-7\0junk", 9));
    device->SetInfoText(1, "12.5");
    device->SetCalibrationBlock(SimulatedSpectrometer::CalibrationBlock({ 1.0, 2.0 }));
    QVector<quint16> counts(2048);
    // Each pixel gets its own count, so pieces in the wrong order would show; the largest, 2047 *
    // 31 = 63457, still fits 16 bits.
    for (int i = 0; i < counts.size(); ++i)
        counts[i] = quint16(i * 31);
    device->SetSpectrum(counts);
    std::unique_ptr<SimulatedUsbDriver> driver = Attach(device);
    SpectrometerLink link;
    ASSERT_TRUE(link.Attach(driver.get()));
    EXPECT_EQ(link.GetFamily(), SpectrometerLink::ControlTransfers);
    EXPECT_EQ(link.GetPixelCount(), 2048);
    EXPECT_EQ(link.GetDevice(), driver.get());

    EXPECT_EQ(link.ReadSerialNumber(), QStringLiteral("SN-7"));
    QString text;
    EXPECT_TRUE(link.ReadInfoText(1, text));
    EXPECT_EQ(text, QStringLiteral("12.5"));
    EXPECT_FALSE(link.ReadInfoText(2, text)) << "a slot the device refuses";
    QByteArray block;
    EXPECT_TRUE(link.ReadCalibrationBlock(block));
    EXPECT_EQ(block, SimulatedSpectrometer::CalibrationBlock({ 1.0, 2.0 }));
    std::vector<double> spectrum;
    ASSERT_TRUE(link.ReadSpectrum(spectrum));
    ASSERT_EQ(spectrum.size(), 2048u);
    EXPECT_EQ(spectrum[0], 0.0);
    EXPECT_EQ(spectrum[2047], 2047.0 * 31);
    EXPECT_TRUE(link.SetIntegrationTime(123456));
    EXPECT_TRUE(link.SetSwitch(7, true));
    // Switch 8 is refused inside the link: the list below holds a single request 212, the one for
    // switch 7.
    EXPECT_FALSE(link.SetSwitch(8, true));
    EXPECT_TRUE(link.SetParameter(1, 300));
    EXPECT_TRUE(link.SetValueA(-2));
    EXPECT_TRUE(link.SetValueB(9));
    // The first entry comes from Attach. The spectrum of 2048 pixels at two bytes each arrives in
    // four pieces of 1024 bytes, and the value counts pixels, not bytes: 0x0200 is pixel 512.
    // Numbers go out as 32-bit little-endian: 123456 = 0x1e240 is 40 e2 01 00, and -2 is fe ff ff
    // ff. The refused text slot 2 still appears, since it is the device that refuses it.
    EXPECT_EQ(device->RequestTexts(),
        QStringList({ "OUT 208 v=0x0001 i=0x0000", "IN 209 v=0x0000 i=0x0000 len=64",
            "IN 210 v=0x0001 i=0x0000 len=64", "IN 210 v=0x0002 i=0x0000 len=64",
            "IN 5 v=0x0000 i=0xa500 len=256", "IN 213 v=0x0000 i=0x0000 len=1024",
            "IN 213 v=0x0200 i=0x0000 len=1024", "IN 213 v=0x0400 i=0x0000 len=1024",
            "IN 213 v=0x0600 i=0x0000 len=1024", "OUT 211 v=0x0000 i=0x0000 [40 e2 01 00]",
            "OUT 212 v=0x0001 i=0x0007", "OUT 34 v=0x0000 i=0x0001 [2c 01 00 00]",
            "OUT 32 v=0x0000 i=0x0000 [fe ff ff ff]", "OUT 33 v=0x0000 i=0x0000 [09 00 00 00]" }));

    // A short piece of a spectrum fails the read.
    device->CutNextAnswer(10);
    EXPECT_FALSE(link.ReadSpectrum(spectrum));
    // Attaching null is the way to detach and counts as success; after it, reads and settings fail
    // without a device.
    EXPECT_TRUE(link.Attach(nullptr));
    EXPECT_FALSE(link.HasDevice());
    EXPECT_EQ(link.ReadSerialNumber(), QString());
    EXPECT_FALSE(link.ReadSpectrum(spectrum));
    EXPECT_FALSE(link.SetIntegrationTime(1000));
}

// The models by their USB ids: what each family is sent, and the devices the link refuses.
TEST_F(SpectrometerLinkTest, FamiliesAndRefusedDevices)
{
    const struct
    {
        const char* mName;
        int mVendor;
        int mProduct;
        bool mForeign;
        bool mFailInit;
        bool mAttached;
        int mFamily;
        // What the device holds after 2000 is asked for. The packet family receives 4000, twice
        // the number; -1 means that nothing was sent.
        int mIntegrationSent;
        bool mSpectrum;
        // Also the expected result of SetValueA, since both exist for the maker's family alone.
        bool mCalibrationBlock;
    } cases[] = {
        { "maker's", Maker(), 32, false, false, true, SpectrometerLink::ControlTransfers, 2000, true, true },
        { "command set", 0x2457, 0x1000, false, false, true, SpectrometerLink::CommandSet, 2000, true,
            false },
        { "packet protocol", 0x8866, 0x0001, false, false, true, SpectrometerLink::PacketProtocol, 4000, true,
            false },
        { "a real one", 0x2457, 0x1000, true, false, true, SpectrometerLink::CommandSet, 2000, false, false },
        { "another product", Maker(), 33, false, false, false, SpectrometerLink::NoFamily, -1, false, false },
        { "failed initialisation", Maker(), 32, false, true, false, SpectrometerLink::NoFamily, -1, false,
            false },
    };
    for (const auto& c : cases) {
        // Both branches become a pointer to the base class, while the object keeps its own
        // SpeaksOwnFraming.
        auto device = c.mForeign ? std::make_shared<ForeignSpectrometer>(c.mVendor, c.mProduct)
                                 : std::make_shared<SimulatedSpectrometer>(c.mVendor, c.mProduct);
        device->SetSpectrum(QVector<quint16>(2048, 5));
        device->SetCalibrationBlock(SimulatedSpectrometer::CalibrationBlock({ 1.0, 2.0 }));
        device->FailRequest(SpectrometerLink::InitialiseRequest, c.mFailInit);
        std::unique_ptr<SimulatedUsbDriver> driver = Attach(device);
        SpectrometerLink link;
        LogCapture log;
        EXPECT_EQ(link.Attach(driver.get()), c.mAttached) << c.mName;
        EXPECT_EQ(link.HasDevice(), c.mAttached) << c.mName;
        EXPECT_EQ(link.GetFamily(), c.mFamily) << c.mName;
        // Called on refused devices too: the link must then send nothing, which leaves the device
        // at -1.
        link.SetIntegrationTime(2000);
        EXPECT_EQ(device->IntegrationTime(), c.mIntegrationSent) << c.mName;
        std::vector<double> spectrum;
        EXPECT_EQ(link.ReadSpectrum(spectrum), c.mSpectrum) << c.mName;
        if (c.mForeign)
            EXPECT_TRUE(log.Contains(QStringLiteral("spectra of this spectrometer's protocol are not read")));
        QByteArray block;
        EXPECT_EQ(link.ReadCalibrationBlock(block), c.mCalibrationBlock) << c.mName;
        EXPECT_EQ(link.SetValueA(1), c.mCalibrationBlock) << c.mName << ": the device values are the maker's";
        // The bus is shared by all cases, so the device is removed before the next one is plugged
        // in.
        mBus.Unplug(device);
    }
}

} // namespace
