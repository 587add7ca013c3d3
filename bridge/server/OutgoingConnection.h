#pragma once
#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>

class QTcpSocket;
class QThread;

// The main program's connection, on which the bridge sends everything, kept on a thread of its own:
// what the devices report reaches the main program while a request holds the link server's worker.
// Frames handed over from one thread are written in that order.
// Threading: made and destroyed on one thread; Adopt on the socket's thread; Send, Abort and IsLive
// from any thread. The socket lives on the connection's thread, which writes, reads and closes it.
class OutgoingConnection : public QObject
{
    Q_OBJECT
public:
    OutgoingConnection();
    // Ends the thread; the socket closes there.
    ~OutgoingConnection() override;

    // Takes over a connected socket without parent, from the thread it lives on, in place of the one
    // before. Live from now until that socket's connection ends or is aborted.
    void Adopt(QTcpSocket* socket);
    // Writes the frame when a live socket is held.
    void Send(const QByteArray& frame);
    void Abort();
    bool IsLive() const { return mLive.load(); }

Q_SIGNALS:
    // The held connection ended (on the connection's thread).
    void Lost();

private:
    // On the connection's thread.
    void Take(QTcpSocket* socket);
    void Write(const QByteArray& frame);
    void Drop();

    std::unique_ptr<QThread> mThread;
    std::atomic<bool> mLive { false };
    // Set by the thread as its last act (see WinBLEServer::mSocketsClosed).
    std::atomic<bool> mClosed { false };
    QTcpSocket* mSocket = nullptr; // the thread's
};
