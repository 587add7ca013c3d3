#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"

class QGraphicsItem;
class QGraphicsWidget;
class ZBoxControlPointWidget;

// Makes the handles of the resizable boxes; the product installs one that makes handles recording
// undo steps. One creator per process, the default made on first use. Main thread only.
class ZBoxControlPointWidgetCreator
{
public:
    virtual ~ZBoxControlPointWidgetCreator() = default;

    virtual ZBoxControlPointWidget* Create(
        QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable);

    static ZBoxControlPointWidgetCreator* Instance();
    // Takes ownership; null brings the default back.
    static void SetInstance(ZBoxControlPointWidgetCreator* creator);
};
