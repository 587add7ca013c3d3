#pragma once
#include <opencv2/core.hpp>

#include <QImage>

// A movie frame blurred 5 x 5 only where it is read. Each area asked for is blurred once, its border
// read from the whole frame (and extrapolated as the whole frame's blur does at the frame's edges),
// so that inside the areas made ready the pixels equal those of the whole frame blurred at once. The
// part made ready is also kept as blue-green-red, which the background model learns. The frame's own
// pixels are shared, never written. Main thread.
class BlurredFrame
{
public:
    // False, logged, for a null image or one that cannot be read. The buffer of the frame assigned
    // before is used again when nothing else holds it and the size is the same.
    bool Assign(const QImage& image);
    bool IsEmpty() const { return mBlurred.empty(); }
    // Blurs what of the area inside the frame is not blurred yet, and a few pixels around it. The
    // part made ready grows as a rectangle holding every area asked for. False, logged, when the
    // blur failed.
    bool Prepare(const cv::Rect& area);
    // The frame's size, CV_8UC4; only the part made ready holds the blur, the rest zeros.
    const cv::Mat& Pixels() const { return mBlurred; }
    // The blurred area as CV_8UC3; empty unless the area lies in the part made ready.
    cv::Mat Colour(const cv::Rect& area) const;
    // The part made ready so far; empty before the first area.
    cv::Rect Ready() const { return mReady; }

private:
    // Blurs the area into the frame and its colours into `colour`, a part of the colours' matrix.
    bool Blur(const cv::Rect& area, cv::Mat colour);
    void Clear();

    QImage mImage;
    cv::Mat mSource;
    cv::Mat mBlurred;
    // The colours of the part made ready, from its corner on.
    cv::Mat mColour;
    cv::Rect mReady;
    // What the buffer holds of the frame before, to be cleared when it is used again.
    cv::Rect mBlurredBefore;
};
