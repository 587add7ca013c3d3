#pragma once

#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeter.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QPolygonF>
#include <QUuid>

class PropertyDataSelectorAdapter;
class QGraphicsSceneDragDropEvent;
class VNBarMeterColumn;
class VNBarMeterDataSelectorProxy;
class VNBarMeterRenderer;

// The bar meter of a page: the framework meter with its properties for the panel, the rule that ties
// every column to the connected column's run and kind of quantity, undoable column changes,
// reordering by dragging columns, the digital readout and its saved form. Main thread only.
class VNBarMeter : public ZDataBarMeter, public IEmbeddableContent
{
    Q_OBJECT
    Q_PROPERTY(ZCommand ScaleToFit READ GetCommand NOTIFY SignalScaleToFit)
    Q_PROPERTY(bool AutoScale READ GetAutoScale WRITE SetAutoScale)
    Q_PROPERTY(ZCommand InsertColumn READ GetCommand NOTIFY SignalInsertColumn)
    Q_PROPERTY(ZCommand RemoveColumn READ GetCommand NOTIFY SignalRemoveColumn)
    Q_PROPERTY(bool ShowDigitalReadout READ GetShowDigitalReadout WRITE SetShowDigitalReadout)
    Q_PROPERTY(ZListWithStateType Statistics READ GetStatistics WRITE SetStatistics)
    Q_PROPERTY(bool UseHorizontalLayout READ GetUseHorizontalLayout WRITE SetUseHorizontalLayout)
    Q_PROPERTY(ZCommand ClearMeasurements READ GetCommand NOTIFY SignalClearMeasurements)

public:
    // A saved meter with more columns loads only these; the rest is dropped with a log line.
    static constexpr int MaximumColumns = 64;
    static constexpr int DefaultStatistic = 2;
    static constexpr int UnitGroupMask = 0xff00;
    static constexpr int AnyUnitGroup = 0xff00;
    static constexpr int CustomUnit = 0x8000;

    explicit VNBarMeter(QGraphicsItem* parent = nullptr);
    ~VNBarMeter() override;

    static QObject* Create();

    ZCommand GetCommand() const { return ZCommand(); }
    bool GetAutoScale() const { return mAutoScale; }
    void SetAutoScale(bool on) { mAutoScale = on; }
    bool GetShowDigitalReadout() const { return mShowDigitalReadout; }
    void SetShowDigitalReadout(bool show);
    ZListWithStateType GetStatistics() const { return mStatisticsChoice; }
    void SetStatistics(const ZListWithStateType& choice);
    bool GetUseHorizontalLayout() const { return IsHorizontal(); }
    void SetUseHorizontalLayout(bool horizontal);
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    int GetConnectedBarIndex() const { return mConnectedBarIndex; }
    int GetGenMeasTypeConstraint() const { return mGenMeasTypeConstraint; }
    int GetUnitTypeConstraint() const { return mUnitTypeConstraint; }
    const QString& GetUnitStringConstraint() const { return mUnitStringConstraint; }
    int GetDropTargetIndex() const { return mDropTargetIndex; }
    int GetDropSide() const { return mDropSide; }
    VNBarMeterRenderer* GetRenderer() const { return mRenderer; }
    VNBarMeterDataSelectorProxy* GetSelectorProxy() const { return mSelectorProxy; }
    PropertyDataSelectorAdapter* GetSelectorAdapter() const { return mSelectorAdapter; }
    VNBarMeterColumn* GetBarColumn(int index) const;
    // The lowest selected column; -1 for none.
    int GetSelectedColumnIndex() const;
    // The measurement token of the column's bundle input; the empty token for no column.
    ZDataToken GetColumnDataToken(int index) const;

    // The operations of the undo commands.
    void InsertColumnAt(int afterIndex, bool relayout, VNBarMeterColumn* column);
    // False when nothing was removed: no such column, or the only one.
    bool RemoveColumnAt(int index, bool relayout, VNBarMeterColumn** detached);
    void SetColumnData(int index, const ZDataToken& token, bool adoptConstraints);
    void ApplyColumnUnit(int unitType);
    void RestoreRun(const QUuid& dataSetId);
    void UpdateColumnConstraints();
    // The framework's run change, which every column follows without an undo step.
    void ApplyRunChange(const ZDataToken& token);
    void ApplySelectorSettings();
    // The triangles of the drop indicator in the meter's coordinates; empty while none is shown.
    QList<QPolygonF> GetDropIndicatorTriangles() const;

    void RefreshBars() override;
    QString GetZoomUndoText() const override;

    // IBarMeterColumnOwner
    void ChangeColumnMeasurement(int column, const ZDataToken& current, const ZDataToken& requested) override;
    void ChangeColumnUnit(int column, int oldUnit, int newUnit) override;
    void SelectColumn(int column) override;
    void ShowDropIndicator(int column, int side) override;
    void MoveColumn(int from, int to) override;
    bool AcceptsToken(const ZDataToken& token) const override;
    void OnColumnStatistics(const ZStatisticsRecord& statistics) override;

    // ILinearAxisOwner: the axes share no bundle, take no gestures and ask for nothing.
    bool GetPlotAreaFlag31() const override { return false; }
    int GetInteractionState() const override { return 0; }
    bool AllowsMeasurementSelector() const override { return false; }
    bool AskRenderSet(ZLinearAxis*) override { return false; }
    int GetDataSelectorMode() const override { return 2; }
    void RequestMeasurementChange(ZLinearAxis*, const ZDataToken&, const ZDataToken&) override { }
    void ReplaceMeasurement(ZLinearAxis*, const ZDataToken&, const ZDataToken&) override { }
    void AddAxis() override { }
    void RemoveAxis(ZLinearAxis*) override { }

    // ISavable
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;

    // IEmbeddableContent
    void SetCurveFitEditor(QObject*) override { }
    // True only when the token went to the selected column as an undo step.
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool respond) override;
    void SetPartsFlag(bool flag) override;
    void OnItemRemoved() override { }
    void SetPageId(const QUuid&) override { }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken& token) override;
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent*) override { }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString&) override { }
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalScaleToFit();
    void SignalInsertColumn();
    void SignalRemoveColumn();
    void SignalClearMeasurements();
    void UpdateProperties(bool value) override;

public slots:
    void SlotScaleToFit();
    void SlotInsertColumn();
    void SlotRemoveColumn();
    void SlotClearMeasurements();
    void SlotUpdateFontAppearance() { UpdateAppearance(); }
    void SlotUserRequestMeasurementChangeOnAxis(IDataSelector*, ZDataToken&) { }
    void SlotUserRequestUnitChangeOnAxis(IDataSelector* selector, ZData::UnitType::Enum unit);
    void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& token) override;
    void UpdateAppearance();

protected:
    ZDataSelectorGraphicsItem* CreateRunSelector() override;
    ZDataBarMeterRenderer* CreateRenderer() override;
    ZDataBarMeterColumn* CreateColumn() override;
    ZLinearAxis* CreateAxis(bool horizontal) override;
    void RefreshTick() override;

    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void Initialize();
    void ConfigureAxisSelector(ZLinearAxis* axis);
    void Renumber();
    void UpdateRunSymbolFlag();
    // The selector offers only measurements of the display's kind: generic type and unit group.
    void ConstrainSelector(ZDataBarMeterColumn* column, int genericType, int unitGroup);
    ZDataSelectorGraphicsItem* GetAxisSelector(ZLinearAxis* axis) const;
    // A token the connected column's kind allows, for requests that bypass the column selectors.
    bool FitsColumn(int index, const ZDataToken& token) const;
    void ResetSelectorAdapter();
    void LoadColumns(const QDomElement& element);
    void LoadConstraints(const QDomElement& element);
    void LoadStatistics(const QDomElement& element);

    bool mAutoScale = true;
    bool mShowDigitalReadout = false;
    int mConnectedBarIndex = -1;
    int mDropTargetIndex = -1;
    int mDropSide = 0;
    VNBarMeterRenderer* mRenderer = nullptr;
    int mGenMeasTypeConstraint = -1;
    int mUnitTypeConstraint = -1;
    QString mUnitStringConstraint;
    VNBarMeterDataSelectorProxy* mSelectorProxy = nullptr;
    PropertyDataSelectorAdapter* mSelectorAdapter = nullptr;
    // Names this meter in its column drags.
    QUuid mDragIdentity = QUuid::createUuid();
};
