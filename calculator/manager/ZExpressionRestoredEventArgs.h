#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
}

// A calculation line came back: the line, its data source's id when it was raised and the caller's value.
class ZExpressionRestoredEventArgs : public ZEventArgs
{
public:
    ZExpressionRestoredEventArgs(
        ZCalcParserLib::ICalculationExpressionAccess* line, const QUuid& sourceId, int data)
        : expression(line)
        , dataSourceId(sourceId)
        , value(data)
    {
    }

    ZCalcParserLib::ICalculationExpressionAccess* expression;
    QUuid dataSourceId;
    int value;
};
