/*
 * Holds a single name by value, with no id or earlier name beside it.
 */
#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>

namespace ZData {
class ZTrialNameChangedEventArgs : public ZEventArgs
{
public:
    explicit ZTrialNameChangedEventArgs(const QString& name)
        : mName(name)
    {
    }

    QString mName;
};
} // namespace ZData
