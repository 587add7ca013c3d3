#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

class IDataSelector;
class QMenu;
class QSignalMapper;

namespace ZData {
class ZInputDataSetChangedEventArgs;
}

// The table display's column header: per column a measurement and a run selector on the column's
// bundle input, the table's own entries in their menus (new user-entered, real-time user-entered and
// calculated columns, a new user-entered run), undoable run, unit and adapter choices, measurement
// choices and new-column requests handed to the table display, and the news that a newly inserted
// calculated column has been named. Owned by the table display; the bundle is not owned. GUI thread.
class VNDataHeaderTable : public ZDataHeaderTable
{
    Q_OBJECT

public:
    // Undo texts.
    static constexpr int ColumnResizeText = 11613;
    static constexpr int InsertDataColumnText = 11614;
    static constexpr int MoveColumnText = 11615;
    static constexpr int UnitChangeText = 10090;
    // Texts of the new-column submenu and the new-run entry.
    static constexpr int NewColumnMenuText = 11616;
    static constexpr int NewUserEnteredText = 11617;
    static constexpr int NewRealTimeUserEnteredText = 11618;
    static constexpr int NewCalculationText = 11619;
    static constexpr int NewDataSetText = 11620;

    VNDataHeaderTable(QGraphicsItem* parent, ZData::IDataBundle* bundle);
    ~VNDataHeaderTable() override;

    void OnColumnsRemoved(int position, int count) override;
    void CollectPropertyObjects(QList<QObject*>& objects) override;
    void CreateColumnSelectors(int column) override;
    void OnDataTokenDropped(const ZDataToken& token, int column, bool replace) override;
    void OnColumnsDropped(int first, int last, int target) override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    ZDataSelectorGraphicsItem* CreateRunSelector() override;
    ZDataSelectorGraphicsItem* CreateMeasurementSelector() override;
    void OnColumnObjectRestored(int column, QObject* object) override;

    virtual void AppendColumnPropertyObjects(QList<QObject*>& objects, int column, bool multiple);
    virtual void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    // Starts the name entry of the column's measurement selector; the next finished name edit tells
    // whether a calculation was named.
    void BeginCalculationNameEntry(int column);
    bool IsAwaitingCalculationName() const { return mAwaitingCalculationName; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // The column whose measurement or run selector this is, -1 when it is none of this header's.
    int FindSelectorColumn(const QObject* selector) const;

signals:
    void UserChangedColumnMeasurement(int columnIndex, ZDataToken dataToken);
    void UserRequestedNewUserEnteredDataInColumn(int columnIndex);
    void UserRequestedNewRTUserEnteredDataInColumn(int columnIndex);
    void UserRequestedNewCalculationInColumn(int columnIndex);
    void NewCalculationEntered(int columnIndex);

protected slots:
    void SlotPopulateMeasurementSelectorMenu(ZDataSelectorGraphicsItem* selector, QMenu* menu);
    void SlotPopulateRunSelectorMenu(ZDataSelectorGraphicsItem* selector, QMenu* menu);
    void SlotMeasurementNameEdited(ZDataSelectorGraphicsItem* selector, QString& newName,
        ZData::NamingConventionID::Enum namingConventionID);
    void SlotUnitNameEdited(ZDataSelectorGraphicsItem* selector, QString& newName);
    void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);
    // The menu over a column's name offers measurements and data parameters by identifier; the trial
    // header maps them onto its own run and trial sets.
    virtual void SlotUserRequestParameterChange(IDataSelector* selector, QString paramID);
    void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken);
    void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID);
    void SlotUserRequestAdapterChange(IDataSelector* selector, ZAdapterToken adapterToken);
    void SlotCreateUserEnteredDataSet(int columnIndex);
    void CheckNotifyCalculationEntered(ZDataSelectorGraphicsItem* selector);

protected:
    ZTableSupport::IMouseTrackingBehavior* CreateColumnResizeBehavior() override;

private:
    int ColumnOfSelector(IDataSelector* selector) const;
    int InputOfColumn(int column) const;
    // Gives the keyboard focus to the content section the header follows.
    bool FocusContent();

    ZData::IDataBundle* mBundle = nullptr;
    QSignalMapper* mUserEnteredMapper = nullptr;
    QSignalMapper* mRTUserEnteredMapper = nullptr;
    QSignalMapper* mCalculationMapper = nullptr;
    QSignalMapper* mDataSetMapper = nullptr;
    bool mAwaitingCalculationName = false;
};
