#include "tests/support/ble/BridgeDouble.h"

#include "bridge/link/Codec.h"
#include "bridge/link/FrameCutter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <chrono>

// The double's sockets, on its own thread.
class BridgeDouble::Worker : public QObject
{
public:
    explicit Worker(BridgeDouble& owner)
        : mOwner(owner)
        , mServer(new QTcpServer(this))
    {
        mServer->setMaxPendingConnections(1);
        mServer->listen(QHostAddress::LocalHost, 0);
        connect(mServer, &QTcpServer::newConnection, this, [this] { Accept(); });
    }

    quint16 GetPort() const { return mServer->serverPort(); }

    void Flush()
    {
        QVector<QByteArray> writes;
        mOwner.TakeOutgoing(writes);
        for (const QByteArray& bytes : writes) {
            if (mOut) {
                mOut->write(bytes);
                mOut->flush();
            }
        }
        mOwner.MarkWritten(writes.size());
    }

private:
    // A new connection of the main program replaces the old one and is answered by a new connection
    // back, as the bridge does.
    void Accept()
    {
        while (mServer->hasPendingConnections()) {
            QTcpSocket* socket = mServer->nextPendingConnection();
            if (mOut) {
                mOut->abort();
                mOut->deleteLater();
            }
            mOut = socket;
        }
        if (mIn) {
            mIn->disconnect(this);
            mIn->abort();
            mIn->deleteLater();
        }
        mCutter.Clear();
        mIn = new QTcpSocket(this);
        connect(mIn, &QTcpSocket::connected, this, [this] { mOwner.SetLinked(true); });
        connect(mIn, &QTcpSocket::disconnected, this, [this] { mOwner.SetLinked(false); });
        connect(mIn, &QTcpSocket::readyRead, this, [this] { Read(); });
        mIn->connectToHost(QHostAddress::LocalHost, mOwner.mMainProgramPort);
    }

    void Read()
    {
        const QByteArray bytes = mIn->readAll();
        mCutter.Read(bytes, [this](const QByteArray& payload) {
            const auto decoded = BleLink::DecodeRequest(payload);
            QByteArray reply;
            if (const auto* request = std::get_if<BleLink::Request>(&decoded))
                mOwner.Record(*request, reply);
            else if (std::get<BleLink::Refusal>(decoded).mResultOwed)
                reply = BleLink::EncodeFrame(BleLink::Result { false });
            if (!reply.isEmpty() && mOut) {
                mOut->write(reply);
                mOut->flush();
            }
        });
    }

    BridgeDouble& mOwner;
    QTcpServer* mServer;
    QTcpSocket* mOut = nullptr; // accepted: the double writes here
    QTcpSocket* mIn = nullptr; // connected back: the requests come here
    BleLink::FrameCutter mCutter;
};

class BridgeDouble::SocketThread : public QThread
{
public:
    explicit SocketThread(BridgeDouble& owner)
        : mOwner(owner)
    {
        setObjectName(QStringLiteral("BridgeDouble"));
    }

    ~SocketThread() override
    {
        quit();
        wait();
    }

    quint16 Start()
    {
        start();
        std::unique_lock<std::mutex> lock(mMutex);
        mReady.wait(lock, [this] { return mWorker != nullptr; });
        return mPort;
    }

    void Wake()
    {
        Worker* worker = nullptr;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            worker = mWorker;
        }
        QMetaObject::invokeMethod(
            worker, [worker] { worker->Flush(); }, Qt::QueuedConnection);
    }

protected:
    void run() override
    {
        Worker worker(mOwner);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mWorker = &worker;
            mPort = worker.GetPort();
        }
        mReady.notify_all();
        exec();
    }

private:
    BridgeDouble& mOwner;
    std::mutex mMutex;
    std::condition_variable mReady;
    Worker* mWorker = nullptr;
    quint16 mPort = 0;
};

BridgeDouble::BridgeDouble(quint16 mainProgramPort)
    : mMainProgramPort(mainProgramPort)
{
    const auto answer = [this](BleLink::LinkCode code, bool value) {
        mAnswers.insert(qint16(code), { Answer::Now, value });
    };
    answer(BleLink::LinkCode::StartScanning, true);
    answer(BleLink::LinkCode::StopScanning, false);
    answer(BleLink::LinkCode::Connect, true);
    answer(BleLink::LinkCode::Disconnect, true);
    answer(BleLink::LinkCode::Notifications, true);
    answer(BleLink::LinkCode::Write, true);
    answer(BleLink::LinkCode::Language, false);
    mThread = std::make_unique<SocketThread>(*this);
    mPort = mThread->Start();
}

BridgeDouble::~BridgeDouble()
{
    mThread.reset();
}

quint16 BridgeDouble::GetPort() const
{
    return mPort;
}

void BridgeDouble::SetAnswer(BleLink::LinkCode code, Answer answer, bool value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers.insert(qint16(code), { answer, value });
}

bool BridgeDouble::WaitForLink(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mLinked; });
}

bool BridgeDouble::WaitForRequests(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [&] { return int(mRequests.size()) >= count; });
}

QVector<BleLink::Request> BridgeDouble::Requests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return QVector<BleLink::Request>(mRequests.begin(), mRequests.end());
}

int BridgeDouble::GetHeldResultCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHeldCount;
}

void BridgeDouble::ReleaseHeldResults()
{
    Post(QByteArray(), true);
}

void BridgeDouble::Send(const BleLink::Message& message)
{
    Post(BleLink::EncodeFrame(message), false);
}

void BridgeDouble::SendBytes(const QByteArray& bytes)
{
    Post(bytes, false);
}

bool BridgeDouble::WaitUntilSent(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    const quint64 posted = mPosted;
    return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return mWritten >= posted; });
}

void BridgeDouble::Post(QByteArray bytes, bool releaseHeld)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (releaseHeld) {
            bytes = mHeld;
            mHeld.clear();
            mHeldCount = 0;
        }
        mOutgoing.append(bytes);
        ++mPosted;
    }
    mThread->Wake();
}

void BridgeDouble::TakeOutgoing(QVector<QByteArray>& writes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    writes.swap(mOutgoing);
}

void BridgeDouble::MarkWritten(int count)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mWritten += quint64(count);
    mChanged.notify_all();
}

void BridgeDouble::SetLinked(bool linked)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLinked = linked;
    mChanged.notify_all();
}

void BridgeDouble::Record(const BleLink::Request& request, QByteArray& reply)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRequests.push_back(request);
    mChanged.notify_all();
    const qint16 code = std::visit([](const auto& record) { return qint16(record.Code); }, request);
    const auto* write = std::get_if<BleLink::Write>(&request);
    if (write && !write->mWithResponse)
        return;
    const Scripted scripted = mAnswers.value(code, { Answer::Now, false });
    if (scripted.mAnswer == Answer::Never)
        return;
    QByteArray frames;
    const auto* disconnect = std::get_if<BleLink::Disconnect>(&request);
    if (disconnect && scripted.mValue)
        frames += BleLink::EncodeFrame(BleLink::Disconnected { disconnect->mDeviceName, 0 });
    frames += BleLink::EncodeFrame(BleLink::Result { scripted.mValue });
    if (scripted.mAnswer == Answer::Hold) {
        mHeld += frames;
        ++mHeldCount;
    } else {
        reply = frames;
    }
}
