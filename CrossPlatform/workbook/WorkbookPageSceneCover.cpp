/*
 * Takes over a changed scene rectangle, announcing it before boundingRect changes, as the scene's
 * index requires.
 */
#include "CrossPlatform/workbook/WorkbookPageSceneCover.h"

void WorkbookPageSceneCover::FollowSceneRect(const QRectF& rect)
{
    if (rect == mRect)
        return;
    prepareGeometryChange();
    mRect = rect;
}
