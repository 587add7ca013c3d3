#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

// A calculation line took over another line's data source: the source's id before and after.
class ZExpressionMorphedEventArgs : public ZEventArgs
{
public:
    ZExpressionMorphedEventArgs(const QUuid& before, const QUuid& after, bool wasReplaced)
        : oldId(before)
        , newId(after)
        , replaced(wasReplaced)
    {
    }

    QUuid oldId;
    QUuid newId;
    bool replaced;
};
