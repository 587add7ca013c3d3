#pragma once
#include <QString>
#include <QUuid>

#include <cstdint>

namespace ImportHelper {

// One built-in run parameter of the run parameter table. A plain value.
struct RunParameterDefinition
{
    RunParameterDefinition() = default;
    RunParameterDefinition(const QString& name, int32_t attributes, const QUuid& id)
        : mName(name)
        , mId(id)
        , mAttributes(attributes)
    {
    }

    QString mName;
    QUuid mId;
    int32_t mAttributes = 0;
};

} // namespace ImportHelper
