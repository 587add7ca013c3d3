#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"

WorkbookPageDropTargetLayer::WorkbookPageDropTargetLayer(const QRectF& sceneRect)
    : WorkbookPageSceneCover(sceneRect)
{
    setAcceptedMouseButtons(Qt::NoButton);
}
