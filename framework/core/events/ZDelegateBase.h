#pragma once
#include "framework/core/events/ZMemberIdentity.h"

#include <QString>

class ZEventHandlerHost;

// What every delegate knows of itself: its listener's host (null for a delegate without host),
// which member it binds, and a name kept for diagnostics. Two delegates are the same when host and
// member are. Used on the thread of the event that holds it.
class ZDelegateBase
{
public:
    virtual ~ZDelegateBase();

    ZEventHandlerHost* GetHost() const noexcept { return mHost; }
    const ZMemberIdentity& GetHandlerIdentity() const noexcept { return mHandler; }
    const QString& GetName() const noexcept { return mName; }
    bool IsSameAs(const ZDelegateBase& other) const noexcept
    {
        return mHost == other.mHost && mHandler == other.mHandler;
    }

    static QString DefaultName();

protected:
    ZDelegateBase(ZEventHandlerHost* host, const ZMemberIdentity& handler, const QString& name);
    ZDelegateBase(const ZDelegateBase&) = default;
    ZDelegateBase& operator=(const ZDelegateBase&) = delete;

private:
    ZEventHandlerHost* mHost;
    ZMemberIdentity mHandler;
    QString mName;
};
