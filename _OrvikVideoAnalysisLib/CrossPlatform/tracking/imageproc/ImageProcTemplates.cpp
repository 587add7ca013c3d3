/*
 * Cuts a template out of a frame, makes an elliptical mask for a region, and reads candidate
 * positions out of a score map. LocalMaxima reduces a map to its peaks, and FindMatchLocations
 * turns the positive values of a map into a sorted list; given the result of the first, the second
 * lists peaks only. Failures in the template and mask functions end in a log line and an empty
 * matrix.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcTemplates.h"

#include <QLoggingCategory>
#include <QRectF>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(templatesLog, "velmarin.tracking.templates")

void LogTemplateFailure(const char* function, const cv::Exception& error)
{
    qCWarning(templatesLog).noquote()
        << function << ":" << QString::fromStdString(error.what()) << ":" << error.code;
}

// The scans below read rows through float pointers, so a map of another element type or channel
// count would be misread.
bool IsScoreMap(const cv::Mat& score)
{
    return score.type() == CV_32FC1 && score.dims == 2;
}
} // namespace

namespace ImageProc {
cv::Mat AcquireTemplate(const cv::Mat& frame, const cv::Rect& region)
{
    if (region.width < 0 || region.height < 0) {
        qCWarning(templatesLog) << "ImageProc::AcquireTemplate : a region of negative size" << region.width
                                << "x" << region.height;
        return cv::Mat();
    }
    if (region.width == 0 || region.height == 0)
        return cv::Mat();
    // 64-bit corners, so that a region near the integer limits cannot wrap into the frame.
    const qint64 left = std::max<qint64>(region.x, 0);
    const qint64 top = std::max<qint64>(region.y, 0);
    const qint64 right = std::min<qint64>(qint64(region.x) + region.width, frame.cols);
    const qint64 bottom = std::min<qint64>(qint64(region.y) + region.height, frame.rows);
    // The right and bottom corners are exclusive. In a 640 x 480 frame the region (-5, 10, 20, 20)
    // gives columns 0 to 15 and rows 10 to 30, a part of 15 x 20; a region starting at column 640
    // has right equal to left and counts as outside.
    if (frame.empty() || right <= left || bottom <= top) {
        qCWarning(templatesLog) << "ImageProc::AcquireTemplate : the region" << region.x << region.y
                                << region.width << region.height << "lies outside the frame of" << frame.cols
                                << "x" << frame.rows;
        return cv::Mat();
    }
    const cv::Rect inside(int(left), int(top), int(right - left), int(bottom - top));
    // The template can be smaller than the region asked for, so its size must be read from the
    // result. A mask made from the unclipped region would not match it.
    if (inside != region)
        qCDebug(templatesLog) << "ImageProc::AcquireTemplate : region clipped to" << inside.x << inside.y
                              << inside.width << inside.height;
    try {
        // A copy of its own, never a view into the frame.
        return frame(inside).clone();
    } catch (const cv::Exception& error) {
        LogTemplateFailure("ImageProc::AcquireTemplate", error);
        return cv::Mat();
    }
}

cv::Mat CreateTemplateMask(const cv::Rect& region)
{
    const int width = region.width;
    const int height = region.height;
    if (width <= 0 || height <= 0) {
        qCWarning(templatesLog) << "ImageProc::CreateTemplateMask : a region of" << width << "x" << height
                                << "has no area";
        return cv::Mat();
    }
    try {
        cv::Mat mask = cv::Mat::zeros(height, width, CV_8UC1);
        std::vector<cv::Point> outline;
        // Centre and half-axes are halved as integers. A width of 11 gives 5 for both, an outline
        // from column 0 to 10; a width of 10 also gives 5, and the fill clips column 10, which
        // lies outside the mask.
        cv::ellipse2Poly(
            cv::Point(width / 2, height / 2), cv::Size(width / 2, height / 2), 0, 0, 360, 1, outline);
        cv::fillConvexPoly(mask, outline, cv::Scalar(1), cv::LINE_8, 0);
        return mask;
    } catch (const cv::Exception& error) {
        LogTemplateFailure("ImageProc::CreateTemplateMask", error);
        return cv::Mat();
    }
}

cv::Mat LocalMaxima(const cv::Mat& score)
{
    // The matrix returned here shares its values with the argument, while a real score map yields
    // a new matrix.
    if (!IsScoreMap(score))
        return score;
    cv::Mat maxima = cv::Mat::zeros(score.size(), score.type());
    // The outermost rows and columns lack some neighbours and stay 0, so a map with fewer than
    // three rows or columns comes back all zeros.
    for (int i = 1; i < score.rows - 1; ++i) {
        const float* above = score.ptr<float>(i - 1);
        const float* row = score.ptr<float>(i);
        const float* below = score.ptr<float>(i + 1);
        float* out = maxima.ptr<float>(i);
        // A neighbour that is not a number fails its comparison, so it is never outdone; a value
        // that is not a number is not positive.
        for (int j = 1; j < score.cols - 1; ++j) {
            const float v = row[j];
            // Equal neighbours do not rule each other out: two adjacent values of 0.8 above all
            // others around them are both kept. The single & evaluates all nine comparisons
            // without short-circuiting; the loop bounds keep every neighbour read inside the map.
            const bool peak = (v > 0.0f) & (v >= above[j - 1]) & (v >= above[j]) & (v >= above[j + 1])
                & (v >= row[j - 1]) & (v >= row[j + 1]) & (v >= below[j - 1]) & (v >= below[j])
                & (v >= below[j + 1]);
            out[j] = peak ? v : 0.0f;
        }
    }
    return maxima;
}

QVector<MatchLocation> FindMatchLocations(const cv::Mat& score, const QRectF& area, int maximum)
{
    QVector<MatchLocation> locations;
    if (!IsScoreMap(score) || maximum <= 0)
        return locations;
    // QRectF also counts a zero or negative width or height as empty, so such an area opens the
    // whole map to the search.
    const bool anywhere = area.isEmpty();
    for (int i = 0; i < score.rows; ++i) {
        const float* row = score.ptr<float>(i);
        for (int j = 0; j < score.cols; ++j) {
            const float v = row[j];
            // The column is x and the row is y. The edges of the area belong to it: one from 2
            // with width 3 takes columns 2 to 5. Values that are not numbers fail the first test,
            // which keeps the ordering below well defined.
            if (v > 0.0f && (anywhere || area.contains(QPointF(j, i))))
                locations.append({ double(j), double(i), v });
        }
    }
    const auto better = [](const MatchLocation& a, const MatchLocation& b) { return a.score > b.score; };
    // Only the best entries need ordering before the rest is cut off: with 500 candidates and a
    // maximum of 3, the other 497 are never sorted among themselves. Neither sort is stable, so
    // equal scores may come in any order.
    if (locations.size() > maximum) {
        std::partial_sort(locations.begin(), locations.begin() + maximum, locations.end(), better);
        locations.resize(maximum);
    } else {
        std::sort(locations.begin(), locations.end(), better);
    }
    return locations;
}
} // namespace ImageProc
