/*
 * Carries pixels between QImage or QPixmap and OpenCV matrices, turns Qt rectangles into OpenCV
 * ones and describes a matrix as text. QImageAsCvMat settles the pixel format and yields a view;
 * QImageToCvMat copies that view, and PrepareFrameRGB comes to it from a pixmap. In the other
 * direction cvMatToQPixmap builds on cvMatToQImage. A view borrows its memory from the image
 * handed back beside it, so the two must be kept together.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"

#include <QLoggingCategory>
#include <QRect>
#include <QRectF>
#include <QVector>

#include <limits>

namespace {
Q_LOGGING_CATEGORY(conversionLog, "velmarin.tracking.imageproc")

void LogConversionFailure(const char* function, const cv::Exception& error)
{
    qCWarning(conversionLog).noquote()
        << function << ":" << QString::fromStdString(error.what()) << ":" << error.code;
}

// Built once; entry i is the opaque grey (i, i, i).
const QVector<QRgb>& GreyColourTable()
{
    static const QVector<QRgb> table = [] {
        QVector<QRgb> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = qRgb(i, i, i);
        return colours;
    }();
    return table;
}

QString MatTypeName(int type)
{
    static const char* const depths[] = { "8U", "8S", "16U", "16S", "32S", "32F", "64F" };
    // The low three bits of a matrix type are its depth, the bits above them the channel count
    // less one: CV_8UC4 is 24, so depth 0 and 3 + 1 = 4 channels.
    const int depth = type & 7;
    const int channels = (type >> 3) + 1;
    // Depth 7 has no entry in the table of seven names, so it must be turned away before the
    // lookup.
    if (type < 0 || depth == 7 || channels > 4)
        return QStringLiteral("***Bad Value***");
    return QStringLiteral("CV_%1C%2").arg(QLatin1String(depths[depth])).arg(channels);
}
} // namespace

cv::Mat QImageAsCvMat(const QImage& image, QImage& pixels)
{
    // Reset before the null test, so that no earlier image stays behind on failure. For the same
    // reason the two arguments must be different objects.
    pixels = QImage();
    if (image.isNull())
        return cv::Mat();
    // Only 32-bit blue-green-red-alpha memory may be read four bytes a pixel.
    pixels = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull()) {
        qCWarning(conversionLog) << "QImageToCvMat : cannot convert an image of format" << image.format();
        return cv::Mat();
    }
    size_t step = static_cast<size_t>(pixels.bytesPerLine());
    // A single row has no next row to step to, so the tight length serves: 640 pixels give 2560
    // bytes.
    if (step == 0 || pixels.height() == 1)
        step = static_cast<size_t>(pixels.width()) * 4;
    try {
        // constBits() does not detach, so the pixels stay shared with other copies of the image.
        // The cast only satisfies the constructor: a write through the view would show in all of
        // them.
        return cv::Mat(
            pixels.height(), pixels.width(), CV_8UC4, const_cast<uchar*>(pixels.constBits()), step);
    } catch (const cv::Exception& error) {
        LogConversionFailure("QImageToCvMat", error);
        return cv::Mat();
    }
}

cv::Mat QImageToCvMat(const QImage& image)
{
    QImage pixels;
    const cv::Mat view = QImageAsCvMat(image, pixels);
    try {
        cv::Mat copy;
        // The view points into the local image and must be copied before that goes. An empty view
        // gives an empty copy, so a null image needs no test here.
        view.copyTo(copy);
        return copy;
    } catch (const cv::Exception& error) {
        LogConversionFailure("QImageToCvMat", error);
        return cv::Mat();
    }
}

QImage cvMatToQImage(const cv::Mat& matrix)
{
    if (matrix.empty())
        return QImage();
    const int type = matrix.type();
    if (type != CV_8UC4 && type != CV_8UC3 && type != CV_8UC1) {
        qCDebug(conversionLog).noquote() << "cvMatToQImage() - cv::Mat image type not supported" << type;
        return QImage();
    }
    // An image counts the bytes of a row in an int, and four bytes a pixel must fit it: at most
    // 536870911 columns.
    if (matrix.cols > std::numeric_limits<int>::max() / 4
        || matrix.step[0] > size_t(std::numeric_limits<int>::max())) {
        qCWarning(conversionLog) << "cvMatToQImage : a matrix of" << matrix.cols
                                 << "columns is too wide for an image";
        return QImage();
    }
    const int step = static_cast<int>(matrix.step[0]);
    switch (type) {
    case CV_8UC4:
        return QImage(matrix.data, matrix.cols, matrix.rows, step, QImage::Format_RGB32).copy();
    case CV_8UC3:
        return QImage(matrix.data, matrix.cols, matrix.rows, step, QImage::Format_RGB888).rgbSwapped();
    // The type test above leaves only CV_8UC1 for this branch.
    default: {
        // A copy, so that the image outlives the matrix.
        QImage view(matrix.data, matrix.cols, matrix.rows, step, QImage::Format_Indexed8);
        view.setColorTable(GreyColourTable());
        return view.copy();
    }
    }
}

QPixmap cvMatToQPixmap(const cv::Mat& matrix)
{
    return QPixmap::fromImage(cvMatToQImage(matrix));
}

namespace ImageProc {
cv::Mat PrepareFrameRGB(const QPixmap& pixmap)
{
    return QImageToCvMat(pixmap.toImage());
}

cv::Rect ToCvRect(const QRect& rectangle)
{
    // QRect::right() is left + width - 1, so the size is taken from width() and height(), not from
    // the corners.
    return cv::Rect(rectangle.left(), rectangle.top(), rectangle.width(), rectangle.height());
}

cv::Rect ToCvRect(const QRectF& rectangle)
{
    return ToCvRect(rectangle.toRect());
}

QString DescribeMat(const cv::Mat& matrix)
{
    QString minimum = QStringLiteral("?");
    QString maximum = minimum;
    try {
        if (!matrix.empty()) {
            double low = 0.0;
            double high = 0.0;
            // Seen as one channel, the matrix gives one range over all its channels: pixels (10,
            // 20, 30) and (5, 40, 6) give 5 and 40.
            cv::minMaxLoc(matrix.reshape(1), &low, &high);
            minimum = QString::number(low);
            maximum = QString::number(high);
        }
    } catch (const cv::Exception& error) {
        LogConversionFailure("ImageProc::DescribeMat", error);
    }
    // Each arg() fills the lowest marker left, so the calls follow the numbers and not the text:
    // the size, printed first, is filled fourth and fifth.
    return QStringLiteral("Size = (%4, %5), Type = %1, Depth = %2, Channels = %3 [%6 : %7], BPL = %8")
        .arg(MatTypeName(matrix.type()))
        .arg(matrix.depth())
        .arg(matrix.channels())
        .arg(matrix.cols)
        .arg(matrix.rows)
        .arg(minimum, maximum)
        .arg(static_cast<qulonglong>(matrix.step[0]));
}
} // namespace ImageProc
