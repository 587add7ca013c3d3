#pragma once
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/scope/VNHistogramAxisLabel.h"

#include <QFont>
#include <QPointF>
#include <QVector>

class UndoRedoHistogramAxisScaleWithCursorMove;
class VNPlotAreaHistogram;

// The horizontal axis of a histogram pane: its width is divided into one equal slot per bin, the bars
// scaled by a zoom factor and shifted by a pixel position. Values map to pixels through the bins (the
// pane's bin width and the render set's lower bound), so bin edges fall in the middle of the gaps. The
// render set writes the bin count and the label lists; the axis paints the shown labels, zooms with
// the wheel or a drag as undo steps and saves its zoom with the experiment. Main thread only.
class VNHistogramAxis : public VNLinearAxis
{
    Q_OBJECT
    Q_PROPERTY(ZListType LabelStyle READ GetLabelStyleList WRITE SetLabelStyle NOTIFY
            SignalHistogramPropertiesTriggered)
    Q_PROPERTY(ZCommand HistogramProperties READ GetCommand NOTIFY SignalHistogramPropertiesTriggered)

public:
    static constexpr int DefaultBinCount = 20;
    static constexpr double DefaultBinGap = 2.0;
    // The label row's thickness, whatever the labels measure.
    static constexpr double LabelAreaThickness = 80.0;
    static constexpr int RangeLabelText = 12217;

    VNHistogramAxis(QGraphicsItem* parent, IInterdependentSizeObjectContainer* sizeContainer,
        ILinearAxisOwner* owner, VNPlotArea* plotArea);
    ~VNHistogramAxis() override;

    // The label of bin i as the coordinates tools show it; empty for a negative or unknown bin.
    virtual QString GetBinLabelText(int row) const;

    // The bin count n the render set writes; never negative.
    void SetSlotCount(int count) { mBinCount = count < 0 ? 0 : count; }
    int GetSlotCount() const { return mBinCount; }
    // Bar plus gap at the zoom factor x, and at the current one.
    double BinPitch(double scale) const;
    double BinPitch() const { return BinPitch(mScale); }
    double BarWidth() const;
    // The bar of bin i in the axis's own coordinates, its ends on whole pixels.
    virtual QRectF GetBinRect(int slot) const;
    double GetBarGap() const { return mBarGap; }
    void SetBarGap(double gap) { mBarGap = gap; }
    // The position t of the bar row, in pixels.
    double GetOffset() const { return mOffset; }
    void SetOffset(double offset) { mOffset = offset; }
    // The zoom factor k of the bars.
    double GetScale() const { return mScale; }
    void SetScale(double scale) { mScale = scale; }

    // INumericMapping through the bins.
    double ValueToPixel(double value) const override;
    double PixelToValue(double pixel) const override;
    // The values at both ends of the axis.
    void GetVisibleValueRange(double& low, double& high) const;
    // Zoom and position such that lo .. hi fill the axis; nothing while there are no bins.
    void FitValueRange(double lo, double hi);
    // The display's resize: the position follows the width.
    void ApplyResize(double oldWidth, double newWidth);

    // 0 centre labels, 1 edge labels, 2 both, 3 ranges; any other index shows none.
    int GetLabelStyle() const { return mLabelStyle.GetIndex(); }
    ZListType GetLabelStyleList() const { return mLabelStyle; }
    // Takes the list and hands its index to the histogram pane.
    void SetLabelStyle(const ZListType& style);
    void SetLabelStyleIndex(int index);
    const QFont& GetLabelFont() const { return mLabelFont; }
    void SetLabelFont(const QFont& font) { mLabelFont = font; }
    QVector<VNHistogramAxisLabel>& GetCentreLabels() { return mCentreLabels; }
    QVector<VNHistogramAxisLabel>& GetEdgeLabels() { return mEdgeLabels; }
    const QVector<VNHistogramAxisLabel>& GetCentreLabels() const { return mCentreLabels; }
    const QVector<VNHistogramAxisLabel>& GetEdgeLabels() const { return mEdgeLabels; }

    // The pane when the axis sits on a histogram pane.
    VNPlotAreaHistogram* GetHistogramPlotArea() const;
    // The axis's own bundle holds the token, so that the selector names that measurement; the
    // customers hear nothing, as the bins' data does not change with it.
    void NameMeasurement(const ZDataToken& token);
    // The pane re-reads its bins without rescaling its count axis.
    void RefreshPlotArea();
    // The drag in progress, between press and release.
    UndoRedoHistogramAxisScaleWithCursorMove* GetPendingDrag() const { return mPendingDrag; }

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);
    // The menu offers the histogram's axis properties in place of the plain axis's.
    bool HasOwnPropertiesCommand() const override { return true; }

    // ZLinearAxis
    double GetRequiredThickness() override { return LabelAreaThickness; }
    void GetGridInfo(int&, int&, double&, double&, double&, int&) override { }
    void ZoomAboutValue(double, double, bool) override { }
    bool TranslateByPixels(double pixelDelta, bool notify) override;
    void Save(QDomNode& parent) const override;
    void Load(const QDomNode& parent) override;
    void ChangeUnit(int unit) override;
    // The framework's axis-change undo: the stored range, then the zoom that fits it.
    void SetScaleValueState(const ZLinearScaleValues::Snapshot& snapshot) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The wheel step itself, so that the delta's sign decides: a zero delta does nothing. False when
    // the axis ignores the wheel.
    bool WheelZoom(int delta, double x);
    // The wheel factor for a visible value span: 1.1 times 1.001 per significant bit of the span.
    static double WheelFactorForSpan(double span);

signals:
    void SignalHistogramPropertiesTriggered();

private slots:
    void SlotHistogramPropertiesTriggered();
    void SlotUserRequestHistogramMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);

public slots:
    void SlotReplaceMeasurement(
        IDataSelector* selector, ZDataToken& dataToken, ZDataToken& oldDataToken, bool isReversal) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    // Shows the bundle's measurement, without edits, added measurements or quick calculations.
    void ConfigureMeasurementSelector();
    void ReplaceMeasurement(const ZDataToken& token, const ZDataToken& oldToken);
    void DragTo(double x);
    // The pane's bin width a (1 for none or 0) and lower bound c (0 without a histogram pane).
    void MappingConstants(double& width, double& lower, bool forInverse) const;

    QVector<VNHistogramAxisLabel> mCentreLabels;
    QVector<VNHistogramAxisLabel> mEdgeLabels;
    int mBinCount = DefaultBinCount;
    double mBarGap = DefaultBinGap;
    double mOffset = 0.0;
    double mScale = 1.0;
    ZListType mLabelStyle;
    UndoRedoHistogramAxisScaleWithCursorMove* mPendingDrag = nullptr;
    QPointF mPressPoint;
    double mValueAtPress = 0.0;
    double mOffsetAtPress = 0.0;
    double mScaleAtPress = 1.0;
    int mUnit = 0;
    QFont mLabelFont;
};
