#pragma once
#include "CrossPlatform/datapanel/DataSetRowTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <QPoint>
#include <QStringList>

class DataTreeWidgetItem;
class ExperimentDataItemDelegate;
class QMenu;
class QMimeData;
class QAction;
class QToolButton;
class ZDataSelector;
class ZDataSet;
class ZDataSymbol;
class ZDataToken;
namespace ZData {
class IDataInfo;
class IDataMeasurement;
class IDataSource;
class IRepository;
class ITrialInfo;
class ZDataSetNameChangedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceEventArgs;
class ZDataSourceUndeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZTrialNameChangedEventArgs;
} // namespace ZData

// The common base of the experiment data pages: a four-column tree of group headers, measurements,
// data sets and trials, drawn by row type (ExperimentDataItemType). It follows the repository's
// data-source events through the page's AddDataSource, HideDataSource, RemoveDataSource and
// RestoreDataSource, keeps the data-set and trial rows in two pairs of maps (never found by walking the
// tree), applies the run display options, and offers the row buttons, deletions after a question,
// the data-set context menu, token drags and drops of a display kind or page template. Row names are
// plain text. Main thread only.
class ExperimentDataTreeWidget : public ZTreeWidget, public ZEventHandlerHost
{
    Q_OBJECT
public:
    static constexpr int ButtonColumnWidth = 20;
    // The run data group, and the data-set option asking for a measurement's data sets in run order.
    static constexpr int RunDataGroup = 1;
    static constexpr int RunOrderDataSets = 13;
    // The move beyond which an armed press in column 0 starts a drag (horizontal plus vertical).
    static constexpr int DragDistance = 8;

    explicit ExperimentDataTreeWidget(QWidget* parent);
    ~ExperimentDataTreeWidget() override;

    // Hooks that nothing calls; every page implements them as doing nothing.
    virtual void UnusedHook() = 0;
    virtual QByteArray UnusedDataHook() = 0;
    // Subscribes to the current repository again and forgets the rows of deleted sources; a page
    // clears and rebuilds its own rows after this.
    virtual void ResetPage();
    virtual void PostLoad() { }
    virtual void UpdateItemVisibility() = 0;
    virtual void SetShowRuns(bool show);
    virtual void SetShowRunNames(bool show);
    virtual void SetShowRunSymbols(bool show);
    virtual void SetShowMeasurementUnits(bool show) = 0;
    virtual void SetShowChannelName(bool) { }
    virtual void SetupColumns(const QStringList& labels);
    virtual void AddDataSource(ZData::IDataSource* source) = 0;
    virtual void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) = 0;
    virtual void HideDataSource(ZData::IDataSource* source) = 0;
    virtual void RestoreDataSource(ZData::IDataSource* source) = 0;
    virtual void StartItemDrag(QTreeWidgetItem* item, bool flag) = 0;
    virtual bool GetItemSourceType(QTreeWidgetItem* item, int& type);
    virtual bool WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime);
    virtual void ShowItemContextMenu(const QPoint&) { }

    bool GetShowRuns() const { return mShowRuns; }
    bool GetShowRunNames() const { return mShowRunNames; }
    bool GetShowRunSymbols() const { return mShowRunSymbols; }
    bool GetShowMeasurementUnits() const { return mShowMeasurementUnits; }
    bool GetShowChannelName() const { return mShowChannelName; }
    const QFont& GetMessageFont() const { return mMessageFont; }
    // The text a message row of that item type shows over the page; 0 for other rows.
    static int MessageTextId(int itemType);

    ZData::IDataInfo* GetItemDataInfo(QTreeWidgetItem* item) const;
    // The row of a model index, for the pages' item delegates.
    QTreeWidgetItem* ItemOfIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    ZData::ITrialInfo* GetItemTrialInfo(QTreeWidgetItem* item) const;
    QTreeWidgetItem* GetDataSetItem(ZData::IDataInfo* dataSet) const { return mDataSetRows.RowOf(dataSet); }
    QTreeWidgetItem* GetTrialItem(ZData::ITrialInfo* trial) const { return mTrialItems.value(trial); }
    bool IsDataSetItem(QTreeWidgetItem* item) const { return mDataSetRows.HasRow(item); }
    bool IsTrialItem(QTreeWidgetItem* item) const { return mItemTrials.contains(item); }
    // The row's selector; one entered to be made later is made now, with the settings it holds by then.
    ZDataSelector* FindTreeItemEntry(QTreeWidgetItem* item) const;
    QMenu* GetItemButtonMenu(QTreeWidgetItem* item, int column);
    QAction* FindMenuAction(QTreeWidgetItem* item, int column, const QString& id);

    // Deletions after a Yes/No question; true when the user agreed and the deletion was pushed.
    bool DeleteDataSetWithConfirm(QWidget* parent, ZData::IDataInfo* dataSet);
    bool DeleteRunWithConfirm(QWidget* parent, ZData::IDataInfo* dataSet);
    bool DeleteTrialWithConfirm(QWidget* parent, ZData::ITrialInfo* trial);
    void ShowDataSetContextMenu(ExperimentDataItemDelegate* delegate, QContextMenuEvent* event);
    // Drags through the user asker; they return when the drag ended.
    void StartTokenDrag(const ZDataToken& token);
    bool StartDataSetItemDrag(QTreeWidgetItem* item);

    QSize sizeHint() const override;

signals:
    void SignalUpdateDataSelectorText();
    void SignalUpdateUnitsVisible(bool show);

public slots:
    void SlotItemPressed(QTreeWidgetItem* item, int column);

protected slots:
    virtual void SlotItemChanged(QTreeWidgetItem*, int) { }
    void SlotVisibilityTriggered(bool checked);

protected:
    QTreeWidgetItem* AddDataSetItem(ZData::IDataInfo* dataSet, QTreeWidgetItem* parent, bool editable);
    QTreeWidgetItem* AddTrialItem(ZData::ITrialInfo* trial, QTreeWidgetItem* parent, bool editable);
    // Rows for the data sets in the order given, appended to the parent at once.
    void AddDataSetItems(const QList<ZDataSet*>& dataSets, QTreeWidgetItem* parent, bool editable);
    void RebuildDataSetItems(ZData::IDataMeasurement* measurement, QTreeWidgetItem* parent, bool editable,
        bool onlyWithValue, bool numeric);
    void RebuildTrialItems(
        ZData::IDataMeasurement* measurement, QTreeWidgetItem* parent, bool editable, bool onlyWithValue);
    // The row that lists the measurement's runs, and the data-set option it lists them by; null when
    // the page lists none. A run that comes back after the page was listed without it gets its row there.
    virtual QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement*, int& /*listing*/) const
    {
        return nullptr;
    }
    // Whether the page lists the run at all, for a page that skips some of the listing's runs.
    virtual bool ListsRun(ZData::IDataInfo*) const { return true; }
    // Under the parent, or at the top level without one.
    QTreeWidgetItem* AddPlaceholderItem(int type, int height, QTreeWidgetItem* parent);
    QToolButton* CreateItemButton(QTreeWidgetItem* item, int column, int userId);
    QToolButton* CreateItemButton(QTreeWidgetItem* item, int column, int userId, const QString& name);
    void RemoveMenuAction(QTreeWidgetItem* item, int column, const QString& id);
    // The display settings a row's selector is to have when it is made.
    struct SelectorLook
    {
        ZData::IDataSource* mSource = nullptr;
        int mName = 0;
        bool mUnits = false;
        bool mChannel = false;
        // -1 while nothing set the measurement symbol: the selector keeps its own default.
        int mSymbol = -1;
    };
    // The tree owns the selectors it is given.
    void EnterItemSelector(QTreeWidgetItem* item, ZDataSelector* selector);
    // Most rows' selectors are never asked for, and each holds a bundle: the row's selector is made
    // by MakeItemSelector when first asked for. Until then its settings are kept in its look.
    void EnterItemSelectorLater(QTreeWidgetItem* item, const SelectorLook& look);
    virtual ZDataSelector* MakeItemSelector(QTreeWidgetItem*, const SelectorLook&) { return nullptr; }
    // The row's selector if it was made; never makes one.
    ZDataSelector* MadeItemSelector(QTreeWidgetItem* item) const { return mItemSelectors.value(item); }
    // The look of a selector still to be made, null when the row has none waiting.
    SelectorLook* LaterSelectorLook(QTreeWidgetItem* item);
    void RemoveItemButton(QTreeWidgetItem* item);
    void ClearItemButtons();
    void RemoveDataSetItem(ZData::IDataInfo* dataSet, bool hideOnly);
    void RemoveTrialItem(ZData::ITrialInfo* trial, bool hideOnly);
    void ShowTrialItem(ZData::ITrialInfo* trial);
    void ForgetDataSetChildren(QTreeWidgetItem* item);
    void ForgetTrialChildren(QTreeWidgetItem* item);
    void UnsubscribeDataSet(ZData::IDataInfo* dataSet) { SubscribeDataSet(dataSet, false); }
    // A row that is about to be deleted leaves the drag arming.
    void ForgetPressedItem(QTreeWidgetItem* item);
    void UpdateMeasurementItemText(QTreeWidgetItem* item, ZData::IDataSource* source);
    // A click acts only on the row pressed or clicked before it; lastClicked follows every click.
    bool AcceptItemClick(QTreeWidgetItem* item, QTreeWidgetItem*& lastClicked) const;
    // The property dialog of the row's objects shown in the given mode, beside the row.
    void ShowItemPropertyDialog(QTreeWidgetItem* item, int mode);
    // A run's or trial's row gets the adapter of its properties when they are first shown.
    void GiveRunRowItsAdapter(DataTreeWidgetItem& row);
    // One Yes/No question of the data pages about the named object; only Yes agrees.
    static bool AskDeletion(QWidget* parent, const QString& id, int titleId, int textId, const QString& name);
    static bool DataSetHasValue(ZData::IDataInfo* dataSet, bool numeric);
    static QIcon SymbolIcon(const ZDataSymbol& symbol);
    // Reading an icon file opens it (a missing one once for each image suffix), so each file is read
    // once while the program runs, not once per page or row.
    static QIcon PageIcon(const QString& path);

    void OnDataSourceAdded(ZData::IRepository& repository, ZData::ZDataSourceEventArgs& args);
    void OnDataSourceDeleted(ZData::IRepository& repository, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceUndeleted(ZData::IRepository& repository, ZData::ZDataSourceUndeletedEventArgs& args);

public:
    void OnDataSetUndeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args);

protected:
    // A row of the given height in column 0. A fresh row has no size hint, whose width of -1 would
    // make Qt drop the whole hint: the width is 0 then.
    static void SetRowHeight(QTreeWidgetItem& row, int height);
    // Fitting the height lays out the whole tree and asks every row's size: what one turn of the
    // event loop adds or removes is fitted once, when the turn is done.
    void FitHeightLater();
    // What the posted fit does: the height fitted to the rows.
    virtual void FitHeightNow();
    void OnDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args);
    void OnDataSetSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);
    void OnTrialNameChanged(ZData::ITrialInfo& trial, ZData::ZTrialNameChangedEventArgs& args);
    void OnTrialSymbolChanged(ZData::ITrialInfo& trial, ZData::ZDataSymbolChangedEventArgs& args);

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    QTreeWidgetItem* mLastPressedItem = nullptr;
    QPoint mPressPosition;
    bool mShowRunNames = true;
    bool mShowRunSymbols = true;
    bool mShowMeasurementUnits = true;
    bool mShowRuns = true;
    bool mShowChannelName = true;
    QMap<ZData::IDataSource*, QTreeWidgetItem*> mDeletedSourceItems;
    DataSetRowTable mDataSetRows;
    QMap<QTreeWidgetItem*, ZData::ITrialInfo*> mItemTrials;
    QMap<ZData::ITrialInfo*, QTreeWidgetItem*> mTrialItems;
    QMap<QTreeWidgetItem*, ZDataSelector*> mItemSelectors;
    QHash<QTreeWidgetItem*, SelectorLook> mLaterSelectors;
    QFont mMessageFont;

private:
    bool mFitPending = false;

    void SubscribeRepository(bool subscribe);
    void SubscribeDataSet(ZData::IDataInfo* dataSet, bool subscribe);
    void SubscribeTrial(ZData::ITrialInfo* trial, bool subscribe);
    void DeleteChildRows(QTreeWidgetItem* parent);
    // A data-set or trial row with its text, tooltip and symbol, appended to the parent.
    QTreeWidgetItem* NewRunRow(int type, ZData::IDataInfo* info, QTreeWidgetItem* parent, bool editable);
    // The same row, not yet in the tree.
    QTreeWidgetItem* MakeRunRow(int type, ZData::IDataInfo* info, bool editable);
    // The row of a run back from deletion, between its neighbours in the listing's order.
    void InsertReturnedDataSetItem(ZData::IDataMeasurement& measurement, ZData::IDataInfo* dataSet,
        QTreeWidgetItem* parent, int listing);
    void RenameRunRow(QTreeWidgetItem* row, const QString& name);
    void ChangeRunRowSymbol(QTreeWidgetItem* row, const ZDataSymbol& symbol);
    void DrawMessage(QPainter* painter, int textId, bool wrap) const;
};
