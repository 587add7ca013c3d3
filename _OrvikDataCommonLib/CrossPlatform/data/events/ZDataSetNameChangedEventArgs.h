/*
 * Carries one name to the handlers as its own copy, without the previous name.
 */
#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>

namespace ZData {
class ZDataSetNameChangedEventArgs : public ZEventArgs
{
public:
    explicit ZDataSetNameChangedEventArgs(const QString& name)
        : mName(name)
    {
    }

    QString mName;
};
} // namespace ZData
