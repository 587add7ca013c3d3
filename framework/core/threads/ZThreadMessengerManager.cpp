/*
 * Collects released messengers in a list and deletes them on a repeating timer tick. The first
 * release builds the single manager under gSlotMutex, which also guards the shutdown flag; the
 * list has its own mutex, taken second when both are needed. After shutdown, Release deletes
 * directly.
 */
#include "framework/core/threads/ZThreadMessengerManager.h"

#include "framework/constants/OwnerSlot.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/ZThreadMessenger.h"

#include <QCoreApplication>
#include <QThread>

namespace {
std::mutex gSlotMutex;
OwnerSlot<ZThreadMessengerManager> gManager;
bool gShutDown = false;
} // namespace

ZThreadMessengerManager::ZThreadMessengerManager()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTimer.Stop();
    mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZThreadMessengerManager::OnTick));
    mTimer.SetInterval(TickMilliseconds);
    mTimer.Start();
}

ZThreadMessengerManager::~ZThreadMessengerManager()
{
    mTimer.Stop();
    std::lock_guard<std::mutex> lock(mMutex);
    qDeleteAll(mReleased);
    mReleased.clear();
}

void ZThreadMessengerManager::Release(ZThreadMessenger* messenger)
{
    if (!messenger)
        return;
    // Done before gSlotMutex is taken, because it may wait for a running delivery, and that
    // delivery may itself need gSlotMutex to release another messenger.
    messenger->MarkReleased();
    std::unique_lock<std::mutex> lock(gSlotMutex);
    if (gShutDown) {
        // Nothing ticks any more; deliveries share the messenger's state, so freeing now is safe.
        lock.unlock();
        delete messenger;
        return;
    }
    if (gManager.IsEmpty()) {
        gManager.Store(new ZThreadMessengerManager);
        // The timer must die while its thread's event dispatcher still exists.
        if (QCoreApplication::instance()
            && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine(&ZThreadMessengerManager::ShutDown);
    }
    gManager.Get()->Append(messenger);
}

int ZThreadMessengerManager::PendingCount()
{
    std::lock_guard<std::mutex> slotLock(gSlotMutex);
    if (gManager.IsEmpty())
        return 0;
    ZThreadMessengerManager* manager = gManager.Get();
    std::lock_guard<std::mutex> lock(manager->mMutex);
    return manager->mReleased.size();
}

void ZThreadMessengerManager::Append(ZThreadMessenger* messenger)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A messenger listed twice would be deleted twice.
    if (!mReleased.contains(messenger))
        mReleased.append(messenger);
}

void ZThreadMessengerManager::OnTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Walking backwards keeps the remaining indexes valid: removing entry 2 of 3 leaves entries 0
    // and 1 in place.
    for (int i = mReleased.size() - 1; i >= 0; --i) {
        if (mReleased.at(i)->IsReleased())
            delete mReleased.takeAt(i);
    }
}

void ZThreadMessengerManager::ShutDown()
{
    std::lock_guard<std::mutex> lock(gSlotMutex);
    // Set under the same lock as the reset, so a later Release cannot build a new manager.
    gShutDown = true;
    gManager.Reset();
}
