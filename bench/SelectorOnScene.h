#pragma once

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// Sizes a selector on its scene to its text with room to spare and moves the pointer over its name,
// as a person does before pressing it.
inline void FitAndHoverName(QGraphicsScene& scene, ZDataSelectorGraphicsItem* selector)
{
    const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
    selector->setGeometry(QRectF(QPointF(0, 0), QSizeF(hint.width() + 40, hint.height())));
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(selector->mapToScene(QPointF(6, hint.height() / 2)));
    QCoreApplication::sendEvent(&scene, &move);
}
