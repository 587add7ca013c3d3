/*
 * Calls from other threads become queued lambdas on this object, which lives on its own thread, so
 * Take, Write and Drop run there one after another and mSocket needs no lock. What other threads
 * read of the state goes through atomics.
 */
#include "bridge/server/OutgoingConnection.h"

#include <QDebug>
#include <QTcpSocket>
#include <QThread>

OutgoingConnection::OutgoingConnection()
    : mThread(std::make_unique<QThread>())
{
    mThread->setObjectName(QStringLiteral("OutgoingConnection"));
    // Runs on the thread as it ends, after its event loop.
    connect(
        mThread.get(), &QThread::finished, this,
        [this] {
            Drop();
            mClosed.store(true, std::memory_order_release);
        },
        Qt::DirectConnection);
    // From here queued calls run on mThread. The finished handler above is direct because a queued
    // one would need the event loop that has just ended.
    moveToThread(mThread.get());
    mThread->start(QThread::InheritPriority);
}

OutgoingConnection::~OutgoingConnection()
{
    mThread->quit();
    mThread->wait();
    if (!mClosed.load(std::memory_order_acquire))
        qWarning() << "OutgoingConnection : the thread ended without closing its socket";
}

void OutgoingConnection::Adopt(QTcpSocket* socket)
{
    // Set before Take has run, so that IsLive is true as soon as Adopt returns and no second
    // connection is accepted in between.
    mLive.store(true);
    socket->moveToThread(mThread.get());
    QMetaObject::invokeMethod(
        this, [this, socket] { Take(socket); }, Qt::QueuedConnection);
}

void OutgoingConnection::Send(const QByteArray& frame)
{
    QMetaObject::invokeMethod(
        this, [this, frame] { Write(frame); }, Qt::QueuedConnection);
}

void OutgoingConnection::Abort()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            Drop();
            mLive.store(false);
        },
        Qt::QueuedConnection);
}

void OutgoingConnection::Take(QTcpSocket* socket)
{
    Drop();
    // An Abort handed over before this adoption has cleared it meanwhile.
    mLive.store(true);
    mSocket = socket;
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket != mSocket)
            return;
        mLive.store(false);
        Q_EMIT Lost();
    });
    // The main program never sends on this connection; whatever comes is read away.
    connect(socket, &QTcpSocket::readyRead, this, [socket] { socket->readAll(); });
    // The peer may have gone before the slots above were connected, and its disconnected signal
    // with it, so the state is checked once here.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        mLive.store(false);
        Q_EMIT Lost();
    }
}

void OutgoingConnection::Write(const QByteArray& frame)
{
    if (mSocket && mSocket->state() == QAbstractSocket::ConnectedState)
        mSocket->write(frame);
}

void OutgoingConnection::Drop()
{
    if (!mSocket)
        return;
    QTcpSocket* socket = mSocket;
    // Cleared before abort, which can emit disconnected at once; with the disconnect below, a
    // deliberate drop raises no Lost.
    mSocket = nullptr;
    socket->disconnect(this);
    socket->abort();
    delete socket;
}
