#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPredictionUITextProvider.h"

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QPointer>

class QKeyEvent;
class ZLinearAxis;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle2D;
}

// The base of the tools with which a student draws a prediction: an invisible box over the whole data
// area of one plot area with a pen cursor, whose presses derived tools turn into points of a prediction
// bundle that the owner creates and hands over. It holds the sample period that puts predicted x values
// on the sampling grid and the independent kind that decides how points are spaced. While a bundle is
// bound the renderers of the plot area do not scroll to follow new data; each gets its own setting back
// when the tool goes. Main thread only.
class ZPredictionDrawingTool : public ZAnnotationToolBase, public ZPredictionUITextProvider
{
    Q_OBJECT

public:
    // 0: points on a time axis are filled in at every sample period; 1: index axis; 2: any other axis,
    // or a time axis without a usable sample period.
    enum IndependentKind { TimeKind = 0, IndexKind = 1, OtherKind = 2 };

    ZPredictionDrawingTool(QGraphicsObject* parent, ZPlotArea* plotArea, const QString& undoText);
    ~ZPredictionDrawingTool() override;

    // Start drawing: the tool and its box shown with the pen cursor.
    void ReattachToGraph() override;
    // Stop drawing: both hidden, the open-hand cursor.
    void DetachFromGraph() override;

    // Binds the bundle the owner created: the sample period of its dependent measurement, and no
    // renderer of the plot area follows new data meanwhile. Not owned.
    void SetPredictionBundle(ZData::IDataBundle2D* bundle);
    ZData::IDataBundle2D* GetPredictionBundle() const { return mPredictionBundle; }

    // x put on the sampling grid of the period, converted to the horizontal axis's unit; x unchanged
    // when the period is unusable there.
    double SnapToSamplePeriod(const SamplingRate& period, double x) const;
    // The period in the horizontal axis's unit; the no-rate value when it cannot be converted.
    SamplingRate PeriodInAxisUnit(const SamplingRate& period) const;
    // Zero without unit, the largest period and the no-rate value are unusable, and so is a period that
    // is not a positive finite number.
    static bool IsUsablePeriod(const SamplingRate& period);

    const SamplingRate& GetSamplePeriod() const { return mSamplePeriod; }
    int GetIndependentKind() const { return mIndependentKind; }
    const QCursor& GetPenCursor() const { return mPenCursor; }
    const QPixmap& GetPenImage() const { return mPenImage; }
    const QString& GetUndoText() const { return mUndoText; }

    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

    // Raised with the tool and true when drawing starts, false when it stops.
    ZEvent<ZGraphTool*, bool> DrawingStateChanged;

protected:
    // The experiment control's sampling period of the measurement, in seconds, or the no-rate value.
    virtual SamplingRate QuerySamplingRate(const QUuid& measurementId) const;
    // The pen with its hot spot in the middle.
    QCursor CentredPenCursor() const;
    void SetIndependentKind(int kind) { mIndependentKind = kind; }
    // From the plot area's independent axis: time with equally spaced values 0, index 1, otherwise 2.
    int ComputeIndependentKind() const;

    QPointF mPressedPosition;
    bool mPressed = false;
    QPointer<ZLinearAxis> mDrawingAxis;
    ZData::IDataBundle2D* mPredictionBundle = nullptr;
    SamplingRate mSamplePeriod;
    double mLastX = 0.0;

private:
    void OnBoxKeyPressed(QKeyEvent* event);
    // Off records each renderer's own setting first; on gives it back (on for renderers added since).
    void SetRenderersFollowData(bool follow);

    int mIndependentKind = OtherKind;
    QPixmap mPenImage;
    QCursor mPenCursor;
    QString mUndoText;
    // By renderer id.
    QHash<QUuid, bool> mFollowedBefore;
    bool mFollowingSwitchedOff = false;
};
