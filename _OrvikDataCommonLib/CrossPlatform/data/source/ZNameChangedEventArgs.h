#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>
#include <cstdint>

namespace ZData {
// A long, short or symbol name of a data source changed.
class ZNameChangedEventArgs : public ZEventArgs
{
public:
    enum NameKind : int32_t { ShortName = 1, LongName = 2, SymbolName = 3 };

    ZNameChangedEventArgs(const QString& oldName, const QString& newName, int32_t kind)
        : mOldName(oldName)
        , mNewName(newName)
        , mNameKind(kind)
    {
    }

    QString mOldName;
    QString mNewName;
    int32_t mNameKind;
};
} // namespace ZData
