#pragma once
#include "bridge/link/Codec.h"
#include "bridge/link/FrameCutter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// The main program's end of the link at the level of bytes: it listens for the bridge's connection
// (on which it sends requests as given, merged or malformed) and connects to the bridge's port (on
// which it collects the messages). On the test thread; waits turn its event loop, bounded.
class RawMainProgram
{
public:
    static constexpr int WaitMs = 5000;

    // Listens on the port given, or on one the system chooses.
    explicit RawMainProgram(quint16 port = 0)
    {
        mServer.listen(QHostAddress::LocalHost, port);
        QObject::connect(&mServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = mServer.nextPendingConnection())
                mRequests.reset(socket);
        });
        QObject::connect(&mMessages, &QTcpSocket::readyRead, [this] {
            mCutter.Read(mMessages.readAll(), [this](const QByteArray& payload) {
                const auto decoded = BleLink::DecodeMessage(payload);
                if (const auto* message = std::get_if<BleLink::Message>(&decoded))
                    mReceived.append(*message);
            });
        });
    }

    quint16 GetPort() const { return mServer.serverPort(); }

    void ConnectTo(quint16 bridgePort) { mMessages.connectToHost(QHostAddress::LocalHost, bridgePort); }

    bool WaitForLink()
    {
        return QTest::qWaitFor(
            [this] {
                return mRequests && mRequests->state() == QAbstractSocket::ConnectedState
                    && mMessages.state() == QAbstractSocket::ConnectedState;
            },
            WaitMs);
    }

    // The bridge closed the connection it sends on.
    bool WaitForClosed()
    {
        return QTest::qWaitFor(
            [this] { return mMessages.state() == QAbstractSocket::UnconnectedState; }, WaitMs);
    }

    bool HasRequestConnection() const { return mRequests != nullptr; }

    void Send(const QByteArray& bytes)
    {
        if (mRequests)
            mRequests->write(bytes);
    }

    bool WaitForMessages(int count, int timeoutMs = WaitMs)
    {
        return QTest::qWaitFor([&] { return mReceived.size() >= count; }, timeoutMs);
    }

    // The bridge closed the connection it reads requests from.
    bool WaitForRequestConnectionClosed()
    {
        return QTest::qWaitFor(
            [this] { return mRequests && mRequests->state() == QAbstractSocket::UnconnectedState; }, WaitMs);
    }

    const QVector<BleLink::Message>& Received() const { return mReceived; }

    template <typename Record> const Record* At(int index) const
    {
        return index < mReceived.size() ? std::get_if<Record>(&mReceived[index]) : nullptr;
    }

private:
    QTcpServer mServer;
    std::unique_ptr<QTcpSocket> mRequests;
    QTcpSocket mMessages;
    BleLink::FrameCutter mCutter;
    QVector<BleLink::Message> mReceived;
};
