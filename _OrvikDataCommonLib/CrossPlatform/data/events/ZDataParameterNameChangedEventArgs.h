/*
 * Carries a rename to the handlers with both names, so they can find what they stored under the
 * old one. Id and names are held by value.
 */
#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
// A run or trial parameter was renamed.
class ZDataParameterNameChangedEventArgs : public ZEventArgs
{
public:
    ZDataParameterNameChangedEventArgs(
        int32_t group, const QUuid& parameterId, const QString& oldName, const QString& newName)
        : Group(group)
        , ParameterId(parameterId)
        , OldName(oldName)
        , NewName(newName)
    {
    }

    int32_t Group;
    QUuid ParameterId;
    QString OldName;
    QString NewName;
};
} // namespace ZData
