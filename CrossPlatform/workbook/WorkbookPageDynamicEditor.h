#pragma once
#include "CrossPlatform/workbook/WorkbookPageSceneCover.h"

// The invisible layer below a page's items through which neighbouring displays are resized
// together. Until the gutters are handled here it paints nothing and takes no events.
class WorkbookPageDynamicEditor : public WorkbookPageSceneCover
{
public:
    enum { Type = UserType + 5 };

    explicit WorkbookPageDynamicEditor(const QRectF& sceneRect);

    int type() const override { return Type; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
};
