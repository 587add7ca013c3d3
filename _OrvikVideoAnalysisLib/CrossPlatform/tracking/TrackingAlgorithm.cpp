#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/TrackingAlgorithm.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/BlurredFrame.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcTemplates.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSizeF>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/background_segm.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(trackerLog, "velmarin.tracking.tracker")

void LogImageError(const char* operation, const cv::Exception& error)
{
    qCWarning(trackerLog).noquote() << operation << ":" << QString::fromStdString(error.what()) << ":"
                                    << error.code;
}

// Median passes that stop changing the mask end the clean-up earlier.
constexpr int MaximumCleanupPasses = 50;
constexpr int BackgroundCandidates = 100;
constexpr int CorrelationCandidates = 200;
constexpr double BackgroundPeakShare = 0.9;
constexpr double MogVarianceThreshold = 16.0;
// Scattered foreground (noise, the fringe of a slow object the model has learnt) correlates below
// this with the object's ellipse; taking it as the object derails the run.
constexpr double MinimumForegroundScore = 0.5;
// A turning or growing object changes its look a little from frame to frame; a cover takes a part of it
// at once.
constexpr double CoveredScoreDrop = 0.15;
constexpr int MaximumCoveredFrames = 10;
// The score of a selection's object that reaches past the frame's edge, where it is not looked for.
constexpr double ReachesPastTheEdge = -2.0;
// The frames one tracked frame trains on and the next one's newest: each is blurred once a run.
constexpr size_t KeptBlurredFrames = 11;
// Beyond the search window: each clean-up pass and the dilation reach one pixel further.
constexpr int ModelMargin = MaximumCleanupPasses + 2;

// The score map at its place in the frame, with the frame's zeros around it where the frame has
// them: the peaks found in it are those of a frame-sized map that holds zeros elsewhere.
cv::Rect ScoreArea(const cv::Rect& map, const cv::Size& frame)
{
    const int left = std::max(0, map.x - 1);
    const int top = std::max(0, map.y - 1);
    const int right = std::min(frame.width, map.x + map.width + 1);
    const int bottom = std::min(frame.height, map.y + map.height + 1);
    return cv::Rect(left, top, right - left, bottom - top);
}
} // namespace

struct TrackingAlgorithm::Images
{
    cv::Mat mTemplate;
    cv::Mat mShapeMask;
    cv::Mat mFrame;
    cv::Ptr<cv::BackgroundSubtractorMOG2> mModel;
    cv::Mat mForeground;
    // The correlation of the last frame around the template positions it was worked out for, and
    // where that area starts in the frame.
    cv::Mat mCorrelationScores;
    cv::Point mCorrelationOrigin;
    // The current frame's blur, made ready where it is read; none when the frame is not blurred.
    std::shared_ptr<BlurredFrame> mBlurredFrame;
    // Frames blurred, by the cache key of the picture they came from.
    std::deque<std::pair<qint64, std::shared_ptr<BlurredFrame>>> mBlurred;
    // The object as the selection first held it.
    cv::Mat mReference;
};

TrackingAlgorithm::TrackingAlgorithm()
    : mImages(std::make_unique<Images>())
{
}

TrackingAlgorithm::~TrackingAlgorithm() = default;

int TrackingAlgorithm::Prepare(const QRect& object, const QPixmap&, IFrameProvider* provider,
    double frameRate, double movieStart, double movieEnd, double time, const QString&)
{
    mProvider = provider;
    if (!(frameRate > 0.0) || !std::isfinite(frameRate)) {
        qCWarning(trackerLog) << "TrackingAlgorithm::Prepare : no usable frame rate" << frameRate;
        return 4;
    }
    mFramePeriod = 1.0 / frameRate;
    mMovieStart = movieStart;
    mMovieEnd = movieEnd;
    mCurrentTime = time;
    // Blurred from the first frame on, so that the first template matches the blurred frames after it.
    mBlur = true;
    try {
        if (!GetFrame(time, mImages->mFrame, cv::Rect(), &mImages->mBlurredFrame)) {
            qCWarning(trackerLog) << "TrackingAlgorithm::Prepare : no frame at" << time;
            return 4;
        }
        mObjectRect = object;
        mPredicted = QPointF(object.center());
        mMixtureCount = 6;
        mHistoryLength = 10;
        mDetectShadows = true;
        mCorrelationThreshold = 0.7;
        CutTemplate();
        PrepareForegroundMask(time);
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::Prepare", error);
        return 4;
    }
    return 0;
}

int TrackingAlgorithm::SetObjectRect(const QRect& object)
{
    mObjectRect = object;
    if (object.isEmpty())
        return 3;
    CutTemplate();
    // The reference: the selection's centre at the middle of its pixels; a selection clipped by the
    // frame keeps none.
    const bool inside = object.left() >= 0 && object.top() >= 0 && object.right() < mImages->mFrame.cols
        && object.bottom() < mImages->mFrame.rows;
    mImages->mReference = inside && mTemplateClip.isNull() ? mImages->mTemplate.clone() : cv::Mat();
    mReferenceScore = -1.0;
    mCoveredFrames = 0;
    const QPointF centre(object.center());
    for (QPointF& point : mHistory)
        point = centre;
    mPredicted = centre;
    return 1;
}

int TrackingAlgorithm::ProcessFrame(const QPixmap&, double time, void*, double& x, double& y)
{
    const auto fail = [](const char* reason) {
        qCWarning(trackerLog) << "TrackingAlgorithm::ProcessFrame :" << reason;
        return 4;
    };
    try {
        const bool hasFrame = GetFrame(time, mImages->mFrame, cv::Rect(), &mImages->mBlurredFrame);
        mCurrentTime = time;
        if (!hasFrame)
            return fail("no frame at this time");
        if (!PrepareForegroundMask(time))
            return fail("no foreground mask");
        const QRectF window = PredictedSearchWindow();
        const cv::Mat& frame = ReadFrame(ImageProc::ToCvRect(window.toRect()));
        if (window.right() >= frame.cols || window.bottom() >= frame.rows || window.width() <= 0
            || window.height() <= 0)
            return fail("the search window left the picture");
        // A picture without any contrast (a blank frame) holds nothing to follow.
        cv::Scalar mean, deviation;
        cv::meanStdDev(frame(ImageProc::ToCvRect(window.toRect())), mean, deviation);
        if (deviation[0] < 0.5 && deviation[1] < 0.5 && deviation[2] < 0.5) {
            AddToHistory(mPredicted);
            return 1;
        }
        QVector<MatchLocation> background;
        BackgroundSubtractionMatch(background);
        QVector<MatchLocation> correlation;
        if (CorrelationMatch(correlation) != 0)
            return fail("the correlation match failed");
        // The foreground says where the object is; the template's correlation, fitted below a pixel,
        // where its centre is. A foreground far from every correlation peak is taken as it is.
        QPointF centre;
        if (!correlation.isEmpty() || !background.isEmpty()) {
            const MatchLocation* pick = correlation.isEmpty() ? nullptr : &correlation.front();
            if (!background.isEmpty()) {
                const QPointF coarse = CentreOfMatch(background.front(), false);
                const double reach = std::max(mObjectRect.width(), mObjectRect.height()) / 2.0;
                double nearest = reach;
                pick = nullptr;
                for (const MatchLocation& candidate : qAsConst(correlation)) {
                    const QPointF at = CentreOfMatch(candidate, true);
                    const double distance = std::hypot(at.x() - coarse.x(), at.y() - coarse.y());
                    if (distance <= nearest) {
                        nearest = distance;
                        pick = &candidate;
                    }
                }
                centre = coarse;
            }
            if (pick)
                centre = CorrelationPeak(*pick);
            double score = -1.0;
            centre = ReferencePeak(centre, score);
            // The object as first selected no longer matches from one frame to the next: something
            // covers it. It goes on along its path for a few frames, its template kept, then is lost.
            // Partly outside the picture, the visible part's centre is not the object's: it goes on
            // along its path until that leaves the picture too.
            const bool pastTheEdge = score == ReachesPastTheEdge && mReferenceScore >= 0.0;
            const bool covered
                = score >= 0.0 && mReferenceScore >= 0.0 && score < mReferenceScore - CoveredScoreDrop;
            if (pastTheEdge || covered) {
                const bool outside = mPredicted.x() < 0 || mPredicted.y() < 0
                    || mPredicted.x() > frame.cols - 1 || mPredicted.y() > frame.rows - 1;
                if (outside || ++mCoveredFrames > MaximumCoveredFrames) {
                    AddToHistory(mPredicted);
                    return 1;
                }
                x = mPredicted.x();
                y = mPredicted.y();
                AddToHistory(mPredicted);
                return 0;
            }
            if (score >= 0.0)
                mReferenceScore = score;
            mCoveredFrames = 0;
        } else {
            // Keep searching along the predicted path rather than towards the caller's value.
            AddToHistory(mPredicted);
            return 1;
        }
        x = centre.x();
        y = centre.y();
        // The rectangle whose centre the found one is, to the nearest pixel: the next template is cut
        // around the object, so that the match does not drift along the run.
        const int width = mObjectRect.width();
        const int height = mObjectRect.height();
        mObjectRect = QRect(
            int(std::lround(x - (width - 1) / 2.0)), int(std::lround(y - (height - 1) / 2.0)), width, height);
        CutTemplate(&centre);
        AddToHistory(centre);
        return 0;
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::ProcessFrame", error);
        return 4;
    }
}

QPixmap TrackingAlgorithm::GetObjectImage(const QRect&, const QPixmap&, IFrameProvider*, double)
{
    const cv::Rect object = ImageProc::ToCvRect(mObjectRect);
    return cvMatToQPixmap(ImageProc::AcquireTemplate(ReadFrame(object), object));
}

void TrackingAlgorithm::Release()
{
    mImages->mModel.release();
    mImages->mBlurred.clear();
    mImages->mBlurredFrame.reset();
}

QSizeF TrackingAlgorithm::GetMinimumObjectSize()
{
    return QSizeF(8, 8);
}

bool TrackingAlgorithm::HasBackgroundModel() const
{
    return !mImages->mModel.empty();
}

void TrackingAlgorithm::AddToHistory(const QPointF& position)
{
    mHistory[0] = mHistory[1];
    mHistory[1] = mHistory[2];
    mHistory[2] = position;
    mPredicted = 2.5 * mHistory[2] - 2.0 * mHistory[1] + 0.5 * mHistory[0];
}

QRectF TrackingAlgorithm::PredictedSearchWindow() const
{
    const int a = mSearchFactor * mObjectRect.width();
    const int b = mSearchFactor * mObjectRect.height();
    QRectF window(mPredicted.x() - a, mPredicted.y() - b, 2 * a, 2 * b);
    const int columns = mImages->mFrame.cols;
    const int rows = mImages->mFrame.rows;
    if (window.left() < 0)
        window.setLeft(0);
    if (window.top() < 0)
        window.setTop(0);
    if (window.right() > columns - 1)
        window.setRight(columns - 1);
    if (window.bottom() > rows - 1)
        window.setBottom(rows - 1);
    return window;
}

bool TrackingAlgorithm::GetFrame(
    double time, cv::Mat& frame, const cv::Rect& area, std::shared_ptr<BlurredFrame>* blurred)
{
    if (blurred)
        blurred->reset();
    QImage image;
    if (mProvider)
        mProvider->GetFrameImage(image, time);
    if (!mBlur || image.isNull()) {
        frame = QImageToCvMat(image);
        return !frame.empty();
    }
    // A frame source that keeps its frames hands the same picture again for the same frame: it is
    // blurred once for all the tracked frames that train on it, where they read it. The frames kept
    // are never written.
    const qint64 key = image.cacheKey();
    std::deque<std::pair<qint64, std::shared_ptr<BlurredFrame>>>& kept = mImages->mBlurred;
    std::shared_ptr<BlurredFrame> found;
    for (const auto& [keptKey, keptFrame] : kept)
        if (keptKey == key) {
            found = keptFrame;
            break;
        }
    if (!found) {
        // The frame that drops out lends its buffers to the new one when no one else holds it.
        std::shared_ptr<BlurredFrame> fresh;
        while (kept.size() >= KeptBlurredFrames) {
            if (kept.front().second.use_count() == 1)
                fresh = std::move(kept.front().second);
            kept.pop_front();
        }
        if (!fresh)
            fresh = std::make_shared<BlurredFrame>();
        if (!fresh->Assign(image)) {
            frame = QImageToCvMat(image);
            return !frame.empty();
        }
        kept.emplace_back(key, fresh);
        found = std::move(fresh);
    }
    if (!found->Prepare(area)) {
        frame = QImageToCvMat(image);
        return !frame.empty();
    }
    frame = found->Pixels();
    if (blurred)
        *blurred = std::move(found);
    return true;
}

const cv::Mat& TrackingAlgorithm::ReadFrame(const cv::Rect& area) const
{
    if (mImages->mBlurredFrame)
        mImages->mBlurredFrame->Prepare(area);
    return mImages->mFrame;
}

bool TrackingAlgorithm::PrepareForegroundMask(double time)
{
    try {
        mImages->mModel
            = cv::createBackgroundSubtractorMOG2(mHistoryLength, MogVarianceThreshold, mDetectShadows);
        mImages->mModel->setNMixtures(mMixtureCount);
        const double period = mFramePeriod;
        double first = std::max(mMovieStart, time - (mHistoryLength / 2) * period);
        // Near the end the window moves back, so that the last frames still train on ten frames.
        const double last = first + (mHistoryLength - 1) * period;
        const bool hasEnd = mMovieEnd >= mMovieStart;
        if (hasEnd && last > mMovieEnd + period / 10)
            first = std::max(mMovieStart, mMovieEnd - (mHistoryLength - 1) * period);
        // The model learns each pixel on its own, and only the search window's foreground is looked
        // at: it learns the window and a margin the clean-up below cannot cross.
        const cv::Size frameSize(mImages->mFrame.cols, mImages->mFrame.rows);
        const cv::Rect wholeFrame(0, 0, frameSize.width, frameSize.height);
        cv::Rect region = ImageProc::ToCvRect(PredictedSearchWindow().toRect());
        region = cv::Rect(region.x - ModelMargin, region.y - ModelMargin, region.width + 2 * ModelMargin,
                     region.height + 2 * ModelMargin)
            & wholeFrame;
        if (region.empty())
            region = wholeFrame;
        cv::Mat training, colour, discarded;
        std::shared_ptr<BlurredFrame> blurred;
        // The blurred frames hold their colours already; a frame that is not blurred is converted.
        const auto colours = [&](const cv::Mat& frame) -> cv::Mat {
            if (blurred) {
                const cv::Mat ready = blurred->Colour(region);
                if (!ready.empty())
                    return ready;
            }
            cv::cvtColor(frame(region), colour, cv::COLOR_BGRA2BGR);
            return colour;
        };
        for (int k = 0; k < mHistoryLength; ++k) {
            const double at = first + k * period;
            // A movie shorter than the window trains on what it has.
            if (std::fabs(at - time) < period / 10 || (hasEnd && at > mMovieEnd + period / 10))
                continue;
            if (!GetFrame(at, training, region, &blurred) || training.cols != frameSize.width
                || training.rows != frameSize.height)
                continue;
            mImages->mModel->apply(colours(training), discarded, -1);
        }
        cv::Mat current;
        if (!GetFrame(time, current, region, &blurred) || current.cols != frameSize.width
            || current.rows != frameSize.height) {
            qCWarning(trackerLog) << "TrackingAlgorithm::PrepareForegroundMask : no frame at" << time;
            return false;
        }
        cv::Mat mask;
        mImages->mModel->apply(colours(current), mask, -1);
        cv::Mat filtered, difference;
        for (int pass = 0; pass < MaximumCleanupPasses; ++pass) {
            cv::medianBlur(mask, filtered, 3);
            cv::subtract(mask, filtered, difference);
            double minimum = 0.0, maximum = 0.0;
            cv::minMaxLoc(difference, &minimum, &maximum);
            cv::swap(mask, filtered);
            if (minimum == maximum)
                break;
        }
        cv::dilate(mask, mask, cv::Mat(), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
            cv::morphologyDefaultBorderValue());
        mImages->mForeground = cv::Mat::zeros(frameSize, mask.type());
        mask.copyTo(mImages->mForeground(region));
        return true;
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::PrepareForegroundMask", error);
        return false;
    }
}

bool TrackingAlgorithm::SearchWindowInFrame(const char* caller, QRect& window) const
{
    window = PredictedSearchWindow().toRect();
    const cv::Mat& frame = mImages->mFrame;
    if (qint64(window.x()) + window.width() >= frame.cols
        || qint64(window.y()) + window.height() >= frame.rows || window.width() < 1 || window.height() < 1
        || window.x() < 0 || window.y() < 0) {
        qCWarning(trackerLog).nospace() << caller << " Predicted ROI: (" << window.x() << ", " << window.y()
                                        << "):(" << window.width() << "x" << window.height() << ")";
        return false;
    }
    return true;
}

int TrackingAlgorithm::BackgroundSubtractionMatch(QVector<MatchLocation>& candidates)
{
    candidates.clear();
    if (mImages->mModel.empty())
        return 4;
    QRect window;
    if (!SearchWindowInFrame("TrackingAlgorithm::BackgroundSubtractionMatch", window))
        return 4;
    try {
        const cv::Mat& mask = mImages->mForeground;
        const cv::Rect area = ImageProc::ToCvRect(window);
        cv::Mat map;
        cv::matchTemplate(mask(area), mImages->mShapeMask, map, cv::TM_CCORR_NORMED);
        const cv::Rect scored
            = ScoreArea(cv::Rect(area.x, area.y, map.cols, map.rows), cv::Size(mask.cols, mask.rows));
        cv::Mat scores = cv::Mat::zeros(scored.height, scored.width, map.type());
        map.copyTo(scores(cv::Rect(area.x - scored.x, area.y - scored.y, map.cols, map.rows)));
        // The zeros of the frame around the map count as scores too.
        double best = 0.0;
        cv::minMaxLoc(scores, nullptr, &best);
        best = std::max(best, 0.0);
        if (best < MinimumForegroundScore)
            return 1;
        cv::Mat peaks = ImageProc::LocalMaxima(scores);
        cv::threshold(peaks, peaks, BackgroundPeakShare * best, 0, cv::THRESH_TOZERO);
        candidates = ImageProc::FindMatchLocations(peaks, QRectF(), BackgroundCandidates);
        for (MatchLocation& candidate : candidates) {
            candidate.x += scored.x;
            candidate.y += scored.y;
        }
        return candidates.isEmpty() ? 1 : 0;
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::BackgroundSubtractionMatch", error);
        return 4;
    }
}

int TrackingAlgorithm::CorrelationMatch(QVector<MatchLocation>& candidates)
{
    candidates.clear();
    QRect window;
    if (!SearchWindowInFrame("TrackingAlgorithm::CorrelationMatch", window))
        return 4;
    try {
        const cv::Rect area = ImageProc::ToCvRect(window);
        cv::Mat map;
        cv::matchTemplate(ReadFrame(area)(area), mImages->mTemplate, map, cv::TM_CCORR_NORMED);
        const cv::Rect scored = ScoreArea(cv::Rect(area.x, area.y, map.cols, map.rows),
            cv::Size(mImages->mFrame.cols, mImages->mFrame.rows));
        cv::Mat scores = cv::Mat::zeros(scored.height, scored.width, map.type());
        map.copyTo(scores(cv::Rect(area.x - scored.x, area.y - scored.y, map.cols, map.rows)));
        mImages->mCorrelationScores = scores;
        mImages->mCorrelationOrigin = scored.tl();
        cv::Mat peaks = ImageProc::LocalMaxima(scores);
        double best = 0.0;
        cv::minMaxLoc(peaks, nullptr, &best);
        cv::threshold(peaks, peaks, best * mCorrelationThreshold, 0, cv::THRESH_TOZERO);
        candidates = ImageProc::FindMatchLocations(peaks, QRectF(), CorrelationCandidates);
        for (MatchLocation& candidate : candidates) {
            candidate.x += scored.x;
            candidate.y += scored.y;
        }
        return 0;
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::CorrelationMatch", error);
        return 4;
    }
}

QPointF TrackingAlgorithm::CentreOfMatch(const MatchLocation& match, bool clippedTemplate) const
{
    const QPoint clip = clippedTemplate ? mTemplateClip : QPoint();
    return QPointF(match.x + (mObjectRect.width() - 1) / 2.0 - clip.x(),
        match.y + (mObjectRect.height() - 1) / 2.0 - clip.y());
}

QPointF TrackingAlgorithm::ForegroundCentroid(const QPointF& centre) const
{
    const cv::Mat& mask = mImages->mForeground;
    if (mask.empty())
        return centre;
    // The object's rectangle around the match and a margin, inside the frame.
    const int width = mObjectRect.width();
    const int height = mObjectRect.height();
    const int margin = std::max(2, std::min(width, height) / 4);
    const int left = std::max(0, int(std::lround(centre.x() - width / 2.0)) - margin);
    const int top = std::max(0, int(std::lround(centre.y() - height / 2.0)) - margin);
    const int right = std::min(mask.cols, int(std::lround(centre.x() + width / 2.0)) + margin);
    const int bottom = std::min(mask.rows, int(std::lround(centre.y() + height / 2.0)) + margin);
    if (right <= left || bottom <= top)
        return centre;
    const cv::Moments moments = cv::moments(mask(cv::Rect(left, top, right - left, bottom - top)), true);
    // Too little foreground (a slow object the model learnt, noise) leaves the match as it is.
    constexpr double Quarter = 0.25;
    if (moments.m00 < Quarter * width * height * 0.785398)
        return centre;
    const QPointF centroid(left + moments.m10 / moments.m00, top + moments.m01 / moments.m00);
    // The centroid of a stray patch far from the match would take the run off the object.
    if (std::hypot(centroid.x() - centre.x(), centroid.y() - centre.y()) > std::max(width, height) / 2.0)
        return centre;
    return centroid;
}

QPointF TrackingAlgorithm::ReferencePeak(const QPointF& centre, double& score) const
{
    score = -1.0;
    const cv::Mat& reference = mImages->mReference;
    const cv::Mat& whole = mImages->mFrame;
    if (reference.empty() || whole.empty())
        return centre;
    // The object as it was first selected, looked for a few pixels around the estimate: the template
    // that follows the object is cut from the last frame and carries its error along; this one never
    // moves, so its peak keeps the run on the object's own centre.
    constexpr int Reach = 5;
    const int left = int(std::lround(centre.x() - (reference.cols - 1) / 2.0)) - Reach;
    const int top = int(std::lround(centre.y() - (reference.rows - 1) / 2.0)) - Reach;
    const cv::Rect area(left, top, reference.cols + 2 * Reach, reference.rows + 2 * Reach);
    if (area.x < 0 || area.y < 0 || area.x + area.width > whole.cols || area.y + area.height > whole.rows) {
        score = ReachesPastTheEdge;
        return centre;
    }
    cv::Mat scores;
    cv::matchTemplate(ReadFrame(area)(area), reference, scores, cv::TM_CCOEFF_NORMED);
    double best = 0.0;
    cv::Point at;
    cv::minMaxLoc(scores, nullptr, &best, nullptr, &at);
    score = best;
    // An object that changed its look (turned, grew, was partly hidden) is left to the follower.
    constexpr double SameObjectScore = 0.8;
    if (best < SameObjectScore || at.x == 0 || at.y == 0 || at.x == scores.cols - 1
        || at.y == scores.rows - 1)
        return centre;
    const auto offset = [](float before, float peak, float after) {
        const double curvature = double(before) - 2.0 * double(peak) + double(after);
        if (!(curvature < 0.0))
            return 0.0;
        return std::clamp(0.5 * (double(before) - double(after)) / curvature, -0.5, 0.5);
    };
    const float peak = scores.at<float>(at.y, at.x);
    const double dx = offset(scores.at<float>(at.y, at.x - 1), peak, scores.at<float>(at.y, at.x + 1));
    const double dy = offset(scores.at<float>(at.y - 1, at.x), peak, scores.at<float>(at.y + 1, at.x));
    return QPointF(
        area.x + at.x + dx + (reference.cols - 1) / 2.0, area.y + at.y + dy + (reference.rows - 1) / 2.0);
}

QPointF TrackingAlgorithm::CorrelationPeak(const MatchLocation& match) const
{
    const cv::Mat& scores = mImages->mCorrelationScores;
    const int column = int(match.x) - mImages->mCorrelationOrigin.x;
    const int row = int(match.y) - mImages->mCorrelationOrigin.y;
    MatchLocation refined = match;
    if (!scores.empty() && row >= 0 && row < scores.rows && column >= 0 && column < scores.cols) {
        // A parabola through the peak and its two neighbours, along each axis.
        const auto offset = [](float before, float peak, float after) {
            const double curvature = double(before) - 2.0 * double(peak) + double(after);
            if (!(curvature < 0.0))
                return 0.0;
            return std::clamp(0.5 * (double(before) - double(after)) / curvature, -0.5, 0.5);
        };
        const float peak = scores.at<float>(row, column);
        if (column > 0 && column + 1 < scores.cols)
            refined.x += offset(scores.at<float>(row, column - 1), peak, scores.at<float>(row, column + 1));
        if (row > 0 && row + 1 < scores.rows)
            refined.y += offset(scores.at<float>(row - 1, column), peak, scores.at<float>(row + 1, column));
    }
    return CentreOfMatch(refined, true);
}

void TrackingAlgorithm::CutTemplate(const QPointF* centre)
{
    mTemplateClip = QPoint(std::max(0, -mObjectRect.x()), std::max(0, -mObjectRect.y()));
    const cv::Mat& frame = mImages->mFrame;
    const int width = mObjectRect.width();
    const int height = mObjectRect.height();
    // The template's first pixel between pixels of the frame, and the whole pixel before it.
    const double firstX = centre ? centre->x() - (width - 1) / 2.0 : 0.0;
    const double firstY = centre ? centre->y() - (height - 1) / 2.0 : 0.0;
    const int wholeX = int(std::floor(firstX));
    const int wholeY = int(std::floor(firstY));
    const bool inside
        = wholeX >= 0 && wholeY >= 0 && wholeX + width + 1 < frame.cols && wholeY + height + 1 < frame.rows;
    if (centre && inside && !frame.empty()) {
        // Cut around the centre itself, between pixels: a template rounded to whole pixels each frame
        // walks off the object's centre along a run.
        const cv::Mat shift
            = (cv::Mat_<double>(2, 3) << 1.0, 0.0, firstX - wholeX, 0.0, 1.0, firstY - wholeY);
        const cv::Rect cut(wholeX, wholeY, width + 1, height + 1);
        cv::warpAffine(ReadFrame(cut)(cut), mImages->mTemplate, shift, cv::Size(width, height),
            cv::INTER_LINEAR | cv::WARP_INVERSE_MAP);
    } else {
        const cv::Rect object = ImageProc::ToCvRect(mObjectRect);
        mImages->mTemplate = ImageProc::AcquireTemplate(ReadFrame(object), object);
    }
    mImages->mShapeMask = ImageProc::CreateTemplateMask(ImageProc::ToCvRect(mObjectRect));
}
