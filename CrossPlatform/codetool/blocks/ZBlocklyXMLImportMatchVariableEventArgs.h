#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>

// An imported variable's name is taken already: its name and the free name it would get. mRename is
// true when raised; a handler clears it to merge the variable into the existing one.
class ZBlocklyXMLImportMatchVariableEventArgs : public ZEventArgs
{
public:
    ZBlocklyXMLImportMatchVariableEventArgs(const QString& variableName, const QString& newVariableName)
        : mVariableName(variableName)
        , mNewVariableName(newVariableName)
    {
    }
    QString mVariableName;
    QString mNewVariableName;
    bool mRename = true;
};
