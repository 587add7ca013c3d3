/*
 * Keeps a list of who followed which deleted expression and hands the entries back when the
 * calculation manager reports a restore. Parameters register on construction, add a memento on
 * deletion and unregister on destruction. Entries hold raw handler pointers, so correctness rests
 * on that order and on the list being checked again before each call back.
 */
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"

#include "CrossPlatform/outputs/IExpressionMementoHandler.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/manager/ZExpressionRestoredEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <algorithm>

VNExpressionMementoManager* VNExpressionMementoManager::sInstance = nullptr;

VNExpressionMementoManager::VNExpressionMementoManager()
{
    // Subscribes once, to the manager present at this moment, so the first call of Instance should
    // come after that manager exists.
    if (ZCalcManager* manager = ZCalcManager::Instance())
        manager->ExpressionRestored.AddHandler(
            ZTwoArgDelegate(this, &VNExpressionMementoManager::OnExpressionRestored));
    else
        qWarning().noquote() << "Expression mementos made without a calculation manager: none comes back";
}

VNExpressionMementoManager::~VNExpressionMementoManager()
{
    // The calculation manager may be a later one than at construction; the host drops what remains.
    if (ZCalcManager* manager = ZCalcManager::Instance())
        manager->ExpressionRestored.RemoveHandler(
            ZTwoArgDelegate(this, &VNExpressionMementoManager::OnExpressionRestored));
    mMementos.clear();
    mHandlers.clear();
}

VNExpressionMementoManager* VNExpressionMementoManager::Instance()
{
    if (!sInstance)
        sInstance = new VNExpressionMementoManager();
    return sInstance;
}

bool VNExpressionMementoManager::Exists()
{
    return sInstance != nullptr;
}

void VNExpressionMementoManager::DestroyInstance()
{
    delete sInstance;
    // Cleared so that a later Instance call builds a new keeper instead of returning the deleted
    // one.
    sInstance = nullptr;
}

void VNExpressionMementoManager::RegisterHandler(IExpressionMementoHandler* handler)
{
    if (handler && !mHandlers.contains(handler))
        mHandlers.append(handler);
}

void VNExpressionMementoManager::UnregisterHandler(IExpressionMementoHandler* handler)
{
    if (!handler || !mHandlers.contains(handler))
        return;
    // Runs from the end because removeAt shifts the later entries down: dropping A from A, B, A
    // removes index 2, keeps 1, removes 0 and leaves B.
    for (int i = mMementos.size() - 1; i >= 0; --i) {
        if (mMementos.at(i).mHandler == handler)
            mMementos.removeAt(i);
    }
    mHandlers.removeAll(handler);
}

// The handler should be registered, since UnregisterHandler drops mementos only for handlers it
// knows. Equal mementos are not merged; each one is given back by itself.
void VNExpressionMementoManager::AddMemento(
    IExpressionMementoHandler* handler, const QUuid& expressionId, int scope, bool wasInExpressionState)
{
    ExpressionMemento memento;
    memento.mHandler = handler;
    memento.mExpressionId = expressionId;
    memento.mScope = scope;
    memento.mWasInExpressionState = wasInExpressionState;
    mMementos.append(memento);
}

int VNExpressionMementoManager::IndexOf(const ExpressionMemento& memento, int near) const
{
    const auto same = [&memento](const ExpressionMemento& other) {
        return other.mHandler == memento.mHandler && other.mExpressionId == memento.mExpressionId
            && other.mScope == memento.mScope && other.mWasInExpressionState == memento.mWasInExpressionState;
    };
    // Equal mementos are interchangeable; the one at or below its old place is the likely one.
    for (int i = std::min(near, int(mMementos.size()) - 1); i >= 0; --i)
        if (same(mMementos.at(i)))
            return i;
    for (int i = near + 1; i < mMementos.size(); ++i)
        if (same(mMementos.at(i)))
            return i;
    return -1;
}

void VNExpressionMementoManager::OnExpressionRestored(
    ZCalcParserLib::ICalculationManager&, ZExpressionRestoredEventArgs& args)
{
    // A handler may add or drop mementos while it restores: the walk goes over the list as it was.
    // One dropped meanwhile is not given back; one added meanwhile waits for the next restore.
    const QList<ExpressionMemento> walked = mMementos;
    for (int i = walked.size() - 1; i >= 0; --i) {
        const ExpressionMemento& memento = walked.at(i);
        // Both id and scope must match; the event carries the scope in its value field.
        if (memento.mExpressionId != args.dataSourceId || memento.mScope != args.value)
            continue;
        // An earlier call in this walk may have destroyed another handler. Its mementos are then
        // gone from the list, the search gives -1 and its dead pointer is not used.
        const int index = IndexOf(memento, i);
        if (index < 0)
            continue;
        // Taken out before the call, since the handler may change the list and make the index
        // stale. The memento itself lives in the walked copy and stays valid.
        mMementos.removeAt(index);
        if (memento.mHandler)
            memento.mHandler->RestoreFromMemento(memento);
    }
}
