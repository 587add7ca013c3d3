#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcFrameFilter.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(frameFilterLog, "velmarin.tracking.framefilter")

void LogFilterStep(const cv::Mat& working)
{
    qCDebug(frameFilterLog).noquote() << "ImageProc::FilterFrame"
                                      << "Type = " << working.type();
}

bool IsIdentitySetting(double value, double identity)
{
    return !(std::abs(value - identity) > std::numeric_limits<double>::epsilon());
}

// What inversion and gain and bias make of each channel value, computed by the very library calls
// that would run over the frame, so that one table pass gives their exact rounding and saturation.
cv::Mat ChannelTable(bool invertColors, bool scale, double gain, double bias)
{
    cv::Mat table(1, 256, CV_8UC1);
    for (int v = 0; v < 256; ++v)
        table.at<uchar>(0, v) = uchar(v);
    if (invertColors)
        cv::bitwise_not(table, table);
    if (scale)
        table.convertTo(table, table.type(), gain, bias);
    return table;
}
} // namespace

namespace ImageProc {
void FilterFrame(QPixmap& frame, bool makeGrayscale, bool invertColors, double gain, double bias)
{
    // The working matrices keep their memory from frame to frame: fresh pages for every frame would
    // cost more than the passes.
    thread_local cv::Mat working;
    thread_local cv::Mat grey;
    QImage pixels;
    const cv::Mat source = QImageAsCvMat(frame.toImage(), pixels);
    bool failed = false;
    try {
        if (source.empty())
            CV_Error(cv::Error::StsBadArg, "the frame has no pixels");
        LogFilterStep(source);
        const bool scale = !IsIdentitySetting(gain, 1.0) || !IsIdentitySetting(bias, 0.0);
        const cv::Mat table = ChannelTable(invertColors, scale, gain, bias);
        if (makeGrayscale) {
            cv::cvtColor(source, grey, cv::COLOR_BGRA2GRAY);
            if (invertColors || scale)
                cv::LUT(grey, table, grey);
            cv::cvtColor(grey, working, cv::COLOR_GRAY2BGRA);
            LogFilterStep(working);
        } else {
            // Blue, green and red through the table, every alpha 255.
            const cv::Mat opaque(1, 256, CV_8UC1, cv::Scalar(255));
            cv::Mat channels;
            cv::merge(std::vector<cv::Mat> { table, table, table, opaque }, channels);
            cv::LUT(source, channels, working);
        }
        if (invertColors)
            LogFilterStep(working);
        if (scale)
            LogFilterStep(working);
    } catch (const cv::Exception& error) {
        qCWarning(frameFilterLog).noquote()
            << "ImageProc::FilterFrame :" << QString::fromStdString(error.what()) << ":" << error.code;
        failed = true;
    }
    if (failed)
        return;
    // Only a matrix that holds the whole frame is drawn back; anything else would read past it.
    if (working.type() != CV_8UC4 || working.cols != frame.width() || working.rows != frame.height()
        || working.empty()) {
        qCWarning(frameFilterLog) << "ImageProc::FilterFrame : frame of" << frame.size() << "left as it was";
        return;
    }
    pixels = QImage();
    // Every alpha is 255, so the frame is drawn as an opaque image: a plain copy of the rows.
    const QImage result(
        working.data, working.cols, working.rows, static_cast<int>(working.step[0]), QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, result);
}
} // namespace ImageProc
