/*
 * Stores a delegate's identity and name without touching the host, and supplies a default event
 * name.
 */
#include "framework/core/events/ZDelegateBase.h"

ZDelegateBase::ZDelegateBase(ZEventHandlerHost* host, const ZMemberIdentity& handler, const QString& name)
    : mHost(host)
    , mHandler(handler)
    , mName(name)
{
}

ZDelegateBase::~ZDelegateBase() = default;

QString ZDelegateBase::DefaultName()
{
    return QStringLiteral("Unnamed event");
}
