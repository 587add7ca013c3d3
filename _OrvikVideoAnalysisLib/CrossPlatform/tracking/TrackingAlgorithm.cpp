#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/TrackingAlgorithm.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcTemplates.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSizeF>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/background_segm.hpp>

#include <cmath>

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
} // namespace

struct TrackingAlgorithm::Images
{
    cv::Mat mTemplate;
    cv::Mat mShapeMask;
    cv::Mat mFrame;
    cv::Ptr<cv::BackgroundSubtractorMOG2> mModel;
    cv::Mat mForeground;
    cv::Mat mBackground;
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
        if (!GetFrame(time, mImages->mFrame)) {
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
        const bool hasFrame = GetFrame(time, mImages->mFrame);
        mCurrentTime = time;
        if (!hasFrame)
            return fail("no frame at this time");
        if (!PrepareForegroundMask(time))
            return fail("no foreground mask");
        const QRectF window = PredictedSearchWindow();
        const cv::Mat& frame = mImages->mFrame;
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
        OffsetLocations(background);
        QVector<MatchLocation> correlation;
        if (CorrelationMatch(correlation) != 0)
            return fail("the correlation match failed");
        OffsetLocations(correlation);
        const MatchLocation* chosen = !background.isEmpty()
            ? &background.front()
            : (!correlation.isEmpty() ? &correlation.front() : nullptr);
        if (!chosen) {
            // Keep searching along the predicted path rather than towards the caller's value.
            AddToHistory(mPredicted);
            return 1;
        }
        x = chosen->x;
        y = chosen->y;
        const int halfWidth = mObjectRect.width() / 2;
        const int halfHeight = mObjectRect.height() / 2;
        mObjectRect
            = QRectF(x - halfWidth, y - halfHeight, mObjectRect.width(), mObjectRect.height()).toRect();
        CutTemplate();
        AddToHistory(QPointF(x, y));
        return 0;
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::ProcessFrame", error);
        return 4;
    }
}

QPixmap TrackingAlgorithm::GetObjectImage(const QRect&, const QPixmap&, IFrameProvider*, double)
{
    return cvMatToQPixmap(ImageProc::AcquireTemplate(mImages->mFrame, ImageProc::ToCvRect(mObjectRect)));
}

void TrackingAlgorithm::Release()
{
    mImages->mModel.release();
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

bool TrackingAlgorithm::GetFrame(double time, cv::Mat& frame)
{
    QImage image;
    if (mProvider)
        mProvider->GetFrameImage(image, time);
    frame = QImageToCvMat(image);
    if (mBlur && !frame.empty()) {
        try {
            cv::Mat blurred;
            cv::GaussianBlur(frame, blurred, cv::Size(5, 5), 0, 0, cv::BORDER_DEFAULT);
            frame = blurred;
        } catch (const cv::Exception& error) {
            LogImageError("TrackingAlgorithm::GetFrame", error);
        }
    }
    return !frame.empty();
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
        cv::Mat training, colour, discarded;
        for (int k = 0; k < mHistoryLength; ++k) {
            const double at = first + k * period;
            // A movie shorter than the window trains on what it has.
            if (std::fabs(at - time) < period / 10 || (hasEnd && at > mMovieEnd + period / 10))
                continue;
            if (!GetFrame(at, training))
                continue;
            cv::cvtColor(training, colour, cv::COLOR_BGRA2BGR);
            mImages->mModel->apply(colour, discarded, -1);
        }
        cv::Mat current;
        if (!GetFrame(time, current)) {
            qCWarning(trackerLog) << "TrackingAlgorithm::PrepareForegroundMask : no frame at" << time;
            return false;
        }
        cv::cvtColor(current, colour, cv::COLOR_BGRA2BGR);
        cv::Mat& mask = mImages->mForeground;
        mImages->mModel->apply(colour, mask, -1);
        cv::Mat background;
        mImages->mModel->getBackgroundImage(background);
        if (!background.empty())
            cv::cvtColor(background, mImages->mBackground, cv::COLOR_BGR2BGRA);
        cv::Mat filtered, difference;
        for (int pass = 0; pass < MaximumCleanupPasses; ++pass) {
            cv::medianBlur(mask, filtered, 3);
            cv::subtract(mask, filtered, difference);
            double minimum = 0.0, maximum = 0.0;
            cv::minMaxLoc(difference, &minimum, &maximum);
            mask = filtered.clone();
            if (minimum == maximum)
                break;
        }
        cv::dilate(mask, mask, cv::Mat(), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
            cv::morphologyDefaultBorderValue());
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
        const cv::Mat mask = mImages->mForeground.clone();
        const cv::Rect area = ImageProc::ToCvRect(window);
        cv::Mat map;
        cv::matchTemplate(mask(area), mImages->mShapeMask, map, cv::TM_CCORR_NORMED);
        cv::Mat full = cv::Mat::zeros(mImages->mFrame.rows, mImages->mFrame.cols, map.type());
        map.copyTo(full(cv::Rect(area.x, area.y, map.cols, map.rows)));
        double best = 0.0;
        cv::minMaxLoc(full, nullptr, &best);
        if (best < MinimumForegroundScore)
            return 1;
        cv::Mat peaks = ImageProc::LocalMaxima(full.clone());
        cv::threshold(peaks, peaks, BackgroundPeakShare * best, 0, cv::THRESH_TOZERO);
        candidates = ImageProc::FindMatchLocations(peaks, QRectF(), BackgroundCandidates);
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
        cv::matchTemplate(mImages->mFrame(area), mImages->mTemplate, map, cv::TM_CCORR_NORMED);
        cv::Mat full = cv::Mat::zeros(mImages->mFrame.rows, mImages->mFrame.cols, map.type());
        map.copyTo(full(cv::Rect(area.x, area.y, map.cols, map.rows)));
        cv::Mat peaks = ImageProc::LocalMaxima(full.clone());
        double best = 0.0;
        cv::minMaxLoc(peaks, nullptr, &best);
        cv::threshold(peaks, peaks, best * mCorrelationThreshold, 0, cv::THRESH_TOZERO);
        candidates = ImageProc::FindMatchLocations(peaks, QRectF(), CorrelationCandidates);
        return 0;
    } catch (const cv::Exception& error) {
        LogImageError("TrackingAlgorithm::CorrelationMatch", error);
        return 4;
    }
}

void TrackingAlgorithm::OffsetLocations(QVector<MatchLocation>& candidates) const
{
    const int halfWidth = mObjectRect.width() / 2;
    const int halfHeight = mObjectRect.height() / 2;
    for (MatchLocation& candidate : candidates) {
        candidate.x += halfWidth;
        candidate.y += halfHeight;
    }
}

void TrackingAlgorithm::CutTemplate()
{
    mImages->mTemplate = ImageProc::AcquireTemplate(mImages->mFrame, ImageProc::ToCvRect(mObjectRect));
    mImages->mShapeMask = ImageProc::CreateTemplateMask(ImageProc::ToCvRect(mObjectRect));
}
