#pragma once
#include "CrossPlatform/graph/VNPlotArea.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QLineF>
#include <QVector>

class VNHistogramAxis;
class VNRenderSetHistogram;

// The pane of a histogram display: a bar chart whose independent axis lays the bins out as equal
// slots, whose one render set draws a bar per bin and measurement, whose count axis counts values,
// with thin separator lines between the bins. It keeps the histogram settings the display and the
// axis change and passes each to its render set. Main thread only.
class VNPlotAreaHistogram : public VNPlotArea
{
    Q_OBJECT
    Q_PROPERTY(bool ShowMajorGridLinesHistogram READ GetShowMajorGridLines WRITE SetShowMajorGridLines)
    Q_PROPERTY(QColor MajorGridLineColorHistogram READ GetMajorGridLineColor WRITE SetMajorGridLineColor)
    Q_PROPERTY(bool ShowMinorGridLinesHistogram READ GetShowMinorGridLines WRITE SetShowMinorGridLines)
    Q_PROPERTY(QColor MinorGridLineColorHistogram READ GetMinorGridLineColor WRITE SetMinorGridLineColor)
    Q_PROPERTY(bool ShowOriginLine READ GetShowOriginLine WRITE SetShowOriginLine)
    Q_PROPERTY(QColor OriginColorHistogram READ GetOriginColor WRITE SetOriginColor)
    Q_PROPERTY(ZIntRangeButtonType OpacityHistogram READ GetOpacity WRITE SetOpacity)
    Q_PROPERTY(bool ShowLegendHistogram READ IsLegendShown WRITE SetShowLegend)
    Q_PROPERTY(bool ShowBinSeparatorLines READ GetShowBinSeparators WRITE SetShowBinSeparators)
    Q_PROPERTY(ZCommand PlotAreaPropertiesHistogram READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    static constexpr double DefaultRangeStart = -10.0;
    static constexpr double DefaultRangeEnd = 10.0;
    // What the range queries answer without a histogram render set.
    static constexpr double NoRangeStart = -77.7;
    static constexpr double NoRangeEnd = 77.7;
    static const QString KeepDataInViewKey;

    VNPlotAreaHistogram(QGraphicsItem* parent, IPlotAreaOwner* owner,
        ZData::IDataBundle* independentSourceProvider = nullptr);
    ~VNPlotAreaHistogram() override;

    // A typed width: only finite widths above 0 are taken (false, nothing changed, otherwise).
    bool SetBinWidth(double width, bool recompute);
    // A width from a file: clamped so that the range holds at most the bin cap, with one log line.
    void ApplyLoadedBinWidth(double width);
    // The display's saved settings: a range that is not finite, or whose span is not, becomes the
    // default range; an unknown label style 0; the width is clamped as above. One log line each.
    void ApplyLoadedSettings(double width, double rangeStart, double rangeEnd, int labelStyle);
    double GetBinWidth() const { return mBinWidth; }
    // The render set chose the width to suit the data: the pane takes it without binning again.
    void FollowBinWidth(double width) { mBinWidth = width; }
    // Whether the render set chooses the width from the data until a person chooses one.
    void SetAutomaticBinWidth(bool on);
    void SetRangeStart(double value);
    void SetRangeEnd(double value);
    double GetRangeStart() const;
    double GetRangeEnd() const;
    void SetNormalizeData(bool normalize);
    bool GetNormalizeData() const { return mNormalize; }
    using ZPlotArea::SetStatistics;
    // Ids 2 mean, 3 standard deviation, 4 total count, 5 most probable, 7 RMS; others are ignored.
    void SetStatistics(bool showStatistics, const QVector<int>& statisticIds);
    void SetBinModeStyle(int style);
    void SetLabelStyle(int style);
    void Relayout(bool first, bool rescaleCounts);
    void RecomputeBins();
    void RefreshLabelTexts(VNHistogramAxis* axis);
    // The raw counts of the bin over the visible series.
    double GetTotalCountAtBin(unsigned bin) const;
    ZLinearAxis* GetCountAxis() const;
    VNRenderSetHistogram* GetHistogramRenderSet() const;
    VNHistogramAxis* GetHistogramAxis() const;
    ZNumberFormatter& GetValueFormat() { return mValueFormat; }

    // n + 1 separators for n bins, in pane coordinates; none while they are off.
    void ComputeVerticalBinGridlines();
    const QVector<QLineF>& GetVerticalGridlines() const { return mVerticalGridlines; }
    bool GetShowBinSeparators() const { return mShowBinSeparators; }
    void SetShowBinSeparators(bool show);
    bool GetShowOriginLine() const { return mShowOriginLine; }
    void SetShowOriginLine(bool show);
    ZGraphVisualLayerer* GetVisualLayerer() const { return mVisualLayerer; }
    void SetVisualLayerer(ZGraphVisualLayerer* layerer) { mVisualLayerer = layerer; }

    // 1.1 for a wheel turn of at least 8, else 1 / 1.1.
    static double WheelZoomFactor(int delta);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // ZPlotArea
    ZRenderSet* CreateRenderSet() override;
    // A measurement picked on an axis: one undo step replacing what the histogram shows.
    void RequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& extraToken) override;
    void PositionAxes(const QRectF& dataRect) override;
    // The bin axis names the measurement of the first series made, also of one opened from a file.
    void RendererCreated(const ZDataToken& runToken, bool notify) override;
    void Save(QDomNode& parent) override;
    void Load(const QDomNode& parent) override;
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    ZNumberFormatter mValueFormat;
    double mBinWidth = 1.0;
    double mRangeStart = DefaultRangeStart;
    double mRangeEnd = DefaultRangeEnd;
    QVector<QLineF> mVerticalGridlines;
    bool mShowBinSeparators = true;
    ZGraphVisualLayerer* mVisualLayerer = nullptr;
    bool mNormalize = false;
    bool mShowOriginLine = false;
};
