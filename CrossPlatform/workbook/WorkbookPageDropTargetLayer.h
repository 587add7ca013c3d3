#pragma once
#include "CrossPlatform/workbook/WorkbookPageSceneCover.h"

// The invisible layer above a page's items that takes the drags entering the page. Until the drags
// are handled here it paints nothing and lets every event through to the items.
class WorkbookPageDropTargetLayer : public WorkbookPageSceneCover
{
public:
    enum { Type = UserType + 4 };

    explicit WorkbookPageDropTargetLayer(const QRectF& sceneRect);

    int type() const override { return Type; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
};
