#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QUuid>

#include <cstdint>

class QVariant;

namespace ZData {
// The run parameters as the data model sees them. The parameter manager lives above the data model, so
// it registers itself here; without one there is nothing to follow. Main thread only.
class IDataParameterControl
{
public:
    virtual ~IDataParameterControl() = default;

    // Any value or preset of a run-group parameter changed.
    ZEvent<IDataParameterControl&, ZDataParameterValueChangedEventArgs&> RunParameterValueChanged;

    // A live run row carries that number.
    virtual bool HasRun(uint32_t runNumber) = 0;
    // Sets a parameter of the run or trial with that number; 0 on success, the manager's code otherwise.
    virtual int32_t SetValue(uint32_t number, const QUuid& parameterId, const QVariant& value) = 0;

    // The registered manager, or null.
    static IDataParameterControl* Current();
    // Registers the manager (null to withdraw it); the caller keeps ownership.
    static void Register(IDataParameterControl* control);
};
} // namespace ZData
