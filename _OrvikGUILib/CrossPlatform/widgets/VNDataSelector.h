#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QColor>
#include <QHash>
#include <QPixmap>

class QMenu;
class ZDataSummary;

namespace ZData {
class ZInputAdapterChangedEventArgs;
}

// The data selector that the product's displays put on a page: the base's clickable label with a
// categorised measurement menu, a parameter menu, the no-data, edit and Quick Calcs entries, undoable
// renames and unit changes, a check that a new name is not another measurement's, the properties of the
// property panel and the selector's saved settings. The owning display creates it as a child item, sets
// its modes and data and deletes it with itself. Main thread only.
class VNDataSelector : public ZDataSelectorGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(bool ShowMeasurementSymbol READ GetShowMeasurementSymbol WRITE SetShowMeasurementSymbol)
    Q_PROPERTY(bool ShowUnits READ AreUnitsVisible WRITE SetShowUnits)
    Q_PROPERTY(bool ShowRunName READ GetShowRunName WRITE SetShowRunName)
    Q_PROPERTY(bool ShowRunSymbol READ GetShowRunSymbol WRITE SetShowRunSymbol)
    Q_PROPERTY(QColor RunColor READ GetRunColor WRITE SetRunColor)

public:
    // The adapter type and request fields of a quick calculation.
    static constexpr int QuickCalcAdapterType = 1006;
    static constexpr int QuickCalcCount = 7;

    VNDataSelector(QGraphicsItem* parent, int summaryFlags);
    ~VNDataSelector() override;

    // 0: no Quick Calcs submenu. The graph axis that owns a selector sets 2 or 3.
    void SetQuickCalcMode(int mode) { mQuickCalcMode = mode; }
    int GetQuickCalcMode() const { return mQuickCalcMode; }
    QMenu* GetQuickCalcMenu() const { return mQuickCalcMenu; }

    QColor GetRunColor() const;
    // Recolours the run's symbol, as an undo command.
    void SetRunColor(const QColor& color);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SaveState(QDomElement& element) override;
    void RestoreState(QDomElement& element) override;

public slots:
    void AddExtraMenuOptions(ZDataSelectorGraphicsItem* selector, QMenu* menu) override;
    void OnQuickCalcTriggered(QAction* action);

protected slots:
    void SlotDataSetNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName) override;
    void SlotDataMeasurementNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName,
        ZData::NamingConventionID::Enum naming) override;
    void SlotDataMeasurementUnitNameChanged(ZDataSelectorGraphicsItem* selector, QString& newUnit) override;

protected:
    void BuildMeasurementMenu() override;
    void BuildParameterMenu() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    int GetWrapTextFlags() const override { return Qt::TextWordWrap; }
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    // The modes of the base, by the parts it edits.
    bool IsMeasurementMode() const { return IsNameEditMode() && !IsRunEditMode() && !IsParameterEditMode(); }
    bool IsFreeMode() const { return IsParameterEditMode(); }
    bool IsDataSetMode() const { return IsRunEditMode(); }
    // A sensor measurement, or a snapshot source with a data set.
    bool IsSensorTypeInput() const;
    void OnInputAdapterChanged(ZData::IDataBundle& bundle, ZData::ZInputAdapterChangedEventArgs& args);
    // The quick calculation the input shows now; 0 for none.
    int CurrentQuickCalcType() const;
    bool UpdateQuickCalcMenu();
    void AddDataSetExtras(QMenu* menu);
    void AddMeasurementExtras(QMenu* menu, bool freeMode);
    // Puts the new entries before the existing ones, a separator after them.
    static void PlaceAtTop(QMenu* menu, const QList<QAction*>& entries, bool separator);
    QAction* MakeEditAction(QMenu* menu, bool enabled);
    bool IsEditEntryEnabled(bool freeMode) const;
    void AddCategoryLabel(QMenu* menu, const QString& text);
    // What one menu build knows of the sensors: read once, so that a thousand headers cost no more
    // than a thousand lookups.
    struct SensorRoster;
    void AddSensorHeader(QMenu* menu, const ZDataSummary& entry, bool qualify, const SensorRoster& roster);
    QPixmap SensorIcon(int sensorId);
    void AddMeasurementEntry(QMenu* menu, const ZDataSummary& entry, bool warningAllowed);
    void AddGroupSubMenu(QMenu* menu, const ZDataSummary& group);
    // A movie's tracked quantities: one submenu per tracked object, named as the data panel names it.
    void AddVideoSourceMenus(QMenu* menu, const ZDataSummary& source);
    // The entries of one top-level summary entry (a category or a sensor) below its heading, as the
    // measurement menu lists them.
    void AddCategoryEntries(QMenu* menu, const ZDataSummary& entry);
    void AddParameterList(QMenu* menu, const ZDataSummary& list);
    void AddParameterEntries(int parameterKind, int labelText, int submenuText);
    static bool HasParameterChoices(const ZDataSummary& summary);
    static QString ParameterText(const QUuid& id, const QString& name);
    void ShowPrompt();

    int mQuickCalcMode = 0;
    QMenu* mQuickCalcMenu = nullptr; // a child of the popup menu
    bool mAdapterSubscribed = false;
    ZData::IDataBundle* mAdapterBundle = nullptr; // not owned
    // The catalog's 16-pixel icon of each sensor id met so far.
    QHash<int, QPixmap> mSensorIcons;
};
