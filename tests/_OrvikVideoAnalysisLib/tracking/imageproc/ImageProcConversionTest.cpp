/*
 * Checks the conversions between Qt images, pixmaps and rectangles and their OpenCV counterparts,
 * and the text that describes a matrix. Images with known pixels go through a conversion and are
 * read back pixel by pixel, with sizes and line steps chosen so that swapped channels, swapped
 * axes or a wrong step show up. Results must own their pixels, which is tested by comparing
 * buffers or by overwriting the source. Empty and unsupported inputs are expected to give empty
 * results, for unsupported matrix types with a log line.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"
#include "tests/support/LogCapture.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRectF>

#include <gtest/gtest.h>

#include <vector>

namespace {
// A still whose every pixel has its own colour, so that a row or channel mix-up shows.
QImage Pattern(int width, int height, QImage::Format format)
{
    // Painted as ARGB32 and converted at the end, because setPixelColor does not work on indexed
    // or monochrome images. Pixel (2, 1), for example, gets red 34, green 29 and blue 21.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 17 % 256, y * 29 % 256, (x + y) * 7 % 256));
    return image.convertToFormat(format);
}

// The matrix stores blue first, so the channels are read backwards; the alpha byte is ignored.
// Note that at() takes the row before the column.
QColor MatColour(const cv::Mat& matrix, int x, int y)
{
    const cv::Vec4b& pixel = matrix.at<cv::Vec4b>(y, x);
    return QColor(pixel[2], pixel[1], pixel[0]);
}
} // namespace

TEST(ImageProcConversionTest, EveryStillFormatBecomesAFrameMatrixOfTheSamePixels)
{
    // Several widths leave padding at the line ends: 13 pixels of RGB888 take 39 bytes in a 40
    // byte line, and 17 of Mono take 3 bytes in a line of 4.
    const struct
    {
        QImage::Format mFormat;
        int mWidth;
        int mHeight;
    } cases[] = {
        { QImage::Format_RGB32, 7, 3 },
        { QImage::Format_ARGB32, 1, 1 },
        { QImage::Format_ARGB32_Premultiplied, 5, 4 },
        { QImage::Format_RGB888, 13, 5 },
        { QImage::Format_Grayscale8, 9, 6 },
        { QImage::Format_Indexed8, 11, 3 },
        { QImage::Format_RGB16, 3, 7 },
        { QImage::Format_RGBA64, 6, 2 },
        { QImage::Format_Mono, 17, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFormat);
        const QImage image = Pattern(c.mWidth, c.mHeight, c.mFormat);
        ASSERT_EQ(image.format(), c.mFormat);
        const cv::Mat matrix = QImageToCvMat(image);
        ASSERT_EQ(matrix.type(), CV_8UC4);
        ASSERT_EQ(matrix.cols, c.mWidth);
        ASSERT_EQ(matrix.rows, c.mHeight);
        // The expected colour is read from the converted image, so colours lost by a shallow
        // format such as RGB16 or Mono do not count as errors of the matrix conversion.
        for (int y = 0; y < c.mHeight; ++y)
            for (int x = 0; x < c.mWidth; ++x)
                ASSERT_EQ(MatColour(matrix, x, y), image.pixelColor(x, y).toRgb()) << x << "," << y;
        // A copy of its own.
        EXPECT_TRUE(matrix.u != nullptr);
        // A matrix merely wrapped around the image would have no buffer record of its own in u,
        // and its data would start inside this range.
        EXPECT_FALSE(
            matrix.data >= image.constBits() && matrix.data < image.constBits() + image.sizeInBytes());
    }
    EXPECT_TRUE(QImageToCvMat(QImage()).empty());
    EXPECT_TRUE(QImageToCvMat(QImage(0, 0, QImage::Format_RGB32)).empty());
}

TEST(ImageProcConversionTest, PaddedLinesAreReadWithTheirStep)
{
    // One line whose stated step exceeds its pixels, and three lines with padding between them.
    std::vector<uchar> buffer(3 * 40, 0xEE);
    // Five pixels fill 20 of the 40 bytes in a line; the rest keeps the 0xEE filling. Byte 0 of a
    // pixel is blue, byte 3 the unused alpha.
    for (int x = 0; x < 5; ++x) {
        buffer[x * 4] = uchar(x);
        buffer[x * 4 + 3] = 0xFF;
    }
    // The image only refers to the buffer, which therefore has to outlive it.
    const QImage line(buffer.data(), 5, 1, 40, QImage::Format_RGB32);
    cv::Mat matrix = QImageToCvMat(line);
    ASSERT_EQ(matrix.cols, 5);
    ASSERT_EQ(matrix.rows, 1);
    // The copy is packed: 5 pixels of 4 bytes give a step of 20, not the 40 of the source.
    EXPECT_EQ(matrix.step[0], 20u);
    EXPECT_EQ(matrix.at<cv::Vec4b>(0, 4)[0], 4);

    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            buffer[y * 40 + x * 4] = uchar(10 * y + x);
    const QImage padded(buffer.data(), 5, 3, 40, QImage::Format_RGB32);
    matrix = QImageToCvMat(padded);
    ASSERT_EQ(matrix.rows, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(matrix.at<cv::Vec4b>(y, x)[0], 10 * y + x);
}

TEST(ImageProcConversionTest, MatricesBecomeImagesThatOwnTheirPixels)
{
    // Alpha is 0 on purpose: the image must still be opaque, since the compared QColor is.
    cv::Mat bgra(2, 3, CV_8UC4, cv::Scalar(10, 20, 30, 0));
    QImage image = cvMatToQImage(bgra);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixelColor(2, 1), QColor(30, 20, 10));

    // Rows of 15 bytes against image lines of 16, so the pixels cannot be copied over as one
    // block.
    cv::Mat bgr(3, 5, CV_8UC3, cv::Scalar(10, 20, 30));
    image = cvMatToQImage(bgr);
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.pixelColor(4, 2), QColor(30, 20, 10));

    // A view into a larger matrix, whose rows are not contiguous.
    cv::Mat big(6, 9, CV_8UC3, cv::Scalar(0, 0, 0));
    // The surroundings stay black, so a conversion that ignored the step of the large matrix would
    // pick up zeros.
    big(cv::Rect(2, 1, 3, 2)).setTo(cv::Scalar(1, 2, 3));
    image = cvMatToQImage(big(cv::Rect(2, 1, 3, 2)));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(3, 2, 1));

    QImage grey;
    {
        cv::Mat ramp(1, 256, CV_8UC1);
        for (int i = 0; i < 256; ++i)
            ramp.at<uchar>(0, i) = uchar(i);
        grey = cvMatToQImage(ramp);
        ramp.setTo(cv::Scalar(7));
    }
    // The matrix is gone and was overwritten before: the image still shows the ramp.
    ASSERT_EQ(grey.width(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(grey.pixelColor(i, 0), QColor(i, i, i)) << i;

    // Two unsupported pixel types and an empty matrix. All three give null results, but the log
    // line is only required for the two that have pixels.
    for (const cv::Mat& refused :
        { cv::Mat(2, 2, CV_32FC1, cv::Scalar(1)), cv::Mat(2, 2, CV_16UC3), cv::Mat() }) {
        LogCapture log;
        EXPECT_TRUE(cvMatToQImage(refused).isNull());
        EXPECT_TRUE(cvMatToQPixmap(refused).isNull());
        if (!refused.empty())
            EXPECT_TRUE(log.Contains(
                QStringLiteral("cvMatToQImage() - cv::Mat image type not supported %1").arg(refused.type())));
    }
    const QPixmap pixmap = cvMatToQPixmap(bgr);
    EXPECT_EQ(pixmap.size(), QSize(5, 3));
    EXPECT_EQ(pixmap.toImage().pixelColor(0, 0), QColor(30, 20, 10));
}

TEST(ImageProcConversionTest, PixmapsBecomeFrameMatrices)
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    const cv::Mat frame = ImageProc::PrepareFrameRGB(QPixmap::fromImage(image));
    ASSERT_EQ(frame.type(), CV_8UC4);
    ASSERT_EQ(frame.size(), cv::Size(7, 3));
    EXPECT_EQ(MatColour(frame, 6, 2), QColor(1, 2, 3));
    EXPECT_TRUE(ImageProc::PrepareFrameRGB(QPixmap()).empty());
}

TEST(ImageProcConversionTest, RectanglesKeepTheirCornerAndSize)
{
    EXPECT_EQ(ImageProc::ToCvRect(QRect(3, -4, 10, 20)), cv::Rect(3, -4, 10, 20));
    // Each number is rounded to the nearest by itself: 1.4 to 1, 2.6 to 3, 3.5 to 4 and 4.4 to 4.
    // Growing outwards to whole pixels would give (1, 2, 4, 5).
    EXPECT_EQ(ImageProc::ToCvRect(QRectF(1.4, 2.6, 3.5, 4.4)), cv::Rect(1, 3, 4, 4));
    // A null QRect has its right and bottom at -1, yet its width and height are 0, and those are
    // what must arrive.
    EXPECT_EQ(ImageProc::ToCvRect(QRect()), cv::Rect(0, 0, 0, 0));
}

TEST(ImageProcConversionTest, DescriptionsNameTypeRangeAndStep)
{
    // The range spans all channels together, here 0 from the first and 255 from the third. The
    // size is given width first, and BPL is 640 * 4 = 2560.
    cv::Mat frame(480, 640, CV_8UC4, cv::Scalar(0, 128, 255, 7));
    EXPECT_EQ(ImageProc::DescribeMat(frame),
        QStringLiteral("Size = (640, 480), Type = CV_8UC4, Depth = 0, Channels = 4 [0 : 255], BPL = 2560"));
    cv::Mat score(2, 3, CV_32FC1, cv::Scalar(0.5));
    score.at<float>(1, 2) = -1.25f;
    EXPECT_EQ(ImageProc::DescribeMat(score),
        QStringLiteral("Size = (3, 2), Type = CV_32FC1, Depth = 5, Channels = 1 [-1.25 : 0.5], BPL = 12"));
    EXPECT_EQ(ImageProc::DescribeMat(cv::Mat(1, 1, CV_16SC3, cv::Scalar(-3, 4, 1))).toStdString(),
        "Size = (1, 1), Type = CV_16SC3, Depth = 3, Channels = 3 [-3 : 4], BPL = 6");
    // A cv::Scalar has only four values, so the five channels are filled through a one channel
    // view of the same pixels.
    cv::Mat fiveChannels(2, 2, CV_8UC(5));
    fiveChannels.reshape(1).setTo(cv::Scalar(9));
    EXPECT_EQ(ImageProc::DescribeMat(fiveChannels),
        QStringLiteral("Size = (2, 2), Type = ***Bad Value***, Depth = 0, Channels = 5 [9 : 9], BPL = 10"));

    // The library cannot search half floats for their range: the text says so instead of throwing.
    LogCapture log;
    const QString half = ImageProc::DescribeMat(cv::Mat(2, 2, CV_16FC1, cv::Scalar(0)));
    EXPECT_EQ(half,
        QStringLiteral("Size = (2, 2), Type = ***Bad Value***, Depth = 7, Channels = 1 [? : ?], BPL = 4"));
    EXPECT_TRUE(log.Contains(QStringLiteral("ImageProc::DescribeMat")));
    // A default matrix has type 0, which reads as CV_8UC1, and no pixels from which a range could
    // be taken.
    EXPECT_EQ(ImageProc::DescribeMat(cv::Mat()),
        QStringLiteral("Size = (0, 0), Type = CV_8UC1, Depth = 0, Channels = 1 [? : ?], BPL = 0"));
}
