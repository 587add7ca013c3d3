#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QGraphicsScene>
#include <QRectF>

// A free axis in the scene, of the length along its direction, telling its customers of every change:
// what the renderer tests and benchmarks draw against.
inline ZLinearAxis* MakeSceneAxis(QGraphicsScene& scene, ILinearAxisOwner* owner, bool horizontal, int length)
{
    auto* axis = new ZLinearAxis(nullptr, nullptr, owner, horizontal, true);
    scene.addItem(axis);
    axis->setGeometry(horizontal ? QRectF(0, 0, length, 30) : QRectF(0, 0, 60, length));
    axis->SetNotificationsSuspended(false);
    return axis;
}
