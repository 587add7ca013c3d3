#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidgetCreator.h"

// Makes the product's handles, whose resizes are undo steps.
class VNBoxControlPointWidgetCreator : public ZBoxControlPointWidgetCreator
{
public:
    ZBoxControlPointWidget* Create(
        QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable) override;

    // Replaces the process-wide creator by a new product one; the replaced creator is deleted.
    static void Install();
};
