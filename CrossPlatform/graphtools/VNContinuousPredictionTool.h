#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPredictionDrawingTool.h"

#include <QVector>

class ZMouseReleaseEventArgs;

// The free-hand prediction tool (kind 10): a stroke dragged across the plot area becomes points of
// the prediction bundle, each move one undoable data change on the edit stack, and the end of the
// stroke raises the sketch-finished event (ToolBundleEvent) so that the owner records the sketch as
// one step. On a time axis with a sampling period (mode 0) the stroke is sampled at every period along
// the straight line to the pen; on an index axis (mode 1) each move adds the pen point snapped to the
// period; otherwise (mode 2) the pen point itself. Main thread only.
class VNContinuousPredictionTool : public ZPredictionDrawingTool
{
    Q_OBJECT

public:
    // Samples one move may add in mode 0 before the pen point; the rest of a longer move is skipped.
    static constexpr int MaxSamplesPerMove = 10000;
    static constexpr double Tolerance = 1e-9;

    VNContinuousPredictionTool(QGraphicsObject* parent, ZPlotArea* plotArea, const QString& text);
    ~VNContinuousPredictionTool() override;

    // The press starts a stroke at the position (box coordinates).
    void OnPenPressed(QPointF& position);
    // The pen moved by the offset while the left button is held.
    void OnPenMoved(unsigned int reason, QPointF movement);
    void OnPenReleased(bool& accepted, ZMouseReleaseEventArgs& arguments);

    // The drawing mode: 0 sampled, 1 snapped, 2 free.
    int GetDrawingMode() const { return GetIndependentKind(); }
    // x on the sampling grid, p × round(x / p); x unchanged without a usable period.
    double SnapX(double x) const;
    bool IsDrawing() const { return mPressed; }
    double GetNextSampleX() const { return mNextSampleX; }
    QPointF GetPenPosition() const { return mPenPosition; }
    double GetFirstX() const { return mFirstX; }
    double GetFirstY() const { return mFirstY; }

private:
    // The pen's values through the horizontal axis and the sketch axis.
    bool PenValues(double& x, double& y) const;
    double Period() const;
    // x on the grid of period p; x itself for no usable period.
    static double SnapTo(double x, double p);
    // Mode 0: the samples from the next sample x to xs, then the pen point, in place of the vectors'
    // contents.
    void SampleTo(double xs, double y, double p, QVector<ZDataValue>& xValues, QVector<ZDataValue>& yValues);

    double mFirstX = 0;
    double mFirstY = 0;
    ZDataValue mLastSampleX;
    ZDataValue mLastSampleY;
    double mNextSampleX = 0;
    QPointF mPenPosition;
    // What Period() was worked out from; NaN rates never match, so they are worked out each time.
    struct PeriodKey
    {
        double mValue = 0;
        int32_t mUnit = 0;
        bool mUnset = false;
        bool mImaginary = false;
        int mAxisKind = 0;
        bool operator==(const PeriodKey& other) const
        {
            return mValue == other.mValue && mUnit == other.mUnit && mUnset == other.mUnset
                && mImaginary == other.mImaginary && mAxisKind == other.mAxisKind;
        }
    };
    mutable PeriodKey mPeriodKey;
    mutable double mPeriod = 0;
    mutable bool mPeriodKnown = false;
};
