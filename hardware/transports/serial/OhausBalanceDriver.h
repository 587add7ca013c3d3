#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class IOrvikBLEDriverEvents;
class ISerialPort;

// A laboratory balance on a serial port, or on a Bluetooth LE device seen as one. A thread of its own asks
// the balance for a reading at the period (whole seconds, on the time source) and turns each line the balance
// sends into a number. The line protocol is this program's own: the request is "P" CR LF; the balance answers
// one line per request, ended by LF (a CR before it is ignored), "  -12.345 g": blanks, an optional minus
// sign, the number up to the next blank, then the unit. A line that is not a number is skipped with a
// log line. Every adapter runs 9600 baud 8N1 without flow control, the CH340 cable included.
// Threading: the owner's thread calls every operation; the reader thread touches only the port and
// the state under the mutex. The event sink is called on the reader thread.
class OhausBalanceDriver
{
public:
    OhausBalanceDriver();
    ~OhausBalanceDriver();
    OhausBalanceDriver(const OhausBalanceDriver&) = delete;
    OhausBalanceDriver& operator=(const OhausBalanceDriver&) = delete;

    // Opens a computer port by its name ("ttyUSB0" or a device path); false, logged, when it cannot.
    bool Open(const QString& portName);
    // Opens a port the caller keeps (the hardware manager's); false, logged, when it cannot.
    bool Open(ISerialPort* port);
    // Opens a port the driver then owns (a balance over Bluetooth LE); false, logged, when it cannot.
    bool Open(std::unique_ptr<ISerialPort> port);
    // Stops the reader and closes a port the driver opened by name.
    void Close();
    ISerialPort* GetSerialPort() const { return mPort; }
    bool HasDevice() const { return mPort != nullptr; }
    void SetEventSink(IOrvikBLEDriverEvents* sink);

    void StartReadings(int periodSeconds);
    void StopReadings();
    bool IsReading() const;
    // The readings gathered since the last call, in order.
    QVector<double> TakeReadings();
    // Asks for one reading and waits at most ReadNowBoundMs for it; false when none came.
    bool ReadNow(double& value);
    // "Ohaus Balance" or "ADAM Balance" for a port named like a USB or COM port, else its name.
    QString GetName() const;

    // One balance line as a number; false for a line that is not one.
    static bool ParseLine(const QByteArray& line, double& value);
    static QByteArray RequestBytes();

    static constexpr int ReadNowBoundMs = 2000;
    static constexpr int MaximumLineBytes = 256;

private:
    bool Start(ISerialPort* port);
    void Run();
    // Under mMutex: the complete lines of the received bytes as readings.
    void TakeLines(const QByteArray& bytes);

    std::unique_ptr<ISerialPort> mOwnedPort;
    ISerialPort* mPort = nullptr;
    std::thread mThread;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    bool mStop = false;
    IOrvikBLEDriverEvents* mSink = nullptr;
    int mPeriodSeconds = 0;
    qint64 mNextRequestMs = 0;
    QByteArray mPartialLine;
    QVector<double> mReadings;
    double mLastValue = 0.0;
    quint64 mValueCount = 0;
    bool mDisconnectReported = false;
};
