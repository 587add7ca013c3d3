#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"

// The product's box handle: a finished resize becomes one undo step on the main stack, which gives the
// box its old rectangle on undo and the new one on redo. A press and release that leave the box as it
// was push nothing. Main thread only.
class VNBoxControlPointWidget : public ZBoxControlPointWidget
{
    Q_OBJECT

public:
    using ZBoxControlPointWidget::ZBoxControlPointWidget;

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // The end of a touch resize records its step the same way.
    void FinishResize(const QRectF& startGeometry, const QRectF& newGeometry) override;
};
