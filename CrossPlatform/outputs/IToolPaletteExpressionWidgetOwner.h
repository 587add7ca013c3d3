#pragma once
#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"

#include <QString>
#include <QUuid>

class ZDataSourceValueMonitor;
class ZDataValue;
class ZExpressionChangedEventArgs;
namespace ZData {
class ZSingleValueChangedEventArgs;
}

// What a tool widget does for the expression-capable parameters it holds in tool-palette widgets:
// it learns which calculation each follows and its values, and names itself in the undo texts.
class IToolPaletteExpressionWidgetOwner : public IToolPaletteWidgetOwner
{
public:
    // The current value of the calculation the parameter follows.
    virtual void ApplyExpressionValue(int parameterId, const ZDataValue& value) = 0;
    virtual void SetExpressionId(int parameterId, const QUuid& id) = 0;
    // The followed expression was redefined; it reads sourceId now.
    virtual void SetExpressionIdAndUpdate(
        int parameterId, const QUuid& sourceId, ZExpressionChangedEventArgs& args)
        = 0;
    // The number parameter's followed expression was removed.
    virtual void CheckValueMode(int parameterId, const QUuid& removedId) = 0;
    // The value the mode parameter follows changed.
    virtual void OnSwitchExpressionValue(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
        = 0;
    // The number parameter uses its fixed value (true) or its expression.
    virtual void SetUseFixedValue(int parameterId, bool inUse) = 0;
    virtual void OnValueExpressionData(
        int parameterId, ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
        = 0;
    virtual QString GetToolTitle() = 0;
};
