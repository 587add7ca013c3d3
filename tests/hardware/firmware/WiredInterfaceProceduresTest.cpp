#include "tests/hardware/firmware/FirmwareProcedureFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/usb/SimulatedBtModule.h"
#include "tests/support/usb/SimulatedUniversalFirmwareTarget.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/BtModulePairing.h"
#include "hardware/firmware/BtModuleUpgrader.h"

namespace {

using WiredInterfaceProceduresTest = FirmwareProcedureFixture;

// The image as a flash write leaves it: its length at 0x44 and the complement of its byte sum at 0x40.
QByteArray Stamped(QByteArray image)
{
    qToLittleEndian<quint32>(0, image.data() + 0x40);
    qToLittleEndian<quint32>(quint32(image.size()), image.data() + 0x44);
    quint32 sum = 0;
    for (char byte : image)
        sum += quint8(byte);
    qToLittleEndian<quint32>(~sum, image.data() + 0x40);
    return image;
}

void Note(QList<int32_t>& seen, int32_t state)
{
    if (seen.isEmpty() || seen.last() != state)
        seen.append(state);
}

FirmwareInfo Record(int32_t type, int major, int minor, int shippedMajor, int shippedMinor)
{
    FirmwareInfo record;
    record.mFirmwareType = type;
    record.mCurrentVersion = { major, minor, 0, 0 };
    record.mShippedVersion = { shippedMajor, shippedMinor, 0, 0 };
    record.mGeneration = 1;
    return record;
}

} // namespace

TEST_F(WiredInterfaceProceduresTest, ASensorBusInterfaceIsStampedResetAndFlashedOverThreePolls)
{
    Listen();
    const QByteArray image = Pattern(512);
    Write(QStringLiteral("ZIZ.hex"), HexFile(0x3000, image));
    auto target = Plug(2, 0);

    QList<int32_t> states;
    ASSERT_TRUE(CycleUntil([&] {
        Note(states, StateOfOnly());
        return StateOfOnly() >= OrvikFirmwareDevice::Finished;
    }));
    EXPECT_EQ(states, QList<int32_t>({ 1, 2, 3, 4 }));
    EXPECT_EQ(mRequests.size(), 1);
    EXPECT_EQ(mClaims, QList<bool>({ false, true }));
    // The id the interface was known again by is the one stamped before its reset.
    QByteArray id(4, '\0');
    qToLittleEndian<qint32>(Only()->GetUniqueId(), id.data());
    EXPECT_EQ(target->Ram(0x7FD00000, 4), id);
    EXPECT_EQ(target->Flash(0x3000, 512), Stamped(image));
    ASSERT_FALSE(mStatuses.isEmpty());
    EXPECT_TRUE(mStatuses.last().mFinished);
    EXPECT_FALSE(mStatuses.last().mFailed);
}

TEST_F(WiredInterfaceProceduresTest, TheDispatchEndsAnUnknownBrenxLinkTypeAndAnUnknownIdAtOnce)
{
    const struct
    {
        const char* mName;
        uint32_t mDeviceId;
        QVector<FirmwareInfo> mRecords;
        int32_t mState;
        bool mLogged;
    } cases[] = {
        { "BrenxLink of type 7", 9, { Record(7, 1, 0, 2, 0) }, OrvikFirmwareDevice::Failed, true },
        { "BrenxLink without a record", 9, {}, OrvikFirmwareDevice::Failed, true },
        // The manager makes it finished.
        { "unknown id", 4242, { Record(18, 1, 0, 2, 0) }, OrvikFirmwareDevice::Upgrading, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OrvikFirmwareDevice device(mManager);
        device.SetRecords(c.mRecords);
        device.SetState(OrvikFirmwareDevice::Upgrading);
        LogCapture log;
        EXPECT_TRUE(DispatchFirmwareUpgrade(device, c.mDeviceId));
        EXPECT_EQ(device.GetState(), c.mState);
        EXPECT_EQ(log.Contains(QStringLiteral("Failed due to invalid BrenxLink type")), c.mLogged);
    }
}

// Only "Gorlam.S19" is shipped; the procedure asks for "Gorlam.s19".
TEST_F(WiredInterfaceProceduresTest, TheGorlamWritesItsEepromThenWaitsOutItsCopyWithoutAReset)
{
    Ship("Gorlam.S19 2.5\n");
    const QByteArray image = Pattern(0x18800);
    Write(QStringLiteral("Gorlam.S19"), SRecordFile(0, image));
    Listen();
    auto target = Plug(1, 0, 5);
    qint64 startNs = 0;
    mInsideRequest = [&] { startNs = ZTimeSource::NowNs(); };

    LogCapture log;
    ASSERT_TRUE(CycleUntil([&] { return StateOfOnly() >= OrvikFirmwareDevice::Finished; }));
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Finished);
    EXPECT_GE(ZTimeSource::NowNs() - startNs, qint64(12500) * 1000000);
    EXPECT_FALSE(target->TakeRestart());
    EXPECT_EQ(target->FlashData(0x18000, 0x800), image.mid(0x18000));
    EXPECT_EQ(Only()->GetStageType(), 7u);

    const QList<int32_t> progress = Progress();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    const auto copying = std::find(progress.begin(), progress.end(), 52);
    ASSERT_NE(copying, progress.end());
    // The EEPROM write stays in 0 to 50; the copy goes on in 25 rounds of 2.
    for (auto it = progress.begin(); it != copying - 1; ++it)
        EXPECT_LE(*it, 50);
    EXPECT_EQ(QList<int32_t>(copying, progress.end()).size(), 24);
    EXPECT_EQ(progress.last(), 98);
    EXPECT_FALSE(log.Contains(QStringLiteral("Failed")));
}

TEST_F(WiredInterfaceProceduresTest, AGorlamWithoutItsFileFailsWithItsMessage)
{
    Ship("Gorlam.S19 2.5\n");
    Listen();
    Plug(1, 0, 5);
    LogCapture log;
    ASSERT_TRUE(CycleUntil([&] { return StateOfOnly() >= OrvikFirmwareDevice::Finished; }));
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Failed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to get Gorlam firmware.")));
}

TEST_F(WiredInterfaceProceduresTest, AnOldFennetGetsItsCpldOnlyWhenDueOrForced)
{
    Write(QStringLiteral("MfgProg.hex"), HexFile(0, Pattern(256, 5)));
    Write(QStringLiteral("Fennet.hex"), HexFile(0, Pattern(256, 9)));
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 2);
    // The boot firmware in its RAM answers with 'M'.
    target->SetInfo(1, 9, "M Fennet");
    auto driver = Attach(target);

    {
        SCOPED_TRACE("current and not forced");
        OrvikFirmwareDevice device(mManager);
        device.SetUsbDriver(driver.get());
        device.SetRecords({ Record(1, 1, 9, 1, 9), Record(3, 1, 4, 1, 4) });
        device.SetState(OrvikFirmwareDevice::Upgrading);
        bool finished = false;
        ASSERT_TRUE(RunStep([&] { return RunFennetProcedure(device); }, finished));
        EXPECT_TRUE(finished);
        EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Finished);
        EXPECT_TRUE(target->RunAddresses().isEmpty());
        EXPECT_EQ(target->Ram(0, 16), QByteArray(16, '\0'));
    }
    {
        SCOPED_TRACE("forced, without a STAPL player");
        OrvikFirmwareDevice device(mManager);
        device.SetUsbDriver(driver.get());
        device.SetForced(true);
        device.SetRecords({ Record(1, 1, 9, 1, 9), Record(3, 1, 4, 1, 4) });
        device.SetState(OrvikFirmwareDevice::Upgrading);
        LogCapture log;
        bool finished = false;
        ASSERT_TRUE(RunStep([&] { return RunFennetProcedure(device); }, finished));
        EXPECT_TRUE(finished);
        EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Failed);
        EXPECT_TRUE(log.Contains(QStringLiteral("Failed to program CPLD.")));
        // The boot firmware went into RAM; the main image never did.
        EXPECT_EQ(target->Ram(0, 16), Pattern(16, 5));
        EXPECT_FALSE(log.Contains(QStringLiteral("Fennet firmware")));
    }
}

TEST_F(WiredInterfaceProceduresTest, AFailedStampEndsTheStepBeforeAnyReset)
{
    Write(QStringLiteral("ZIZ.hex"), HexFile(0x3000, Pattern(512)));
    Listen();
    auto target = Plug(2, 0);
    // Writes into device memory fail: the stamp cannot be taken.
    target->FailRequest(160);
    LogCapture log;
    ASSERT_TRUE(CycleUntil([&] { return StateOfOnly() >= OrvikFirmwareDevice::Finished; }));
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Failed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to write unique ID to Function Generator")));
    EXPECT_FALSE(target->TakeRestart());
    EXPECT_EQ(mClaims.size(), 1);
}

// A PSoC boot loader device (BrenxLink Air) upgraded with or without the module stage set.
class PsocProcedureTest : public FirmwareProcedureFixture
{
protected:
    void Upgrade(bool moduleStage)
    {
        Ship("BrenxLinkAir.cyacd 2.5\n");
        const QByteArray rows = Pattern(2 * 288);
        Write(QStringLiteral("BrenxLinkAir.cyacd"), RowFile(0x6000, rows));
        const QByteArray module = Pattern(1500, 11);
        Write(QStringLiteral("BrenxLinkAirBluetooth.dfu"), module + QByteArray(16, 'S'));
        if (moduleStage)
            mManager->SetModuleStage();
        Listen();
        auto target = Plug(2, 0, 13);
        auto bt = std::make_shared<SimulatedBtModule>(LocalPairingWriteGuard);
        bt->SetDfuState(BtModuleUpgrader::DfuIdle);
        target->AttachBtModule(bt);

        QList<int32_t> states;
        ASSERT_TRUE(CycleUntil([&] {
            Note(states, StateOfOnly());
            // After the main image the interface restarts into it.
            if (StateOfOnly() == OrvikFirmwareDevice::WaitingForReturn && Only()->IsSecondStagePending()
                && !mManager->IsStepRunning()) {
                target->SetInfo(2, 5, "running");
                mBus.Unplug(target);
                mBus.Plug(target);
            }
            return StateOfOnly() >= OrvikFirmwareDevice::Finished;
        }));
        EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Finished);
        ASSERT_EQ(target->Rows().size(), 2);
        EXPECT_EQ(target->Rows().first().first, 96);
        EXPECT_EQ(target->Rows().first().second, rows.left(288));
        if (moduleStage) {
            EXPECT_EQ(states, QList<int32_t>({ 1, 2, 3, 2, 3, 4 }));
            EXPECT_EQ(Only()->GetStageType(), 24u);
            EXPECT_EQ(bt->Image(), module);
        } else {
            EXPECT_EQ(states, QList<int32_t>({ 1, 2, 3, 4 }));
            EXPECT_TRUE(bt->Image().isEmpty());
        }
    }
};

TEST_F(PsocProcedureTest, BeforeAnyBleBridgeItFinishesAfterItsMainImage)
{
    Upgrade(false);
}

TEST_F(PsocProcedureTest, AfterABleBridgeItGoesOnToItsBluetoothModule)
{
    Upgrade(true);
}

TEST_F(WiredInterfaceProceduresTest, TheSkerrit2ModuleProcedureEndsWithItsBluetoothModule)
{
    const QByteArray image = Pattern(512);
    Write(QStringLiteral("Skerrit2.hex"), HexFile(0x3000, image));
    const QByteArray module = Pattern(1100, 13);
    Write(QStringLiteral("Skerrit2Bluetooth.dfu"), module + QByteArray(16, 'S'));
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 11);
    auto bt = std::make_shared<SimulatedBtModule>(LocalPairingWriteGuard);
    bt->SetDfuState(BtModuleUpgrader::DfuIdle);
    target->AttachBtModule(bt);
    auto driver = Attach(target);
    mManager->SetModuleStage();

    OrvikFirmwareDevice device(mManager);
    device.SetUsbDriver(driver.get());
    FirmwareInfo record = Record(20, 1, 0, 2, 0);
    record.mFileName = QStringLiteral("Skerrit2.hex");
    device.SetRecords({ record });
    device.SetState(OrvikFirmwareDevice::Upgrading);
    device.SetBootMode(true);
    bool finished = true;
    ASSERT_TRUE(RunStep([&] { return RunSkerrit2ModuleProcedure(device); }, finished));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(device.IsSecondStagePending());
    EXPECT_EQ(target->Flash(0x3000, 512), Stamped(image));

    // Back from its restart, running the new image.
    device.SetBootMode(false);
    ASSERT_TRUE(RunStep([&] { return RunSkerrit2ModuleProcedure(device); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Finished);
    EXPECT_EQ(device.GetStageType(), 24u);
    EXPECT_EQ(bt->Image(), module);
}

// The inventory gives device id 17 a single record: after its main image the bridge stage has nothing
// to write.
TEST_F(WiredInterfaceProceduresTest, ABleBridgeWithOneRecordFailsAfterItsMainImageAndSetsTheModuleStage)
{
    Ship("BrenxVanto3.hex 2.5\n");
    const QByteArray image = Pattern(0x800);
    Write(QStringLiteral("BrenxVanto3.hex"), HexFile(0x6000, image));
    Listen();
    auto target = Plug(2, 0, 17);
    LogCapture log;
    QList<int32_t> states;
    ASSERT_TRUE(CycleUntil([&] {
        Note(states, StateOfOnly());
        if (StateOfOnly() == OrvikFirmwareDevice::WaitingForReturn && Only()->IsSecondStagePending()
            && !mManager->IsStepRunning()) {
            target->SetInfo(2, 5, "running");
            mBus.Unplug(target);
            mBus.Plug(target);
        }
        return StateOfOnly() >= OrvikFirmwareDevice::Finished;
    }));
    EXPECT_EQ(states, QList<int32_t>({ 1, 2, 3, 2, 3, 5 }));
    EXPECT_TRUE(mManager->IsModuleStageSet());
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to define BleBridge firmware BrenxVanto3.hex")));
    // The main image went in through device memory, with its trailer at 0x400.
    EXPECT_EQ(target->Ram(0x6000, 0x400), image.left(0x400));
    EXPECT_EQ(qFromLittleEndian<quint32>(target->Ram(0x6400, 4).constData()), 0xF00DFACEu);
}

TEST_F(WiredInterfaceProceduresTest, TheSecondStageOfABleBridgeWritesItsSecondRecordIntoTheBluetoothLeChip)
{
    const QByteArray bridge = Pattern(208, 17);
    Write(QStringLiteral("BleBridge.hex"), HexFile(0, bridge));
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), 32);
    target->SetBleChip(1, false);
    target->SetHardwareVariant(2);
    auto driver = Attach(target);

    OrvikFirmwareDevice device(mManager);
    device.SetUsbDriver(driver.get());
    FirmwareInfo main = Record(44, 1, 0, 2, 0);
    main.mGeneration = 2;
    FirmwareInfo second = Record(45, 1, 0, 2, 0);
    second.mFileName = QStringLiteral("BleBridge.hex");
    device.SetRecords({ main, second });
    device.SetState(OrvikFirmwareDevice::Upgrading);
    device.SetSecondStagePending(true);
    bool finished = false;
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 32); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Finished);
    EXPECT_EQ(device.GetStageType(), 45u);
    EXPECT_EQ(target->BleFlash(0, 208), bridge);
    EXPECT_EQ(target->BleCommands().first(), "Reset 2");
}

TEST_F(WiredInterfaceProceduresTest, AUniversalInterfaceOfGenerationTwoIsSentToItsBootLoaderThenFlashed)
{
    const QByteArray image = Pattern(5008);
    Write(QStringLiteral("RQ9402.hex"), HexFile(0x1D000000, image));
    auto target = std::make_shared<SimulatedUniversalFirmwareTarget>(Maker(), 12);
    auto driver = Attach(target);
    OrvikFirmwareDevice device(mManager);
    device.SetUsbDriver(driver.get());
    FirmwareInfo record = Record(42, 1, 0, 2, 0);
    record.mGeneration = 2;
    record.mFileName = QStringLiteral("RQ9402.hex");
    device.SetRecords({ record });
    device.SetState(OrvikFirmwareDevice::Upgrading);

    bool finished = true;
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 12); }, finished));
    EXPECT_FALSE(finished);
    EXPECT_EQ(target->Restarts(), QList<int>({ 1 }));
    QByteArray id(4, '\0');
    qToLittleEndian<qint32>(device.GetUniqueId(), id.data());
    EXPECT_EQ(target->Memory(0xA003FFF0, 4), id);
    EXPECT_EQ(target->Memory(SimulatedUniversalFirmwareTarget::ProgramFlash, 16), QByteArray(16, char(0xFF)));

    // It comes back in its boot loader as a new driver.
    mBus.Unplug(target);
    auto again = Attach(target);
    device.SetUsbDriver(again.get());
    device.SetBootMode(true);
    ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 12); }, finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Finished);
    EXPECT_EQ(target->Memory(SimulatedUniversalFirmwareTarget::ProgramFlash, 0xF00), image.left(0xF00));
    // Then into the new firmware.
    EXPECT_EQ(target->Restarts(), QList<int>({ 1, 0 }));
}

TEST_F(WiredInterfaceProceduresTest, TheStranoDropsToItsControllerWhichTakesTheCpldAndTheMainFirmware)
{
    auto strano = std::make_shared<SimulatedFirmwareTarget>(Maker(), 3);
    auto stranoDriver = Attach(strano);
    OrvikFirmwareDevice first(mManager);
    first.SetUsbDriver(stranoDriver.get());
    first.SetRecords({ Record(4, 1, 10, 1, 20), Record(6, 1, 5, 1, 5) });
    first.SetState(OrvikFirmwareDevice::Upgrading);
    bool finished = true;
    ASSERT_TRUE(RunStep([&] { return RunStranoProcedure(first); }, finished));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(strano->RequestTexts().last().contains(QStringLiteral("251")));
    EXPECT_EQ(strano->Requests().last().mValue, 101);
    EXPECT_EQ(strano->Requests().last().mIndex, 0x0A00);

    Write(QStringLiteral("StranoBoot.hex"), HexFile(0, Pattern(256, 21)));
    const QByteArray image = Pattern(0x10000, 23);
    Write(QStringLiteral("Strano.hex"), HexFile(0, image));
    const struct
    {
        const char* mName;
        QByteArray mMemoryByte;
        FirmwareInfo::Version mCpld;
        int32_t mState;
        const char* mLine;
    } cases[] = {
        // 1.2 is older than the shipped 1.5: the CPLD is due, and there is no STAPL player.
        { "165", QByteArray(1, char(165)), { 1, 2, 0, 0 }, OrvikFirmwareDevice::Failed,
            "Failed to program Strano CPLD." },
        { "171", QByteArray(1, char(171)), { 1, 5, 0, 0 }, OrvikFirmwareDevice::Finished, nullptr },
        { "no answer", QByteArray(), { 1, 5, 0, 0 }, OrvikFirmwareDevice::Finished, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        auto controller = std::make_shared<SimulatedFirmwareTarget>(Maker(), 8497);
        controller->PushAnswers(251, 0x0C00, { c.mMemoryByte });
        auto driver = Attach(controller);
        OrvikFirmwareDevice device(mManager);
        device.SetUsbDriver(driver.get());
        device.SetRecords({ Record(4, 1, 10, 1, 20), Record(6, 1, 5, 1, 5) });
        device.SetState(OrvikFirmwareDevice::Upgrading);
        LogCapture log;
        ASSERT_TRUE(RunStep([&] { return DispatchFirmwareUpgrade(device, 8497); }, finished));
        EXPECT_TRUE(finished);
        EXPECT_EQ(device.GetRecords()[1].mCurrentVersion, c.mCpld);
        EXPECT_EQ(device.GetState(), c.mState);
        EXPECT_EQ(controller->Ram(0, 256), Pattern(256, 21));
        const bool upgraded = c.mState == OrvikFirmwareDevice::Finished;
        EXPECT_EQ(controller->Flash(0, 0x10000) == image, upgraded);
        EXPECT_EQ(
            controller->Requests().last().mValue == 84 && controller->Requests().last().mIndex == 0x0A00,
            upgraded);
        if (c.mLine)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLine)));
    }
}

namespace {

// Boot-loader files as their builds write them, the procedures of the interfaces that take them.
class BootLoaderFilesTest : public FirmwareProcedureFixture
{
protected:
    // A boot loader as its build writes it: Intel HEX behind an extended segment record, 16 bytes a line
    // and a shorter last one, the start segment address and the end of file record (24 lines).
    static QByteArray BootLoaderHex(const QByteArray& code)
    {
        QByteArray text = Line(':', QByteArray("\x02\x00\x00\x02\x03\x00", 6), false);
        for (int i = 0; i < code.size(); i += 16) {
            const QByteArray data = code.mid(i, 16);
            const char head[] = { char(data.size()), char(i >> 8), char(i), 0 };
            text += Line(':', QByteArray(head, 4) + data, false);
        }
        text += Line(':', QByteArray("\x04\x00\x00\x03\x03\x00\x00\x00", 8), false);
        return text + ":00000001FF\n";
    }

    // The same boot loader at 0x7E00 as S-records: the S0 header with the file's name, S1 data and the S9
    // termination with the start address (23 lines); or S2 data at 0x17E00 and the S8 termination.
    static QByteArray BootLoaderSRecords(const QByteArray& code, int digit = 1)
    {
        const auto line = [](char kind, const QByteArray& record) {
            return QByteArray("S") + kind + Line(' ', record, true).mid(1);
        };
        const QByteArray name = "bootloader.srec";
        QByteArray text = line('0', char(name.size() + 3) + QByteArray(2, '\0') + name);
        const int start = digit == 1 ? 0x7E00 : 0x17E00;
        QByteArray address;
        for (int k = digit; k >= 0; --k)
            address += char(start >> (8 * k));
        for (int i = 0; i < code.size(); i += 16) {
            const QByteArray data = code.mid(i, 16);
            const int at = start + i;
            QByteArray head(1, char(data.size() + digit + 2));
            for (int k = digit; k >= 0; --k)
                head += char(at >> (8 * k));
            text += line(char('0' + digit), head + data);
        }
        return text + line(char('0' + 10 - digit), char(digit + 2) + address);
    }
    // Two segments of 512 bytes at 0x3000 and 0x13000, each behind its extended linear address record
    // (lines 1 and 34), and the end of file record (67 lines).
    static QByteArray TwoSegmentHex(const QByteArray& code)
    {
        QByteArray first = HexFile(0x3000, code.left(512));
        first.chop(int(qstrlen(":00000001FF\n")));
        return first + HexFile(0x13000, code.mid(512, 512));
    }
};

// The file without the line of that number.
QByteArray WithoutLine(const QByteArray& file, int line)
{
    QList<QByteArray> lines = file.split('\n');
    lines.removeAt(line - 1);
    return lines.join('\n');
}

// The file without its last lines.
QByteArray WithoutLastLines(const QByteArray& file, int count)
{
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast();
    return lines.mid(0, lines.size() - count).join('\n') + '\n';
}

// The file with a blank line after the line of that number.
QByteArray BlankAfter(const QByteArray& file, int line)
{
    int at = -1;
    for (int k = 0; k < line; ++k)
        at = file.indexOf('\n', at + 1);
    return file.left(at + 1) + '\n' + file.mid(at + 1);
}

} // namespace

// Boot-loader files that lost or gained lines, were joined to another, or whose S0 header became a data
// record, and row files cut short or with a row lost, are refused with the line
// named, and nothing reaches the device's flash.
TEST_F(BootLoaderFilesTest, AFileThatLostOrGainedLinesIsRefusedBeforeAnythingIsWritten)
{
    const QByteArray code = Pattern(16 * 20 + 6, 7);
    const QByteArray hex = BootLoaderHex(code);
    const QByteArray srec = BootLoaderSRecords(code);
    const QByteArray srec2 = BootLoaderSRecords(code, 2);
    const QByteArray segments = TwoSegmentHex(Pattern(1024, 9));
    const QByteArray rows = RowFile(0x6000, Pattern(3 * 288, 5));
    ASSERT_EQ(hex.count('\n'), 24);
    ASSERT_EQ(srec.count('\n'), 23);
    ASSERT_EQ(segments.count('\n'), 67);
    ASSERT_EQ(rows.count('\n'), 4);
    enum Device { Hex, SRecords, Rows };
    struct Case
    {
        QString mWhat;
        Device mDevice;
        QByteArray mFile;
        QString mMessage;
    };
    QVector<Case> cases;
    for (int lost = 1; lost <= 5; ++lost) {
        cases.append(
            { QStringLiteral("HEX without its last %1 lines").arg(lost), Hex, WithoutLastLines(hex, lost),
                QStringLiteral("the file ends at line %1 without its end record").arg(24 - lost) });
        cases.append({ QStringLiteral("S-records without their last %1 lines").arg(lost), SRecords,
            WithoutLastLines(srec, lost),
            QStringLiteral("the file ends at line %1 without its end record").arg(23 - lost) });
    }
    cases.append({ QStringLiteral("HEX with a blank line in the middle"), Hex, BlankAfter(hex, 12),
        QStringLiteral("line 13 is blank, and records follow it from line 14") });
    cases.append({ QStringLiteral("S-records with a blank line in the middle"), SRecords,
        BlankAfter(srec, 12), QStringLiteral("line 13 is blank, and records follow it from line 14") });
    // The header's checksum leaves out its digit; as S2 or S3 its first text bytes join the address.
    cases.append(
        { QStringLiteral("S-records whose S0 became S1"), SRecords, QByteArray(srec).replace(0, 2, "S1"),
            QStringLiteral("line 2: line 1 holds text where the file's S0 header stands") });
    cases.append(
        { QStringLiteral("S2 records whose S0 became S2"), SRecords, QByteArray(srec2).replace(0, 2, "S2"),
            QStringLiteral("line 2: line 1 holds text where the file's S0 header stands") });
    cases.append({ QStringLiteral("S2 records whose S0 became S3"), SRecords,
        QByteArray(srec2).replace(0, 2, "S3"), QStringLiteral("line 2: S2 data in a file of S3 data") });
    // Without its segment record the boot loader lies below the device's flash.
    cases.append({ QStringLiteral("HEX without its first line"), Hex, WithoutLine(hex, 1),
        QStringLiteral("line 1: its data at 0x0 to 0xF lie outside the device's addresses 0x3000 to "
                       "0x22FFF") });
    cases.append({ QStringLiteral("HEX with records after its end"), Hex, hex + hex,
        QStringLiteral("line 25: a record follows the end of file record of line 24") });
    cases.append({ QStringLiteral("rows cut at the last line end"), Rows, rows.chopped(1),
        QStringLiteral("the file ends inside line 4, before its line end") });
    cases.append({ QStringLiteral("rows without their last rows"), Rows, WithoutLastLines(rows, 3),
        QStringLiteral("the file ends at line 1 without a row") });
    cases.append({ QStringLiteral("rows without their middle row"), Rows, WithoutLine(rows, 3),
        QStringLiteral("line 3: its row 98 does not follow row 96 of line 2") });
    cases.append({ QStringLiteral("rows without their first row"), Rows, WithoutLine(rows, 2),
        QStringLiteral("line 2: its row 97 is not the device's first row 96") });
    cases.append({ QStringLiteral("rows without their header"), Rows, WithoutLine(rows, 1),
        QStringLiteral("line 1 is a row where the file's header stands") });
    Ship("Gorlam.S19 2.5\nBrenxLinkAir.cyacd 2.5\n");
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat.toStdString());
        const char* names[] = { "ZIZ.hex", "Gorlam.S19", "BrenxLinkAir.cyacd" };
        Write(QString::fromLatin1(names[c.mDevice]), c.mFile);
        auto target = c.mDevice == Hex ? Plug(2, 0) : c.mDevice == SRecords ? Plug(1, 0, 5) : Plug(2, 0, 13);
        LogCapture log;
        ASSERT_TRUE(CycleUntil([&] { return StateOfOnly() >= OrvikFirmwareDevice::Finished; }));
        EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Failed);
        EXPECT_TRUE(log.Contains(c.mMessage)) << log.Lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(target->FlashLog().isEmpty()) << target->FlashLog().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(target->Copies().isEmpty()) << target->Copies().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(target->Rows().isEmpty());
        const QByteArray erased(0x400, '\xFF');
        for (const quint32 at : { 0x0, 0x3000, 0x7E00, 0x13000, 0x17E00 }) {
            EXPECT_EQ(target->Flash(at, erased.size()), erased) << at;
            EXPECT_EQ(target->FlashData(at, erased.size()), erased) << at;
        }
        mBus.Unplug(target);
        mTargets.clear();
        Cycle();
        ASSERT_TRUE(mManager->Reset());
    }
    // The undamaged files reach the devices.
    const auto upgrade = [&](const QString& name, const QByteArray& file, int major, int product) {
        Write(name, file);
        auto target = Plug(major, 0, product);
        EXPECT_TRUE(CycleUntil([&] { return StateOfOnly() >= OrvikFirmwareDevice::Finished; }));
        EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Finished) << qPrintable(name);
        mBus.Unplug(target);
        mTargets.clear();
        // The step ends on its worker a moment after it reports its state.
        EXPECT_TRUE(CycleUntil([&] { return !mManager->IsStepRunning(); }));
        EXPECT_TRUE(mManager->Reset());
        return target;
    };
    auto target = upgrade(QStringLiteral("ZIZ.hex"), hex, 2, FunctionGenerator);
    EXPECT_EQ(target->Flash(0x3000 + 0x48, code.size() - 0x48), code.mid(0x48));
    target = upgrade(QStringLiteral("ZIZ.hex"), segments, 2, FunctionGenerator);
    EXPECT_EQ(target->Flash(0x13000, 512), Pattern(1024, 9).mid(512));
    for (const QByteArray& file : { srec, srec2 })
        EXPECT_FALSE(upgrade(QStringLiteral("Gorlam.S19"), file, 1, 5)->Copies().isEmpty());
    target = upgrade(QStringLiteral("BrenxLinkAir.cyacd"), rows, 2, 13);
    ASSERT_EQ(target->Rows().size(), 3);
    EXPECT_EQ(target->Rows().last().first, 98);
    EXPECT_EQ(target->Rows().last().second, Pattern(3 * 288, 5).mid(2 * 288));
}
