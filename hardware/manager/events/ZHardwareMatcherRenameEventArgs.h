#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>

#include <cstdint>

// An imported item whose name was changed: its kind (0, or its data-source type code) and both names.
class ZHardwareMatcherRenameEventArgs : public ZEventArgs
{
public:
    ZHardwareMatcherRenameEventArgs(int32_t kind, const QString& oldName, const QString& newName)
        : mKind(kind)
        , mOldName(oldName)
        , mNewName(newName)
    {
    }
    int32_t mKind = 0;
    QString mOldName;
    QString mNewName;
};
