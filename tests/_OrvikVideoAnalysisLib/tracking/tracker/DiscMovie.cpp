/*
 * Makes the tracking tests' movie and serves it back. Write draws the disc over one fixed texture
 * and encodes the pictures, Read decodes the file into 32-bit images, and DecodedFrameProvider
 * turns a requested time into one of those images while counting requests.
 */
#include "DiscMovie.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <cstring>

namespace {
cv::Mat Texture(int width, int height)
{
    cv::Mat texture(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Stays between 75 and 125, well under the disc's 200 green and 250 red, so the disc
            // stands out along its whole path.
            const int grey = 100 + int(25 * std::sin(x * 0.13) * std::cos(y * 0.11));
            texture.at<cv::Vec3b>(y, x) = cv::Vec3b(grey, grey, grey);
        }
    return texture;
}
} // namespace

bool DiscMovie::Write(const QString& path, int frames, int width, int height)
{
    cv::VideoWriter writer(
        path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), Rate, cv::Size(width, height), true);
    if (!writer.isOpened())
        return false;
    const cv::Mat texture = Texture(width, height);
    for (int frame = 0; frame < frames; ++frame) {
        cv::Mat picture = texture.clone();
        const QPointF centre = Centre(frame);
        cv::circle(picture, cv::Point(int(centre.x()), int(centre.y())), Radius, cv::Scalar(40, 200, 250),
            cv::FILLED, cv::LINE_8);
        writer.write(picture);
    }
    return true;
}

QVector<QImage> DiscMovie::Read(const QString& path)
{
    QVector<QImage> frames;
    cv::VideoCapture capture(path.toStdString());
    cv::Mat frame, bgra;
    while (capture.isOpened() && capture.read(frame) && !frame.empty()) {
        cv::cvtColor(frame, bgra, cv::COLOR_BGR2BGRA);
        // On a little-endian machine Format_RGB32 lies in memory as B, G, R and a fourth byte, the
        // layout of BGRA, so whole rows can be copied.
        QImage image(bgra.cols, bgra.rows, QImage::Format_RGB32);
        for (int y = 0; y < bgra.rows; ++y)
            std::memcpy(image.scanLine(y), bgra.ptr(y), size_t(bgra.cols) * 4);
        frames.append(image);
    }
    return frames;
}

void DecodedFrameProvider::GetFrameImage(QImage& image, double time)
{
    ++mRequests;
    // Rounds because a frame number divided by the rate and multiplied back can land just below
    // the whole number, where truncation would serve the previous frame.
    const int index = int(std::lround(time * DiscMovie::Rate));
    if (index >= mFrames.size())
        ++mAfterEnd;
    if (index < 0 || index >= mFrames.size() || mMissing.contains(index)) {
        image = QImage();
        return;
    }
    if (mBlank.contains(index)) {
        image = QImage(mFrames[index].size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        return;
    }
    image = mFrames[index];
}
