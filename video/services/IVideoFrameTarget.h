#pragma once
#include <QImage>
#include <QSize>

namespace OrvikVideo {

// What a recorder paints its preview frames into: the video widget, which lies above the
// recorders' library. The recorder converts each frame straight into the paint image and asks for a
// repaint. Main thread.
class IVideoFrameTarget
{
public:
    virtual ~IVideoFrameTarget() = default;

    // A 32-bit image of the video size (null for an empty size).
    virtual QImage& GetPaintImage() = 0;
    virtual QSize GetVideoSize() const = 0;
    virtual void SetVideoSize(const QSize& size) = 0;
    // The paint image holds a new frame.
    virtual void RepaintFrame() = 0;
};

} // namespace OrvikVideo
