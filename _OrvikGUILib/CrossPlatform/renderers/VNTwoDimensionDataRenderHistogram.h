#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QFont>
#include <QList>
#include <QRectF>

#include <vector>

class VNHistogramStatsRenderer;
class ZAnnotationToolBase;
class ZGraphVisualLayerer;

// One histogram series: the bins its render set laid out, drawn as rectangles, and a statistics
// overlay over the same plot area (lines for the mean, the root mean square, mean ± one standard
// deviation and each most probable value, and a box with the total count). The render set computes
// the rectangles; the bundle computes the statistics. It owns the lines and the count box. Main
// thread only.
class VNTwoDimensionDataRenderHistogram : public VNTwoDimensionDataRender,
                                          public VNSmartToolOwnerInterface,
                                          public ZGraphVisualLayeringManagedElement
{
public:
    static constexpr int RendererLayer = 2;
    static constexpr int CountBoxLayer = 5;
    // At most this many most probable lines, however many bins tie.
    static constexpr int MaximumMostProbableLines = 200;
    static constexpr double NarrowBarWidth = 4.0;
    // Statistics of the record this renderer reads.
    static constexpr int MeanStatistic = 2;
    static constexpr int StandardDeviationStatistic = 3;
    static constexpr int TotalCountStatistic = 4;
    static constexpr int RmsStatistic = 7;
    static const QString PropertiesElement;

    VNTwoDimensionDataRenderHistogram(ZPlotArea* histogramPlotArea, ZData::IDataBundle2D* bundle,
        ZGraphVisualLayerer* layerer, ITwoDimensionDataRendererOwner* owner,
        ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
        ZTwoDimensionDataRenderAggregator* aggregator, bool scrollOnStart, bool show);
    ~VNTwoDimensionDataRenderHistogram() override;

    // The render set's layout: the rectangle of each bin in turn.
    bool AddPixelLocationRectangleToRenderedVectors(const QRectF& rectangle);
    void ClearBinRectangles() { mBinRects.clear(); }
    const QList<QRectF>& GetBinRectangles() const { return mBinRects; }
    void NotifyBinsLaidOut();
    void SetStatisticsOptions(
        bool show, bool mostProbable, bool mean, bool rms, bool standardDeviation, bool totalCount);
    void RefreshStatisticsLayout();
    void UpdateStatisticsOverlay(bool show);
    void UpdateStatisticValues(const ZStatisticsRecord& record);
    void FetchStatistics();
    ZNumberFormatter GetStatisticsNumberFormatter() const;
    void RebuildMostProbableLines(const QList<double>& values);
    void SetMostProbableValues(const QList<double>& values);

    bool GetShowStatistics() const { return mShowStatistics; }
    bool GetShowMostProbable() const { return mShowMostProbable; }
    bool GetShowMean() const { return mShowMean; }
    bool GetShowRms() const { return mShowRms; }
    bool GetShowStandardDeviation() const { return mShowStandardDeviation; }
    bool GetShowTotalCount() const { return mShowTotalCount; }
    const ZStatisticsRecord& GetStatistics() const { return mStatistics; }
    VNHistogramStatsRenderer* GetMeanLine() const { return mMeanLine; }
    VNHistogramStatsRenderer* GetRmsLine() const { return mRmsLine; }
    VNHistogramStatsRenderer* GetStdPlusLine() const { return mStdPlusLine; }
    VNHistogramStatsRenderer* GetStdMinusLine() const { return mStdMinusLine; }
    const std::vector<VNHistogramStatsRenderer*>& GetMostProbableLines() const { return mMostProbableLines; }
    ZAnnotationToolBase* GetTotalCountTool() const { return mTotalCountTool; }
    const QFont& GetCountFont() const { return mCountFont; }
    // Read by the render set while it lays the bins out again.
    bool IsHandlingDataSetDelete() const { return mHandlingDataSetDelete; }
    bool IsHandlingDataSetUndelete() const { return mHandlingDataSetUndelete; }

    // Raised with null after the render set laid out the bins.
    ZEvent<int*> BinsLaidOut;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ZTwoDimensionDataRender
    ZDataToken GetDataToken() const override;
    void StatisticsArrived(const ZData::ZDataStatsEventArgs& args) override;
    void ApplyFontToOverlays() override;
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args) override;
    void OnInputDataSetDeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args) override;
    void OnInputDataSetUndeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args) override;
    // The bins are drawn whole at every paint; nothing is drawn row by row.
    void RequestRedraw() override { }
    void ResetDrawing() override;
    void SaveBasicProperties(QDomElement& parent) override;
    void LoadBasicProperties(const QDomElement& parent) override;
    void ActiveChanged() override;

    // VNSmartToolOwnerInterface
    void ReleaseAnnotation(ZAttachableAnnotation* annotation) override;

    // ZGraphVisualLayeringManagedElement
    void CollectDependentElements(std::vector<ZGraphVisualLayeringManagedElement*>& elements) override;
    ZGraphVisualLayeredItem GetLayeredItem() override;

private:
    VNHistogramStatsRenderer* CreateLine(int nameText, double initialValue);
    // Shows, hides or creates one of the single lines.
    void UpdateLine(VNHistogramStatsRenderer*& line, bool show, bool switchOn, int nameText,
        double initialValue, int statistic, bool negate);
    void UpdateTotalCountTool(bool show);
    void CreateTotalCountTool();
    void SetLineValue(VNHistogramStatsRenderer* line, double value);
    QString TotalCountLabel(int nameText) const;

    QList<QRectF> mBinRects;
    std::vector<VNHistogramStatsRenderer*> mMostProbableLines;
    VNHistogramStatsRenderer* mMeanLine = nullptr;
    VNHistogramStatsRenderer* mRmsLine = nullptr;
    VNHistogramStatsRenderer* mStdPlusLine = nullptr;
    VNHistogramStatsRenderer* mStdMinusLine = nullptr;
    ZAnnotationToolBase* mTotalCountTool = nullptr;
    ZNumberFormatter mCountFormatter;
    ZPlotArea* mHistogramPlotArea = nullptr;
    ZLinearAxis* mHistogramXAxis = nullptr;
    bool mShowStatistics = false;
    bool mShowMostProbable = false;
    bool mShowMean = false;
    bool mShowRms = false;
    bool mShowStandardDeviation = false;
    bool mShowTotalCount = false;
    ZStatisticsRecord mStatistics;
    QFont mCountFont;
    bool mHandlingDataSetUndelete = false;
    bool mHandlingDataSetDelete = false;
};
