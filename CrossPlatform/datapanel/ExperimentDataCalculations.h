#pragma once
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>

class CalculationVisibilityHelper;
class DataTreeWidgetItem;
class DefaultUnitDataSelector;
class ExperimentDataItemDelegate;
class ZExpressionChangedEventArgs;
namespace ZCalcParserLib {
class ICalculationExpressionAccess;
}
namespace ZCalculationSupport {
class ICalculationExpression;
}
namespace ZData {
class ICalculationMeasurement;
class ICommonCalculationSource;
class IExperimentalConstant;
class IImmediateCalculation;
class IModelRangeMeasurement;
class ISingleValueDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZMeasurementShowUnitsArgs;
class ZNameChangedEventArgs;
class ZNamingConventionEventArgs;
class ZShowMeasurementSymbolArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// The calculations page of the experiment data panel: three groups, data calculations and model
// ranges with their runs (and immediate calculations whose value depends on data), the other
// immediate calculations, and the experimental constants. A row shows the source's label and its
// formula; it follows the source's events, and each group has a show/hide menu. Rows are found
// through maps, never by walking the tree. A reset removes every row, subscription and map entry of
// the old experiment. Names and formulas are plain text. Main thread only.
class ExperimentDataCalculations : public ExperimentDataTreeWidget, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    static constexpr int SpacerHeight = 10;
    static constexpr int RowHeight = 25;
    static constexpr int CalculationsGroupTextId = 10498;
    static constexpr int ValuesGroupTextId = 10499;
    static constexpr int ConstantsGroupTextId = 10500;
    static constexpr int FormulaTextId = 10158;
    static constexpr int ConstantTextId = 11990;
    enum Group { CalculationsGroup = 0, ValuesGroup = 1, ConstantsGroup = 2 };

    explicit ExperimentDataCalculations(QWidget* parent);
    ~ExperimentDataCalculations() override;

    void UnusedHook() override { }
    QByteArray UnusedDataHook() override { return QByteArray(); }
    void ResetPage() override;
    void UpdateItemVisibility() override { }
    void SetShowMeasurementUnits(bool show) override;
    void SetShowChannelName(bool show) override;
    void AddDataSource(ZData::IDataSource* source) override;
    void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) override;
    void HideDataSource(ZData::IDataSource* source) override;
    void RestoreDataSource(ZData::IDataSource* source) override;
    void StartItemDrag(QTreeWidgetItem* item, bool flag) override;
    bool GetItemSourceType(QTreeWidgetItem* item, int& type) override;
    bool WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime) override;

    virtual QTreeWidgetItem* FindDataSourceItem(ZData::IDataSource* source) const;
    bool IsCalculationItem(QTreeWidgetItem* item) const;
    ZData::IDataSource* GetCalculationItemSource(QTreeWidgetItem* item) const;
    bool IsRunItem(QTreeWidgetItem* item) const { return IsDataSetItem(item); }
    static bool IsInCalculationsGroup(ZData::IDataSource* source);

    QTreeWidgetItem* GetGroupRow(int group) const { return mGroupRows[group]; }
    CalculationVisibilityHelper* GetVisibilityHelper(int group) const { return mHelpers[group]; }
    ExperimentDataItemDelegate* GetCalculationDelegate() const { return mDelegate; }
    // Subscriptions held now, by source, for leak checks.
    int SubscribedSourceCount() const { return mSubscribed.size(); }

    // The row texts.
    void UpdateItemText(QTreeWidgetItem* item, ZData::IDataSource* source,
        ZCalcParserLib::ICalculationExpressionAccess* formula);
    QString BuildConstantText(ZData::IExperimentalConstant* constant) const;
    bool RefreshItemText(ZData::IDataSource* source);
    bool RefreshAllItemTexts(ZData::IDataSource* source);

    // Asks first when the calculator holds the source's formula; otherwise deletes it at once.
    void DeleteCalculation(const QUuid& euid, const QString& name);

    // For the group helpers: a visibility button in column 3 of a group row.
    QToolButton* CreateGroupButton(QTreeWidgetItem* groupRow, int userId);

    // IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataCalculations"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

public slots:
    void SlotItemClicked(QTreeWidgetItem* item, int column);
    void SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // A group menu's entry: an undoable visibility change of its source.
    void SlotVisibilityEntryTriggered(bool checked);

protected slots:
    void SlotItemChanged(QTreeWidgetItem* item, int column) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs& args);
    void OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs& args);
    void OnShowSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    void OnCalculationChanged(ZData::ICalculationMeasurement& calculation);
    void OnModelRangeChanged(ZData::IModelRangeMeasurement& range);
    void OnImmediateCalculationChanged(ZData::IImmediateCalculation& calculation);
    void OnCalculationSourceChanged(ZData::ICommonCalculationSource& source);
    void OnExpressionChanged(
        ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args);

private:
    // What was subscribed for a listed source, so that the same is dropped again.
    struct Subscription
    {
        int mKind = 0;
        ZCalculationSupport::ICalculationExpression* mExpression = nullptr;
        QUuid mEUID;
    };
    enum SubscriptionKind { CalculationKind = 1, ModelRangeKind = 2, ImmediateKind = 3, ConstantKind = 4 };

    void AddExistingCalculations();
    void AddExistingConstants();
    void AddCalculationMeasurementItem(ZData::IDataMeasurement* measurement, bool runs);
    void AddImmediateCalculationItem(ZData::ISingleValueDataSource* source, bool inCalculationsGroup);
    void AddConstantItem(ZData::IExperimentalConstant* constant);
    void AddToVisibilityMenu(ZData::IDataSource* source);
    void FinishListing();
    CalculationVisibilityHelper* HelperOf(ZData::IDataSource* source) const;
    DataTreeWidgetItem* NewSourceRow(QTreeWidgetItem* groupRow);
    // The row's selector and the property adapters that hang on it are made together, when first
    // asked for; a new row writes through to its source only what a selector made then would write.
    ZDataSelector* MakeItemSelector(QTreeWidgetItem* row, const SelectorLook& look) override;
    QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const override;
    // A made selector takes the setting; one still to be made keeps it in its look.
    void SetRowSelectorUnits(QTreeWidgetItem* row, bool show);
    void AttachPropertyAdapters(QTreeWidgetItem* item, ZData::IDataSource* source, ZDataSelector* selector);
    void FinishSourceRow(DataTreeWidgetItem* row, ZData::IDataSource* source);
    void RemoveCalculationMeasurementItem(ZData::IDataMeasurement* measurement);
    void RemoveSingleValueItem(ZData::ISingleValueDataSource* source);
    void ShowRowText(QTreeWidgetItem* item, const QString& text);
    void MoveRowToGroup(QTreeWidgetItem* row, int group);

    void SubscribeSourceEvents(ZData::IDataSource* source, ZData::IDataMeasurement* measurement);
    void UnsubscribeSourceEvents(ZData::IDataSource* source, ZData::IDataMeasurement* measurement);
    void Subscribe(ZData::IDataSource* source, int kind, bool subscribe);
    // The sources still known whose events were dropped.
    QSet<ZData::IDataSource*> DropAllSubscriptions();
    void ClearPage();
    void BuildGroups();
    void FitHeight();
    void FitHeightNow() override;

    static ZCalculationSupport::ICalculationExpression* ExpressionOf(ZData::IDataSource* source);
    static ZCalcParserLib::ICalculationExpressionAccess* FormulaOf(ZData::IDataSource* source);

    QTreeWidgetItem* mGroupRows[3] = { nullptr, nullptr, nullptr };
    CalculationVisibilityHelper* mHelpers[3] = { nullptr, nullptr, nullptr };
    ExperimentDataItemDelegate* mDelegate = nullptr;
    QMap<QTreeWidgetItem*, ZData::IDataMeasurement*> mItemCalculations;
    QMap<ZData::IDataMeasurement*, QTreeWidgetItem*> mCalculationItems;
    QMap<QTreeWidgetItem*, ZData::ISingleValueDataSource*> mItemImmediates;
    QMap<ZData::ISingleValueDataSource*, QTreeWidgetItem*> mImmediateItems;
    QMap<QTreeWidgetItem*, ZData::IExperimentalConstant*> mItemConstants;
    QMap<ZData::IExperimentalConstant*, QTreeWidgetItem*> mConstantItems;
    QMap<ZData::IDataSource*, Subscription> mSubscribed;
    // While the page lists what the repository holds, heights and the texts of the other rows wait
    // for the end: each addition would otherwise redo them all.
    bool mLoading = false;
    // While listing: the source whose button each group is to get when the listing ends.
    ZData::IDataSource* mListedButtonSources[3] = { nullptr, nullptr, nullptr };
    bool mResizeNamesPending = false;
};
