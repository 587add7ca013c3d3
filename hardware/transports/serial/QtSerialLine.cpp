/*
 * Runs one serial line on a QSerialPort that exists from a successful Open until Close. Open
 * creates the port and lets Apply set the frame; Send only queues bytes, and Pump moves them out
 * and collects what came in. Send, DropPendingSend and Pump use mPort unchecked, so they need a
 * successful Open first. When Send or Pump fails, FailureReason words the cause.
 */
#include "hardware/transports/serial/QtSerialLine.h"

#include "hardware/transports/serial/SerialLineSettings.h"
#include "hardware/transports/serial/SerialOpenFailure.h"

#include <QSerialPort>

#include <poll.h>

QtSerialLine::QtSerialLine(const QString& location)
    : mLocation(location)
{
}

// Defined here because deleting the unique_ptr needs the full QSerialPort type, which the header
// only declares.
QtSerialLine::~QtSerialLine() = default;

bool QtSerialLine::Open(const SerialLineSettings& settings, QString& reason)
{
    mPort = std::make_unique<QSerialPort>();
    mPort->setPortName(mLocation);
    if (!mPort->open(QIODevice::ReadWrite)) {
        // The reason is built before the port is deleted, since the error lives in it. The same
        // order holds below, where Close deletes it.
        reason = SerialOpenFailure::Explain(mLocation, mPort->error(), mPort->errorString());
        mPort.reset();
        return false;
    }
    if (!Apply(settings)) {
        reason = QStringLiteral("the line settings %1 were refused: %2")
                     .arg(settings.Text(), mPort->errorString());
        Close();
        return false;
    }
    return true;
}

bool QtSerialLine::Apply(const SerialLineSettings& settings)
{
    using StopBits = SerialLineSettings::StopBits;
    using FlowControl = SerialLineSettings::FlowControl;
    // Indexed by SerialLineSettings::Parity, so the order must match that enum: None, Odd, Even,
    // Mark, Space.
    static const QSerialPort::Parity parities[] = { QSerialPort::NoParity, QSerialPort::OddParity,
        QSerialPort::EvenParity, QSerialPort::MarkParity, QSerialPort::SpaceParity };
    const QSerialPort::StopBits stopBits = settings.mStopBits == StopBits::One ? QSerialPort::OneStop
        : settings.mStopBits == StopBits::Two                                  ? QSerialPort::TwoStop
                                                                               : QSerialPort::OneAndHalfStop;
    const QSerialPort::FlowControl flow = settings.mFlowControl == FlowControl::Hardware
        ? QSerialPort::HardwareControl
        : settings.mFlowControl == FlowControl::Software ? QSerialPort::SoftwareControl
                                                         : QSerialPort::NoFlowControl;
    // The chain stops at the first refused setting, so errorString still describes that one.
    return mPort->setBaudRate(settings.mBaudRate)
        && mPort->setDataBits(QSerialPort::DataBits(settings.mDataBits))
        && mPort->setParity(parities[int(settings.mParity)]) && mPort->setStopBits(stopBits)
        && mPort->setFlowControl(flow);
}

bool QtSerialLine::Send(const QByteArray& bytes, QString& reason)
{
    if (mPort->write(bytes) == bytes.size())
        return true;
    reason = FailureReason();
    return false;
}

qint64 QtSerialLine::PendingSend() const
{
    return mPort ? mPort->bytesToWrite() : 0;
}

void QtSerialLine::DropPendingSend()
{
    mPort->clear(QSerialPort::Output);
}

bool QtSerialLine::Pump(QByteArray& received, int timeoutMs, QString& reason)
{
    if (mPort->bytesToWrite() > 0)
        mPort->waitForBytesWritten(timeoutMs);
    else
        mPort->waitForReadyRead(timeoutMs);
    // Read before the error is looked at, so bytes that came ahead of a failure still reach the
    // caller.
    received += mPort->readAll();
    const QSerialPort::SerialPortError error = mPort->error();
    if (error == QSerialPort::NoError)
        return true;
    if (error == QSerialPort::TimeoutError) {
        // A time-out is the normal quiet case. The error stays set until cleared, and would
        // otherwise be found again by the next call.
        mPort->clearError();
        return true;
    }
    reason = FailureReason();
    return false;
}

void QtSerialLine::Close()
{
    if (mPort && mPort->isOpen())
        mPort->close();
    mPort.reset();
}

QString QtSerialLine::FailureReason() const
{
    // A poll with no wait asks for the device's present state. The system reports POLLHUP and
    // POLLERR without their being requested.
    pollfd hangUp = { int(mPort->handle()), POLLIN, 0 };
    if (hangUp.fd >= 0 && ::poll(&hangUp, 1, 0) > 0 && (hangUp.revents & (POLLHUP | POLLERR)))
        return QStringLiteral("the device hung up: it is gone or its other end was closed");
    return mPort->errorString();
}
