#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGradientBandFill.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZLineImageCache.h"
#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsWidget>
#include <QPen>

class ZLinearAxis;
class ZPlotArea;
class ZTwoDimensionDataRender;

// A marker of one value on a graph's plot area: a line across the data area where the value lies on
// its axis, an arrow from the axis side and a label "name: value unit". Kinds: 0 hard threshold, 1
// soft threshold (optionally shaded as a band), 2 upper limit (box on the lower-value side), 3 lower
// limit (box on the higher-value side), 4 count (draws nothing; the text carries a whole number).
// Its parent item is the 2D renderer's parent widget, or else the owner's data area. The label is
// plain text. GUI thread only.
class ZSingleValueRenderer : public QGraphicsWidget,
                             public ZDataRenderBasicProperties,
                             public ZLinearAxisCustomer,
                             public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum SingleValueKind { HardThreshold = 0, SoftThreshold = 1, UpperLimit = 2, LowerLimit = 3, Count = 4 };

    ZSingleValueRenderer(QGraphicsItem* parent, ZTwoDimensionDataRender* renderer, ZLinearAxis* axis,
        ZPlotArea* owner, const QString& name, const ZDataValue& value, int unit, int kind,
        const QColor& colour, double opacity = 1.0, const QFont& labelFont = QFont());
    ~ZSingleValueRenderer() override;

    static QString DefaultName(int kind);

    virtual void SetUnit(int unit);
    virtual void UpdateText();
    virtual void UpdateGeometry();

    void SetName(const QString& name);
    void SetValue(const ZDataValue& value);
    void SetBandValues(const ZDataValue& value);
    // Both at once, laid out once.
    void SetValueAndBand(const ZDataValue& value, const ZDataValue& band);
    void SetLabelFont(const QFont& font);
    void SetOwner(ZPlotArea* owner);
    void SetAxis(ZLinearAxis* axis);
    // The value's format; the text and the layout follow.
    void SetNumberFormatter(const ZNumberFormatter& formatter);
    const ZNumberFormatter& GetNumberFormatter() const { return mNumberFormatter; }
    void SetOpacity(double opacity);
    double GetOpacity() const { return mOpacity; }
    const ZDataValue& GetBandValue() const { return mLowBandValue; }
    // The anchor pixel of the value along the axis; needs the axis.
    double GetAnchorPixel() const;
    QRectF GetTextRect(const QString& text) const;
    // False for an unusable value; true without axis, the points untouched.
    bool GetValuePoints(QPointF& p1, QPointF& p2) const;
    // The point, in the item's coordinates, moved to the nearest whole pixel of the scene.
    static QPointF ToWholePixels(const QGraphicsItem* item, const QPointF& point);

    int GetKind() const { return mKind; }
    const QString& GetName() const { return mName; }
    const QString& GetDisplayText() const { return mDisplayText; }
    const ZDataValue& GetValue() const { return mValue; }
    ZLinearAxis* GetAxis() const { return mAxis; }
    int GetPointerDirection() const { return mPointerDirection; }
    double GetBandPixels() const { return mBandPixels; }
    const QWY_ArrowHead& GetArrowHead() const { return mArrowHead; }
    const ZLineImageCache& GetLineImages() const { return mLineImages; }
    const ZGradientBandFill& GetBandFill() const { return mBandFill; }
    void SetArrowHead(const QWY_ArrowHead& arrowHead);
    // The band of a soft threshold, shaded or not.
    void SetBandShown(bool shown);
    bool IsBandShown() const { return mBandShown; }

    // What the item draws: all of its rectangle where it draws its label or its band, else only its
    // line and arrow, so that a change repaints no more than that.
    QRectF boundingRect() const override { return mBounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis*) override { UpdateGeometry(); }
    void AxisGeometryChanged(ZLinearAxis*) override { UpdateGeometry(); }
    void AxisDivisionsChanged(ZLinearAxis*) override { UpdateGeometry(); }
    void AxisDestroyed(ZLinearAxis* axis) override;

    // Written by the owner directly; the band through SetBandShown where the item draws no label.
    bool mBandShown = false;
    int mDisplayMode = 0;
    bool mLabelAfterLine = false;
    bool mShowUnits = false;
    bool mLineAndLabel = true;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

    // Off where a box of the derived class carries the text.
    void SetDrawsLabelText(bool draws);
    bool IsBandDrawable() const;

    bool mDrawsLabelText = true;
    // The value is written with at least so many significant digits (0: as its format writes it).
    int mLeastSignificantDigits = 0;
    double mBaseAlpha = 200.0;
    int mKind;
    ZLinearAxis* mAxis = nullptr;
    QString mName;
    QString mDisplayText;
    ZTwoDimensionDataRender* mRenderer;
    ZPlotArea* mOwner;
    ZDataValue mValue;
    ZNumberFormatter mNumberFormatter;
    int mUnit;
    ZDataValue mLowBandValue;
    ZDataValue mHighBandValue;
    double mLowBandPixels = 20.0;
    double mHighBandPixels = 20.0;
    double mBandPixels = 40.0;
    double mOpacity;
    QFont mLabelFont;
    QRectF mTextRect;
    // The last text measured and its size: laying the text out is dear, and every move of the value
    // asks again for the same text.
    mutable QString mMeasuredText;
    mutable QFont mMeasuredFont;
    mutable QRectF mMeasuredRect;
    mutable bool mMeasured = false;
    double mBandEdgeAlpha = 8.0;
    double mBandCentreAlpha = 128.0;
    int mPointerDirection = 0;
    QWY_ArrowHead mArrowHead = QWY_ArrowHead(4.0, 19.0, 7.0, 2.0, 1.0);
    // The line as last drawn: an overlay whose value stays is repainted with every frame of a graph.
    ZLineImageCache mLineImages;
    // The band across the plot, filled from its ends.
    ZGradientBandFill mBandFill;
    QRectF mBounds;

private:
    // The band's reach as last placed, in whole pixels; negative before the first.
    double mBandReach = -1.0;
    // The pen of the line and the arrow's outline and the arrow's brush, kept while their colour
    // stays: made anew in every paint they cost an allocation each.
    struct LineTools
    {
        QColor mColour;
        QPen mPen;
        QBrush mBrush;
    };
    LineTools mLineTools;
    const LineTools& LineToolsFor(const QColor& colour);
    // Where the arrow's tip and the line lie in the rectangle the item paints in.
    struct Pointer
    {
        QPointF mTip;
        double mAngle = 0.0;
        QLineF mLine;
    };
    Pointer PointerIn(const QRectF& r) const;
    QRectF DrawnBounds() const;
    // The band's reach across the plot in whole pixels: the exact reach cut to whole pixels, kept
    // while the exact one stays within a pixel of it.
    double KeptBandReach(double reach);
    // Before a change of what boundingRect answers: the scene keeps the old answer until then.
    void RefreshBounds();
    QRectF OwnerArea() const;
    void PaintParts(QPainter* painter);
    void PaintOnHorizontalAxis(QPainter* painter, const QRectF& r, const QColor& lineColour);
    void PaintOnVerticalAxis(QPainter* painter, const QRectF& r, const QColor& lineColour);
    // The arrow and the line where they can show in this paint.
    void DrawArrow(QPainter* painter, const Pointer& pointer, const LineTools& tools) const;
    void DrawValueLine(QPainter* painter, const Pointer& pointer, const LineTools& tools);
    void DrawLabel(QPainter* painter, const QRectF& label);
};
