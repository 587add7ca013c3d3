#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

// A calculation line went: the id of its data source, its scope and the caller's user-action code.
class ZExpressionRemovedEventArgs : public ZEventArgs
{
public:
    ZExpressionRemovedEventArgs(const QUuid& sourceId, int scope, int byUser)
        : id(sourceId)
        , scopeId(scope)
        , userAction(byUser)
    {
    }

    QUuid id;
    int scopeId;
    int userAction;
};
