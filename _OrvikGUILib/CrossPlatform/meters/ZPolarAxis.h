#pragma once
#include "_OrvikGUILib/CrossPlatform/meters/ZAngle.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/xml/ISaveRestoreState.h"

#include <QPointF>
#include <QRectF>

// The scale of an analog meter laid on a circle: the linear scale values (range and ticks) mapped
// onto the angles from the start to the end of the arc, the tick count that suits the arc's length,
// and, for rotary values shown at their own angle, a table of angular tick spacings. It saves the
// scale and whether the ticks end on the end points; the meter sets angles and flags again itself.
// Owned by the polar coordinate system; main thread only.
class ZPolarAxis : public ISaveRestoreState
{
public:
    enum SweepKind { ThirtyDegreeArc = 0, HalfCircle = 1, OpenAtBottom = 2, FullCircle = 3, OtherSweep = 4 };

    struct TickInfo
    {
        int mMinorPerMajor = 0;
        int mMajorCount = 0;
        double mFirstTick = 0.0;
        double mDivisionSize = 0.0;
    };

    // A loaded or drawn scale never has more major divisions than this.
    static constexpr int MaximumMajorDivisions = 50;
    static constexpr int MaximumMinorDivisions = 10;
    // Angular ticks of 15 degrees with a minor tick per degree.
    static constexpr int MaximumAngularMinorDivisions = 15;

    ZPolarAxis();
    ~ZPolarAxis() override;

    void SetAngles(const ZAngle& start, const ZAngle& end);
    const ZAngle& GetStartAngle() const { return mStart; }
    const ZAngle& GetEndAngle() const { return mEnd; }
    void SetCounterClockwise(bool counterClockwise);
    bool IsCounterClockwise() const { return mCounterClockwise; }
    void SetRange(double low, double high);
    void SetManualTicks(bool manual);
    bool IsManualTicks() const;
    void SelectCoarserTicks();
    void SelectFinerTicks();
    void SetAngularData(bool angular) { mAngularData = angular; }
    bool IsAngularData() const { return mAngularData; }
    void SetAngleInDegrees(bool degrees) { mAngleInDegrees = degrees; }
    bool IsAngleInDegrees() const { return mAngleInDegrees; }
    void SetTicksEndOnEndPoints(bool on) { mTicksEndOnEndPoints = on; }
    bool GetTicksEndOnEndPoints() const { return mTicksEndOnEndPoints; }

    void SetGeometry(const QRectF& square);
    const QRectF& GetRect() const { return mRect; }
    const QPointF& GetCenter() const { return mCenter; }
    double GetRadius() const { return mRadius; }

    ZAngle AngleOfValue(double value) const;
    // The value span that the arc shows.
    void GetValueRange(double& low, double& high) const;
    QPointF PointAtAngle(const ZAngle& angle) const;
    int GetSweepKind() const;
    TickInfo GetTickInfo() const;
    double GetMajorDivisionSize() const;
    // Held to 0 .. MaximumMajorDivisions, so that every loop over the ticks stays bounded.
    int GetMajorDivisionCount() const;
    double GetTickEnd() const;
    const ZLinearScaleValues& GetScale() const { return mScale; }
    const ZAngle& GetDegreesPerUnit() const { return mDegreesPerUnit; }

    void FitTickCount();
    void UpdateDegreesPerUnit();
    void FitAngularTicks();
    TickInfo ComputeAngularTicks(const ZAngle& a, const ZAngle& b) const;
    int GetAngularTickChoice() const { return mAngularTickChoice; }

    // ISaveRestoreState
    void SaveState(QDomElement& element) override;
    // A scale that could not be drawn (bounds not finite or not ordered, no division size, major or
    // minor counts out of bounds) is fitted afresh, with a log line.
    void RestoreState(QDomElement& element) override;

private:
    void ApplyDirection();
    bool HasDrawableScale() const;
    int MinorLimit() const;
    void RefitRestoredScale();

    ZAngle mStart { -1, true };
    ZAngle mEnd { -1, true };
    ZAngle mDegreesPerUnit { 0.0, false };
    double mRadius = 0.0;
    bool mAngularData = false;
    bool mAngleInDegrees = true;
    bool mCounterClockwise = false;
    bool mTicksEndOnEndPoints = true;
    QRectF mRect;
    QPointF mCenter;
    int mAngularTickChoice = 0;
    ZLinearScaleValues mScale;
};
