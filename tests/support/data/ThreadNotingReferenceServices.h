/*
 * Wraps the installed reference-cache services to find out whether they are called off their home
 * thread. Each operation first notes the calling thread, then passes its arguments to the wrapped
 * services and returns their answer unchanged, so results are the same with or without the
 * wrapper. The constructor swaps it in and the destructor puts the former services back, which
 * makes its lifetime the measured period.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IReferenceCacheServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"

#include <QThread>
#include <QVariant>

#include <atomic>

// The reference columns' services of the repository, passed through while installed, counting every
// call made on another thread than the one that installed them: those read the parameter manager,
// which answers on the main thread only.
class ThreadNotingReferenceServices : public IReferenceCacheServices
{
public:
    // The former services are fetched before this object takes their place; in the other order it
    // would forward to itself without end. The constructing thread becomes the home thread, so
    // create it on the thread that is meant to make the calls.
    ThreadNotingReferenceServices()
        : mInner(ZBaseReferenceCache::GetServices())
        , mHome(QThread::currentThread())
    {
        ZBaseReferenceCache::SetServices(this);
    }
    // Puts back what the constructor found, so nested wrappers must be destroyed in reverse order
    // of creation.
    ~ThreadNotingReferenceServices() override { ZBaseReferenceCache::SetServices(mInner); }
    // A copy's destructor would reinstall the former services while the original is still in use,
    // so copying is ruled out.
    ThreadNotingReferenceServices(const ThreadNotingReferenceServices&) = delete;
    ThreadNotingReferenceServices& operator=(const ThreadNotingReferenceServices&) = delete;

    // The total since construction; it is never reset. Three calls at home and two on a worker
    // give 2.
    int OffHomeCalls() const { return mOffHomeCalls.load(); }

    int32_t GetValueByNumber(const QUuid& parameterId, uint32_t number, QVariant& out) override
    {
        Note();
        return mInner->GetValueByNumber(parameterId, number, out);
    }
    int32_t GetValueForRecord(const QUuid& parameterId, const QUuid& recordId, QVariant& out) override
    {
        Note();
        return mInner->GetValueForRecord(parameterId, recordId, out);
    }
    int32_t SetValueByNumber(uint32_t number, const QUuid& parameterId, const QVariant& value) override
    {
        Note();
        return mInner->SetValueByNumber(number, parameterId, value);
    }
    int32_t SetValueForRecord(const QUuid& parameterId, const QUuid& recordId, const QVariant& value) override
    {
        Note();
        return mInner->SetValueForRecord(parameterId, recordId, value);
    }
    QUuid GetRunID(uint32_t runNumber) override
    {
        Note();
        return mInner->GetRunID(runNumber);
    }
    QUuid GetTrialID(uint32_t trialNumber) override
    {
        Note();
        return mInner->GetTrialID(trialNumber);
    }
    bool HasMeasurement(const QUuid& sourceId) override
    {
        Note();
        return mInner->HasMeasurement(sourceId);
    }
    uint32_t GetLastValueOfRun(const QUuid& sourceId, const QUuid& runId, ZDataValue& out) override
    {
        Note();
        return mInner->GetLastValueOfRun(sourceId, runId, out);
    }
    uint32_t GetLastDisplayValueOfRun(const QUuid& sourceId, const QUuid& runId, ZTextValue& out) override
    {
        Note();
        return mInner->GetLastDisplayValueOfRun(sourceId, runId, out);
    }

private:
    // Only counts and never blocks or refuses, so an off-home call still reaches the wrapped
    // services.
    void Note()
    {
        if (QThread::currentThread() != mHome)
            ++mOffHomeCalls;
    }

    // Not owned, and used without a null check: services must be installed before this object is
    // created and must outlive it.
    IReferenceCacheServices* mInner;
    QThread* mHome;
    // Atomic because several worker threads may add to it at once while the test reads it.
    std::atomic<int> mOffHomeCalls { 0 };
};
