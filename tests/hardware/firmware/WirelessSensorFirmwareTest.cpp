#include "tests/hardware/firmware/WirelessProgrammerFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include "framework/core/paths/ProgramPaths.h"
#include "hardware/firmware/FirmwareProcedures.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using WirelessSensorFirmwareTest = WirelessProgrammerFixture;

// The image padded to 4 bytes as a staged image carries it.
QByteArray Padded(QByteArray image)
{
    while (image.size() % 4 != 0)
        image.append(char(0xFF));
    return image;
}

quint32 Word(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

} // namespace

TEST_F(WirelessSensorFirmwareTest, TheImageIsStagedBehindItsHeaderInBurstsThenInstalled)
{
    const struct
    {
        const char* mName;
        int mImageBytes;
        int mPacketBytes;
        bool mGenerationTwo;
        QVector<QPair<quint32, quint32>> mErases;
        QList<int> mChunks;
    } cases[] = {
        { "10 bytes", 10, 20, false, { { 0, 4096 } }, { 28 } },
        // 4100 staged bytes in bursts of 1024.
        { "two erase blocks", 4084, 100, true, { { 0, 4096 }, { 4096, 4096 } },
            { 1024, 1024, 1024, 1024, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mBle.reset();
        mSensor->SetGrantedPacketSize(c.mPacketBytes);
        mBle = std::make_unique<OrvikBLEDriver>();
        ASSERT_TRUE(mBle->ConnectToAddress(Name()));
        mProgrammer.SetBleDriver(mBle.get());
        const QByteArray image = Pattern(c.mImageBytes, 5);
        Give(image);
        mProgress.clear();
        const int erasesBefore = mSensor->FlashErases().size();
        const int writesBefore = mSensor->FlashWrites().size();
        const qint64 startMs = mClock.NowMs();
        ASSERT_TRUE(mProgrammer.WriteFirmwareToBleModule(c.mGenerationTwo));
        EXPECT_GE(mClock.NowMs() - startMs, 10000);
        EXPECT_EQ(mSensor->FlashErases().mid(erasesBefore), c.mErases);
        QList<int> chunks;
        for (const auto& write : mSensor->FlashWrites().mid(writesBefore))
            chunks << write.second.size();
        EXPECT_EQ(chunks, c.mChunks);
        const QByteArray padded = Padded(image);
        EXPECT_EQ(mSensor->InstalledImage(), padded);
        EXPECT_EQ(mSensor->InstalledMagic(), c.mGenerationTwo ? 0x79A32F68u : 0xA965E24Du);
        const QByteArray header = mSensor->Flash(16);
        EXPECT_EQ(Word(header, 8), quint32(padded.size()));
        EXPECT_EQ(mProgress.last(), 100);
        EXPECT_TRUE(std::is_sorted(mProgress.begin(), mProgress.end()));
    }
}

TEST_F(WirelessSensorFirmwareTest, NoDriverOrNoImageIsRefusedWithItsError)
{
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToBleModule(false));
    EXPECT_EQ(mProgrammer.GetError(), TolvaneProgrammer::BadImageSize);
    EXPECT_TRUE(log.Contains(QStringLiteral("WriteFirmwareToBleModule: No firmware specified")));
    Give(Pattern(10));
    mProgrammer.SetBleDriver(nullptr);
    EXPECT_FALSE(mProgrammer.WriteFirmwareToBleModule(false));
    EXPECT_EQ(mProgrammer.GetError(), TolvaneProgrammer::NoDevice);
    EXPECT_TRUE(mSensor->FlashErases().isEmpty());
}

TEST(WirelessImageCutTest, TheUsedPartKeepsItsLastByteAndTakesTheTrailingBlockBehindIt)
{
    const struct
    {
        const char* mName;
        int mLastUsed;
        int mCut;
    } cases[] = {
        { "0x1234", 0x1234, 0x2000 },
        { "0x2000", 0x2000, 0x3000 },
        { "nothing used", -1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QByteArray image(0xB0000, char(0xFF));
        if (c.mLastUsed >= 0)
            image[c.mLastUsed] = 0x42;
        image.replace(0xAF000, 4096, QByteArray(4096, '\x33'));
        ASSERT_TRUE(CutWirelessImage(image));
        ASSERT_EQ(image.size(), c.mCut + 4096);
        EXPECT_EQ(image.mid(c.mCut), QByteArray(4096, '\x33'));
        if (c.mLastUsed >= 0)
            EXPECT_EQ(image[c.mLastUsed], '\x42');
    }
    QByteArray wrong(0xAFFFF, char(0xFF));
    LogCapture log;
    EXPECT_FALSE(CutWirelessImage(wrong));
    EXPECT_TRUE(log.Contains(QStringLiteral("Firmware image size is incorrect: 720895/720896")));
}

// The sensor over the air, its image in a firmware folder.
class WirelessSensorProcedureTest : public WirelessProgrammerFixture
{
protected:
    void SetUp() override
    {
        WirelessProgrammerFixture::SetUp();
        mOldResources = GetBaseDir();
        ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Firmware")));
        SetResourceDir(QDir(mResources.path()));
        mDevice = std::make_unique<OrvikFirmwareDevice>(FirmwareUpgradeManager::Instance());
        mDevice->SetBleDriver(mBle.get());
        FirmwareInfo record;
        record.mFirmwareType = 300;
        record.mFileName = QStringLiteral("Sensor2.hex");
        record.mGeneration = 2;
        record.mCurrentVersion = { 1, 0, 0, 0 };
        record.mShippedVersion = { 2, 0, 0, 0 };
        mDevice->SetRecords({ record });
        mDevice->SetState(OrvikFirmwareDevice::Upgrading);
    }
    void TearDown() override
    {
        mDevice.reset();
        FirmwareUpgradeManager::Destroy();
        FirmwareTable::ResetVersions();
        SetResourceDir(mOldResources);
        WirelessProgrammerFixture::TearDown();
    }
    // Intel HEX of the data records (address, bytes) below 1 MiB.
    void WriteHex(
        const QList<QPair<quint32, QByteArray>>& parts, const QString& name = QStringLiteral("Sensor2.hex"))
    {
        QByteArray text;
        for (const auto& part : parts) {
            for (int i = 0; i < part.second.size(); i += 16) {
                const quint32 at = part.first + quint32(i);
                const QByteArray data = part.second.mid(i, 16);
                QByteArray upper;
                upper += char(2);
                upper += char(0);
                upper += char(0);
                upper += char(4);
                upper += char(0);
                upper += char(at >> 16);
                text += Line(upper);
                QByteArray record;
                record += char(data.size());
                record += char(at >> 8);
                record += char(at);
                record += char(0);
                text += Line(record + data);
            }
        }
        QFile file(mResources.path() + QStringLiteral("/Firmware/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + ":00000001FF\n");
    }
    static QByteArray Line(const QByteArray& record)
    {
        quint32 sum = 0;
        for (char byte : record)
            sum += quint8(byte);
        return ":" + record.toHex().toUpper() + QByteArray(1, char(0x100 - (sum & 0xFF))).toHex().toUpper()
            + "\n";
    }

    QTemporaryDir mResources;
    QDir mOldResources;
    std::unique_ptr<OrvikFirmwareDevice> mDevice;
};

TEST_F(WirelessSensorProcedureTest, AGenerationTwoImageIsCutStagedAndInstalled)
{
    const QByteArray used = Pattern(0x1235, 7);
    const QByteArray trailer = Pattern(4096, 9);
    WriteHex({ { 0, used }, { 0xAF000, trailer } });
    EXPECT_TRUE(DispatchFirmwareUpgrade(*mDevice, 1031));
    EXPECT_EQ(mDevice->GetState(), OrvikFirmwareDevice::Finished);
    QByteArray cut = used + QByteArray(0x2000 - used.size(), char(0xFF)) + trailer;
    EXPECT_EQ(mSensor->InstalledImage(), cut);
    EXPECT_EQ(mSensor->InstalledMagic(), 0x79A32F68u);
}

TEST_F(WirelessSensorProcedureTest, AGenerationTwoImageOfAnotherSizeIsRefusedBeforeAnythingIsSent)
{
    WriteHex({ { 0, Pattern(0x1000, 7) } });
    LogCapture log;
    EXPECT_TRUE(DispatchFirmwareUpgrade(*mDevice, 1031));
    EXPECT_EQ(mDevice->GetState(), OrvikFirmwareDevice::Failed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Firmware image size is incorrect")));
    EXPECT_TRUE(mSensor->FlashErases().isEmpty());
    EXPECT_TRUE(mSensor->FlashWrites().isEmpty());
}

// On its cable: reset into its boot loader, its USB bridge written there, then, back in its firmware,
// its own image through its Bluetooth LE chip's boot loader.
TEST_F(WirelessSensorProcedureTest, OnItsCableTheSensorTakesItsBridgeThenItsImageInThreeSteps)
{
    QByteArray versions = "NimboVoltage.hex 2.0\nNimboVoltage2.hex 2.0\nUsbBridge.hex 2.0\n";
    QBuffer table(&versions);
    table.open(QIODevice::ReadOnly);
    FirmwareTable::ReadVersions(table);
    const QByteArray bridge = Pattern(0x1000, 3);
    WriteHex({ { 0x2000, bridge } }, QStringLiteral("UsbBridge.hex"));
    const QByteArray sensorImage = Pattern(208, 4);

    mSensor->SetFirmware(1, 4, QStringLiteral("Mar52019103000"));
    SimulatedUsbBus bus;
    auto target = std::make_shared<SimulatedFirmwareTarget>(UsbVendorSettings::MakerVendorId(), 1031);
    target->SetInfo(1, 0, "running");
    target->SetBleChip(1, false);
    // The bridge's flash is memory-mapped.
    target->SetFlashWindow(0x2000, 0x8000);
    bus.Plug(target);
    auto usb = std::make_unique<SimulatedUsbDriver>(target, bus.Present().last());
    mDevice->SetUsbDriver(usb.get());
    ASSERT_TRUE(mDevice->TakeInventory());
    ASSERT_EQ(mDevice->GetRecords().size(), 2);
    WriteHex({ { 0, sensorImage } }, mDevice->GetRecords().first().mFileName);

    EXPECT_FALSE(DispatchFirmwareUpgrade(*mDevice, 1031));
    EXPECT_TRUE(target->TakeRestart());
    QByteArray id(4, '\0');
    qToLittleEndian<qint32>(mDevice->GetUniqueId(), id.data());
    EXPECT_EQ(target->Ram(0x100001FC, 4), id);

    ASSERT_TRUE(mDevice->CheckBootMode());
    ASSERT_TRUE(mDevice->IsBootMode());
    EXPECT_FALSE(DispatchFirmwareUpgrade(*mDevice, 1031));
    EXPECT_TRUE(mDevice->IsBridgeImageWritten());
    EXPECT_EQ(target->Flash(0x2000, 0xC0), bridge.left(0xC0));

    target->SetInfo(2, 0, "running");
    ASSERT_TRUE(mDevice->CheckBootMode());
    EXPECT_TRUE(DispatchFirmwareUpgrade(*mDevice, 1031));
    EXPECT_EQ(mDevice->GetState(), OrvikFirmwareDevice::Finished);
    EXPECT_FALSE(mDevice->IsBridgeImageWritten());
    EXPECT_EQ(target->BleFlash(0, 208), sensorImage);
}
