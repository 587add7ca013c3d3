#pragma once
#include "hardware/manager/OrvikInterface.h"

class CallJournal;

// An interface that writes the manager's calls into a journal as "name:Call" (PollForConnections,
// Suspend, Resume, SendKeepAlive, StopSampling, ResetInterface, ZeroOutputs, SetUsbDriver(null),
// SetSerialDriver(null), Connect(port), Deleted). A StopSampling made while the trigger state restarts
// sampling is written "StopSampling(restarting)". Its identifier is its name; its port name is the
// test's. Made after the manager, so that it joins the hub.
class RecordingInterface : public OrvikInterface
{
public:
    RecordingInterface(CallJournal& journal, const QString& name, int type);
    ~RecordingInterface() override;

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
};
