#pragma once
#include "framework/core/events/ICallback.h"

#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <mutex>

#include <atomic>
#include <functional>

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        sActive = this;
        mPrevious = qInstallMessageHandler(&LogCapture::Handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(mPrevious);
        sActive = nullptr;
    }

    bool Contains(const QString& text) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const QString& line : mLines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        LogCapture* capture = sActive;
        std::lock_guard<std::mutex> lock(capture->mMutex);
        capture->mLines.append(message);
    }

    static inline LogCapture* sActive = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable std::mutex mMutex;
    QStringList mLines;
};

// Tallies across threads how often work ran and how often it was deleted.
struct WorkTally
{
    std::atomic<int> mRuns { 0 };
    std::atomic<int> mDeaths { 0 };
};

// A posted piece of work that runs a step, records on which thread, and counts its death.
class TalliedWork final : public ICallback
{
public:
    TalliedWork(WorkTally* tally, std::function<void()> step = nullptr)
        : mTally(tally)
        , mStep(std::move(step))
    {
    }
    ~TalliedWork() override { ++mTally->mDeaths; }

    void Call() override
    {
        if (mStep)
            mStep();
        ++mTally->mRuns;
    }
    bool Equals(const void*, const ZMemberIdentity&) const override { return false; }
    bool IsSameAs(const ICallback&) const override { return false; }

private:
    WorkTally* mTally;
    std::function<void()> mStep;
};
