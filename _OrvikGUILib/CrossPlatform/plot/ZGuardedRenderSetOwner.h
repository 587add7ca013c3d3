#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"

#include <QObject>
#include <QPointer>

// A render set's plot area, which may go before the render set does (an undo step keeps a render set
// that was taken out of its plot area). An owner that is a QObject reads as null once destroyed; any
// other owner is held as given.
class ZGuardedRenderSetOwner
{
public:
    ZGuardedRenderSetOwner(IRenderSetOwner* owner = nullptr) { *this = owner; }

    ZGuardedRenderSetOwner& operator=(IRenderSetOwner* owner)
    {
        mOwner = owner;
        mGuard = dynamic_cast<QObject*>(owner);
        mGuarded = !mGuard.isNull();
        return *this;
    }

    IRenderSetOwner* get() const { return mGuarded && mGuard.isNull() ? nullptr : mOwner; }
    operator IRenderSetOwner*() const { return get(); }
    IRenderSetOwner* operator->() const { return get(); }

private:
    IRenderSetOwner* mOwner = nullptr;
    QPointer<QObject> mGuard;
    bool mGuarded = false;
};
