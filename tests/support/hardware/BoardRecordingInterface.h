#pragma once
#include "hardware/manager/OrvikInterface.h"
#include "tests/support/hardware/CallJournal.h"

#include <QByteArray>
#include <QVector>

#include <array>
#include <atomic>

// A coding board, control board or cart that writes every board command into a journal with its
// arguments and bytes ("A:SetActuvoSignals(48,2000,00 00 ...)"), followed by " off main" when it came
// from another thread than the application's. Connected by default; its output channels are its
// outputs, which take every setting.
class BoardRecordingInterface : public OrvikInterface
{
public:
    BoardRecordingInterface(CallJournal& journal, const QString& name, int type);

    bool IsConnected() override { return mConnected; }
    void SetConnected(bool connected) { mConnected = connected; }
    // The board's USB driver, as the hardware manager binds one.
    bool SetUsbDriver(UsbDriver* driver) override
    {
        mUsbDriver = driver;
        return true;
    }
    UsbDriver* GetUsbDriver() override { return mUsbDriver; }
    // A board reached over Bluetooth LE, as a wireless interface holds its driver.
    void SetBleDriver(OrvikBLEDriver* driver) { mBleDriver = driver; }
    OrvikBLEDriver* GetBleDriver() override { return mBleDriver; }

    // The status reads of the servos and steppers answer busy that many times, then idle; a failing
    // read answers false.
    bool SetKiwetLed(int x, int y, int level) override;
    bool SetRgbLeds(int colour, int value) override;
    bool SendAccessoryCommand(int mask, int states) override;
    bool SetActuvoServo(int flags, double value, double time) override;
    bool SetActuvoDualStepper(const std::array<double, 8>& values, int unit) override;
    bool SetActuvoSignals(int mask, int value, const QByteArray& bytes) override;
    bool GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth) override;
    bool GetActuvoServoInfo(bool* first, bool* second) override;
    bool ExecuteOrvcode(int first, int second) override;
    bool ResetActuvo() override;
    int GetCartAccessoryCode() override { return mCartAccessory; }
    bool IsCartAccessoryPresent() override { return mCartAccessory != 0; }
    bool FireCartAccessory() override;
    void SetCartAccessory(int code) { mCartAccessory = code; }
    void AnswerFire(bool fired) { mFireAnswer = fired; }
    void AnswerBusyReads(int count) { mBusyReads = count; }
    void FailStatusReads(bool fail) { mFailStatusReads = fail; }
    // The outputs of its output channels.
    QVector<Korvel::IOutput*> GetOutputs() override;
    // Outputs take every setting, and each one sent is written ("K:Output(enabled,volts)").
    bool ApplyOutputState(OrvikOutput* output) override;
    bool UpdateOutputDcVoltage(OrvikOutput* output) override;

private:
    bool NoteBoard(const QString& call);

    CallJournal& mBoardJournal;
    const QString mBoardName;
    bool mConnected = true;
    UsbDriver* mUsbDriver = nullptr;
    OrvikBLEDriver* mBleDriver = nullptr;
    std::atomic<int> mCartAccessory { 0 };
    std::atomic<bool> mFireAnswer { true };
    std::atomic<int> mBusyReads { 0 };
    std::atomic<bool> mFailStatusReads { false };
};
