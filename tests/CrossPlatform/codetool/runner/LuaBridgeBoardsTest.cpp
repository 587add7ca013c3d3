/*
 * Runs small Lua programs on a LuaThread and compares the calls that reach recording boards with
 * expected texts. The program has its own thread, but board calls are made on the main thread and
 * written to mJournal, so a waiting test must keep the event loop turning. Program puts the
 * boards' ids in front of the Lua text, RunProgram or RunAdvancing runs it, and CallsOfRun takes
 * the journal up to the quiet state after the run. UpgradeStep lets a firmware step run beside the
 * programs on the test clock.
 */
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/hardware/BoardRecordingInterface.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The type given to a recording board decides which commands it gets: a matrix call that names the
// Actuvo board sends nothing.
constexpr int CartType = 1029;
constexpr int KiwetType = 1056;
constexpr int ActuvoType = 1057;

// The code boards and a cart, each connected with one output channel, under the hardware manager.
class LuaBridgeBoardsTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        CreateHardware();
        mKiwet = AddBoard("K", KiwetType);
        mActuvo = AddBoard("A", ActuvoType);
        mCart = AddBoard("C", CartType);
        // Drops the calls made while the boards were set up, so a test starts with an empty
        // journal.
        mJournal.Take();
    }

    void TearDown() override
    {
        // The setting is static and would outlast this test, so it goes back to false even when a
        // test ended early.
        LuaThread::SetIgnoreHardwareErrors(false);
        HardwareFixture::TearDown();
    }

    // Creates a board that writes its calls to mJournal under the given short name and hands it to
    // the hardware manager. The tests keep plain pointers and do not delete the boards.
    BoardRecordingInterface* AddBoard(const QString& name, int type)
    {
        auto* board = new BoardRecordingInterface(mJournal, name, type);
        OrvikHardware::Instance()->AppendInterface(board);
        board->AddOutputChannel(1, false);
        return board;
    }

    // Returns the output of the first channel that has one, or null. The tests use the result
    // unchecked because AddBoard gives each board an output channel.
    static Korvel::IOutput* OutputOf(BoardRecordingInterface* board)
    {
        for (Korvel::IInterfaceChannel* channel : board->GetChannels()) {
            if (channel->GetOutput())
                return channel->GetOutput();
        }
        return nullptr;
    }

    // Runs the program while moving the test clock on, which the program's waits follow.
    ProgramOutcome RunAdvancing(const QString& program)
    {
        // The spies are connected before the start, so a program that ends at once is not missed.
        QSignalSpy finished(&mRunner, &LuaThread::ProgramFinished);
        QSignalSpy failed(&mRunner, &LuaThread::ExecutionError);
        ProgramOutcome outcome;
        EXPECT_TRUE(mRunner.Start(program));
        // The deadline counts real time, not test clock time, so a program that hangs fails the
        // test after 20 s.
        QDeadlineTimer deadline(20000);
        while (finished.isEmpty() && failed.isEmpty() && !deadline.hasExpired()) {
            // Board calls of the program are carried out here, on the main thread. Without this
            // the runner would wait for its call while this loop waits for the runner.
            QCoreApplication::processEvents();
            mClock->AdvanceMs(5);
        }
        EXPECT_FALSE(deadline.hasExpired());
        // The signal comes before the thread has ended; waiting for the thread lets the next Start
        // use the same runner.
        mRunner.wait();
        outcome.mFinished = !finished.isEmpty();
        return outcome;
    }

    static QString IdOf(BoardRecordingInterface* board) { return board->GetEUID().toString(); }

    // The program with K, A, C and OUT standing for the ids of the Kiwet board, the Actuvo board, the
    // cart and the Kiwet board's output.
    QString Program(QString text) const
    {
        // The text is appended after the ids have been filled in, so a percent sign in the Lua
        // code is not taken for a placeholder.
        return QStringLiteral("local K, A, C, OUT = '%1', '%2', '%3', '%4'\n")
                   .arg(IdOf(mKiwet), IdOf(mActuvo), IdOf(mCart), OutputOf(mKiwet)->GetEUID().toString())
            + text;
    }

    // The board calls of the run before the quiet state that ends every run.
    QStringList CallsOfRun()
    {
        QStringList calls = mJournal.Take();
        // The first call that turns the Kiwet matrix off marks the start of the quiet state. A
        // program that sends this same call would have its list cut there, so the programs
        // compared through this function avoid it. If the call is missing, the whole journal is
        // returned.
        const int reset = calls.indexOf(QStringLiteral("K:SetRgbLeds(0,0)"));
        return reset < 0 ? calls : calls.mid(0, reset);
    }

    // Used for several runs in a row within a test, which also shows that a runner can be started
    // again.
    LuaThread mRunner;
    BoardRecordingInterface* mKiwet = nullptr;
    BoardRecordingInterface* mActuvo = nullptr;
    BoardRecordingInterface* mCart = nullptr;
};

// Matrix examples: '00 44 21' sets bits 20, 4 and 17, which is 1179664; with false, the two top
// bits are added, giving 3222405136. Red 10, green 5 and blue 0 become bytes 255, 75 and 0 from
// the lowest up, with the top bit set: 2147483648 + 75 * 256 + 255 = 2147503103. A single LED has
// its second coordinate turned over, so row 4 is sent as 0, and 4.9 is cut to 4.
TEST_F(LuaBridgeBoardsTest, BoardFunctionsSendTheirCommands)
{
    struct Case
    {
        const char* mProgram;
        // An empty list means that the program ends normally although its call was refused, for
        // example for signal 4 or for a board of the wrong type.
        QStringList mCalls;
    };
    const Case cases[] = {
        { "LuaBridgeSetActuvoDCMotor(2, -50, A)", { "A:SetActuvoSignals(48,2000,00 00 00 00 00 7f 00 00)" } },
        { "LuaBridgeSetActuvoDCMotor(9, 150, A)",
            { "A:SetActuvoSignals(192,2000,00 00 00 00 00 00 ff 00)" } },
        { "LuaBridgeSetActuvoGrowLight(1, 10, 0, A)",
            { "A:SetActuvoSignals(240,2000,00 00 00 00 00 00 ff 00)" } },
        { "LuaBridgeSetActuvoGrowLight(0, 5, 10, A)",
            { "A:SetActuvoSignals(15,2000,80 00 00 00 00 00 00 00)" } },
        { "LuaBridgeSetActuvoSignal(1, true, A)", { "A:SetActuvoSignals(4,0,00 00 ff 00 00 00 00 00)" } },
        { "LuaBridgeSetActuvoSignal(4, true, A)", {} },
        { "LuaBridgeSetActuvoSignals(true, true, false, 1, nil, false, true, true, true, true, A)",
            { "A:SetActuvoSignals(15,0,ff 00 ff 00 ff ff ff ff)" } },
        { "LuaBridgeSetActuvoAccessoryLED(33, true, A) LuaBridgeSetActuvoAccessoryLED(-1, false, A)",
            { "A:SendAccessoryCommand(2,2)", "A:SendAccessoryCommand(2147483648,0)" } },
        { "LuaBridgeSetActuvoServo(0, 45, 1.5, A)", { "A:SetActuvoServo(0,45,1.5)" } },
        { "LuaBridgeSetActuvoDualStepper(true, 10, 5, 100, true, 20, 0, 50, 2, 1, A)",
            { "A:SetActuvoDualStepper(1,10,5,100,1,0,0,0,1)" } },
        { "LuaBridgeSetActuvoDualStepper(true, 10, 5, 100, false, 0, 0, 0, 2, 4, A)", {} },
        { "LuaBridgeSetKiwetLEDs(K, '00 44 21', 10, true)", { "K:SetRgbLeds(1179664,255)" } },
        { "LuaBridgeSetKiwetLEDs(K, '00 44 21', 10, false)", { "K:SetRgbLeds(3222405136,255)" } },
        { "LuaBridgeSetKiwetLEDs(K, '3', 5, true) LuaBridgeSetKiwetLEDs(K, 'x0y0z5', 5, true)",
            { "K:SetRgbLeds(0,75)", "K:SetRgbLeds(1048576,75)" } },
        { "LuaBridgeSetKiwetLED(K, 0, 4, 0) LuaBridgeSetKiwetLED(K, 0, 4, 5) LuaBridgeSetKiwetLED(K, 0, 4, "
          "10) "
          "LuaBridgeSetKiwetLED(K, 4.9, 0, 0.3) LuaBridgeSetKiwetLED(K, 5, 0, 10)",
            { "K:SetKiwetLed(0,0,0)", "K:SetKiwetLed(0,0,75)", "K:SetKiwetLed(0,0,255)",
                "K:SetKiwetLed(4,4,0)" } },
        { "LuaBridgeSetKiwet5x5LEDs(K, 10, true) "
          "LuaBridgeSetKiwet5x5LEDs(K, 10, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, "
          "nil, "
          "nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, true)",
            { "K:SetRgbLeds(1048576,255)", "K:SetRgbLeds(16,255)" } },
        { "LuaBridgeSetKiwetRGBLEDs(K, 10, 5, 0)", { "K:SetRgbLeds(2147503103,0)" } },
        { "LuaBridgeSetKiwetRGBLEDs(A, 10, 5, 0) LuaBridgeSetKiwetLEDs(A, '00', 10, true)", {} },
        { "LuaBridgeSetActuvoExecution(A, 1)", { "A:ExecuteOrvcode(1,1)", "A:ExecuteOrvcode(0,0)" } },
        { "LuaBridgeSetActuvoExecution(A, 1) LuaBridgeSetActuvoExecution(A, 0)",
            { "A:ExecuteOrvcode(1,1)", "A:ExecuteOrvcode(0,1)" } },
        { "LuaBridgeFireBallisticCart(C) LuaBridgeFireTriggerDropper(C)",
            { "C:FireCartAccessory", "C:FireCartAccessory" } },
    };
    for (const Case& test : cases) {
        // All cases share the boards and the runner. The quiet state ending each run puts them
        // back, so one case does not depend on the one before.
        const ProgramOutcome outcome = RunProgram(mRunner, Program(test.mProgram));
        EXPECT_TRUE(outcome.mFinished) << test.mProgram << ": " << mRunner.mErrorMessage.toStdString();
        EXPECT_EQ(CallsOfRun(), test.mCalls) << test.mProgram;
    }
}

// A change of voltage first switches the output on, and setting a value that is already there
// sends nothing. Since each run ends with the output off, the steps build on a known state.
TEST_F(LuaBridgeBoardsTest, OutputFunctionsDriveTheOutput)
{
    Korvel::IOutput* output = OutputOf(mKiwet);
    // The catalog's signal generator starts at its 1 V amplitude; these steps begin at 0 V.
    output->SetDCVoltage(0.0);
    output->SetEnabled(true);
    mJournal.Take();
    // The number 1 does not count as true here and switches the output off; the boolean in the
    // next step switches it on.
    EXPECT_TRUE(RunProgram(mRunner, Program("LuaBridgeEnableOutput(nil, OUT, 1)")).mFinished);
    EXPECT_EQ(CallsOfRun(), QStringList({ "K:Output(0,0)" }));
    EXPECT_TRUE(RunProgram(mRunner, Program("LuaBridgeEnableOutput(nil, OUT, true)")).mFinished);
    EXPECT_EQ(CallsOfRun(), QStringList({ "K:Output(1,0)" }));
    EXPECT_TRUE(RunProgram(mRunner,
        Program("LuaBridgeSetOutputVoltage(nil, OUT, 2.5) "
                "LuaBridgeSetOutputVoltage(nil, OUT, 2.5)"))
                    .mFinished);
    // The output was off after the previous run, so it is switched on at 0 V before the voltage is
    // sent. The second, equal request leaves no entry.
    EXPECT_EQ(CallsOfRun(), QStringList({ "K:Output(1,0)", "K:OutputVoltage(2.5)" }));
    // In Lua 0/0 is NaN, which must be dropped before it reaches the output. The program still
    // ends normally.
    EXPECT_TRUE(RunProgram(mRunner,
        Program("LuaBridgeSetOutputVoltage(nil, '', 2.5) "
                "LuaBridgeSetOutputVoltage(nil, OUT, 0/0)"))
                    .mFinished);
    EXPECT_EQ(CallsOfRun(), QStringList());
}

// Each program runs twice: with errors respected it stops with the error code of its kind of
// hardware, and with errors ignored it runs to its end.
TEST_F(LuaBridgeBoardsTest, MissingHardwareEndsTheProgramUnlessIgnored)
{
    struct Case
    {
        const char* mProgram;
        LuaThread::Error mError;
    };
    // One board is made to look unplugged and the cart to refuse its fire command, so an error can
    // come both from a missing connection and from a failed command.
    mActuvo->SetConnected(false);
    mCart->AnswerFire(false);
    const Case cases[] = {
        { "LuaBridgeSetActuvoDCMotor(0, 50, A) LuaBridgeWriteTextUED('m', 'went on')",
            LuaThread::InterfaceError },
        { "LuaBridgeEnableOutput(nil, '{00000000-0000-0000-0000-000000000001}', true)",
            LuaThread::OutputError },
        { "LuaBridgeZeroSensor('{00000000-0000-0000-0000-000000000001}')", LuaThread::SensorError },
        { "LuaBridgeFireBallisticCart(C)", LuaThread::AccessoryError },
    };
    for (const Case& test : cases) {
        // Set again for each case because the second half of the loop leaves it true.
        LuaThread::SetIgnoreHardwareErrors(false);
        EXPECT_EQ(RunProgram(mRunner, Program(test.mProgram)).mError, int(test.mError)) << test.mProgram;
        // A hardware error is told through its code alone; the message stays empty, unlike that of
        // an error in the Lua text.
        EXPECT_TRUE(mRunner.mErrorMessage.isEmpty());
        LuaThread::SetIgnoreHardwareErrors(true);
        EXPECT_TRUE(RunProgram(mRunner, Program(test.mProgram)).mFinished) << test.mProgram;
    }
    // Ignored, a command still goes to the board that is not connected.
    mJournal.Take();
    EXPECT_TRUE(RunProgram(mRunner, Program("LuaBridgeSetActuvoSignal(0, true, A)")).mFinished);
    EXPECT_EQ(CallsOfRun(), QStringList({ "A:SetActuvoSignals(1,0,ff 00 00 00 00 00 00 00)" }));
}

// An empty program is enough, because the quiet state belongs to the end of the run and not to
// anything the program did.
TEST_F(LuaBridgeBoardsTest, EveryRunEndsWithOutputsOffAndTheBoardsDark)
{
    for (BoardRecordingInterface* board : { mKiwet, mActuvo, mCart }) {
        OutputOf(board)->SetEnabled(true);
        OutputOf(board)->SetDCVoltage(5.0);
    }
    mJournal.Take();
    EXPECT_TRUE(RunProgram(mRunner, QString()).mFinished);
    for (BoardRecordingInterface* board : { mKiwet, mActuvo, mCart }) {
        EXPECT_EQ(OutputOf(board)->GetDCVoltage(), 0.0);
        EXPECT_FALSE(OutputOf(board)->IsEnabled());
    }
    const QStringList calls = mJournal.Take();
    EXPECT_TRUE(calls.contains("K:SetRgbLeds(0,0)"));
    // 2147483648 is the top bit with the three colour bytes at 0, the colour form of dark. The
    // matrix and the colour LED are switched off by separate calls.
    EXPECT_TRUE(calls.contains("K:SetRgbLeds(2147483648,0)"));
    EXPECT_TRUE(calls.contains("A:ResetActuvo"));
    EXPECT_FALSE(calls.contains("C:ResetActuvo"));
}

// A firmware step of the device behind the drivers, running on the manager's worker until the test
// clock has gone on 5 s.
class UpgradeStep : public ZEventHandlerHost
{
public:
    // One of the two drivers is given and the other is null. The product number comes from the USB
    // driver if there is one, otherwise from the Bluetooth driver's device id, and the procedure
    // is registered under it.
    UpgradeStep(TestClock& clock, UsbDriver* usb, OrvikBLEDriver* ble)
        : mClock(clock)
        , mUsb(usb)
        , mBle(ble)
        , mProduct(usb ? uint32_t(usb->GetProductId()) : uint32_t(ble->GetDeviceId()))
    {
    }
    ~UpgradeStep() override
    {
        FirmwareProcedureTable::Unregister(mProduct);
        // Existing does not create a manager, so nothing is built here just to be taken down.
        // Handler and device go before the manager is destroyed, as both refer to objects that the
        // test is about to release.
        if (FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing()) {
            firmware->UpgradeRequest.RemoveHandler(ZTwoArgDelegate(this, &UpgradeStep::OnRequest));
            firmware->UnregisterDevice(mUsb, mBle);
        }
        FirmwareUpgradeManager::Destroy();
    }
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to end the test as well. Finish needs the same.
    void Start()
    {
        FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
        ASSERT_TRUE(firmware->RegisterDevice(mUsb, mBle));
        OrvikFirmwareDevice* device
            = mUsb ? firmware->FindDeviceByInterface(mUsb) : firmware->FindDeviceByDriver(mBle);
        ASSERT_NE(device, nullptr);
        // State and force are set by hand so that the Poll below raises the request at once.
        // OnRequest must be connected by then, since it is what accepts the request.
        device->SetForced(true);
        device->SetState(OrvikFirmwareDevice::ToBeRequested);
        firmware->UpgradeRequest.AddHandler(ZTwoArgDelegate(this, &UpgradeStep::OnRequest));
        // The procedure only sleeps on the test clock and then reports. The step therefore lasts
        // exactly until a test moves the clock on by 5000 ms, however slow the machine is.
        FirmwareProcedureTable::Register(mProduct, [](OrvikFirmwareDevice& served) {
            ZTimeSource::SleepMs(5000);
            served.ReportResult(false);
            return true;
        });
        firmware->Poll(*OrvikHardware::Instance());
        ASSERT_TRUE(firmware->IsStepRunning());
        // Waits until the worker really sleeps. If the clock were moved before that, the sleep
        // would begin afterwards and nothing would wake it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return mClock.SleepingThreadCount() == 1; }, 5000));
    }
    void Finish()
    {
        ASSERT_TRUE(mClock.AdvanceMs(5000));
        FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The worker may be done while the manager still counts the step as running;
                // polling lets the manager take note of the end.
                firmware->Poll(*OrvikHardware::Instance());
                return !firmware->IsStepRunning();
            },
            5000));
    }

private:
    void OnRequest(FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& request)
    {
        request.mAccepted = true;
    }

    TestClock& mClock;
    UsbDriver* mUsb;
    OrvikBLEDriver* mBle;
    uint32_t mProduct;
};

// The coding board's firmware is being written by a running upgrade step: the quiet state after a
// run leaves it alone, the other boards get theirs, and once the step has ended the board gets its
// quiet state again.
TEST_F(LuaBridgeBoardsTest, TheEndOfARunWritesNothingToABoardUnderUpgrade)
{
    constexpr uint32_t UniversalInterfaceProduct = 12;
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), UniversalInterfaceProduct);
    target->SetInfo(2, 0, "running");
    std::unique_ptr<SimulatedUsbDriver> usb = Attach(target);
    // The board and the upgrade step share this driver, which is how the end of a run can tell
    // that this board is being written.
    ASSERT_TRUE(mKiwet->SetUsbDriver(usb.get()));
    // Outputs are switched on in advance, so a board that was left alone can be told from one that
    // was switched off.
    for (BoardRecordingInterface* board : { mKiwet, mActuvo }) {
        OutputOf(board)->SetEnabled(true);
        OutputOf(board)->SetDCVoltage(5.0);
    }
    // Declared after usb, so it is destroyed first and takes the device out of the firmware
    // manager while the driver still exists.
    UpgradeStep step(*mClock, usb.get(), nullptr);
    ASSERT_NO_FATAL_FAILURE(step.Start());
    mJournal.Take();

    // RunProgram is used here because RunAdvancing moves the test clock, which could end the step
    // during the run.
    EXPECT_TRUE(RunProgram(mRunner, QString()).mFinished);
    QStringList calls = mJournal.Take();
    EXPECT_TRUE(calls.filter(QRegularExpression(QStringLiteral("^K:"))).isEmpty())
        << calls.join(", ").toStdString();
    // The Kiwet output keeps its state and voltage, while the Actuvo board further down shows that
    // the run did reach its quiet state.
    EXPECT_TRUE(OutputOf(mKiwet)->IsEnabled());
    EXPECT_EQ(OutputOf(mKiwet)->GetDCVoltage(), 5.0);
    EXPECT_TRUE(calls.contains("A:ResetActuvo"));
    EXPECT_FALSE(OutputOf(mActuvo)->IsEnabled());

    ASSERT_NO_FATAL_FAILURE(step.Finish());
    EXPECT_TRUE(RunProgram(mRunner, QString()).mFinished);
    calls = mJournal.Take();
    EXPECT_TRUE(calls.contains("K:SetRgbLeds(0,0)")) << calls.join(", ").toStdString();
    EXPECT_FALSE(OutputOf(mKiwet)->IsEnabled());
    // The board must let go of the driver here, because usb is destroyed at the end of the test,
    // before the fixture takes the boards down.
    mKiwet->SetUsbDriver(nullptr);
}

// A board reached over Bluetooth LE whose firmware a step writes over the same link: neither the
// program's commands, nor the end of its run, nor a switch of its output reach it until the step ends.
TEST_F(LuaBridgeBoardsTest, NothingReachesABluetoothBoardUnderUpgrade)
{
    const QString name = QStringLiteral("NimboVoltage 123-456");
    SetBLEModelNames({ { "NimboVoltage", 1031 } });
    SimulatedBLEScanner scanner;
    SimulatedWirelessSensor sensor(name, 1);
    sensor.SetFirmware(1, 4, QStringLiteral("x"));
    scanner.StartScan();
    // The advertisement makes the scanner know the device, which the sensor is then attached to
    // and the driver connects to by name.
    ASSERT_TRUE(scanner.Advertise(name, -50));
    sensor.AttachTo(*scanner.Device(name));
    // The lambda holds a reference to the local scanner, so it has to be removed before the test
    // returns.
    OrvikBLEDriver::SetScanners([&scanner] { return static_cast<ZBLEScanner*>(&scanner); }, nullptr);
    auto ble = std::make_unique<OrvikBLEDriver>();
    ASSERT_TRUE(ble->ConnectToAddress(name));
    mKiwet->SetBleDriver(ble.get());
    OutputOf(mKiwet)->SetEnabled(true);
    OutputOf(mKiwet)->SetDCVoltage(5.0);
    {
        // The inner block ends the step's life before the driver is given up below, as the step's
        // destructor still passes the driver to the firmware manager.
        UpgradeStep step(*mClock, nullptr, ble.get());
        ASSERT_NO_FATAL_FAILURE(step.Start());
        mJournal.Take();

        // The refused commands are not hardware errors: the program ends normally even though
        // errors are not being ignored.
        EXPECT_TRUE(RunProgram(mRunner,
            Program("LuaBridgeSetKiwetLEDs(K, '00 44 21', 10, true) "
                    "LuaBridgeEnableOutput(nil, OUT, false)"))
                        .mFinished)
            << mRunner.mErrorMessage.toStdString();
        // A direct switch of the output, without any program, is refused too and says so by
        // returning false.
        EXPECT_FALSE(OutputOf(mKiwet)->SetEnabled(false));
        QStringList calls = mJournal.Take();
        EXPECT_TRUE(calls.filter(QRegularExpression(QStringLiteral("^K:"))).isEmpty())
            << calls.join(", ").toStdString();
        EXPECT_TRUE(calls.contains("A:ResetActuvo")) << calls.join(", ").toStdString();
        EXPECT_TRUE(OutputOf(mKiwet)->IsEnabled());

        ASSERT_NO_FATAL_FAILURE(step.Finish());
        EXPECT_TRUE(RunProgram(mRunner, QString()).mFinished);
        calls = mJournal.Take();
        EXPECT_TRUE(calls.contains("K:SetRgbLeds(0,0)")) << calls.join(", ").toStdString();
        EXPECT_FALSE(OutputOf(mKiwet)->IsEnabled());
    }
    // The order matters: the board drops the driver, then the driver is destroyed, and last the
    // scanner function that refers to a local is removed.
    mKiwet->SetBleDriver(nullptr);
    ble.reset();
    OrvikBLEDriver::SetScanners(nullptr, nullptr);
}

TEST_F(LuaBridgeBoardsTest, AStopEndsTheDeviceCodeAtOnceAndOnlyOnce)
{
    QStringList texts;
    QObject receiver;
    // The blocking connection makes the runner wait until the main thread has stored the text, so
    // texts is touched by one thread only.
    QObject::connect(
        &mRunner, &LuaThread::WriteTextValueToUED, &receiver,
        [&texts](const QString&, const QString& value) { texts << value; }, Qt::BlockingQueuedConnection);
    QSignalSpy finished(&mRunner, &LuaThread::ProgramFinished);
    // The sleep follows the test clock, which nobody moves here, so only Stop can end this
    // program. The text is written after the device code has started, and its arrival tells the
    // test that the start is done.
    ASSERT_TRUE(mRunner.Start(Program(
        "LuaBridgeSetActuvoExecution(A, 1) LuaBridgeWriteTextUED('m', 'running') LuaBridgeSleep(60000)")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.isEmpty(); }, 10000));
    mRunner.Stop();
    // The stop itself ends the device code, on this thread, before the program has ended.
    EXPECT_EQ(mJournal.Entries(), QStringList({ "A:ExecuteOrvcode(1,1)", "A:ExecuteOrvcode(0,0)" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    mRunner.wait();
    // Entries leaves the journal as it is, so the count covers the stop and the end of the run
    // together: the end must see that the code was already stopped.
    EXPECT_EQ(mJournal.Entries().count("A:ExecuteOrvcode(0,0)"), 1);
    EXPECT_TRUE(mJournal.Entries().contains("A:ResetActuvo"));
}

TEST_F(LuaBridgeBoardsTest, StatusWaitsPollUntilTheBoardIsIdle)
{
    // Two busy answers and then an idle one make three status reads after the command.
    mActuvo->AnswerBusyReads(2);
    EXPECT_TRUE(RunAdvancing(Program("LuaBridgeSetActuvoServo(8, 10, 1, A)")).mFinished);
    EXPECT_EQ(CallsOfRun(),
        QStringList({ "A:SetActuvoServo(8,10,1)", "A:GetActuvoServoInfo", "A:GetActuvoServoInfo",
            "A:GetActuvoServoInfo" }));
    // Five failed reads in a row give up the wait.
    mActuvo->FailStatusReads(true);
    // RunAdvancing is needed because the pauses between reads follow the test clock; without it
    // the wait would never go on.
    EXPECT_TRUE(
        RunAdvancing(Program("LuaBridgeSetActuvoDualStepper(true, 10, 5, 100, false, 0, 0, 0, 3, 0, A)"))
            .mFinished);
    EXPECT_EQ(CallsOfRun().count("A:GetActuvoStepperInfo"), 5);
}

// The page writes the calls, but its blocks come from files: no argument may crash a function, reach
// an integer conversion out of range, or make it send a value outside the board's ranges.
TEST_F(LuaBridgeBoardsTest, NoArgumentBreaksABridgeFunction)
{
    const char* functions[] = { "LuaBridgePrint", "LuaBridgeSleep", "LuaBridgeReadMeasurement",
        "LuaBridgeSetOutputVoltage", "LuaBridgeSetOutputFrequency", "LuaBridgeSetOutputWaveform",
        "LuaBridgeEnableOutput", "LuaBridgeZeroSensor", "LuaBridgeWriteTextUED", "LuaBridgeWriteNumericUED",
        "LuaBridgeGetElapsedTime", "LuaBridgeFireBallisticCart", "LuaBridgeFireTriggerDropper",
        "LuaBridgeSetKiwetLED", "LuaBridgeSetKiwetLEDs", "LuaBridgeSetKiwet5x5LEDs",
        "LuaBridgeSetKiwetRGBLEDs", "LuaBridgeSetActuvoAccessoryLED", "LuaBridgeSetActuvoExecution",
        "LuaBridgeSetActuvoServo", "LuaBridgeSetActuvoDualStepper", "LuaBridgeSetActuvoSignals",
        "LuaBridgeSetActuvoDCMotor", "LuaBridgeSetActuvoSignal", "LuaBridgeSetActuvoGrowLight",
        "LuaBridgeCreateListFromUEDDataSet", "LuaBridgeGetLastValueFromUEDDataSet", "LuaBridgeCanvasClear",
        "LuaBridgeCanvasDrawToLayer", "LuaBridgeCanvasMoveDrawTo", "LuaBridgeCanvasSetPenColorWidth",
        "LuaBridgeCanvasDrawRotatedFigure", "LuaBridgeCanvasDraw5x5Sprite",
        "LuaBridgeCanvasDrawNamedSprite" };
    QString list;
    // Leaves a comma after the last name, which Lua accepts in a table constructor.
    for (const char* function : functions)
        list += QStringLiteral("'%1', ").arg(QLatin1String(function));
    // Every bad value in every place, with and without a board's id in the places ids take. A sleep
    // of a long duration is a valid sleep, so the sleep sees only the values that mean none.
    const QString program = Program(QStringLiteral(R"(
local bad = { nil, true, false, {}, 0/0, 1/0, -1/0, 1e308, -1e308, math.maxinteger, math.mininteger,
    'not-a-uuid', '{zzzz}', '', -1, 2^53 }
local count = 16
local ids = { K, A, C, OUT }
for _, name in ipairs({ %1 }) do
    local f = _G[name]
    for b = 1, count do
        local v = bad[b]
        if name ~= 'LuaBridgeSleep' or v == nil or type(v) ~= 'number' or v ~= v or v <= 0 then
            for _, place in ipairs({ 0, 1, 2, 3, 4, 11 }) do
                for _, id in ipairs(ids) do
                    local args = {}
                    for i = 1, 27 do args[i] = v end
                    if place > 0 then args[place] = id end
                    local ok, message = pcall(f, table.unpack(args, 1, 27))
                    if not ok and not tostring(message):find('BreakExecution') then
                        LuaBridgeWriteTextUED('error', name .. ': ' .. tostring(message))
                    end
                end
            end
        end
    end
end
)")
                                        .arg(list));
    // Without this the first unknown id would end the program, and the remaining calls would go
    // untested.
    LuaThread::SetIgnoreHardwareErrors(true);
    LuaThread runner;
    QStringList errors;
    QObject receiver;
    // The functions under test write texts of their own, so only those sent under the id 'error'
    // are kept. They come from pcall failures other than the break used to end a program.
    QObject::connect(
        &runner, &LuaThread::WriteTextValueToUED, &receiver,
        [&errors](const QString& id, const QString& value) {
            if (id == QStringLiteral("error"))
                errors << value;
        },
        Qt::BlockingQueuedConnection);
    EXPECT_TRUE(RunProgram(runner, program, 300000).mFinished) << runner.mErrorMessage.toStdString();
    EXPECT_EQ(errors, QStringList());

    // The patterns hold the allowed ranges: coordinates 0 to 4, a mask and eight two-digit bytes
    // for the signals, and a last stepper argument of 0 to 3. A call that does not match fails the
    // test with its own text.
    const QRegularExpression led(QStringLiteral(R"(SetKiwetLed\(([0-4]),([0-4]),(\d+)\))"));
    const QRegularExpression signal(
        QStringLiteral(R"(SetActuvoSignals\((\d+),(0|2000),((?:[0-9a-f]{2} ){7}[0-9a-f]{2})\))"));
    const QRegularExpression stepper(QStringLiteral(R"(SetActuvoDualStepper\(.*,([0-3])\))"));
    for (const QString& call : mJournal.Take()) {
        EXPECT_FALSE(call.contains("nan", Qt::CaseInsensitive)) << call.toStdString();
        // The recording board adds this mark to a call that was not made on the main thread.
        EXPECT_FALSE(call.contains("off main")) << call.toStdString();
        if (call.contains("SetKiwetLed(")) {
            const QRegularExpressionMatch match = led.match(call);
            EXPECT_TRUE(match.hasMatch() && match.captured(3).toInt() <= 255) << call.toStdString();
        } else if (call.contains("SetActuvoSignals(")) {
            const QRegularExpressionMatch match = signal.match(call);
            EXPECT_TRUE(match.hasMatch() && match.captured(1).toInt() <= 255) << call.toStdString();
        } else if (call.contains("SetActuvoDualStepper(")) {
            EXPECT_TRUE(stepper.match(call).hasMatch()) << call.toStdString();
        } else if (call.contains("SetRgbLeds(") && !call.startsWith("K:")) {
            ADD_FAILURE() << "a colour for a board that is none: " << call.toStdString();
        }
    }
}

TEST_F(LuaBridgeBoardsTest, EveryBoardCallOfARunIsMadeOnTheMainThread)
{
    // Switched on beforehand so that the program's request to switch it off is a real change and
    // leaves a call in the journal.
    OutputOf(mKiwet)->SetEnabled(true);
    mJournal.Take();
    EXPECT_TRUE(
        RunAdvancing(Program("LuaBridgeSetActuvoDCMotor(1, 20, A) LuaBridgeSetKiwetLEDs(K, '22', 3, true) "
                             "LuaBridgeSetActuvoExecution(A, 1) LuaBridgeEnableOutput(nil, OUT, false) "
                             "LuaBridgeFireBallisticCart(C) LuaBridgeSetActuvoServo(8, 1, 1, A)"))
            .mFinished);
    const QStringList calls = mJournal.Take();
    // Guards against an empty or short journal, for which the loop below would pass without
    // checking anything.
    EXPECT_GE(calls.size(), 10);
    for (const QString& call : calls)
        EXPECT_FALSE(call.endsWith(QStringLiteral(" off main"))) << call.toStdString();
}

} // namespace
