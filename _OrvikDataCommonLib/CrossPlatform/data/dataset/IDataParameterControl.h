#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace ZData
{
// The run parameters as the data model sees them. The parameter manager lives above the data model, so
// it registers itself here; without one there is nothing to follow. Main thread only.
class IDataParameterControl
{
public:
    virtual ~IDataParameterControl() = default;

    // Any value or preset of a run-group parameter changed.
    ZEvent<IDataParameterControl&, ZDataParameterValueChangedEventArgs&> RunParameterValueChanged;

    // The registered manager, or null.
    static IDataParameterControl* Current();
    // Registers the manager (null to withdraw it); the caller keeps ownership.
    static void Register(IDataParameterControl* control);
};
} // namespace ZData
