#pragma once

class IFrameProvider;
class QPixmap;
class QRect;
class QSizeF;
class QString;

// An automatic tracker: prepared on a frame with the user's rectangle around an object, it finds the
// object again one frame per call. Results: 0 found, 1 nothing found, 3 empty rectangle, 4 failure.
// Main thread.
class IAutoTracker
{
public:
    virtual int Prepare(const QRect& object, const QPixmap& frame, IFrameProvider* provider, double frameRate,
        double movieStart, double movieEnd, double time, const QString& name)
        = 0;
    virtual int SetObjectRect(const QRect& object) = 0;
    // The position is in and out: left as the caller filled it when nothing was found.
    virtual int ProcessFrame(const QPixmap& frame, double time, void* reserved, double& x, double& y) = 0;
    virtual void OnTrackingFailed() = 0;
    virtual QPixmap GetObjectImage(
        const QRect& selection, const QPixmap& frame, IFrameProvider* provider, double time)
        = 0;
    virtual void Release() = 0;
    virtual QSizeF GetMinimumObjectSize() = 0;
    virtual ~IAutoTracker() = default;
};
