#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"

#include <QColor>

class QGraphicsPixmapItem;

// An annotation tool shown only as a small square handle (the annotation's text box) that the user
// drags along one axis of the plot area; no anchor box, no leader line. Saved as the annotation's
// element alone. The concrete kinds fix the axis and put a hand picture into the handle. Main thread
// only.
class ZRestrictedMoveTool : public ZAnnotationToolBase
{
    Q_OBJECT

public:
    ZRestrictedMoveTool(QGraphicsObject* parent, ZPlotArea* plotArea);

    QGraphicsPixmapItem* GetHandItem() const { return mHandItem; }
    QColor GetFillColor() const { return mFillColor; }

    bool OwnsItem(QGraphicsItem* item) override;
    // Only the annotation's "SmartTool" element.
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& parent) override;

protected:
    void SwitchAnchorAndLineOff();
    // The hand picture at the handle's origin, owned by the handle.
    void CreateHandItem();

    QGraphicsPixmapItem* mHandItem = nullptr;
    QColor mFillColor = Qt::white;
};
