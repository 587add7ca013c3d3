#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <QByteArray>
#include <QVector>

#include <atomic>
#include <functional>

class CallJournal;

// An interface that writes the manager's calls into a journal as "name:Call" (PollForConnections,
// Suspend, Resume, SendKeepAlive, PrepareSampling, StartSampling(target), StopSampling, ResetInterface,
// ZeroOutputs, SetUsbDriver(null), SetSerialDriver(null), Connect(port), Deleted). A start or stop made
// while the trigger state restarts sampling is written with "(restarting)". Its identifier is its
// name; its port name is the test's. Made after the manager, so that it joins the hub.
// Sampling is scripted: the answers of PrepareSampling and StartSampling, a start that resets the
// sensors on its channels as the interface types do, and data polls (counted, not written) that hand
// each scripted sensor its block of raw frames. The data poll runs on the manager's polling thread.
class RecordingInterface : public OrvikInterface
{
public:
    RecordingInterface(CallJournal& journal, const QString& name, int type);
    ~RecordingInterface() override;

    // Connected without a driver (a USB, serial or Bluetooth LE driver connects it anyway).
    bool IsConnected() override { return mConnected || OrvikInterface::IsConnected(); }
    void SetConnected(bool connected) { mConnected = connected; }
    // A Bluetooth LE driver that the manager only tests for; never used.
    OrvikBLEDriver* GetBleDriver() override { return mBleDriver; }
    void SetBleDriver(OrvikBLEDriver* driver) { mBleDriver = driver; }
    // With ties, every sensor of the interface runs at the rate of the others, as on one device.
    void TieSensorRates(bool tied) { mTiedRates = tied; }
    QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor) override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    void PollForData() override;
    void AnswerPrepare(bool ready) { mPrepareAnswer = ready; }
    void AnswerStart(bool started) { mStartAnswer = started; }
    // What the interface says of triggering on a measurement itself; no by default.
    void AnswerHardwareTrigger(bool supported, bool mustUse)
    {
        mTriggerAnswer = supported;
        mMustTrigger = mustUse;
    }
    bool SupportsHardwareTrigger(OrvikMeasurement*, bool* mustUse) override
    {
        if (mustUse != nullptr)
            *mustUse = mTriggerAnswer && mMustTrigger;
        return mTriggerAnswer;
    }
    // Every data poll delivers the block to the sensor, in the order of the calls.
    void FeedOnEveryPoll(OrvikSensor* sensor, const QByteArray& frames);
    // Runs at the end of every data poll.
    void SetPollAction(std::function<void()> action) { mPollAction = std::move(action); }
    int DataPollCount() const { return mDataPolls.load(); }
    // Runs at the end of every connection poll.
    void SetConnectionPollAction(std::function<void()> action) { mConnectionPollAction = std::move(action); }

    // A sensor of the catalog built on the channel (and the next ones for a sensor of several inputs),
    // as the registry places it; the channels own it. Null when the catalog does not know it.
    OrvikSensor* PlaceSensor(int sensorId, int channelIndex);

    void PollForConnections() override;
    void Suspend() override;
    void Resume() override;
    void SendKeepAlive() override;
    bool StopSampling() override;
    void ResetInterface() override;
    bool ZeroOutputs() override;
    UsbDriver* GetUsbDriver() override { return mUsbDriver; }
    bool SetUsbDriver(UsbDriver* driver) override;
    bool SetSerialDriver(ISerialPort* port) override;
    bool Connect(const QString& portName) override;
    // The port name set here; the base's until one is set.
    QString GetPortName() override;
    void SetPortName(const QString& portName) { mPortName = portName; }

private:
    void Note(const QString& call);

    CallJournal& mJournal;
    const QString mName;
    UsbDriver* mUsbDriver = nullptr;
    QString mPortName;
    bool mConnected = false;
    bool mTiedRates = false;
    OrvikBLEDriver* mBleDriver = nullptr;
    bool mPrepareAnswer = true;
    bool mStartAnswer = true;
    bool mTriggerAnswer = false;
    bool mMustTrigger = false;
    QVector<QPair<OrvikSensor*, QByteArray>> mFeeds;
    std::function<void()> mPollAction;
    std::function<void()> mConnectionPollAction;
    std::atomic<int> mDataPolls { 0 };
};
