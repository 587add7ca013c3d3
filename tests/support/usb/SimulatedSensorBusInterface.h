#pragma once
#include "tests/support/usb/SimulatedSensor.h"
#include "tests/support/usb/SimulatedUsbDevice.h"

#include <QList>
#include <QVector>

#include <functional>

// A simulated sensor-bus interface (product 2 unless told otherwise) with sensors on its ports. It
// answers the sensor-bus requests (ports, sensor ids and data sheets, channel starts, streams, sensor
// memory and commands, interface information, battery) and, on the stream pipe, sends for every
// started port a 16-bit ramp (sample n carries n, little-endian, padded to the sample size; a port's
// own source may give other values, a port's byte fixture its bytes) in the program's record framing,
// one sample each period of test time from one period after the start. A digital adapter on a port
// answers its status reads with its plugged inputs. A port whose sensor got an armed trigger block
// (sensor command 10) streams 1-byte trigger flags instead, bit 0 set on the scripted one; command 11
// answers where the capture ended and the sensor read after command 12 the captured bytes, at most as
// many as command 12 asked for. A port's sensor answers writes through its reply hook (an ODO probe's
// frames).
// Wrapped requests on its command endpoints are answered like control transfers. Faults beyond
// the device's own: raw bytes slipped into the stream, an overflow mark, control transfers only.
class SimulatedSensorBusInterface : public SimulatedUsbDevice
{
public:
    static constexpr int CommandInEndpoint = 0x83;
    static constexpr int CommandOutEndpoint = 0x02;

    SimulatedSensorBusInterface(int vendorId, int productId = 2, int portCount = 4);

    void SetSensor(int port, const SimulatedSensor& sensor);
    void RemoveSensor(int port);
    void SetInterfaceInfo(int major, int minor);
    void SetBattery(qint32 level, quint16 status);
    // The reply of sensor reads (request 198 in) on the port.
    void SetSensorReply(int port, const QByteArray& reply);
    // The sensor's answer to each write to it (request 198 out, value 0): the hook's bytes are what the
    // next sensor reads take, in order, before the reply above.
    void SetSensorReplyHook(int port, std::function<QByteArray(const QByteArray& written)> hook);
    // The writes to the port's sensor (request 198 out, value 0), in order.
    QList<QByteArray> SensorWrites(int port) const;
    void SetSensorMemory(int port, int area, const QByteArray& bytes);
    QByteArray SensorMemory(int port, int area) const;
    // Like a device whose framing is not known: no command endpoints, no stream.
    void SetControlOnly(bool controlOnly);
    bool SpeaksOwnFraming() const override;

    // Stream faults: bytes sent before the next generated records; an overflow mark on the next one.
    void InjectStreamBytes(const QByteArray& bytes);
    void MarkOverflowOnNextRecord();

    // Sample n of the port carries source(n) in place of n.
    void SetSampleSource(int port, std::function<qint64(qint64)> source);
    // The port streams the bytes, one sample's worth each period, and nothing once they are sent (a
    // digital adapter's stream).
    void SetPortBytes(int port, const QByteArray& bytes);
    // A digital adapter on the port answers its status reads with these inputs plugged: the channel
    // data (byte 4) and the status register (request 198, command 64) carry them in bits 4 and 5.
    void SetAdapterPlugs(int port, int plugs);
    // The trigger flag of an armed port that has bit 0 set: the flag of that sample index.
    void SetTriggerFlagAt(int port, qint64 index);
    // Command 11's end index and the bytes the sensor holds around its trigger.
    void SetCapture(int port, qint32 endIndex, const QByteArray& samples);

    int DeliveredSamples(int port) const;
    // The port has sent every sample due by now (a stopped port has nothing due).
    bool IsPortCaughtUp(int port) const;
    bool IsPortStreaming(int port) const;
    // When the port's first sample period began; 0 before a start.
    qint64 StreamStartNs(int port) const;
    // The last block of sensor command 10 the port got; empty when none.
    QByteArray TriggerBlock(int port) const;
    // The byte count of the last command 12; -1 when none came.
    int CaptureAsked(int port) const;

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;
    int ProduceBulk(int endpoint, quint8* buffer, int length) override;
    bool AcceptBulk(int endpoint, const QByteArray& data) override;
    void DropBulk(int endpoint) override;

private:
    struct Port
    {
        SimulatedSensor mSensor;
        qint64 mPeriodNs = 0;
        int mSampleSize = 0;
        bool mStreaming = false;
        qint64 mStartNs = 0;
        qint64 mDelivered = 0;
        QByteArray mReply;
        std::function<QByteArray(const QByteArray&)> mReplyHook;
        QByteArray mHookReply;
        QList<QByteArray> mWrites;
        QHash<int, QByteArray> mMemory;
        std::function<qint64(qint64)> mSource;
        QByteArray mBytes;
        int mPlugs = -1;
        QByteArray mTriggerBlock;
        qint64 mTriggerFlagAt = -1;
        qint32 mCaptureEnd = 0;
        QByteArray mCapture;
        int mCaptureAsked = -1;
        bool mCaptureReady = false;
    };
    bool ValidPort(int port) const { return port >= 0 && port < mPorts.size(); }
    void StartPort(int port, int code);
    bool IsArmed(const Port& port) const;
    qint64 SampleValue(const Port& port, qint64 index) const;
    // The sensor-side commands of the port (request 198 with the command as value).
    bool AnswerSensorCommand(Port& port, int command, int maxLength, QByteArray& answer);
    // Whole records of due samples for the port, at most room bytes.
    int WriteRecords(Port& port, int channel, quint8* out, int room);
    void AnswerWrapped(const QByteArray& command);

    QVector<Port> mPorts;
    int mMajor = 2;
    int mMinor = 1;
    qint32 mBatteryLevel = 100;
    quint16 mBatteryStatus = 0;
    bool mControlOnly = false;
    QByteArray mInjected;
    bool mOverflowMark = false;
    QList<QByteArray> mCommandAnswers;
};
