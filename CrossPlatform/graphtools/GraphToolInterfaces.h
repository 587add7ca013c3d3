#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"

#include <QObject>

// The interface names the graph tools answer in qobject_cast, declared once for all of them.
Q_DECLARE_INTERFACE(IRenderSetAggregatorOwner, "IRenderSetAggregatorOwner")
Q_DECLARE_INTERFACE(VNSmartToolOwnerInterface, "VNSmartToolOwnerInterface")
