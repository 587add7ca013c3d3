#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataDigitsDisplay.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

class PropertyDataSelectorAdapter;
class PropertyListTypeWithStateAdapter;
class PropertyNumberFormatterAdapter;
class QGraphicsSceneDragDropEvent;
class ZAdapterToken;

// The digits display of a page: the framework digits display with its properties for the panel, the
// undoable precision commands and selector choices, drops of measurements, its saved form and an
// embedded mode for the items that hold it inside themselves. Main thread only.
class VNDataDigits : public ZDataDigitsDisplay, public IEmbeddableContent
{
    Q_OBJECT
    Q_PROPERTY(ZCommand IncreasePrecision READ GetCommand NOTIFY SignalIncreasePrecisionTriggered)
    Q_PROPERTY(ZCommand DecreasePrecision READ GetCommand NOTIFY SignalDeacreasePrecisionTriggered)
    Q_PROPERTY(ZCommand DefaultPrecision READ GetCommand NOTIFY SignalDefaultPrecisionTriggered)
    Q_PROPERTY(ZListWithStateType Statistics READ GetStatistics WRITE SetStatistics)
    Q_PROPERTY(QColor DisplayFontColor READ GetDisplayFontColor WRITE SetDisplayFontColor)

public:
    // Undo texts of the selector changes, shared with the selectors' commands.
    static constexpr int MeasurementChangeText = 10088;
    static constexpr int UnitChangeText = 10090;

    explicit VNDataDigits(QGraphicsItem* parent = nullptr);
    ~VNDataDigits() override;

    static QObject* Create();

    ZCommand GetCommand() const { return ZCommand(); }
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);
    void SetStatistics(const ZListWithStateType& choice) override;

    void SetEmbedded(bool on);
    bool IsEmbedded() const { return mEmbedded; }
    void SetEmbeddedMode(bool on) { SetEmbedded(on); }
    IWorkbookItemContent* GetOwnerItem() const { return mOwnerItem; }

    // For the items that embed the display.
    ZDataToken GetDataToken() const;
    void SetDataToken(const ZDataToken& token);
    void SetMeasurementName(const QString& text, bool custom);
    void HideRunNameAndSymbol();
    // The measurement the owner chose stays: its selector takes no input.
    void DisableMeasurementSelector();
    // Sets a quick calculation of the given kind on the first input, at once.
    void ApplyQuickCalculation(int parameter);

    // ISavable
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;

    // IEmbeddableContent
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    // The two flags a page sets on its displays go to the bundle unchanged.
    void SetRespondToNewDataSets(bool active) override;
    void SetPartsFlag(bool flag) override;
    void OnItemRemoved() override { }
    void SetPageId(const QUuid&) override { }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken& token) override;
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent* item) override { mOwnerItem = item; }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString& sourceId) override;
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalIncreasePrecisionTriggered();
    void SignalDeacreasePrecisionTriggered();
    void SignalDefaultPrecisionTriggered();
    void UpdateProperties(bool value) override;
    void NotifyDisplayMeasurementChanged();

public slots:
    void SlotIncreasePrecision();
    void SlotDecreasePrecision();
    void SlotDefaultPrecision();
    void SlotListWithStateChanged();
    void SlotUserRequestAdapterChange(IDataSelector* selector, const ZAdapterToken& adapterToken);
    void UpdateAppearance();
    void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken) override;
    void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID) override;
    void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken) override;

protected:
    void Init() override;
    void RefreshValue() override;
    ZDataSelectorGraphicsItem* CreateDataSelector() override;
    void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args) override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void PushFormat(const ZNumberFormatter& newFormat, const ZNumberFormatter& oldFormat, int textId);
    bool IsBound() const;
    // The token's kind is one a digits display shows: a measurement or a single value.
    static bool IsShownKind(int32_t sourceType);
    // A token of a shown kind, read from the drop, for a display with a bundle.
    bool ReadDroppedToken(const QMimeData* data, ZDataToken& token) const;

    // Drawn while embedded: the sensor behind the measurement is not connected.
    bool IsSensorUnavailable() const;
    bool IsWarningDrawn() const;

    bool mEmbedded = false;
    // What the last refresh found: the display repaints itself only when the warning comes or goes.
    bool mWarningDrawn = false;
    IWorkbookItemContent* mOwnerItem = nullptr;
    // Owned; they publish the selectors, the number format and the statistics choice to the panel.
    PropertyDataSelectorAdapter* mSelectorAdapter = nullptr;
    PropertyNumberFormatterAdapter* mNumberFormatAdapter = nullptr;
    PropertyListTypeWithStateAdapter* mStatisticsAdapter = nullptr;
};
