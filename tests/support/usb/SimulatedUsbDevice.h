#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>

// A device on the simulated USB bus: it answers vendor requests, serves and takes bulk bytes, and
// records every request it gets (number, direction, value, index, data, test-clock time) for the
// golden tables of the tests. Faults: unplugged (every transfer fails), stalled (every transfer
// waits for its time-out: reads then bring nothing, requests fail), a short answer, a failing
// frame counter, scripted answers and failing requests. Kinds of device derive from it and answer
// in AnswerIn, AcceptOut and ProduceBulk. Time is the time source's (a test clock in tests): the
// frame counter counts milliseconds modulo 2048.
// Threading: any thread; one mutex guards the device, held while the derived class answers.
class SimulatedUsbDevice
{
public:
    struct Request
    {
        bool mIn = false;
        int mRequest = 0;
        int mValue = 0;
        int mIndex = 0;
        // In: the length asked for; out: the data sent.
        int mLength = 0;
        QByteArray mData;
        qint64 mTimeMs = 0;
        bool mWrapped = false;
        // "IN 1 v=0x0000 i=0x0001 len=2" or "OUT 129 v=0x0000 i=0x0000 [0a 00 02 00 00 01 01 00]",
        // with " wrapped" at the end of a wrapped request.
        QString Text() const;
    };

    SimulatedUsbDevice(int vendorId, int productId);
    virtual ~SimulatedUsbDevice();
    SimulatedUsbDevice(const SimulatedUsbDevice&) = delete;
    SimulatedUsbDevice& operator=(const SimulatedUsbDevice&) = delete;

    int GetVendorId() const { return mVendorId; }
    int GetProductId() const { return mProductId; }
    virtual bool SpeaksOwnFraming() const { return true; }

    // Faults.
    void SetStalled(bool stalled);
    // Transfers waiting now because the device is stalled.
    int StalledWaiters() const;
    // The next in answer (control or wrapped) brings at most this many bytes.
    void CutNextAnswer(int bytes);
    void SetFailingCounter(bool failing);
    // Every request with this number fails until allowed again.
    void FailRequest(int request, bool fail = true);
    // Answers for the next in requests of that number and index, one each, before the device's
    // own; an empty entry fails that request.
    void PushAnswers(int request, int index, const QList<QByteArray>& answers);

    QVector<Request> Requests() const;
    QStringList RequestTexts() const;
    void ClearRequests();
    // Bulk writes that were no wrapped request: (endpoint, bytes).
    QList<QPair<int, QByteArray>> BulkWrites() const;

    // For the bus and the simulated driver.
    void Plug(quint64 serial);
    void Unplug();
    bool IsPluggedAs(quint64 serial) const;
    quint64 PlugSerial() const;
    bool ControlIn(
        quint64 serial, int request, int value, int index, quint8* buffer, int maxLength, int* received);
    bool ControlOut(quint64 serial, int request, int value, int index, const quint8* data, int length);
    bool BulkRead(quint64 serial, int endpoint, quint8* buffer, int length, int& received, int timeoutMs);
    bool BulkWrite(quint64 serial, int endpoint, const quint8* data, int length, int timeoutMs);
    bool FlushPipe(quint64 serial, int endpoint);
    int FrameNumber(quint64 serial) const;

protected:
    static qint64 NowNs();
    // Records and answers one request (control or wrapped); under mMutex.
    bool HandleRequest(
        bool in, int request, int value, int index, QByteArray& data, int length, bool wrapped);
    // The answer to an in request of at most maxLength bytes; false fails it. Default: zeros.
    virtual bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer);
    // False fails the request. Default: taken.
    virtual bool AcceptOut(int request, int value, int index, const QByteArray& data);
    // Bytes the device sends on an in pipe now, at most length; default none.
    virtual int ProduceBulk(int endpoint, quint8* buffer, int length);
    // Default: recorded as a bulk write.
    virtual bool AcceptBulk(int endpoint, const QByteArray& data);
    // Drops what an in pipe holds; default nothing.
    virtual void DropBulk(int endpoint);

    mutable std::mutex mMutex;

private:
    // Under mMutex: waits for the transfer's time-out while stalled (false when it ended unplugged).
    bool WaitWhileStalled(std::unique_lock<std::mutex>& lock, quint64 serial, int timeoutMs);

    const int mVendorId;
    const int mProductId;
    std::condition_variable mChanged;
    bool mPlugged = false;
    quint64 mSerial = 0;
    bool mStalled = false;
    int mStalledWaiters = 0;
    int mCutNextAnswer = -1;
    bool mFailingCounter = false;
    QList<int> mFailingRequests;
    QHash<QPair<int, int>, QList<QByteArray>> mPushedAnswers;
    QVector<Request> mRequests;
    QList<QPair<int, QByteArray>> mBulkWrites;
};
