#pragma once
#include "hardware/transports/serial/SerialLineSettings.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <condition_variable>
#include <mutex>

// The device at the far end of an in-memory serial port, scripted by a test: it sends bytes, answers
// what the port sends, vanishes, refuses to open, or holds the port's reader (a read that ignores its
// time-out) until released. Threading: any thread; one mutex guards it. The Line* calls are the
// in-memory line's, on the port's reader thread.
class ScriptedSerialPeer
{
public:
    // Bytes the device sends to the port; the line passes on at most ChunkBytes per read.
    void Send(const QByteArray& bytes);
    // When the bytes the port sent (after those already answered) begin with request, they are taken
    // and answer is sent. Answers are used in the order they were given.
    void Answer(const QByteArray& request, const QByteArray& answer);
    // Every byte the port sent, in order.
    QByteArray Received() const;
    void Vanish();
    void RefuseOpen(const QString& reason);
    // While held, the port's reads wait without a time-out.
    void Hold(bool hold);
    // Whether the reader is waiting in a held read now.
    bool IsHolding() const;

    bool IsOpen() const;
    int OpenCount() const;
    SerialLineSettings Settings() const;

    static constexpr int ChunkBytes = 4096;

    bool LineOpen(const SerialLineSettings& settings, QString& reason);
    bool LineSend(const QByteArray& bytes, QString& reason);
    bool LinePump(QByteArray& received, int timeoutMs, QString& reason);
    void LineClose();
    void LineInterrupt();

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    QByteArray mToPort;
    QByteArray mFromPort;
    int mAnswered = 0;
    QList<QPair<QByteArray, QByteArray>> mAnswers;
    bool mVanished = false;
    QString mRefusal;
    bool mHold = false;
    bool mHolding = false;
    bool mInterrupted = false;
    bool mOpen = false;
    int mOpenCount = 0;
    SerialLineSettings mSettings;
};
