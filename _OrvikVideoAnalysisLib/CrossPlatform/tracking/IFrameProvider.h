#pragma once

class QImage;

// Where the automatic tracker gets movie frames from. Main thread.
class IFrameProvider
{
public:
    virtual ~IFrameProvider() = default;
    // Fills the image with the frame at the time (seconds); a null image when there is none.
    virtual void GetFrameImage(QImage& image, double time) = 0;
};
