#pragma once
#include "_OrvikGUILib/CrossPlatform/meters/ZAngle.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/ISaveRestoreState.h"

#include <QColor>
#include <QGraphicsWidget>

#include <memory>

class ZMeterVisualElements;
class ZPolarAxis;
class ZPolarAxisRenderer;
class ZPolarCoordinateSystem;

// The analog meter as a graphics widget: a bevelled dial, a scale of ticks and labels on an arc, a
// needle, optional statistics marks and a units label, in one of four styles (0 an edgewise thirty-
// degree arc, 1 a half circle, 2 a 270-degree arc open at the bottom, 3 a full circle). It knows no
// data: its owner gives it values, ranges, colours and switches. Its state (scale, value, label
// format) is saved for undo; style, colours and switches are the owner's. Main thread only.
class ZMeter : public QGraphicsWidget, public ISaveRestoreState
{
    Q_OBJECT
    Q_INTERFACES(ISaveRestoreState)

public:
    static constexpr int StyleCount = 4;
    // Steps through the tick table that a change of the tick marks may take.
    static constexpr int MaximumTickSteps = 12;

    explicit ZMeter(QGraphicsItem* parent = nullptr);
    ~ZMeter() override;

    void SetMeterStyle(int style);
    int GetMeterStyle() const { return mMeterStyle; }
    void SetRange(double low, double high);
    void GetValueRange(double& low, double& high) const;
    bool IsSymmetricRange() const { return mSymmetricRange; }
    void SetAngularData(bool on);
    bool IsAngularData() const { return mAngularData; }
    void SetAngleInDegrees(bool degrees);
    bool IsAngleInDegrees() const { return mAngleInDegrees; }
    void SetValue(double value);
    double GetValue() const;
    void SetMinMax(double minimum, double maximum);
    void SetMean(double mean);
    void SetStandardDeviation(double deviation);
    void SetNeedleColor(const QColor& color);
    void SetStatisticsColor(const QColor& color);
    void SetTickColor(const QColor& color);
    QColor GetTickColor() const;
    void SetFaceColor(const QColor& color);
    const QColor& GetFaceColor() const { return mFaceColor; }
    void SetShowStatistics(bool show);
    bool IsStatisticsShown() const;
    void SetShowMinMark(bool show);
    void SetShowMaxMark(bool show);
    void SetShowMeanLine(bool show);
    void SetShowSigmaBand(bool show);
    void SetShowMeterUnits(bool show);
    void SetShowScaleValues(bool show);
    void SetUnitsText(const QString& text);
    void SetNumberFormatter(const ZNumberFormatter& format);
    ZNumberFormatter GetLabelFormatter() const;
    int GetLabelExponent() const;
    int GetLabelDecimals() const;
    void SetManualTicks(bool manual);
    bool IsManualTicks() const;
    void SetTicksEndOnEndPoints(bool on);
    bool GetTicksEndOnEndPoints() const;
    void IncreaseTickMarks();
    void DecreaseTickMarks();
    double GetMajorDivisionCount() const;
    void GetAngles(ZAngle& start, ZAngle& end) const;
    QRectF GetScaleRect() const;

    void LayoutMeter(const QRectF& rect);
    void FitArcToRect();
    void FitCircleInRect(const QRectF& rect);
    void DrawFace(QPainter* painter);
    void ConfigureLabelFormatter(ZNumberFormatter& format) const;
    void RefreshLabelFormatter();

    ZPolarCoordinateSystem* GetCoordinateSystem() const { return mCoordinates.get(); }
    ZPolarAxis* GetAxis() const { return mAxis; }
    ZPolarAxisRenderer* GetRenderer() const { return mRenderer; }
    ZMeterVisualElements* GetVisualElements() const { return mVisualElements.get(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ISaveRestoreState: the axis, the needle value and the label format.
    void SaveState(QDomElement& element) override;
    void RestoreState(QDomElement& element) override;

signals:
    void UnitRangeChanged();

protected slots:
    void SlotVisualElementsNeedToUpdate();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    virtual void CreateVisualElements();

private:
    void ChangeTickMarks(bool finer);

    double mFaceRingRatio = 0.98;
    double mFaceClipRatio = 0.97;
    double mMajorTickRatio = 0.1;
    double mMinorTickRatio = 0.04;
    double mBottomReserve = 20.0;
    double mScaleRadiusRatio = 0.96;
    bool mAngleInDegrees = true;
    std::unique_ptr<ZPolarCoordinateSystem> mCoordinates;
    ZPolarAxisRenderer* mRenderer = nullptr;
    ZPolarAxis* mAxis = nullptr;
    std::unique_ptr<ZMeterVisualElements> mVisualElements;
    int mMeterStyle = 1;
    bool mAngularData = false;
    bool mSymmetricRange = true;
    QColor mFaceColor { 225, 225, 225, 255 };
};
