#pragma once

#include "CrossPlatform/graph/VNRenderSet.h"
#include "CrossPlatform/scope/VNHistogramAxisLabel.h"

#include <QPointF>
#include <QVector>

class QFontMetricsF;
class VNHistogramAxis;
class VNTwoDimensionDataRenderHistogram;
namespace ZData {
class IDataBundleHistogram;
class ZBundleDataChangedEventArgs;
}

// The render set of a histogram pane: one histogram bundle and one histogram renderer per measurement.
// It keeps the settings all its bundles share (bin width, bar arrangement, statistics), keeps their
// bin ranges in step, counts the bins, lays out the pixel rectangle of every bar side by side,
// overlaid or stacked, and writes the bin labels of the histogram axis. Main thread only.
class VNRenderSetHistogram : public VNRenderSet
{
public:
    enum BinModeStyle { SideBySide = 0, Overlay = 1, Stacked = 2 };
    // From this many bins on only four bins are labelled and the centre labels are not thinned.
    static constexpr int LabelThreshold = 1000;
    // The most bins (and labels) a width may ask for; a finer width is refused or clamped.
    static constexpr int MaximumBinCount = 100000;
    static constexpr int CentreThinningPasses = 200;
    static constexpr int EdgeThinningPasses = 50;
    // Edge labels sit this far below the centre labels when both show.
    static constexpr double EdgeLabelDrop = 15.0;
    static constexpr double AnchorHeight = 20.0;
    static constexpr int RangeLabelText = 12217;

    // One anchor point per bin (and one after the last): the value its label shows and the bottom
    // corners of the bin's slot in the histogram axis's coordinates.
    struct AnchorPoint
    {
        double mValue = 0.0;
        QPointF mStart;
        QPointF mEnd;
    };

    VNRenderSetHistogram(VNPlotArea* pane, ITwoDimensionDataRenderAggregatorOwner* aggregator);
    ~VNRenderSetHistogram() override;

    // Only a finite width above 0 is taken; false (nothing changed, one log line) otherwise.
    bool SetBinWidth(double width, bool recompute);
    double GetBinWidth() const { return mBinWidth; }
    // Until a person chooses a width, the width follows the data: a step of 1, 2 or 5 times a power of
    // ten that spreads the values over about AutomaticBins bins, chosen again when the data change so
    // much that they fill fewer than FewestAutomaticBins or more than MostAutomaticBins.
    static constexpr int AutomaticBins = 20;
    static constexpr int FewestAutomaticBins = 8;
    static constexpr int MostAutomaticBins = 60;
    void SetAutomaticBinWidth(bool on) { mAutomaticBinWidth = on; }
    bool IsAutomaticBinWidth() const { return mAutomaticBinWidth; }
    // The 1-2-5 step for a spread of values; 0 without a finite spread above 0.
    static double AutomaticBinWidth(double spread);
    // A width from a file: out of range it becomes the smallest one keeping the bins of the range
    // start .. end within MaximumBinCount (1.0 when no finite width above 0, or that smallest one
    // when it is wider), with one log line.
    static double ClampLoadedBinWidth(double width, double rangeStart, double rangeEnd);
    // Decimals that show the width's fraction: 0 for whole widths, 1 for 0.5, 2 for 0.25, at most 11.
    static int ComputeLabelDecimals(double width);
    int GetLabelDecimals() const { return mLabelDecimals; }
    void SetBinModeStyle(int style);
    int GetBinModeStyle() const { return mBinModeStyle; }
    void SetLabelStyle(int style) { mLabelStyle = style; }
    int GetLabelStyle() const { return mLabelStyle; }
    void SetSynchronizeRanges(bool on) { mSynchronizeRanges = on; }
    double GetRangeStart() const { return mRangeStart; }
    double GetRangeEnd() const { return mRangeEnd; }
    bool IsRangeStartKnown() const { return mRangeStartKnown; }
    bool IsRangeEndKnown() const { return mRangeEndKnown; }
    void SetRangeStart(double value);
    void SetRangeEnd(double value);

    // The six switches of every renderer's overlay, one undo step for all renderers when the render
    // set has a pane.
    void SetStatistics(
        bool show, bool mostProbable, bool mean, bool rms, bool standardDeviation, bool totalCount);

    // The largest bin count among the visible bundles; stacked bases; then the bars.
    void CountBins(bool first, bool rescaleCounts);
    int GetBinCount() const { return mBinCount; }
    int GetVisibleRendererCount() const { return mVisibleRendererCount; }
    void LayoutBars();
    void Recount(bool first, bool rescaleCounts);
    void RecomputeBundles();
    // The common bin range of the visible bundles other than `except`; true when a bundle changed.
    bool SynchronizeRanges(ZData::IDataBundleHistogram* except);

    // Labels of the histogram axis.
    void Relabel();
    void RefreshLabelTexts(VNHistogramAxis* axis);
    void ReanchorLabels();
    const QVector<AnchorPoint>& GetAnchorPoints() const { return mAnchorPoints; }
    bool HasManyBins() const { return mManyBins; }
    // The thinning step for these labels: labels i, i + s, i + 2s must not overlap.
    static int ThinningStep(const QVector<VNHistogramAxisLabel>& labels, int passes, bool centre);

    VNHistogramAxis* GetHistogramAxis() const;
    // The first visible renderer with a bundle; null when none.
    VNTwoDimensionDataRenderHistogram* GetFirstRenderer() const;
    // The bundle of the first visible renderer holding at least bin-count rows.
    ZData::IDataBundleHistogram* GetFirstBundle() const;

    // Bundle events.
    // With the automatic width: a width that suits the data now, the bundles binned with it.
    void FitBinWidthToData();
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    // A bundle's bin range moved: the common range widens to take it in, and every bundle follows.
    void OnBundleStartChanged(ZData::IDataBundle& bundle, double& start);
    void OnBundleEndChanged(ZData::IDataBundle& bundle, double& end);
    void SetRangeStartFromBundles();
    void SetRangeEndFromBundles();
    // A bundle is subscribed to once.
    void Subscribe(ZData::IDataBundleHistogram* bundle);

    // ZRenderSet
    QString GetOwnerName() const override { return QStringLiteral("VNRenderSetHistogram"); }
    void Load(const QDomElement& element) override;
    ZData::IDataBundle2D* CreateBundle() override;
    // The run's values go to the histogram's own column (a plain run gives them to the dependent one),
    // and the renderer stands on the pane's histogram and count axes.
    ZTwoDimensionDataRender* CreateRendererForRun(const ZDataToken& runToken, bool notify) override;
    ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading, bool show) override;
    void OnRendererVisibilityChanged(
        ZTwoDimensionDataRender* renderer, ZDataToken token, bool shown) override;

private:
    QList<VNTwoDimensionDataRenderHistogram*> VisibleRenderers() const;
    static ZData::IDataBundleHistogram* HistogramBundleOf(const ZTwoDimensionDataRender* renderer);
    void LayoutSideBySide();
    void LayoutOverlay();
    void LayoutStacked();
    // One bar; false when the renderer refused it, which shortens the bin count.
    bool AddBar(VNTwoDimensionDataRenderHistogram* renderer, const QRectF& bar, int bin);
    bool ReadBin(VNTwoDimensionDataRenderHistogram* renderer, int bin, double& y) const;
    double CountPixel(double value) const;
    void PushStatisticsToRenderers();
    // The pane's bin separators follow the bins.
    void RefreshSeparators();

    void CollectAnchorPoints(ZData::IDataBundleHistogram* bundle, VNHistogramAxis* axis);
    void CollectSparseAnchorPoints(ZData::IDataBundleHistogram* bundle, VNHistogramAxis* axis);
    void ApplyLabelStyle(VNHistogramAxis* axis);
    void SyncCentreLabels(VNHistogramAxis* axis);
    void SyncEdgeLabels(VNHistogramAxis* axis);
    void WriteCentreLabels(VNHistogramAxis* axis);
    void WriteEdgeLabels(VNHistogramAxis* axis);
    void WriteRangeLabels(VNHistogramAxis* axis);
    static void SetLabelText(VNHistogramAxisLabel& label, const QString& text, const QFont& font,
        const QFontMetricsF& metrics, double gap);
    static void ThinLabels(QVector<VNHistogramAxisLabel>& labels, int passes, bool centre);

    int mBinModeStyle = Overlay;
    double mRangeStart = 0.0;
    double mRangeEnd = 0.0;
    bool mRangeStartKnown = false;
    bool mRangeEndKnown = false;
    int mVisibleRendererCount = 0;
    int mBinCount = 0;
    bool mShowStatistics = false;
    bool mMostProbable = false;
    bool mMean = false;
    bool mRms = false;
    bool mStandardDeviation = false;
    bool mTotalCount = false;
    bool mNormalize = false;
    bool mLoading = false;
    double mStackedTotal = 0.0;
    double mBinWidth = 1.0;
    bool mAutomaticBinWidth = false;
    int mLabelDecimals = 0;
    bool mSynchronizeRanges = true;
    bool mManyBins = false;
    int mLabelStyle = 0;
    QVector<AnchorPoint> mAnchorPoints;
    QList<ZData::IDataBundleHistogram*> mSubscribed;
};
