#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAutoTrackingControlEventArgs.h"
#include "framework/core/events/ZEvent.h"

class QGraphicsItem;
class QImage;

// The automatic tracking dialog as the automatic tracking tool sees it. Main thread.
class IAutotrackingControl
{
public:
    ZEvent<ZAutoTrackingControlEventArgs&> Accepted;
    ZEvent<ZAutoTrackingControlEventArgs&> Cancelled;

    virtual ~IAutotrackingControl() = default;
    // The tracking algorithm's picture of each processed frame.
    virtual void SetTrackingImage(const QImage& image) = 0;
    virtual void Refresh() = 0;
    virtual QGraphicsItem* GetGraphicsItem() = 0;
    virtual void SetImageScale(double scale) = 0;
    virtual double GetImageScale() = 0;
    // 1 ready to start, 0 running.
    virtual void SetTrackingState(int state) = 0;
};
