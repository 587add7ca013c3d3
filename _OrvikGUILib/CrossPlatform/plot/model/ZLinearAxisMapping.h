#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/IScaleValueControllerOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QPointF>
#include <QRectF>

// The arithmetic of a linear axis without its widget: the range held by the scale values, the limits
// and locks, the pixel extent and the mapping between values and pixels, and the rules by which live
// scrolling, panning, zooming, centring and stretching choose a new range. The axis widget forwards
// its events here, then lays out its labels and tells its customers; whether to tell them is its own
// business, so these calls only answer whether the range changed.
// Threading: the thread of the axis, the main thread.
class ZLinearAxisMapping : public IScaleValueControllerOwner
{
public:
    // The behaviour settings an axis stores for its owner and its gestures.
    struct Behavior
    {
        int mScrollMode = 0;
        bool mTranslationLocked = false;
        bool mScalingLocked = false;
        bool mKeepZeroInView = false;
        bool mSnapToZero = true;
        double mSnapDistance = 10.0; // pixels
        bool mHasLowerLimit = false;
        double mLowerLimit = -100.0;
        bool mHasUpperLimit = false;
        double mUpperLimit = 100.0;
    };

    // What a stretch gesture remembers of its press.
    struct DragStart
    {
        QPointF mPoint;
        double mZeroPixel = 0.0;
        double mGrabValue = 0.0;
        int mZone = 0;
        double mPixelsPerUnit = 1.0;
        ZLinearScaleValues::Snapshot mScale;
    };

    enum class Outcome { Refused, Unchanged, Changed };

    explicit ZLinearAxisMapping(bool horizontal);
    ~ZLinearAxisMapping() override;

    ZLinearScaleValues& GetScaleValues() { return mScaleValues; }
    const ZLinearScaleValues& GetScaleValues() const { return mScaleValues; }
    double GetMinimum() const { return mScaleValues.GetMinimum(); }
    double GetMaximum() const { return mScaleValues.GetMaximum(); }

    // The item's rectangle; the snap distance follows its length.
    void SetGeometry(const QRectF& rect);
    QRectF GetGeometry() const { return mGeometry; }
    double GetAxisLength() const;
    void UpdatePixelsPerUnit();
    double GetPixelsPerUnit() const { return mPixelsPerUnit; }
    double GetThreePixelSpan() const { return mThreePixelSpan; }

    double ValueToPixel(double value) const;
    double PixelToValue(double pixel) const;
    double PixelsToValueSpan(int pixels) const;
    double ValueSpanToPixels(double span) const;
    double PixelsToValueSpanForRange(int pixels, double lo, double hi) const;

    bool ClampToLimits(double& minimum, double& maximum) const;
    // False and nothing changed for non-finite ends (and the largest doubles unless allowed) or a
    // range the scale values refuse; true when the range changed. Reversed ends are swapped.
    bool SetRange(double a, double b, bool allowLargest = false);
    // Grows or moves the range by the scroll mode so that lo .. hi shows; true when it moved.
    bool ScrollToIncludeRange(double lo, double hi);
    // Delta in values as the pointer moves: positive moves the content right or down.
    bool TranslateByValue(double delta);
    Outcome ZoomAboutValue(double factor, double anchor);
    bool CenterOnZero();
    bool StartAtZero();

    DragStart BeginDrag(const QPointF& point) const;
    // A stretch step from the press to the pointer; Refused leaves the press point where it was.
    Outcome StretchByDrag(const DragStart& start, const QPointF& pointer);

    // The fixed decimals of the labels for the current major division size.
    int ComputeLabelDecimals(bool integerScaleValues) const;

    Behavior mBehavior;
    int mMinimumMajorDivisions;
    int mMaximumMajorDivisions;
    bool mUsesFixedIndependentRange = false;

    int GetMinimumMajorDivisionCount() const override;
    int GetMaximumMajorDivisionCount() const override;
    bool IsHorizontal() const override;
    bool UsesFixedIndependentRange() const override;

private:
    // Clamps, hands the candidate to the scale values and updates the pixel scale.
    bool ApplyCandidate(double minimum, double maximum);
    double AlongAxis(const QPointF& point) const;

    bool mHorizontal;
    ZLinearScaleValues mScaleValues;
    QRectF mGeometry;
    double mPixelsPerUnit = 1.0;
    double mThreePixelSpan = 3.0;
};
