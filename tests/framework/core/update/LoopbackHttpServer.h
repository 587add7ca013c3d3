#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// A tiny HTTP/1.1 server on 127.0.0.1 that answers GET requests from a table of fixed answers, so
// transfers are tested without any network. Lives on the test's thread.
class LoopbackHttpServer
{
public:
    enum class Delivery {
        Whole,
        // Headers and the first part of the body, the rest after a pause.
        Late,
        // Headers and the first part of the body, a second part after a pause (Qt reports progress
        // at most every 100 ms), then nothing more.
        Stall
    };

    struct Answer
    {
        int mStatus = 200;
        QByteArray mBody;
        QByteArray mExtraHeaders; // each line ending in "\r\n"
        Delivery mDelivery = Delivery::Whole;
        // The Content-Length sent: the body's size when negative; none at all (the body ends when
        // the connection closes) when mNoLength is set.
        qint64 mStatedLength = -1;
        bool mNoLength = false;
    };

    LoopbackHttpServer()
    {
        mServer.listen(QHostAddress::LocalHost);
        QObject::connect(&mServer, &QTcpServer::newConnection, [this] { Accept(); });
    }

    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.serverPort()).arg(path);
    }
    quint16 Port() const { return mServer.serverPort(); }

    void Set(const QByteArray& path, const Answer& answer) { mAnswers[path] = answer; }
    void SetBody(const QByteArray& path, const QByteArray& body)
    {
        mAnswers[path] = Answer { 200, body, {}, Delivery::Whole };
    }
    void SetRedirect(const QByteArray& path, int status, const QByteArray& location)
    {
        Answer answer;
        answer.mStatus = status;
        if (!location.isEmpty())
            answer.mExtraHeaders = "Location: " + location + "\r\n";
        mAnswers[path] = answer;
    }
    int Requests(const QByteArray& path) const { return mRequests.value(path); }

private:
    void Accept()
    {
        while (QTcpSocket* socket = mServer.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                if (request->contains("\r\n\r\n"))
                    Respond(socket, *request);
            });
        }
    }

    void Respond(QTcpSocket* socket, const QByteArray& request)
    {
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray path = words.size() > 1 ? words.at(1) : QByteArray();
        ++mRequests[path];
        const auto found = mAnswers.constFind(path);
        const Answer answer
            = found != mAnswers.constEnd() ? *found : Answer { 404, "missing", {}, Delivery::Whole };
        const qint64 length = answer.mStatedLength < 0 ? answer.mBody.size() : answer.mStatedLength;
        const QByteArray lengthHeader
            = answer.mNoLength ? QByteArray() : "Content-Length: " + QByteArray::number(length) + "\r\n";
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.mStatus) + " Fixture\r\n"
            + lengthHeader + "Connection: close\r\n" + answer.mExtraHeaders + "\r\n";
        if (answer.mDelivery == Delivery::Whole) {
            socket->write(head + answer.mBody);
            socket->disconnectFromHost();
            return;
        }
        const int first = answer.mBody.size() / 4;
        socket->write(head + answer.mBody.left(first));
        const bool stall = answer.mDelivery == Delivery::Stall;
        const QByteArray rest = stall ? answer.mBody.mid(first, first) : answer.mBody.mid(first);
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(300, socket, [guarded, rest, stall] {
            if (guarded) {
                guarded->write(rest);
                if (!stall)
                    guarded->disconnectFromHost();
            }
        });
    }

    QTcpServer mServer;
    QMap<QByteArray, Answer> mAnswers;
    QMap<QByteArray, int> mRequests;
};
