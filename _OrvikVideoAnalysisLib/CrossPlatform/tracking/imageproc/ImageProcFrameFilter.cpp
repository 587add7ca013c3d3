#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcFrameFilter.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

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
} // namespace

namespace ImageProc {
void FilterFrame(QPixmap& frame, bool makeGrayscale, bool invertColors, double gain, double bias)
{
    // Every pass works in place on the one copy of the frame.
    cv::Mat working = QImageToCvMat(frame.toImage());
    bool failed = false;
    try {
        LogFilterStep(working);
        cv::cvtColor(working, working, cv::COLOR_BGRA2BGR);
        if (makeGrayscale) {
            cv::cvtColor(working, working, cv::COLOR_BGR2GRAY);
            cv::cvtColor(working, working, cv::COLOR_GRAY2BGR);
            LogFilterStep(working);
        }
        if (invertColors) {
            cv::bitwise_not(working, working);
            LogFilterStep(working);
        }
        // A setting that is not a number leaves the values as they are.
        if (!IsIdentitySetting(gain, 1.0) || !IsIdentitySetting(bias, 0.0)) {
            working.convertTo(working, working.type(), gain, bias);
            LogFilterStep(working);
        }
        if (!working.empty())
            cv::cvtColor(working, working, cv::COLOR_BGR2BGRA);
    } catch (const cv::Exception& error) {
        qCWarning(frameFilterLog).noquote()
            << "ImageProc::FilterFrame :" << QString::fromStdString(error.what()) << ":" << error.code;
        failed = true;
    }
    // Only a matrix that holds the whole frame is drawn back; anything else would read past it.
    if (working.type() != CV_8UC4 || working.cols != frame.width() || working.rows != frame.height()
        || working.empty()) {
        if (!failed)
            qCWarning(frameFilterLog)
                << "ImageProc::FilterFrame : frame of" << frame.size() << "left as it was";
        return;
    }
    // Every alpha is 255, so the frame is drawn as an opaque image: a plain copy of the rows.
    const QImage result(
        working.data, working.cols, working.rows, static_cast<int>(working.step[0]), QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, result);
}
} // namespace ImageProc
