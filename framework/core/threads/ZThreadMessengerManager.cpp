#include "framework/core/threads/ZThreadMessengerManager.h"

#include "framework/constants/OwnerSlot.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/ZThreadMessenger.h"

#include <QCoreApplication>
#include <QThread>

namespace {
QBasicMutex gSlotMutex;
OwnerSlot<ZThreadMessengerManager> gManager;
bool gShutDown = false;
} // namespace

ZThreadMessengerManager::ZThreadMessengerManager()
{
    QMutexLocker lock(&mMutex);
    mTimer.Stop();
    mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZThreadMessengerManager::OnTick));
    mTimer.SetInterval(TickMilliseconds);
    mTimer.Start();
}

ZThreadMessengerManager::~ZThreadMessengerManager()
{
    mTimer.Stop();
    QMutexLocker lock(&mMutex);
    qDeleteAll(mReleased);
    mReleased.clear();
}

void ZThreadMessengerManager::Release(ZThreadMessenger* messenger)
{
    if (!messenger)
        return;
    messenger->MarkReleased();
    QMutexLocker lock(&gSlotMutex);
    if (gShutDown) {
        // Nothing ticks any more; deliveries share the messenger's state, so freeing now is safe.
        lock.unlock();
        delete messenger;
        return;
    }
    if (gManager.IsEmpty()) {
        gManager.Store(new ZThreadMessengerManager);
        // The timer must die while its thread's event dispatcher still exists.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine(&ZThreadMessengerManager::ShutDown);
    }
    gManager.Get()->Append(messenger);
}

int ZThreadMessengerManager::PendingCount()
{
    QMutexLocker slotLock(&gSlotMutex);
    if (gManager.IsEmpty())
        return 0;
    ZThreadMessengerManager* manager = gManager.Get();
    QMutexLocker lock(&manager->mMutex);
    return manager->mReleased.size();
}

void ZThreadMessengerManager::Append(ZThreadMessenger* messenger)
{
    QMutexLocker lock(&mMutex);
    if (!mReleased.contains(messenger))
        mReleased.append(messenger);
}

void ZThreadMessengerManager::OnTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    QMutexLocker lock(&mMutex);
    for (int i = mReleased.size() - 1; i >= 0; --i) {
        if (mReleased.at(i)->IsReleased())
            delete mReleased.takeAt(i);
    }
}

void ZThreadMessengerManager::ShutDown()
{
    QMutexLocker lock(&gSlotMutex);
    gShutDown = true;
    gManager.Reset();
}
