#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IAutoTracker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/MatchLocation.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QVector>

#include <memory>

class BlurredFrame;

namespace cv {
class Mat;
template <typename T> class Rect_;
using Rect = Rect_<int>;
}

// The automatic tracker behind the automatic tracking tool. Each frame is searched inside a window
// around a predicted position twice: the foreground of a background model learnt there from the
// frames around it, correlated with an ellipse of the object's size, and the frame correlated with the
// object's pixels from the previous frame; the foreground's best candidate wins. A constant-
// acceleration predictor over the last three positions places the next window. Owned by the tool
// through IAutoTracker; it keeps no reference to tracked objects or the overlay. Main thread.
class TrackingAlgorithm : public IAutoTracker
{
public:
    TrackingAlgorithm();
    ~TrackingAlgorithm() override;

    int Prepare(const QRect& object, const QPixmap& frame, IFrameProvider* provider, double frameRate,
        double movieStart, double movieEnd, double time, const QString& name) override;
    int SetObjectRect(const QRect& object) override;
    int ProcessFrame(const QPixmap& frame, double time, void* reserved, double& x, double& y) override;
    void OnTrackingFailed() override { }
    QPixmap GetObjectImage(
        const QRect& selection, const QPixmap& frame, IFrameProvider* provider, double time) override;
    void Release() override;
    QSizeF GetMinimumObjectSize() override;

    QRect GetObjectRect() const { return mObjectRect; }
    QPointF GetPredictedPosition() const { return mPredicted; }
    // Drops the oldest position, appends this one and predicts the next.
    void AddToHistory(const QPointF& position);
    // Four times the object's size around the prediction, clipped to the current frame.
    QRectF PredictedSearchWindow() const;
    bool HasBackgroundModel() const;

private:
    struct Images;

    // The frame at the time. A run's frames are blurred, by the frame, only inside the area asked for
    // (none for an empty one); the current frame's blur, when it is one, goes to `blurred`.
    bool GetFrame(
        double time, cv::Mat& frame, const cv::Rect& area, std::shared_ptr<BlurredFrame>* blurred = nullptr);
    // The current frame, its blur made ready inside the area; reads of it go through here.
    const cv::Mat& ReadFrame(const cv::Rect& area) const;
    bool PrepareForegroundMask(double time);
    int BackgroundSubtractionMatch(QVector<MatchLocation>& candidates);
    int CorrelationMatch(QVector<MatchLocation>& candidates);
    // The object's centre for a match at the template's top-left corner: a span of w pixels from pixel
    // 0 has its centre at (w - 1) / 2, and a template clipped at the frame's left or top edge starts
    // inside the object's rectangle.
    QPointF CentreOfMatch(const MatchLocation& match, bool clippedTemplate) const;
    // Below a pixel: the centroid of the foreground around a match, or the peak of the correlation
    // surface fitted through its neighbours.
    QPointF ForegroundCentroid(const QPointF& centre) const;
    QPointF CorrelationPeak(const MatchLocation& match) const;
    // The selection's object looked for around the estimate; its match score, or -1 where it was not
    // looked for.
    QPointF ReferencePeak(const QPointF& centre, double& score) const;
    // The search window in whole pixels; false (with a log line naming the caller) when it has no
    // area or reaches beyond the frame.
    bool SearchWindowInFrame(const char* caller, QRect& window) const;
    // From the object's rectangle, or around a centre found between pixels.
    void CutTemplate(const QPointF* centre = nullptr);

    IFrameProvider* mProvider = nullptr;
    double mFramePeriod = 0.0;
    double mMovieStart = 0.0;
    double mMovieEnd = 0.0;
    double mCurrentTime = 0.0;
    QRect mObjectRect;
    // Where the template's first pixel lies in the object's rectangle (past a left or top edge).
    QPoint mTemplateClip;
    // How well the selection's object matched in the last frame it was seen whole; -1 before.
    double mReferenceScore = -1.0;
    int mCoveredFrames = 0;
    int mSearchFactor = 2;
    double mCorrelationThreshold = 0.7;
    bool mBlur = false;
    QPointF mHistory[3];
    QPointF mPredicted;
    int mMixtureCount = 6;
    int mHistoryLength = 10;
    bool mDetectShadows = true;
    std::unique_ptr<Images> mImages;
};
