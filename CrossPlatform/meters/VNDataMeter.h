/*
 * Declares the page's analog meter, which reaches the property panel through its Q_PROPERTY
 * entries and the page through IEmbeddableContent. Setters with a record argument have two uses:
 * true makes an undo command, false performs the change. The property writers of AutoScale,
 * meterStyle, IsAngularData and the two bounds pass true, while the remaining writers change the
 * display at once. The members at the end hold what the panel reads, and the slots and setters
 * bring them in line with the ZMeter of the base class.
 */
#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataMeterDisplay.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/xml/ISaveRestoreState.h"

#include <QColor>

// Only pointers and references to these are used below, so the names are enough here. The source
// file that deletes the two adapters needs their full definitions.
class PropertyCheckListTypeAdapter;
class PropertyDataSelectorAdapter;
class QGraphicsSceneDragDropEvent;
class QUndoCommand;
class ZAdapterToken;
class ZNumberFormatter;

// The analog meter of a page: the data meter with its properties for the panel, tool bar and context
// menu, undoable changes of scale, ticks, style, AutoScale and angular display (each undone by putting
// the meter's saved state back), undoable selector choices and drops of measurements, and its saved
// form. Main thread only.
class VNDataMeter : public ZDataMeterDisplay, public IEmbeddableContent, public ISaveRestoreState
{
    Q_OBJECT
    Q_INTERFACES(ISaveRestoreState)
    Q_PROPERTY(ZCommand ScaleToFit READ GetCommand NOTIFY SingalScaleToFit)
    Q_PROPERTY(bool AutoScale READ GetAutoScale WRITE SetAutoScale)
    Q_PROPERTY(ZListType meterStyle READ GetMeterStyleValue WRITE WriteMeterStyle)
    Q_PROPERTY(ZCommand IncreaseTicks READ GetCommand NOTIFY SignalIncreaseTicks)
    Q_PROPERTY(ZCommand DecreaseTicks READ GetCommand NOTIFY SignalDecreaseTicks)
    Q_PROPERTY(ZCheckListWithStateType Statistics READ GetStatistics WRITE SetStatistics)
    Q_PROPERTY(bool IsAngularData READ IsAngularData WRITE SetAngularData)
    Q_PROPERTY(bool ShowScaleValues READ GetShowScaleValues WRITE SetShowScaleValues)
    Q_PROPERTY(bool ShowMeterUnits READ GetShowMeterUnits WRITE SetShowMeterUnits)
    Q_PROPERTY(ZIntMinMaxType SNExpRange READ GetExponentRange WRITE SetExponentRange)
    Q_PROPERTY(ZDoubleType MinimumValue READ GetMinimumValue WRITE WriteMinimumValue)
    Q_PROPERTY(ZDoubleType MaximumValue READ GetMaximumValue WRITE WriteMaximumValue)
    Q_PROPERTY(QColor TickAndUnitColor READ GetTickAndUnitColor WRITE SetTickAndUnitColor)
    Q_PROPERTY(QColor BevelColor READ GetBevelColor WRITE SetBevelColor)

public:
    // Undo texts of the selector changes.
    static constexpr int MeasurementChangeText = 10088;
    // Resource ids, turned into text through ZResourceManager when the command is made.
    static constexpr int UnitChangeText = 10090;
    // Which bound a range change writes.
    static constexpr int MinimumBound = 1;
    // The numbers do not follow the order of the ends: 1 is the lower bound and 0 the upper, so
    // they cannot serve as an index into a low and high pair.
    static constexpr int MaximumBound = 0;
    // The tick commands are offered while the division count stays inside these.
    static constexpr int FewestTickDivisions = 3;
    static constexpr int MostTickDivisions = 30;

    explicit VNDataMeter(QGraphicsItem* parent = nullptr);
    ~VNDataMeter() override;

    // The new meter has no parent item, so the caller has to place it in a scene or delete it.
    static QObject* Create();

    // Shared by the three command properties; each read gives a new, empty ZCommand.
    ZCommand GetCommand() const { return ZCommand(); }
    // Answers with XML that depends on the meter's present state, so an answer kept from before a
    // change may be out of date.
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    void SetAutoScale(bool on) override;
    // With record false the flag is set at once, and a true value also fits the scale.
    void SetAutoScale(bool on, bool record);
    void SetAngularData(bool on) override;
    void SetAngularData(bool on, bool record);
    const ZListType& GetMeterStyleValue() const { return mMeterStyle; }
    // A write without a meter is dropped, before any command is made.
    void WriteMeterStyle(const ZListType& value);
    void SetMeterStyle(const ZListType& value, bool record);
    const ZCheckListWithStateType& GetStatistics() const { return mStatistics; }
    // Takes effect at once and makes no command.
    void SetStatistics(const ZCheckListWithStateType& statistics);
    bool GetShowScaleValues() const { return mShowScaleValues; }
    void SetShowScaleValues(bool show);
    bool GetShowMeterUnits() const { return mShowMeterUnits; }
    void SetShowMeterUnits(bool show);
    const ZIntMinMaxType& GetExponentRange() const { return mExponentRange; }
    void SetExponentRange(const ZIntMinMaxType& range);
    // Holds the number together with any typed text, which the meter's own range, a pair of
    // doubles, cannot give back.
    const ZDoubleType& GetMinimumValue() const { return mMinimumValue; }
    const ZDoubleType& GetMaximumValue() const { return mMaximumValue; }
    void WriteMinimumValue(const ZDoubleType& value) { SetMinimumValue(value, true); }
    void WriteMaximumValue(const ZDoubleType& value) { SetMaximumValue(value, true); }
    // A value at or beyond the opposite bound is accepted; that bound then moves along and the
    // span is kept.
    void SetMinimumValue(const ZDoubleType& value, bool record);
    void SetMaximumValue(const ZDoubleType& value, bool record);
    QColor GetTickAndUnitColor() const;
    void SetTickAndUnitColor(const QColor& color);
    QColor GetBevelColor() const;
    void SetBevelColor(const QColor& color);

    // ISaveRestoreState: the meter's state and whether the data are angular.
    void SaveState(QDomElement& element) override;
    void RestoreState(QDomElement& element) override;

    // ISavable
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;

    // IEmbeddableContent
    void SetCurveFitEditor(QObject*) override { }
    // Returns false and leaves the input alone when there is no bundle, no data or no readable
    // token.
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    // Goes straight to the bundle. Without one the setting is lost, as no member remembers it for
    // later.
    void SetRespondToNewDataSets(bool active) override;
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
    // Leads to the same slot as the font signal of the appearance, so both ways give the same
    // result.
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }

signals:
    void SingalScaleToFit();
    // Sent with true after changes of angular display, exponent range or data source and by
    // RefreshProperties, and with false after changes of bounds, style, statistics, AutoScale or
    // unit.
    void UpdateProperties(bool value) override;
    void SignalIncreaseTicks();
    void SignalDecreaseTicks();

public slots:
    void SlotScaleToFit();
    void SlotIncreaseTicks();
    void SlotDecreaseTicks();
    void SlotCheckListWithStateChaged();
    // Connected to the meter's UnitRangeChanged, and also called directly after an angular change.
    void SlotUnitRangeChanged();
    void UpdateAppearance();
    void SlotUserRequestAdapterChange(IDataSelector* selector, const ZAdapterToken& adapterToken);
    void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken) override;
    void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID) override;
    void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken) override;

protected:
    void Init() override;
    ZDataSelectorGraphicsItem* CreateDataSelector() override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // A new state command over the display, for a recorded change.
    QUndoCommand* NewStateCommand();
    // Callers pass a newly made command and do not touch it afterwards.
    static void Record(QUndoCommand* command);
    void UpdateBoundsToMeter();
    void UpdateBound(ZDoubleType& bound, double number);

    // These limits hold until Init replaces them with the exponents of the meter's label
    // formatter.
    ZIntMinMaxType mExponentRange { 0, 100 };
    // The statistics adapter keeps a pointer to this member, so the adapter must be deleted first,
    // as the destructor does.
    ZCheckListWithStateType mStatistics;
    ZListType mMeterStyle;
    ZDoubleType mMaximumValue;
    // Follows the lower end of the meter's range; the direct setter writes the meter first and
    // this after it.
    ZDoubleType mMinimumValue;
    // Init does not pass this or the next flag to the meter; they reach it through their setters.
    bool mShowMeterUnits = true;
    bool mShowScaleValues = true;
    // Owned; they publish the selectors and the statistics to the panel.
    PropertyDataSelectorAdapter* mSelectorAdapter = nullptr;
    PropertyCheckListTypeAdapter* mStatisticsAdapter = nullptr;
};
