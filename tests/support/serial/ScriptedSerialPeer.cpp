/*
 * Plays the device end of a serial line in memory. The test side queues bytes and answers and sets
 * faults, while the Line functions serve the port, possibly on another thread. One mutex guards
 * the shared state, and mChanged wakes a waiting LinePump when something it waits for has changed.
 * Bytes for the port collect in mToPort; bytes from it stay in mFromPort as a full record.
 */
#include "tests/support/serial/ScriptedSerialPeer.h"

#include <algorithm>
#include <chrono>

void ScriptedSerialPeer::Send(const QByteArray& bytes)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mToPort += bytes;
    }
    // Notified after the lock is released, so the woken thread does not at once block on the
    // mutex.
    mChanged.notify_all();
}

void ScriptedSerialPeer::Answer(const QByteArray& request, const QByteArray& answer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers.append(qMakePair(request, answer));
}

QByteArray ScriptedSerialPeer::Received() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFromPort;
}

void ScriptedSerialPeer::Vanish()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mVanished = true;
    }
    mChanged.notify_all();
}

void ScriptedSerialPeer::RefuseOpen(const QString& reason)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRefusal = reason;
}

void ScriptedSerialPeer::Hold(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHold = hold;
    }
    mChanged.notify_all();
}

bool ScriptedSerialPeer::IsHolding() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHolding;
}

bool ScriptedSerialPeer::IsOpen() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOpen;
}

int ScriptedSerialPeer::OpenCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOpenCount;
}

SerialLineSettings ScriptedSerialPeer::Settings() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSettings;
}

bool ScriptedSerialPeer::LineOpen(const SerialLineSettings& settings, QString& reason)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // An interrupt lasts until the next open; until then LinePump no longer waits for data.
    mInterrupted = false;
    if (mVanished || !mRefusal.isEmpty()) {
        reason = mVanished ? QStringLiteral("the device is gone") : mRefusal;
        return false;
    }
    mOpen = true;
    ++mOpenCount;
    mSettings = settings;
    return true;
}

bool ScriptedSerialPeer::LineSend(const QByteArray& bytes, QString& reason)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mVanished) {
            reason = QStringLiteral("the device is gone");
            return false;
        }
        mFromPort += bytes;
        // Requests are matched strictly in order from offset mAnswered, and may be split or joined
        // across sends. With "AT" and "X" scripted, sending "A" matches nothing; sending "TX" then
        // completes both, moves mAnswered to 3 and queues both answers. A byte that does not fit
        // is not skipped, so it holds up all later answers.
        while (!mAnswers.isEmpty()) {
            const QByteArray& request = mAnswers.first().first;
            if (mFromPort.size() - mAnswered < request.size()
                || mFromPort.mid(mAnswered, request.size()) != request)
                break;
            // Must come before takeFirst, which removes the entry that request refers to.
            mAnswered += request.size();
            mToPort += mAnswers.takeFirst().second;
        }
    }
    mChanged.notify_all();
    return true;
}

bool ScriptedSerialPeer::LinePump(QByteArray& received, int timeoutMs, QString& reason)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mHold) {
        mHolding = true;
        mChanged.notify_all();
        // Only Hold(false) ends this wait: the timeout, Vanish and LineInterrupt do not. mHolding
        // lets the test see that the pump has really stopped here.
        mChanged.wait(lock, [this] { return !mHold; });
        mHolding = false;
    }
    mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
        [this] { return !mToPort.isEmpty() || mVanished || mInterrupted; });
    // At most ChunkBytes leave per call; the rest stays queued, so the next pump returns without
    // waiting.
    const int count = std::min<int>(ChunkBytes, mToPort.size());
    received += mToPort.left(count);
    mToPort.remove(0, count);
    // Checked after the copy, so a vanished device still delivers a last chunk along with the
    // failure.
    if (mVanished) {
        reason = QStringLiteral("the device is gone");
        return false;
    }
    return true;
}

void ScriptedSerialPeer::LineClose()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOpen = false;
}

void ScriptedSerialPeer::LineInterrupt()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInterrupted = true;
    }
    mChanged.notify_all();
}
