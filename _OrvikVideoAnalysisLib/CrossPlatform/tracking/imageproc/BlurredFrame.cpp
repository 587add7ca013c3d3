#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/BlurredFrame.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"

#include <QLoggingCategory>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(blurLog, "velmarin.tracking.blur")

// The 5 x 5 kernel reaches two pixels from its centre.
constexpr int Reach = 2;
constexpr int Slack = 8;
} // namespace

bool BlurredFrame::Assign(const QImage& image)
{
    mReady = cv::Rect();
    mColour.release();
    mSource = QImageAsCvMat(image, mImage);
    if (mSource.empty()) {
        qCWarning(blurLog) << "BlurredFrame::Assign : no frame to blur" << image.size() << image.format();
        Clear();
        return false;
    }
    try {
        // Only the part blurred before holds anything but zeros. A buffer another holder still reads
        // is left to it: zeros assigned to a matrix of the same size would overwrite it.
        if (!mBlurred.empty() && mBlurred.size() == mSource.size() && mBlurred.type() == CV_8UC4 && mBlurred.u
            && mBlurred.u->refcount == 1) {
            if (!mBlurredBefore.empty())
                mBlurred(mBlurredBefore).setTo(cv::Scalar::all(0));
        } else {
            mBlurred = cv::Mat(mSource.size(), CV_8UC4, cv::Scalar::all(0));
        }
    } catch (const cv::Exception& error) {
        qCWarning(blurLog).noquote() << "BlurredFrame::Assign :" << QString::fromStdString(error.what());
        Clear();
        return false;
    }
    mBlurredBefore = cv::Rect();
    return true;
}

void BlurredFrame::Clear()
{
    mReady = cv::Rect();
    mBlurredBefore = cv::Rect();
    mBlurred.release();
    mColour.release();
    mSource.release();
    mImage = QImage();
}

cv::Mat BlurredFrame::Colour(const cv::Rect& area) const
{
    if (area.empty() || (area & mReady) != area)
        return cv::Mat();
    return mColour(area - mReady.tl());
}

bool BlurredFrame::Prepare(const cv::Rect& area)
{
    // 64-bit corners: an area near the integer limits cannot wrap into the frame.
    const qint64 x0 = std::max<qint64>(area.x, 0);
    const qint64 y0 = std::max<qint64>(area.y, 0);
    const qint64 x1 = std::min<qint64>(qint64(area.x) + std::max(area.width, 0), mBlurred.cols);
    const qint64 y1 = std::min<qint64>(qint64(area.y) + std::max(area.height, 0), mBlurred.rows);
    if (x1 <= x0 || y1 <= y0)
        return true;
    const cv::Rect inside(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    if ((inside & mReady) == inside)
        return true;
    // The areas read move a few pixels at a time: a little more at once spares most of the small
    // blurs that would follow.
    const cv::Rect wanted
        = cv::Rect(inside.x - Slack, inside.y - Slack, inside.width + 2 * Slack, inside.height + 2 * Slack)
        & cv::Rect(0, 0, mBlurred.cols, mBlurred.rows);
    const cv::Rect grown = mReady.empty() ? wanted : (wanted | mReady);
    // The bands around the part already blurred: above and below it across the whole width, then
    // beside it.
    const int top = mReady.y;
    const int bottom = mReady.y + mReady.height;
    const int left = mReady.x;
    const int right = mReady.x + mReady.width;
    const cv::Rect bands[] = {
        mReady.empty() ? grown : cv::Rect(grown.x, grown.y, grown.width, top - grown.y),
        mReady.empty() ? cv::Rect() : cv::Rect(grown.x, bottom, grown.width, grown.y + grown.height - bottom),
        mReady.empty() ? cv::Rect() : cv::Rect(grown.x, top, left - grown.x, mReady.height),
        mReady.empty() ? cv::Rect() : cv::Rect(right, top, grown.x + grown.width - right, mReady.height),
    };
    try {
        // The colours cover the part made ready only: they are a copy the size of the model's area.
        cv::Mat colour(grown.size(), CV_8UC3);
        if (!mReady.empty())
            mColour.copyTo(colour(mReady - grown.tl()));
        for (const cv::Rect& band : bands)
            if (!band.empty() && !Blur(band, colour(band - grown.tl())))
                return false;
        mColour = colour;
    } catch (const cv::Exception& error) {
        qCWarning(blurLog).noquote() << "BlurredFrame::Prepare :" << QString::fromStdString(error.what());
        return false;
    }
    mReady = grown;
    mBlurredBefore = grown;
    return true;
}

bool BlurredFrame::Blur(const cv::Rect& area, cv::Mat colour)
{
    if (area.empty())
        return true;
    try {
        // The area and the border the kernel reaches, from the whole frame where it has them and
        // reflected at its edges as the whole frame's blur reflects them. Blurred as a matrix of its
        // own, not as a part of the frame: the blur of a part rounds otherwise than that of a whole.
        cv::Mat padded;
        cv::copyMakeBorder(mSource(area), padded, Reach, Reach, Reach, Reach, cv::BORDER_REFLECT_101);
        cv::Mat blurred;
        cv::GaussianBlur(
            padded, blurred, cv::Size(2 * Reach + 1, 2 * Reach + 1), 0, 0, cv::BORDER_REFLECT_101);
        const cv::Mat inner = blurred(cv::Rect(Reach, Reach, area.width, area.height));
        inner.copyTo(mBlurred(area));
        const uchar* const place = colour.data;
        cv::cvtColor(inner, colour, cv::COLOR_BGRA2BGR);
        if (colour.data != place) {
            qCWarning(blurLog) << "BlurredFrame::Blur : the colours went elsewhere";
            return false;
        }
    } catch (const cv::Exception& error) {
        qCWarning(blurLog).noquote() << "BlurredFrame::Blur :" << QString::fromStdString(error.what());
        return false;
    }
    return true;
}
