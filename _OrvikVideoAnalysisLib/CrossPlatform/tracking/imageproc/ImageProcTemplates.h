#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/MatchLocation.h"

#include <opencv2/core.hpp>

#include <QVector>

class QRectF;

// The image operations around the tracker's template matching. They keep no state; any thread.
namespace ImageProc {
// A deep copy of the part of the region that lies inside the frame; empty (with a log line) when the
// region lies wholly outside or has a negative size, empty without one for a region of no area.
cv::Mat AcquireTemplate(const cv::Mat& frame, const cv::Rect& region);
// A CV_8UC1 matrix of the region's size, 1 inside its inscribed ellipse and 0 outside; empty (with a
// log line) for a region without area.
cv::Mat CreateTemplateMask(const cv::Rect& region);
// The positive interior values of a 1-channel float score map that are at least each of their eight
// neighbours, all else 0; a map of another type comes back unchanged.
cv::Mat LocalMaxima(const cv::Mat& score);
// The positive values of a 1-channel float score map inside the area (anywhere when it is empty),
// best first, at most maximum of them; none for a map of another type.
QVector<MatchLocation> FindMatchLocations(const cv::Mat& score, const QRectF& area, int maximum);
} // namespace ImageProc
