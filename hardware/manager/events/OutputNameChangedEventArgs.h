#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>

namespace Korvel {
class IOutput;

// An output's name is about to be replaced.
class OutputNameChangedEventArgs : public ZEventArgs
{
public:
    OutputNameChangedEventArgs() = default;
    OutputNameChangedEventArgs(IOutput* output, const QString& newName, const QString& oldName)
        : mOutput(output)
        , mNewName(newName)
        , mOldName(oldName)
    {
    }

    IOutput* mOutput = nullptr;
    QString mNewName;
    QString mOldName;
};
} // namespace Korvel
