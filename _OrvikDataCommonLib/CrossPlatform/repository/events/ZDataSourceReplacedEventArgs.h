#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
// One source replaced another: mUndo is 0 for the replacement and 1 when its undo puts the old source
// back; mName is the name under which the new source is shown.
class ZDataSourceReplacedEventArgs : public ZEventArgs
{
public:
    ZDataSourceReplacedEventArgs(const QUuid& oldId, const QUuid& newId, int32_t undo, const QString& name)
        : mOldId(oldId)
        , mNewId(newId)
        , mUndo(undo)
        , mName(name)
    {
    }

    QUuid mOldId;
    QUuid mNewId;
    int32_t mUndo;
    QString mName;
};
} // namespace ZData
