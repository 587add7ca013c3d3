// A function generator with old firmware plugged into the started program: the program offers the
// upgrade, writes the image file of the firmware folder into it with its progress shown, and the
// generator comes back running the new version; a corrupted image is refused before anything is
// written.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/firmware/FirmwareInfo.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/OrvikHardware.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

constexpr int FunctionGenerator = 10;
constexpr int FunctionGeneratorImage = 18;
constexpr quint32 ImageAddress = 0x3000;

// The progress the program reports, as its window's dialog shows it.
class StatusLog : public ZEventHandlerHost
{
public:
    StatusLog() { Manager().UpgradeStatus.AddHandler(ZTwoArgDelegate(this, &StatusLog::OnStatus)); }
    ~StatusLog() override
    {
        if (FirmwareUpgradeManager* manager = FirmwareUpgradeManager::Instance())
            manager->UpgradeStatus.RemoveHandler(ZTwoArgDelegate(this, &StatusLog::OnStatus));
    }
    static FirmwareUpgradeManager& Manager() { return *FirmwareUpgradeManager::Instance(); }
    void OnStatus(FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& status)
    {
        if (status.mProgress >= 0 && !status.mFinished)
            mProgress.append(status.mProgress);
        if (status.mFinished)
            mResults.append(status.mFailed ? QStringLiteral("failed") : QStringLiteral("finished"));
    }
    QList<int> mProgress;
    QStringList mResults;
};

class FirmwareRoadTest : public RoadFixture
{
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The program's firmware folder, with the image the teacher was given.
        mOldResources = GetBaseDir();
        ASSERT_TRUE(mResources.isValid());
        ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Firmware")));
        SetResourceDir(QDir(mResources.path()));
        QByteArray versions
            = QByteArray(FirmwareTable::FindRow(FunctionGeneratorImage)->mFileName) + " 2.5\n";
        QBuffer file(&versions);
        file.open(QIODevice::ReadOnly);
        FirmwareTable::ReadVersions(file);
    }
    void TearDown() override
    {
        if (!mOldResources.path().isEmpty())
            SetResourceDir(mOldResources);
        FirmwareTable::ResetVersions();
        RoadFixture::TearDown();
    }

    void WriteImage(const QByteArray& hex)
    {
        QFile file(mResources.path() + QStringLiteral("/Firmware/")
            + QString::fromLatin1(FirmwareTable::FindRow(FunctionGeneratorImage)->mFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hex);
    }
    // The generator's firmware carries its version as text; the device reports what it runs.
    static QByteArray Pattern(int size, const QByteArray& version = "Version-0205")
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + 3) % 251);
        bytes.replace(0x100, version.size(), version);
        return bytes;
    }
    static QByteArray Line(const QByteArray& record)
    {
        quint32 sum = 0;
        for (char byte : record)
            sum += quint8(byte);
        return ':' + record.toHex().toUpper() + QByteArray(1, char(0x100 - (sum & 0xFF))).toHex().toUpper()
            + '\n';
    }
    // The generator's image format: Intel HEX, 16 bytes a line.
    static QByteArray HexFile(quint32 address, const QByteArray& bytes)
    {
        QByteArray text;
        for (int i = 0; i < bytes.size(); i += 16) {
            const quint32 at = address + quint32(i);
            QByteArray record;
            record += char(16);
            record += char(at >> 8);
            record += char(at);
            record += char(0);
            text += Line(record + bytes.mid(i, 16));
        }
        return text + ":00000001FF\n";
    }
    // The hub's connection polls on the test clock, the firmware worker's waits with them; a
    // generator told to restart re-enumerates, running what its flash holds.
    bool PollUntil(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                // Told to run its written flash, the generator starts the new firmware and comes back as
                // itself; told to restart before, its boot loader answers.
                const bool run
                    = !mRunning && !mTarget->FlashLog().isEmpty() && !mTarget->RunAddresses().isEmpty();
                if (run) {
                    mRunning = true;
                    mTarget->RunWrittenFlash("running");
                }
                if (mTarget->TakeRestart() || run) {
                    mBus.Unplug(mTarget);
                    mBus.Plug(mTarget);
                }
                mClock->AdvanceMs(OrvikHardware::ConnectionPollMs);
                return done();
            },
            20000);
    }
    static OrvikFirmwareDevice* Generator()
    {
        const QVector<OrvikFirmwareDevice*> devices = StatusLog::Manager().CopyDevices();
        return devices.size() == 1 ? devices.first() : nullptr;
    }

    QTemporaryDir mResources;
    QDir mOldResources;
    std::shared_ptr<SimulatedFirmwareTarget> mTarget
        = std::make_shared<SimulatedFirmwareTarget>(Maker(), FunctionGenerator);
    bool mRunning = false;
};

TEST_F(FirmwareRoadTest, AnOldGeneratorIsUpgradedFromTheImageFileAndComesBackOnTheNewVersion)
{
    const QByteArray image = Pattern(512);
    WriteImage(HexFile(ImageAddress, image));
    StatusLog log;
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
    mTarget->SetInfo(2, 0, "running");
    mBus.Plug(mTarget);

    ASSERT_TRUE(PollUntil([&] { return !log.mResults.isEmpty(); }));
    EXPECT_EQ(log.mResults, QStringList({ QStringLiteral("finished") }));
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("FirmwareUpgrade")).size(), 1);
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("FirmwareUpgradeFailed")).isEmpty());
    ASSERT_FALSE(log.mProgress.isEmpty());
    EXPECT_EQ(log.mProgress.last(), 100);
    // The image went in whole, its length and sum stamped where the generator checks them.
    const QByteArray flashed = mTarget->Flash(ImageAddress, image.size());
    EXPECT_EQ(flashed.mid(0, 0x40), image.mid(0, 0x40));
    EXPECT_EQ(flashed.mid(0x48), image.mid(0x48));

    // Restarted, it is known again running 2.5, and nothing more is offered.
    ASSERT_TRUE(PollUntil([&] {
        OrvikFirmwareDevice* generator = Generator();
        return generator && !generator->GetRecords().isEmpty()
            && generator->GetRecords().first().mCurrentVersion[0] == 2
            && generator->GetRecords().first().mCurrentVersion[1] == 5;
    }));
    // A hundred more of the hub's polls (100 s on the test clock) bring no second offer.
    int polls = 0;
    ASSERT_TRUE(PollUntil([&] { return ++polls == 100; }));
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("FirmwareUpgrade")).size(), 1);
}

TEST_F(FirmwareRoadTest, ACorruptedImageIsRefusedBeforeAnythingIsWritten)
{
    QByteArray hex = HexFile(ImageAddress, Pattern(512));
    // A damaged copy: one data digit of a record in the middle reads as another digit, as a flipped bit
    // in a copied file does.
    const int middle = hex.indexOf('\n', hex.size() / 2) + 12;
    hex[middle] = hex[middle] == '3' ? '7' : '3';
    WriteImage(hex);
    StatusLog log;
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
    mAsker->Answer(QStringLiteral("FirmwareUpgradeFailed"), ZAskButton::Ok);
    mTarget->SetInfo(2, 0, "running");
    mBus.Plug(mTarget);

    ASSERT_TRUE(PollUntil([&] { return !log.mResults.isEmpty(); }));
    EXPECT_EQ(log.mResults, QStringList({ QStringLiteral("failed") }));
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("FirmwareUpgradeFailed")).size(), 1);
    EXPECT_TRUE(mTarget->FlashLog().isEmpty()) << mTarget->FlashLog().join(QLatin1Char(' ')).toStdString();
}

} // namespace
