#pragma once
#include <opencv2/core.hpp>

#include <QImage>
#include <QPixmap>
#include <QString>

class QRect;
class QRectF;

// Conversions between the toolkit's images and the image library's matrices. The frame matrix is
// CV_8UC4 in blue, green, red, alpha order, the layout of 32-bit images. None of these functions lets
// an image-library error escape: it becomes the empty or null result and a log line. Any thread, but
// the first conversion of a 1-channel matrix builds a shared colour table and must not race itself.

// A deep copy of the image as a frame matrix; images of another format are converted first, so
// that every read stays inside the image. Empty for a null image.
cv::Mat QImageToCvMat(const QImage& image);
// The same frame matrix without the copy: a view of the 32-bit image that is left in `pixels`,
// valid while that image lives and is not changed.
cv::Mat QImageAsCvMat(const QImage& image, QImage& pixels);
// A deep copy of a CV_8UC4 (as RGB32), CV_8UC3 (blue-green-red, as RGB888) or CV_8UC1 (as indexed
// grey) matrix; a null image for any other type or an empty matrix.
QImage cvMatToQImage(const cv::Mat& matrix);
QPixmap cvMatToQPixmap(const cv::Mat& matrix);

namespace ImageProc {
// The frame matrix of the pixmap; empty when it cannot be made.
cv::Mat PrepareFrameRGB(const QPixmap& pixmap);
cv::Rect ToCvRect(const QRect& rectangle);
// Rounded as QRectF::toRect rounds.
cv::Rect ToCvRect(const QRectF& rectangle);
// One log line: size, type name, depth, channels, the range of the values and the row step.
QString DescribeMat(const cv::Mat& matrix);
} // namespace ImageProc
