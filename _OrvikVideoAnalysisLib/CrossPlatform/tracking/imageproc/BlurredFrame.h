#pragma once
#include <opencv2/core.hpp>

#include <QImage>

// A movie frame blurred 5 x 5 only where it is read. Each area asked for is blurred once, its border
// read from the whole frame (and extrapolated as the whole frame's blur does at the frame's edges),
// so that inside the areas made ready the pixels equal those of the whole frame blurred at once. The
// blurred pixels are kept twice, with their alpha and as blue-green-red, which the background model
// learns. The frame's own pixels are shared, never written. Main thread.
class BlurredFrame
{
public:
    // False, logged, for a null image or one that cannot be read. The buffers of the frame assigned
    // before are used again when nothing else holds them and the size is the same.
    bool Assign(const QImage& image);
    bool IsEmpty() const { return mBlurred.empty(); }
    // Blurs what of the area inside the frame is not blurred yet, and a few pixels around it. The
    // part made ready grows as a rectangle holding every area asked for. False, logged, when the
    // blur failed.
    bool Prepare(const cv::Rect& area);
    // The frame's size, CV_8UC4 and CV_8UC3; only the parts made ready hold the blur, the rest zeros.
    const cv::Mat& Pixels() const { return mBlurred; }
    const cv::Mat& Colour() const { return mColour; }
    // The part made ready so far; empty before the first area.
    cv::Rect Ready() const { return mReady; }

private:
    bool Blur(const cv::Rect& area);
    void Clear();

    QImage mImage;
    cv::Mat mSource;
    cv::Mat mBlurred;
    cv::Mat mColour;
    cv::Rect mReady;
};
