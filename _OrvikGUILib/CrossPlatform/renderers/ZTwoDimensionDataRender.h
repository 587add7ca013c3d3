#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererUITextProvider.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsItem>
#include <QList>
#include <QRectF>
#include <QUuid>
#include <QVector>

#include <cstdint>

class ICurveFitDisplayItemOwner;
class ITwoDimensionDataRendererOwner;
class QDomElement;
class ZCurveFitDisplayItem;
class ZLinearAxis;
class ZPlotArea;
class ZSingleValueDataRenderer;
class ZTwoDimensionDataRenderAggregator;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class IDataInfo;
class IDataSource;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataSetNameChangedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceDeletedEventArgs;
class ZInputDataSourceTypeChangingEventArgs;
class ZNameChangedEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
}

// Draws one two-column bundle (input 0 against input 1) between two axes inside the data area.
// It owns the bundle and hands it back to the repository when it goes. It is its own appearance set:
// every change hook of the basic properties reaches it. Main thread only.
class ZTwoDimensionDataRender : public QGraphicsItem,
                                public ZData::IDataBundleOwner,
                                public ZDataRenderBasicProperties,
                                public ZTwoDimensionDataRendererUITextProvider,
                                public ZLinearAxisCustomer,
                                public ZEventHandlerHost
{
public:
    ZTwoDimensionDataRender(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show);
    ~ZTwoDimensionDataRender() override;
    ZTwoDimensionDataRender(const ZTwoDimensionDataRender&) = delete;
    ZTwoDimensionDataRender& operator=(const ZTwoDimensionDataRender&) = delete;

    QRectF boundingRect() const override { return mArea; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ITwoDimensionDataRendererOwner* GetOwner() const { return mOwner; }
    void SetOwner(ITwoDimensionDataRendererOwner* owner) { mOwner = owner; }
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    // The token of the dependent input: the run this renderer shows.
    ZDataToken GetDataToken() const;
    ZDataRenderBasicProperties& GetBasicProperties() { return *this; }
    const ZDataRenderBasicProperties& GetBasicProperties() const { return *this; }
    ZLinearAxis* GetIndependentAxis() const { return mXAxis; }
    ZLinearAxis* GetDependentAxis() const { return mYAxis; }
    ZPlotArea* GetPlotArea() const { return mPlotArea; }
    ZTwoDimensionDataRenderAggregator* GetAggregator() const { return mAggregator; }

    // Shows or hides the renderer through its ShowRenderer property.
    void SetShown(bool show);
    // Keeps ShowRenderer and Active so that a later step can put them back.
    void RememberShownState();
    bool GetRememberedShown() const { return mRememberedShown; }
    bool GetRememberedActive() const { return mRememberedActive; }

    // Mode 16 compares the data source only, 48 also the data set.
    bool UsesDataToken(const ZDataToken& token, int flags) const;
    bool GetMarkerMargins(double& left, double& right, double& bottom, double& top) const;
    // Takes the rectangle of the parent data area.
    void FitToPlotArea();

    // The pixel polyline that paint draws, for the current area and axes.
    QVector<QPointF> MapPoints() const;

    // Renderers made in the process before this one; picks the start colour and line style.
    int32_t GetSerialNumber() const { return mSerialNumber; }
    static QColor GetStartColor(int32_t serialNumber);
    static int32_t GetStartLineStyle(int32_t serialNumber);
    // Set by the render set: deletions then leave ShowRenderer and Active to be restored by it.
    void SetKeepVisibilityMemory(bool keep) { mKeepVisibilityMemory = keep; }
    bool GetKeepVisibilityMemory() const { return mKeepVisibilityMemory; }
    const QUuid& GetUniqueId() const { return mUniqueId; }
    const QUuid& GetDependentDataSetId() const { return mDependentDataSetId; }
    const QString& GetDependentLabel() const { return mDependentLabel; }
    const QString& GetIndependentSourceName() const { return mIndependentSourceName; }
    QUuid GetBundleId() const;
    void SetBundleSelectionGroup(const QUuid& id);
    void SetCurveFitOwner(ICurveFitDisplayItemOwner* owner);
    void SetXAxis(ZLinearAxis* axis);
    void SetYAxis(ZLinearAxis* axis);
    // Whether the dependent data set is the newest run of the experiment.
    bool IsShowingLatestRun() const;
    uint32_t GetPointsPerPaint() const { return mPointsPerPaint; }
    const QList<ZCurveFitDisplayItem*>& GetCurveFitItems() const { return mCurveFitItems; }
    ZSingleValueDataRenderer* GetSingleValueRenderer() const { return mSingleValueRenderer; }
    void ForgetSingleValueRenderer() { mSingleValueRenderer = nullptr; }

    // Texts by which the renderer names its data.
    QString GetDescription(int input) const;
    static QString DescribeDataToken(const ZDataToken& token);
    static QString GetSourceTypeName(int32_t typeCode);
    static QString GetGroupKindName(int32_t groupKind);

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // ZTwoDimensionDataRendererUITextProvider
    QString GetMinimumText() const override;
    QString GetMaximumText() const override;
    QString GetMeanText() const override;
    QString GetStandardDeviationText() const override;
    QString GetCountText() const override;
    QString GetLabelWithUnitFormat() const override;
    QString GetLabelFormat() const override;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisRemoved(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;

    // Basic properties: saving, loading and the change hooks.
    void SaveBasicProperties(QDomElement& parent) override;
    void LoadBasicProperties(const QDomElement& parent) override;
    void BaseColorChanged() override { RequestRedraw(); }
    void LineStyleChanged() override { RequestRedraw(); }
    void ColorChoiceStrategyChanged() override { RequestRedraw(); }
    void UseSolidLineChanged() override { RequestRedraw(); }
    void UseBlackForConnectingLineChanged() override { RequestRedraw(); }
    void FillDescenderOrRectangleChanged() override { RequestRedraw(); }
    void AntialiasedDrawingChanged() override { RequestRedraw(); }
    void ShowUncertaintyChanged() override { RequestRedraw(); }
    void ShowAreaUnderCurveChanged() override { RequestRedraw(); }
    void ShowHeadOfDataWhenRecordingChanged() override { update(); }
    void ShowConnectingLinesChanged() override;
    void ConnectingLineStyleChanged() override;
    void LineThicknessSettingChanged() override;
    void ShowDataPointsChanged() override;
    void DataPointSizeChanged() override;
    void DataPointAppearanceChanged() override;
    void ShowDataSymbolChanged() override;
    void DataSymbolSizeChanged() override;
    void ApplyMasterOpacityChanged() override;
    void MasterOpacityChanged() override;
    void DataSymbolChanged() override;
    void ShowDependentUncertaintyChanged() override;
    void ShowIndependentUncertaintyChanged() override;
    void ShowRendererChanged() override;
    void LockRendererChanged() override;
    void ActiveChanged() override;
    void StatisticsSelectionChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowMinimumStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowMaximumStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowMeanStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowStandardDeviationStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowCountStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowNonTimeIndependentStatisticsChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowModeStatisticChanged() override { }
    void ShowMedianStatisticChanged() override { }
    void DataSmoothingSpanChanged() override;
    void IndependentOffsetChanged() override;
    void DependentOffsetChanged() override;
    void FontChanged() override { ApplyFontToOverlays(); }
    // Passes the value to the curves of the fits; ShowCurveFits itself stays.
    void SetShowCurveFits(bool shown) override;
    bool GetShowCurveFits() const override { return mShowCurveFits; }

    // Uncertainty settings, kept in the bundle's error options of each input.
    void SetShowDependentUncertainty(bool show) override;
    bool GetShowDependentUncertainty() const override;
    void SetShowIndependentUncertainty(bool show) override;
    bool GetShowIndependentUncertainty() const override;
    void SetDependentErrorUncertaintyType(int32_t type) override;
    int32_t GetDependentErrorUncertaintyType() const override;
    void DependentErrorUncertaintyTypeChanged() override;
    void SetIndependentErrorUncertaintyType(int32_t type) override;
    int32_t GetIndependentErrorUncertaintyType() const override;
    void IndependentErrorUncertaintyTypeChanged() override;
    double GetDefaultDependentErrorUncertainty() const override;
    double GetDefaultIndependentErrorUncertainty() const override;
    void SetMaxPercentDependentErrorUncertainty(double value) override;
    double GetMaxPercentDependentErrorUncertainty() const override;
    void MaxPercentDependentErrorUncertaintyChanged() override;
    void SetMinPercentDependentErrorUncertainty(double value) override;
    double GetMinPercentDependentErrorUncertainty() const override;
    void MinPercentDependentErrorUncertaintyChanged() override;
    void SetMaxSpecificDependentErrorUncertainty(double value) override;
    double GetMaxSpecificDependentErrorUncertainty() const override;
    void MaxSpecificDependentErrorUncertaintyChanged() override;
    void SetMinSpecificDependentErrorUncertainty(double value) override;
    double GetMinSpecificDependentErrorUncertainty() const override;
    void MinSpecificDependentErrorUncertaintyChanged() override;
    void SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMaxDataSourceDependentErrorUncertainty() const override;
    void MaxDataSourceDependentErrorUncertaintyChanged() override;
    void SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMinDataSourceDependentErrorUncertainty() const override;
    void MinDataSourceDependentErrorUncertaintyChanged() override;
    void SetMaxPercentIndependentErrorUncertainty(double value) override;
    double GetMaxPercentIndependentErrorUncertainty() const override;
    void MaxPercentIndependentErrorUncertaintyChanged() override;
    void SetMinPercentIndependentErrorUncertainty(double value) override;
    double GetMinPercentIndependentErrorUncertainty() const override;
    void MinPercentIndependentErrorUncertaintyChanged() override;
    void SetMaxSpecificIndependentErrorUncertainty(double value) override;
    double GetMaxSpecificIndependentErrorUncertainty() const override;
    void MaxSpecificIndependentErrorUncertaintyChanged() override;
    void SetMinSpecificIndependentErrorUncertainty(double value) override;
    double GetMinSpecificIndependentErrorUncertainty() const override;
    void MinSpecificIndependentErrorUncertaintyChanged() override;
    void SetMaxDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMaxDataSourceIndependentErrorUncertainty() const override;
    void MaxDataSourceIndependentErrorUncertaintyChanged() override;
    void SetMinDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMinDataSourceIndependentErrorUncertainty() const override;
    void MinDataSourceIndependentErrorUncertaintyChanged() override;
    void SyncErrorUncertaintyTypes() override;
    void SyncInheritedErrorUncertaintyTypes() override;

    // The renderer's own operations, which the product renderers override.
    virtual void CurveFitItemsOff() { }
    virtual void CurveFitItemsOn() { }
    virtual void SetCurveFitShown(int32_t fitType, bool shown);
    virtual void Refresh() { RequestRedraw(); }
    virtual void RefreshSingleValueOverlay();
    // The base makes no item: it tells the owner and answers null.
    virtual ZCurveFitDisplayItem* CreateCurveFitItem(int32_t fitType, bool restoring, int32_t shown);
    virtual void RemoveCurveFitItem(int32_t fitType);
    virtual void SetCurveFitItemShown(int32_t fitType, bool shown);
    virtual ZCurveFitDisplayItem* GetCurveFitItem(int32_t fitType) const;
    virtual bool IsSeriesRenderer() const { return true; }
    virtual void GetShownCurveFitTypes(QVector<int32_t>& types) const;
    virtual void ToggleVisualStats();
    virtual void ApplyFontToOverlays() { }
    virtual bool GetCurveFitExtents(QPointF&, QPointF&) const { return false; }
    virtual void DependentSourceChanged() { }
    virtual void IndependentSourceChanged() { }
    virtual void OnInputDataSetDeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    virtual void OnInputDataSetUndeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    virtual void OnSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnSelectionUpdated(ZData::IDataBundle& bundle, ZData::ZSelectionUpdatedEventArgs& args);
    virtual void OnSecondSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnThirdSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnFourthSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void IndependentSourceNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs&) { }
    virtual void DependentSourceNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs&) { }
    // Never below the least batch of a paint.
    virtual void SetPointsPerPaint(uint32_t count);
    virtual void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);

    void SubscribeToBundle();
    void UnsubscribeFromBundle();

protected:
    // Curve fits, the single-value overlay and the visibility memory. The derived renderers make the
    // curve-fit items; the base only lists them.
    QList<ZCurveFitDisplayItem*> mCurveFitItems;
    ICurveFitDisplayItemOwner* mCurveFitOwner = nullptr;
    ZSingleValueDataRenderer* mSingleValueRenderer = nullptr;
    int32_t mSerialNumber = 0;
    QString mDependentLabel;
    QString mIndependentSourceName;
    QUuid mDependentDataSetId;
    QUuid mUniqueId;
    int32_t mDescriptionMode = 1;
    uint32_t mMinPointsPerPaint = 1200;
    uint32_t mPointsPerPaint = 1200;
    bool mKeepVisibilityMemory = false;
    bool mRefreshDependentStatisticsRange = false;
    bool mRefreshIndependentStatisticsRange = false;

private:
    void RequestRedraw();
    void ResetDrawing();
    // Stores a changed appearance value in the owner's set for the measurement and in the plot area's
    // set when this renderer shows the newest run; then redraws.
    void PropagateLatestRun(
        void (*copy)(ZDataRenderBasicProperties& to, const ZDataRenderBasicProperties& from),
        void (ZDataRenderBasicProperties::*hook)());
    void TellOwnerVisibility();
    void JoinAxes();
    void LeaveAxes();
    void SetOffsetAdapter(int input, double offset);
    void SubscribeToDataSet(int input, ZData::IDataInfo* dataSet);
    void UnsubscribeFromDataSet(int input);
    void SubscribeToSourceName(int input, ZData::IDataSource* source);
    void UnsubscribeFromSourceName(int input);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void OnInputDataSourceDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSourceDeletedEventArgs& args);
    void OnInputDataSourceRestored(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSourceChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSourceConnected(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSetChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnInputDataSourceTypeChanging(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceTypeChangingEventArgs& args);
    void OnErrorOptionsChanged(ZData::IDataBundle& bundle, ZData::ZErrorOptionsChangedEventArgs& args);
    void OnIndependentSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);
    void OnDependentSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);
    void OnDependentDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args);
    void OnIndependentSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnDependentSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);

    // The data sets and sources whose own events the renderer hears, by input. Kept as identities and
    // found again in the repository, since either may be gone by the time the renderer lets go.
    ZDataToken mSubscribedDataSets[2];
    QUuid mSubscribedSources[2];

    ZData::IDataBundle2D* mBundle = nullptr;
    ITwoDimensionDataRendererOwner* mOwner = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    ZPlotArea* mPlotArea = nullptr;
    ZTwoDimensionDataRenderAggregator* mAggregator = nullptr;
    QRectF mArea;
    bool mRememberedShown = true;
    bool mRememberedActive = true;
};
