#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QPointF>

// A release of the mouse on a smart tool box: where the press was and where the release is, both in
// the box's parent coordinates.
class ZMouseReleaseEventArgs : public ZEventArgs
{
public:
    ZMouseReleaseEventArgs(const QPointF& pressPoint, const QPointF& releasePoint)
        : mPressPoint(pressPoint)
        , mReleasePoint(releasePoint)
    {
    }
    QPointF mPressPoint;
    QPointF mReleasePoint;
};
