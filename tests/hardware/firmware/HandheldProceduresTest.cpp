#include "tests/hardware/firmware/FirmwareProcedureFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/usb/SimulatedHandheldStorage.h"

#include "hardware/firmware/TolvaneProgrammer.h"

#include <QtEndian>

namespace {

using HandheldProceduresTest = FirmwareProcedureFixture;

FirmwareInfo Current(int32_t type)
{
    FirmwareInfo record;
    record.mFirmwareType = type;
    record.mCurrentVersion = { 2, 0, 0, 0 };
    record.mShippedVersion = { 2, 0, 0, 0 };
    return record;
}

// The restart words the handheld was sent, in order.
QList<quint32> RestartWords(const SimulatedUsbDevice& device)
{
    QList<quint32> words;
    for (const auto& request : device.Requests()) {
        if (!request.mIn && request.mRequest == 251 && request.mIndex == 0x1A00 && request.mValue == 0x100
            && request.mData.size() == 4)
            words << qFromLittleEndian<quint32>(request.mData.constData());
    }
    return words;
}

int Results(const QList<OrvikFirmwareUpgradeStatusEventArgs>& statuses, bool failed)
{
    int count = 0;
    for (const auto& status : statuses)
        count += status.mFinished && status.mFailed == failed ? 1 : 0;
    return count;
}

} // namespace

// Forced with every record current: stamped and restarted, every image from the extended boot loader
// (the files shipped in other cases), then the datasheets; success twice.
TEST_F(HandheldProceduresTest, AForcedHandheldGoesThroughBothRestartsAndSucceedsTwice)
{
    Write(QStringLiteral("hvxbootx.srec"), HexFile(0x20000000, Pattern(256, 1)));
    Write(QStringLiteral("hvxMSP430.srec"), HexFile(0x8000, Pattern(0x800, 2)));
    const QByteArray fpga = Pattern(3000, 3);
    Write(QStringLiteral("hvxFPGA.rbf"), fpga);
    const QByteArray main = Pattern(0x1000, 4);
    Write(QStringLiteral("hvx.srec"), HexFile(0x10000000, main));
    Listen();
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 6);
    target->SetInfo(2, 0, "G running");
    auto driver = Attach(target);
    OrvikFirmwareDevice device(mManager);
    device.SetUsbDriver(driver.get());
    device.SetForced(true);
    device.SetRecords({ Current(14), Current(15), Current(16), Current(17) });
    device.SetState(OrvikFirmwareDevice::Upgrading);

    bool finished = true;
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 6); }, finished));
    EXPECT_FALSE(finished);
    EXPECT_NE(device.GetUniqueId(), 0);
    EXPECT_EQ(RestartWords(*target), QList<quint32>({ 0x00030101 }));

    // Back in its boot loader; the extended boot loader it is given answers with 'X', its power
    // manager in its own boot loader.
    device.SetBootMode(true);
    target->SetInfo(2, 0, "X extended");
    QByteArray info(6, '\0');
    info[0] = 1;
    target->PushAnswers(251, 0x1C00, { info, QByteArray("00B") });
    const int32_t id = device.GetUniqueId();
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 6); }, finished));
    EXPECT_FALSE(finished);
    EXPECT_EQ(device.GetUniqueId(), id);
    EXPECT_EQ(target->RunAddresses().size(), 1);
    EXPECT_EQ(target->Flash(0x8000, 0x800), Pattern(0x800, 2));
    EXPECT_EQ(target->Flash(0x10000000, main.size()), main);
    EXPECT_EQ(device.GetRecords()[3].mCurrentVersion, (FirmwareInfo::Version { 0, 0, 0, 0 }));
    EXPECT_EQ(RestartWords(*target), QList<quint32>({ 0x00030101, 0x00000001 }));

    device.SetBootMode(false);
    target->SetInfo(2, 1, "G running");
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 6); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(device.GetStageType(), 17u);
    EXPECT_EQ(RestartWords(*target), QList<quint32>({ 0x00030101, 0x00000001, 0x00010001 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Results(mStatuses, false) == 2; }, 5000));
    EXPECT_EQ(Results(mStatuses, true), 0);
}

TEST_F(HandheldProceduresTest, AFailedStampEndsTheFirstStepWithoutARestart)
{
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 6);
    target->SetInfo(2, 0, "G running");
    target->FailRequest(160);
    auto driver = Attach(target);
    OrvikFirmwareDevice device(mManager);
    device.SetUsbDriver(driver.get());
    device.SetRecords({ Current(14) });
    device.SetState(OrvikFirmwareDevice::Upgrading);
    LogCapture log;
    bool finished = false;
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 6); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Failed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to write unique ID to")));
    EXPECT_TRUE(RestartWords(*target).isEmpty());
}

// In the extended boot loader without the letter 'X', or with a power manager outside its boot loader,
// the step fails before anything is written.
TEST_F(HandheldProceduresTest, TheExtendedBootLoaderAndThePowerManagerAreCheckedBeforeWriting)
{
    Write(QStringLiteral("hvxMsp430.srec"), HexFile(0x8000, Pattern(0x800, 2)));
    QByteArray info(6, '\0');
    info[0] = 1;
    const struct
    {
        const char* mName;
        QByteArray mText;
        QList<QByteArray> mManagerAnswers;
        const char* mLine;
    } cases[] = {
        { "not X", "G running", {}, "Failed to get extended boot loader firmware version." },
        { "power manager running", "X extended", { info, QByteArray("00G") },
            "HVX is not in MSP430 boot mode." },
        { "power manager silent", "X extended", { QByteArray(6, '\0') },
            "Failed to get the MSP430 version." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 6);
        target->SetInfo(2, 0, c.mText);
        if (!c.mManagerAnswers.isEmpty())
            target->PushAnswers(251, 0x1C00, c.mManagerAnswers);
        auto driver = Attach(target);
        OrvikFirmwareDevice device(mManager);
        device.SetUsbDriver(driver.get());
        device.SetExtendedBootLoader(true);
        FirmwareInfo manager = Current(16);
        manager.mCurrentVersion = { 1, 0, 0, 0 };
        device.SetRecords({ Current(14), Current(15), manager });
        device.SetState(OrvikFirmwareDevice::Upgrading);
        LogCapture log;
        bool finished = false;
        ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 6); }, finished));
        EXPECT_TRUE(finished);
        EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Failed);
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLine)));
        EXPECT_EQ(target->Flash(0x8000, 16), QByteArray(16, char(0xFF)));
        EXPECT_TRUE(RestartWords(*target).isEmpty());
    }
}

// The main image in the extended boot loader: one that fills its window, and one whose file ends in
// a blank line after its end record, are both written whole.
TEST_F(HandheldProceduresTest, AMainImageThatFillsItsWindowIsWritten)
{
    constexpr quint32 Window = TolvaneProgrammer::HandheldMainImageBytes;
    const QByteArray first = Pattern(16, 5);
    const QByteArray last = Pattern(16, 6);
    const QByteArray ending[] = { QByteArray(), QByteArray("\n") };
    for (const QByteArray& end : ending) {
        SCOPED_TRACE(end.isEmpty() ? "to the end of the file" : "then a blank line");
        QByteArray head = HexFile(0x10000000, first);
        head.chop(int(qstrlen(":00000001FF\n")));
        Write(QStringLiteral("hvx.srec"), head + HexFile(0x10000000 + Window - 16, last) + end);
        auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 6);
        target->SetInfo(2, 0, "X extended");
        auto driver = Attach(target);
        OrvikFirmwareDevice device(mManager);
        device.SetUsbDriver(driver.get());
        device.SetUniqueId(7);
        device.SetExtendedBootLoader(true);
        FirmwareInfo main = Current(14);
        main.mCurrentVersion = { 1, 0, 0, 0 };
        device.SetRecords({ main, Current(15), Current(16), Current(17) });
        device.SetState(OrvikFirmwareDevice::Upgrading);
        LogCapture log;
        bool finished = true;
        ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 6); }, finished));
        EXPECT_NE(device.GetState(), OrvikFirmwareDevice::Failed);
        EXPECT_FALSE(log.Contains(QStringLiteral("Failed to write the HVX main firmware")));
        ASSERT_FALSE(target->Copies().isEmpty());
        EXPECT_EQ(target->Copies().last(), QStringLiteral("0x1100 0x10000000 0x20040000 0x800004"));
        EXPECT_EQ(target->Flash(0x10000000, 16), first);
        EXPECT_EQ(target->Flash(0x10000000 + Window - 16, 16), last);
    }
}

// The datasheets of the local folder on a handheld with files of its own.
class HandheldDatasheetTest : public FirmwareProcedureFixture
{
protected:
    void SetUp() override
    {
        FirmwareProcedureFixture::SetUp();
        ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Datasheets")));
        mHandheld->SetFile(QStringLiteral("\\__flash\\datasheets\\old.sds"), "old");
        mHandheld->SetFile(QStringLiteral("\\__flash\\kept.txt"), "kept");
        mDriver = Attach(mHandheld);
        mDevice = std::make_unique<OrvikFirmwareDevice>(mManager);
        mDevice->SetUsbDriver(mDriver.get());
    }
    void TearDown() override
    {
        mDevice.reset();
        FirmwareProcedureFixture::TearDown();
    }
    void Local(const QString& name, const QByteArray& bytes)
    {
        QFile file(mResources.path() + QStringLiteral("/Datasheets/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The names opened for writing on the handheld, in order.
    QStringList Uploaded() const
    {
        QStringList names;
        for (const auto& request : mHandheld->Requests()) {
            if (request.mIn || request.mRequest != 144 || request.mValue != 1 || request.mData.size() < 30)
                continue;
            if (qFromLittleEndian<quint32>(request.mData.constData()) != 100)
                continue;
            const QString path
                = QString::fromUtf16(reinterpret_cast<const char16_t*>(request.mData.constData() + 28),
                    (request.mData.size() - 30) / 2);
            names << path.section(QLatin1Char('\\'), -1);
        }
        return names;
    }
    QStringList HandheldPaths() const { return mHandheld->Paths(); }

    std::shared_ptr<SimulatedHandheldStorage> mHandheld
        = std::make_shared<SimulatedHandheldStorage>(Maker(), 6);
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    std::unique_ptr<OrvikFirmwareDevice> mDevice;
};

TEST_F(HandheldDatasheetTest, TheSensorFilesThenTheLanguageFilesReplaceTheHandheldsFolder)
{
    Local(QStringLiteral("b.sds"), "b");
    Local(QStringLiteral("A.sds"), "a");
    Local(QStringLiteral("sensor12.sds"), "own");
    Local(QStringLiteral("CISensor3.sds"), "own");
    Local(QStringLiteral("sensors.sds"), "s");
    Local(QStringLiteral("DAVaziruv_deu.swr"), "deu");
    Local(QStringLiteral("DAVaziruv_enu.swr"), "enu");
    Local(QStringLiteral("datasheet.lang"), "");
    LogCapture log;
    EXPECT_TRUE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("deu")));
    EXPECT_EQ(Uploaded(),
        QStringList({ "A.sds", "b.sds", "sensors.sds", "DAVaziruv_deu.swr", "DAVaziruv_enu.swr" }));
    EXPECT_TRUE(log.Contains(QStringLiteral("Could not read file")));
    EXPECT_FALSE(mHandheld->HasFile(QStringLiteral("\\__flash\\datasheets\\old.sds")));
    EXPECT_TRUE(mHandheld->HasFile(QStringLiteral("\\__flash\\kept.txt")));
    EXPECT_EQ(mHandheld->File(QStringLiteral("\\__flash\\datasheets\\DAVaziruv_deu.swr")), "deu");
    EXPECT_EQ(mHandheld->OpenHandles(), 0);

    mHandheld->ClearRequests();
    EXPECT_TRUE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("enu")));
    EXPECT_EQ(Uploaded(), QStringList({ "A.sds", "b.sds", "sensors.sds", "DAVaziruv_enu.swr" }));
}

TEST_F(HandheldDatasheetTest, AnEmptyListStillClearsTheFolder)
{
    EXPECT_TRUE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("deu")));
    EXPECT_TRUE(Uploaded().isEmpty());
    EXPECT_EQ(HandheldPaths(), QStringList({ "\\__flash\\kept.txt" }));
}

TEST_F(HandheldDatasheetTest, ProgressIsReportedAtMostOncePerSixPercent)
{
    Local(QStringLiteral("big.sds"), Pattern(100 * 1024));
    Listen();
    EXPECT_TRUE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("enu")));
    const QList<int32_t> progress = Progress();
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), 1);
    for (int i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i] - progress[i - 1], 6) << i;
    EXPECT_EQ(mHandheld->File(QStringLiteral("\\__flash\\datasheets\\big.sds")), Pattern(100 * 1024));
}

// A handheld that takes no file data: every file is still tried, the stage fails, and the upgrade's
// last step reports the failure rather than a finished upgrade.
TEST_F(HandheldDatasheetTest, AHandheldThatRefusesItsWritesFailsTheStage)
{
    Local(QStringLiteral("a.sds"), "a");
    Local(QStringLiteral("b.sds"), "b");
    mHandheld->FailWriting();
    LogCapture log;
    EXPECT_FALSE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("enu")));
    EXPECT_EQ(Uploaded(), QStringList({ "a.sds", "b.sds" }));
    EXPECT_TRUE(log.Contains(QStringLiteral("Could not write file")));
    EXPECT_TRUE(log.Contains(QStringLiteral("2 of 2 datasheet files did not reach the handheld")));
    EXPECT_EQ(mHandheld->OpenHandles(), 0);

    // Writes that go through again: the stage succeeds.
    mHandheld->FailWriting(false);
    EXPECT_TRUE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("enu")));
    EXPECT_EQ(mHandheld->File(QStringLiteral("\\__flash\\datasheets\\b.sds")), "b");

    // The procedure's last step, back in the new firmware: the failure reaches the upgrade.
    mHandheld->FailWriting();
    Listen();
    mDevice->SetUniqueId(7);
    mDevice->SetRecords({ Current(14), Current(15), Current(16), Current(17) });
    mDevice->SetForced(true);
    mDevice->SetState(OrvikFirmwareDevice::Upgrading);
    bool finished = false;
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(*mDevice, 6); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(mDevice->GetState(), OrvikFirmwareDevice::Failed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to write datasheets to the HVX.")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Results(mStatuses, true) == 1; }, 2000));
    EXPECT_EQ(Results(mStatuses, false), 0);
}

// A datasheet file beside the program that cannot be read fails the stage, and the upgrade with it;
// the files that can be read still reach the handheld.
TEST_F(HandheldDatasheetTest, ALocalFileThatCannotBeReadFailsTheStage)
{
    Local(QStringLiteral("a.sds"), "a");
    // A folder where the English language file belongs: it is there, but no file to read.
    ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Datasheets/DAVaziruv_enu.swr")));
    LogCapture log;
    EXPECT_FALSE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("enu")));
    EXPECT_EQ(Uploaded(), QStringList({ "a.sds" }));
    EXPECT_EQ(mHandheld->File(QStringLiteral("\\__flash\\datasheets\\a.sds")), "a");
    EXPECT_TRUE(log.Contains(QStringLiteral("1 datasheet files could not be read here")));

    Listen();
    mDevice->SetUniqueId(7);
    mDevice->SetRecords({ Current(14), Current(15), Current(16), Current(17) });
    mDevice->SetForced(true);
    mDevice->SetState(OrvikFirmwareDevice::Upgrading);
    bool finished = false;
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(*mDevice, 6); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(mDevice->GetState(), OrvikFirmwareDevice::Failed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to write datasheets to the HVX.")));
}

// A listed entry whose name runs past its record stops the clearing; nothing outside the folder goes.
TEST_F(HandheldDatasheetTest, AnEntryNameLongerThanItsRecordStopsTheClearing)
{
    // The folder opens as the next handle and lists its first entry as the one after.
    const int entry = mHandheld->NextHandle() + 1;
    mHandheld->PushAnswers(144, entry, { QByteArray(540, 'A') });
    LogCapture log;
    EXPECT_TRUE(mDevice->UploadDatasheetsToHandheld(QStringLiteral("enu")));
    EXPECT_TRUE(log.Contains(QStringLiteral("longer than its entry")));
    EXPECT_TRUE(mHandheld->HasFile(QStringLiteral("\\__flash\\datasheets\\old.sds")));
    EXPECT_TRUE(mHandheld->HasFile(QStringLiteral("\\__flash\\kept.txt")));
}
