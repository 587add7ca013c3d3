/*
 * Asks a balance on a serial port for readings and collects the numbers it sends back. Each Open
 * overload first calls Close, then hands its port to Start, which opens it, resets the shared
 * state and starts the reader thread in Run. Run sends the periodic requests, reads bytes and
 * passes them to TakeLines, which cuts them into lines for ParseLine. The owner's thread fetches
 * results with TakeReadings, or waits on mChanged in ReadNow. mMutex guards the shared state and
 * is not held while the port or the sink is called.
 */
#include "hardware/transports/serial/OhausBalanceDriver.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/SerialLineSettings.h"
#include "hardware/transports/serial/SystemSerialPort.h"

#include <QDebug>
#include <QLocale>
#include <QSerialPortInfo>

#include <cmath>

namespace {

constexpr int BalanceSliceMs = 10;
constexpr int DisconnectedCode = -1;
constexpr int DataReadErrorKind = 2;

SerialLineSettings BalanceLineSettings()
{
    SerialLineSettings settings;
    settings.mBaudRate = 9600;
    return settings;
}

// StartReadings and Run both take the time here, so mNextRequestMs compares like with like. The
// division drops the fraction: 1999999 ns gives 1 ms.
qint64 BalanceNowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

SerialPortInfo BalancePortInfo(const QString& portName)
{
    SerialPortInfo info;
    info.mPortName = portName;
    // "ttyUSB0" becomes "/dev/ttyUSB0"; a name that starts with a slash is taken as a full path.
    info.mSystemLocation
        = portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    const QSerialPortInfo system(portName);
    if (!system.isNull() && system.hasVendorIdentifier() && system.hasProductIdentifier()) {
        info.mHasUsbIds = true;
        info.mVendorId = system.vendorIdentifier();
        info.mProductId = system.productIdentifier();
    }
    return info;
}

} // namespace

OhausBalanceDriver::OhausBalanceDriver() = default;

OhausBalanceDriver::~OhausBalanceDriver()
{
    Close();
}

QByteArray OhausBalanceDriver::RequestBytes()
{
    return QByteArrayLiteral("P\r\n");
}

bool OhausBalanceDriver::ParseLine(const QByteArray& line, double& value)
{
    // "  -12.345 g" with a CR at its end trims to "-12.345 g"; the sign comes off, the text up to
    // the blank is "12.345", and the result is -12.345. Blanks between sign and number are
    // accepted too.
    QByteArray text = line.trimmed();
    bool negative = false;
    if (text.startsWith('-')) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    const int blank = text.indexOf(' ');
    const QByteArray number = blank < 0 ? text : text.left(blank);
    if (number.isEmpty() || number.startsWith('-') || number.startsWith('+'))
        return false;
    bool ok = false;
    const double parsed = QLocale::c().toDouble(QString::fromLatin1(number), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool OhausBalanceDriver::Open(const QString& portName)
{
    Close();
    if (portName.isEmpty())
        return false;
    mOwnedPort = std::make_unique<SystemSerialPort>(BalancePortInfo(portName));
    if (!Start(mOwnedPort.get())) {
        mOwnedPort.reset();
        return false;
    }
    return true;
}

bool OhausBalanceDriver::Open(ISerialPort* port)
{
    Close();
    return port && Start(port);
}

bool OhausBalanceDriver::Open(std::unique_ptr<ISerialPort> port)
{
    Close();
    if (!port || !Start(port.get()))
        return false;
    // Ownership is taken after Start succeeded; on failure the parameter still owns the port and
    // deletes it on return.
    mOwnedPort = std::move(port);
    return true;
}

bool OhausBalanceDriver::Start(ISerialPort* port)
{
    if (!port->Open(BalanceLineSettings())) {
        qWarning().noquote()
            << QStringLiteral("Ohaus balance failed to open COM port %1").arg(port->GetPortName());
        return false;
    }
    // Set before the thread starts and cleared after it is joined, so Run can read mPort without
    // the lock.
    mPort = port;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Close leaves mStop true, so it must be cleared before a new reader starts. The period
        // goes back to 0 as well: StartReadings has to follow Open, not precede it.
        mStop = false;
        mPeriodSeconds = 0;
        mPartialLine.clear();
        mReadings.clear();
        mDisconnectReported = false;
    }
    mThread = std::thread([this] { Run(); });
    return true;
}

// Joins the reader before closing or deleting the port, as Run uses the port until it returns.
// Since a thread cannot join itself, a sink must not call this from its reports. Calling it again,
// or with nothing open, does nothing.
void OhausBalanceDriver::Close()
{
    if (mThread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mChanged.notify_all();
        mThread.join();
    }
    if (mPort)
        mPort->Close();
    mPort = nullptr;
    mOwnedPort.reset();
}

void OhausBalanceDriver::SetEventSink(IOrvikBLEDriverEvents* sink)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSink = sink;
}

void OhausBalanceDriver::StartReadings(int periodSeconds)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // A zero or negative period means no periodic requests, the same state as after
        // StopReadings.
        mPeriodSeconds = std::max(periodSeconds, 0);
        // The first request is due at once; Run sends it on its next pass.
        mNextRequestMs = BalanceNowMs();
        mReadings.clear();
    }
    mChanged.notify_all();
}

void OhausBalanceDriver::StopReadings()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPeriodSeconds = 0;
}

bool OhausBalanceDriver::IsReading() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPort && mPeriodSeconds > 0;
}

QVector<double> OhausBalanceDriver::TakeReadings()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Taking and emptying happen under one lock, so a reading that arrives meanwhile goes into the
    // next batch.
    return std::exchange(mReadings, {});
}

bool OhausBalanceDriver::ReadNow(double& value)
{
    if (!mPort || !mThread.joinable())
        return false;
    // The count is noted before the request goes out, so an answer that arrives before the wait
    // begins still counts as new.
    quint64 seen = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        seen = mValueCount;
    }
    if (!mPort->Write(RequestBytes()))
        return false;
    std::unique_lock<std::mutex> lock(mMutex);
    // Run notifies on any received bytes, even half a line, so the predicate checks the count
    // again. A stop also ends the wait; the second test then tells it from an answer.
    if (!mChanged.wait_for(lock, std::chrono::milliseconds(ReadNowBoundMs),
            [this, seen] { return mStop || mValueCount != seen; })
        || mValueCount == seen) {
        qWarning("OhausBalanceDriver::ReadNow : the balance did not answer");
        return false;
    }
    value = mLastValue;
    return true;
}

QString OhausBalanceDriver::GetName() const
{
    if (!mPort)
        return QString();
    const QString name = mPort->GetPortName();
    if (!name.contains(QLatin1String("usb"), Qt::CaseInsensitive)
        && !name.contains(QLatin1String("COM"), Qt::CaseInsensitive))
        return name;
    // HardwareId writes its hexadecimal digits in upper case, which this case-sensitive search
    // relies on.
    return mPort->GetHardwareId().contains(QLatin1String("VID_1A86&PID_7523"))
        ? QStringLiteral("ADAM Balance")
        : QStringLiteral("Ohaus Balance");
}

void OhausBalanceDriver::TakeLines(const QByteArray& bytes)
{
    mPartialLine += bytes;
    // Handles as many lines as have arrived: "1.5 g", LF, "2." yields 1.5 and leaves "2." for the
    // next call.
    for (int end = mPartialLine.indexOf('\n'); end >= 0; end = mPartialLine.indexOf('\n')) {
        const QByteArray line = mPartialLine.left(end);
        mPartialLine.remove(0, end + 1);
        double value = 0.0;
        if (!ParseLine(line, value)) {
            if (!line.trimmed().isEmpty())
                qWarning().noquote() << "OhausBalanceDriver : skipped a line that is not a reading:"
                                     << QString::fromLatin1(line.trimmed().left(MaximumLineBytes));
            continue;
        }
        // The last value and the count change even without a period, which lets ReadNow work while
        // no periodic readings run.
        mLastValue = value;
        ++mValueCount;
        if (mPeriodSeconds > 0)
            mReadings.append(value);
    }
    // A balance that never ends its line does not grow the buffer without bound.
    if (mPartialLine.size() > MaximumLineBytes) {
        qWarning("OhausBalanceDriver : dropped %d bytes without a line end", int(mPartialLine.size()));
        mPartialLine.clear();
    }
}

void OhausBalanceDriver::Run()
{
    ISerialPort* port = mPort;
    while (true) {
        bool request = false;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            if (mStop)
                return;
            const qint64 now = BalanceNowMs();
            if (mPeriodSeconds > 0 && now >= mNextRequestMs) {
                request = true;
                // The requests keep their grid: a late one does not move the next.
                while (mNextRequestMs <= now)
                    mNextRequestMs += qint64(mPeriodSeconds) * 1000;
            }
        }
        if (request)
            port->Write(RequestBytes());
        if (port->IsOpen())
            port->WaitForBytes(1, BalanceSliceMs);
        QByteArray bytes;
        const bool intact = port->Read(bytes);
        const bool open = port->IsOpen();
        IOrvikBLEDriverEvents* sink = nullptr;
        bool lost = false;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            TakeLines(bytes);
            sink = mSink;
            // Bytes still coming from a closed port are taken first; the loss is reported after an
            // empty read, and once per Start.
            lost = !open && bytes.isEmpty() && !mDisconnectReported;
            if (lost)
                mDisconnectReported = true;
            if (!bytes.isEmpty())
                mChanged.notify_all();
            // A closed port gives no wait of its own, so this pause keeps the loop from spinning.
            // Close ends it early through mStop.
            if (!open)
                mChanged.wait_for(lock, std::chrono::milliseconds(BalanceSliceMs), [this] { return mStop; });
        }
        // Bytes dropped on an open line; a closed line's empty read is the disconnection.
        if (sink && !intact && (open || !bytes.isEmpty()))
            sink->OnError(DataReadErrorKind, 0);
        if (sink && lost)
            sink->OnInterfaceDisconnected(DisconnectedCode);
    }
}
