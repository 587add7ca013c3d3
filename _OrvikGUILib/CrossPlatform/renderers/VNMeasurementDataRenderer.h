#pragma once

#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITabularStatisticsOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class QGraphicsSceneContextMenuEvent;
class ZAnnotationToolBase;
class ZCurveFitDisplayItem;
class ZGraphSelectionTool;
class ZSmartToolBox;
class ZCheckListWithStateType;
class ZPhysicalQuantity;
class ZGraphVisualLayerer;

// The product renderer of a measured series (recorded or entered runs) on the line graph and the FFT
// display. Beyond its base it keeps the series' curve fits (over the whole series or a selection), a
// number format of its own for the dependent values that the user's first edit switches on, the area
// and table annotations with their saved form inside the basic-properties element, and its place in
// the graph's stacking order (layer 3). It owns its fits, annotations and adapters. Main thread only.
class VNMeasurementDataRenderer : public QObject,
                                  public VNTwoDimensionDataRender,
                                  public VNSmartToolOwnerInterface,
                                  public ZGraphVisualLayeringManagedElement,
                                  public ITabularStatisticsOwner
{
    Q_OBJECT
    Q_PROPERTY(bool OverrideNumberFormatter READ GetOverrideNumberFormatter WRITE SetOverrideNumberFormatter)
    Q_PROPERTY(ZCommand Properties READ GetProperties NOTIFY SignalPropertiesTriggered)

public:
    static constexpr int RendererLayer = 3;
    static constexpr int NumberFormatAdapterNameText = 11009;
    static const QString AreaUnderCurveElement;
    static const QString TabularStatisticsElement;
    static const QString OverrideNumberFormatterKey;
    static const QString NumberFormatElement;
    static const QString InverseAreaSignKey;
    static const QString SelectionElement;

    VNMeasurementDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ZGraphVisualLayerer* layerer, ITwoDimensionDataRendererOwner* owner,
        ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
        ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show);
    ~VNMeasurementDataRenderer() override;

    ZGraphVisualLayerer* GetVisualLayerer() const { return GetLayerer(); }
    bool GetOverrideNumberFormatter() const { return mOverrideNumberFormatter; }
    void SetOverrideNumberFormatter(bool on);
    bool GetInverseAreaSign() const { return mInverseAreaSign; }
    ZCommand GetProperties() const { return ZCommand(); }
    // The adapter that keeps the renderer's own number format; null without an adapter factory.
    QObject* GetNumberFormatAdapter() const { return mNumberFormatAdapter.get(); }
    // The renderer's own format of dependent values (the adapter's; a default one without adapter).
    ZNumberFormatter GetOwnNumberFormat() const;
    ZAnnotationToolBase* GetAreaUnderCurveAnnotation() const { return mAreaUnderCurveAnnotation; }
    ZAnnotationToolBase* GetTabularStatisticsAnnotation() const { return mTabularStatisticsAnnotation; }

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // VNSmartToolOwnerInterface
    void ReleaseAnnotation(ZAttachableAnnotation* annotation) override;
    // ZGraphVisualLayeringManagedElement
    void CollectDependentElements(std::vector<ZGraphVisualLayeringManagedElement*>& elements) override;
    ZGraphVisualLayeredItem GetLayeredItem() override;
    // ITabularStatisticsOwner: both change the graph's statistics list through the plot area.
    void ToggleVisualStatistics() override;
    void RemoveTabularStatistics() override;

    // The area under the curve and the statistics table, each made the first time it is shown.
    void ShowAreaUnderCurveAnnotation();
    void UpdateAreaUnderCurveColors();
    // The signed area (negated with InverseAreaSign) and "dependent unit, independent unit".
    void UpdateAreaUnderCurveText();
    void ShowTabularStatisticsAnnotation();
    // Takes the table out of the plot area, keeping its geometry for the next showing.
    void HideTabularStatisticsAnnotation();
    // One row per shown statistic, minimum, maximum, mean, standard deviation, count, without gaps;
    // over them a row that says so while they are a selection's.
    void FillTabularStatistics();
    // Whether the statistics are those of a selected stretch, not of the whole run.
    bool StatisticsAreOfASelection();
    void UpdateTabularStatisticsValues();
    void UpdateTabularStatisticsColors();
    void StatisticsArrived(const ZData::ZDataStatsEventArgs& args) override;
    void UpdateLabelAnchor() override;
    void BaseColorChanged() override;
    void ShowAreaUnderCurveChanged() override;
    void ShowSelectedStatisticsChanged() override;
    void ShowTabularStatisticsChanged() override;

    // Curve fits.
    void CurveFitItemsOff() override;
    void CurveFitItemsOn() override;
    void SetCurveFitShown(const void* dataOwner, bool shown) override;
    ZCurveFitDisplayItem* CreateCurveFitItem(int32_t fitType, bool restoring, int32_t shown) override;
    void RemoveCurveFitItem(int32_t fitType, bool restoring) override;
    bool GetCurveFitExtents(QPointF& minimum, QPointF& maximum) const override;

    // Selections. A new selection tool over the renderer's data, its box a third of the renderer's
    // width and height; null without a plot area. The renderer keeps no list of them: the caller
    // keeps the tool.
    ZGraphSelectionTool* CreateSelection(ZGraphVisualLayerer* layerer);
    // Where a new selection's box goes: a third of the width at a fifteenth from the left, over the
    // run's values.
    QRectF NewSelectionRect();
    // A fit of the type over the selection's rows, appended to the renderer's fits; null without tool.
    ZCurveFitDisplayItem* AddCurveFitToSelection(int32_t fitType, bool shown, ZGraphSelectionTool* tool);
    // Deletes the fits whose data owner is the tool; nobody else is told.
    void RemoveCurveFitsOfSelection(ZGraphSelectionTool* tool);
    // Older files keep selections inside the basic-properties element: each child becomes a selection
    // that the plot area's owner adopts as one of the display's tools.
    void LoadSavedSelections(const QDomElement& parent);
    void IndependentSourceChanged() override;
    void IndependentSourceNameChanged(
        ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args) override;
    void DependentNumberFormatChanged(const ZData::ZInputNumberFormatterChangedEventArgs& args) override;
    // The base's move to the plot area, then every fit and the area annotation follow.
    void SetPlotArea(ZPlotArea* plotArea) override;

    // Basic properties.
    void SetShowCurveFits(bool shown) override;
    void ShowRendererChanged() override;
    void ActiveChanged() override;
    void FontChanged() override;
    void SaveBasicProperties(QDomElement& parent) override;
    void LoadBasicProperties(const QDomElement& parent) override;

    // ZTwoDimensionDataRendererUITextProvider: the translated texts.
    QString GetMinimumText() const override;
    QString GetMaximumText() const override;
    QString GetMeanText() const override;
    QString GetStandardDeviationText() const override;
    QString GetCountText() const override;
    QString GetLabelWithUnitFormat() const override;
    QString GetLabelFormat() const override;

signals:
    void SignalPropertiesTriggered();
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);

public slots:
    void SlotNFPropertiesTriggered();
    void SlotPropertiesTriggered();

protected:
    // The annotations of the area under the curve and of the statistics table, made the first time
    // either is shown; owned.
    ZAnnotationToolBase* mAreaUnderCurveAnnotation = nullptr;
    ZAnnotationToolBase* mTabularStatisticsAnnotation = nullptr;

private:
    void OnNumberFormatAdapterChanged(QObject* adapter);
    void RefreshCurveFitsShown(bool created);
    // The annotation that a context menu or the "Properties" command acts on; null without one.
    ZAnnotationToolBase* PropertiesAnnotation() const;
    void DeleteAnnotation(ZAnnotationToolBase*& annotation);
    void TellOwnerCurveFitsChanged(bool first, bool second);
    // The annotation colours of the area and the table.
    void ApplyAnnotationColors(ZAnnotationToolBase* annotation);
    // A context menu on an annotation's text box opens the properties of the renderer and its format.
    void OnAnnotationContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);
    void WatchAnnotationContextMenu(ZAnnotationToolBase* annotation, bool watch);
    // The shown statistics in table order, as statistics-list entries.
    QVector<int> ShownTableEntries() const;
    // A statistic's name, with its run's beside it while the plot shows other runs too.
    QString StatisticText(int textId) const;
    QString TableValueText(int entry, const ZPhysicalQuantity& value, const ZNumberFormatter& format) const;
    // Hands a changed statistics list to the plot area's undoable controls.
    bool ReadStatisticsList(ZCheckListWithStateType& list) const;
    void ApplyStatisticsList(const ZCheckListWithStateType& list);

    std::unique_ptr<QObject> mNumberFormatAdapter;
    bool mInverseAreaSign = false;
    bool mOverrideNumberFormatter = false;
    // The signal-less path of the number-format slot: the adapter that last announced a change.
    QObject* mAnnouncingAdapter = nullptr;
    // The table was built with the row that names the selection.
    bool mTableNamesSelection = false;
};
