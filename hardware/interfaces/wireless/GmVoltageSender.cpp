/*
 * Passes pairs from the caller to a worker thread through the single slot mPending, guarded by
 * mMutex. Send fills the slot and starts a thread when mSending is false; Run empties it until
 * nothing waits, then ends.
 */
#include "hardware/interfaces/wireless/GmVoltageSender.h"

#include <QtGlobal>

GmVoltageSender::GmVoltageSender(std::function<bool(const Pair&)> send)
    : mSend(std::move(send))
{
}

GmVoltageSender::~GmVoltageSender()
{
    Finish();
}

void GmVoltageSender::Send(const Pair& pair)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPending = pair;
        if (mSending)
            return;
        mSending = true;
    }
    // The thread of the last burst has nothing left to send.
    if (mThread.joinable())
        mThread.join();
    mThread = std::thread([this] { Run(); });
}

void GmVoltageSender::Finish()
{
    if (mThread.joinable())
        mThread.join();
}

bool GmVoltageSender::IsSending() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSending;
}

void GmVoltageSender::Run()
{
    for (;;) {
        Pair pair;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!mPending) {
                // Cleared under the lock that found the slot empty, so a Send either leaves its
                // pair for this loop or starts a new thread.
                mSending = false;
                return;
            }
            pair = *mPending;
            mPending.reset();
        }
        if (!mSend(pair))
            qWarning("GmVoltageSender : tube voltages %d, %d were not sent", pair[0], pair[1]);
    }
}
