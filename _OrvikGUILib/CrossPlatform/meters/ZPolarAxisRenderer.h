#pragma once
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <memory>

class QFont;
class QPainter;
class ZAngle;
class ZPolarAxis;
class ZTextElement;

// Draws the ticks and value labels of a polar axis and lays the labels out inside the arc: their font
// starts at a size that follows the radius and shrinks a pixel per pass while labels overlap or stick
// out of the room, down to the label element's minimum. Owned by the polar coordinate system; main
// thread only.
class ZPolarAxisRenderer
{
public:
    static constexpr int MaximumLabelFontPixelSize = 50;

    ZPolarAxisRenderer();
    ~ZPolarAxisRenderer();
    ZPolarAxisRenderer(const ZPolarAxisRenderer&) = delete;
    ZPolarAxisRenderer& operator=(const ZPolarAxisRenderer&) = delete;

    void SetAxis(ZPolarAxis* axis) { mAxis = axis; }
    ZPolarAxis* GetAxis() const { return mAxis; }

    void SetRect(const QRectF& rect);
    const QRectF& GetInnerRect() const { return mInnerRect; }
    const QRectF& GetOuterRect() const { return mOuterRect; }
    void SetCircleRect(const QRectF& square);
    const QRectF& GetCircleRect() const { return mCircleRect; }
    void SetBottomReserve(double pixels) { mBottomReserve = pixels; }
    double GetBottomReserve() const { return mBottomReserve; }
    void SetOuterRadiusRatio(double ratio);
    void SetMinorTickRatio(double ratio);
    void SetMajorTickRatio(double ratio);
    double GetOuterRadiusRatio() const { return mOuterRadiusRatio; }
    double GetMinorTickRatio() const { return mMinorTickRatio; }
    double GetMajorTickRatio() const { return mMajorTickRatio; }
    void SetShowScaleValues(bool show) { mShowScaleValues = show; }
    bool IsShowScaleValues() const { return mShowScaleValues; }
    void SetTickColor(const QColor& color) { mTickColor = color; }
    const QColor& GetTickColor() const { return mTickColor; }

    void SetLabelFont(const QFont& font);
    void SetLabelFormatter(const ZNumberFormatter& format);
    const ZNumberFormatter& GetLabelFormatter() const { return mLabelFormatter; }
    ZTextElement* GetLabelElement() const { return mLabelElement.get(); }

    void LayoutLabels();
    void AddLabel(double value);
    void Paint(QPainter* painter);
    void DrawScale(QPainter* painter);
    // The box of the arc for the sweep kind; leftAngle and topAngle are the angles of its left and top
    // extremes. Empty without an axis or radius; the inverted box of the largest ints for other sweeps.
    QRectF ArcBoundingRect(double* leftAngle = nullptr, double* topAngle = nullptr) const;

    const QStringList& GetLabelTexts() const { return mLabelTexts; }
    const QList<QRectF>& GetLabelRects() const { return mLabelRects; }
    // Passes of the last layout, for its bound.
    int GetLastLayoutPasses() const { return mLastLayoutPasses; }

    // The single steps of the layout.
    bool LabelsOverlap() const;
    void ClearLabelRects();
    int LabelFontPixelSize() const;
    void ApplyInsets();
    void CapLabelFontSize();

private:
    void SetLabelFontPixelSize(int size);
    // One pixel smaller, or the minimum with no further shrinking.
    void ShrinkLabelFont(bool& shrinkable);
    void DrawTick(QPainter* painter, const QTransform& base, double value, double inner, double outer) const;

    bool mShowScaleValues = true;
    ZPolarAxis* mAxis = nullptr;
    QRectF mInnerRect;
    QRectF mCircleRect;
    QRectF mOuterRect;
    double mOuterRadiusRatio = 1.0;
    double mMinorTickRatio = 1.0;
    double mMajorTickRatio = 1.0;
    int mLabelInset = 2;
    std::unique_ptr<ZTextElement> mLabelElement;
    QStringList mLabelTexts;
    QList<QRectF> mLabelRects;
    double mBottomReserve = 0.0;
    ZNumberFormatter mLabelFormatter;
    QColor mTickColor = Qt::black;
    int mLastLayoutPasses = 0;
};
