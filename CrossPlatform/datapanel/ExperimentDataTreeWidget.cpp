/*
 * Builds the run rows of a data page, keeps them in step with repository events, and paints them
 * as group boxes. Rebuild methods drop the old rows, make new ones and record them in row maps
 * together with an event subscription; later events find the row through those maps. The flags
 * mShowRuns, mShowRunNames and mShowRunSymbols are read when a row is made and applied to existing
 * data set rows when they change. A run row has to leave the maps, its subscription and
 * mLastPressedItem before it is deleted. Selectors are entered ready-made or as a look that
 * becomes a selector on first lookup.
 */
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZTrialNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include <new>

namespace {

const QColor TreeBorderColour(0xb2, 0xb2, 0xb2);
const QColor TreeFillColour(0x4d, 0x4d, 0x4d);
// Names stand on the dark group boxes, so they are drawn light.
const QColor TreeTextColour(0xf0, 0xf2, 0xf4);
constexpr int DataSetRowHeight = 20;
constexpr int DeleteButtonColumn = 1;
constexpr int OptionsButtonColumn = 2;
constexpr int VisibilityButtonColumn = 3;
constexpr int DeleteTooltipTextId = 12731;
constexpr int OptionsTooltipTextId = 10510;
constexpr int NoDataMessageTextId = 10528;
constexpr int NoSensorsMessageTextId = 10529;
constexpr int NoCalculationsMessageTextId = 12829;
constexpr int NoSnapshotsMessageTextId = 62381;

} // namespace

ExperimentDataTreeWidget::ExperimentDataTreeWidget(QWidget* parent)
    : ZTreeWidget(parent)
{
    mFitHeightToContents = true;
    // The appearance's font scale is 1.0, so message rows use ten points.
    mMessageFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    setObjectName(QStringLiteral("experimentData"));
    setAnimated(false);
    setIndentation(15);
    setIconSize(QSize(18, 18));
    setUniformRowHeights(false);
    setSortingEnabled(false);
    setAutoFillBackground(false);
    // The rows' selectors and buttons stand on the boxes too: their texts and bevels take dark-box colours.
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, TreeTextColour);
    colours.setColor(QPalette::WindowText, TreeTextColour);
    colours.setColor(QPalette::Button, TreeFillColour.lighter(130));
    setPalette(colours);
    viewport()->setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without scroll bars, rows past the widget's lower edge have no bar to reach them; the
    // methods that bring rows back call UpdateContentHeight afterwards.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pages set their own delegate on the name column; this one sizes the button columns.
    setItemDelegate(new ExperimentDataItemDelegate(this));
    SubscribeRepository(true);
    // itemChanged also fires when code sets a row's text or icon, which is why SetShowRunNames and
    // SetShowRunSymbols block signals around their loops.
    connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataTreeWidget::SlotItemChanged);
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        setStyleSheet(QStringLiteral("QTreeView::branch:closed:has-children { image: "
                                     "url(:/Icons/Bin/Resources/Images/branch_closed_rtl.png); }"));
}

ExperimentDataTreeWidget::~ExperimentDataTreeWidget()
{
    // Unsubscribes while the maps still hold the pointers; clearing them first would leave nothing
    // to walk, and the events would keep delegates to a destroyed tree.
    SubscribeRepository(false);
    mDataSetRows.ForEach(
        [this](QTreeWidgetItem*, ZData::IDataInfo* dataSet) { SubscribeDataSet(dataSet, false); });
    for (ZData::ITrialInfo* trial : mItemTrials)
        SubscribeTrial(trial, false);
    mDataSetRows.Clear();
    mItemTrials.clear();
    mTrialItems.clear();
    ClearItemButtons();
    mDeletedSourceItems.clear();
}

void ExperimentDataTreeWidget::SubscribeRepository(bool subscribe)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    // The same three lines serve both directions, so an event added here is also released by the
    // destructor. Without a repository nothing happens in either direction.
    const ZSubscriptionSwitch apply(subscribe);
    apply(repository->DataSourceAdded, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSourceAdded));
    apply(
        repository->DataSourceDeleted, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSourceDeleted));
    apply(repository->DataSourceUndeleted,
        ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSourceUndeleted));
}

void ExperimentDataTreeWidget::SubscribeDataSet(ZData::IDataInfo* dataSet, bool subscribe)
{
    if (!dataSet)
        return;
    // Called with true when a row enters mDataSetRows and with false when it leaves, so a data set
    // whose row is gone sends nothing more to this tree.
    const ZSubscriptionSwitch apply(subscribe);
    apply(dataSet->NameChanged, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetNameChanged));
    apply(dataSet->SymbolChanged, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetSymbolChanged));
}

void ExperimentDataTreeWidget::SubscribeTrial(ZData::ITrialInfo* trial, bool subscribe)
{
    if (!trial)
        return;
    const ZSubscriptionSwitch apply(subscribe);
    apply(trial->TrialNameChanged, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnTrialNameChanged));
    apply(trial->TrialSymbolChanged, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnTrialSymbolChanged));
}

void ExperimentDataTreeWidget::ResetPage()
{
    // A new experiment brings a new current repository; subscribing twice adds nothing.
    SubscribeRepository(true);
    mDeletedSourceItems.clear();
}

void ExperimentDataTreeWidget::SetupColumns(const QStringList& labels)
{
    // The sections have to exist before resize modes can be set on them by index.
    setColumnCount(4);
    setHeaderLabels(labels);
    QHeaderView* view = header();
    view->setStretchLastSection(false);
    view->setSectionResizeMode(0, QHeaderView::Stretch);
    view->setSectionResizeMode(1, QHeaderView::Interactive);
    view->setSectionResizeMode(2, QHeaderView::Fixed);
    view->setSectionResizeMode(3, QHeaderView::Fixed);
    if (QTreeWidgetItem* labelsItem = headerItem())
        labelsItem->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    // The style's minimum section would make each button column wider than its button.
    view->setMinimumSectionSize(ButtonColumnWidth);
    // The widths come after the minimum, because resizing a section raises a smaller width to the
    // minimum in force at that moment.
    for (int column = 1; column <= 3; ++column)
        setColumnWidth(column, ButtonColumnWidth);
}

QSize ExperimentDataTreeWidget::sizeHint() const
{
    return QAbstractScrollArea::sizeHint();
}

bool ExperimentDataTreeWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // ItemIsEditable applies to the whole row, so the button columns are turned away here and the
    // name column alone can open an editor.
    if (index.column() != 0)
        return false;
    return ZTreeWidget::edit(index, trigger, event);
}

// ---- rows of data sets and trials ----

QIcon ExperimentDataTreeWidget::PageIcon(const QString& path)
{
    // The pages' own files, a few dozen at most; main thread only.
    static QHash<QString, QIcon> icons;
    // A path is loaded once; later rows get an implicitly shared copy of the same icon.
    auto found = icons.constFind(path);
    if (found == icons.constEnd())
        found = icons.insert(path, QIcon(path));
    return found.value();
}

QIcon ExperimentDataTreeWidget::SymbolIcon(const ZDataSymbol& symbol)
{
    // The renderer caches its drawings by shape and colour.
    return ZDataSymbolRenderer::IconOf(symbol);
}

void ExperimentDataTreeWidget::SetRowHeight(QTreeWidgetItem& row, int height)
{
    // A fresh row has the invalid hint (-1, -1); with a height of 20 it becomes (0, 20), while a
    // width set earlier is kept.
    row.setSizeHint(0, QSize(std::max(0, row.sizeHint(0).width()), height));
}

void ExperimentDataTreeWidget::FitHeightLater()
{
    // Several requests before the event loop runs again collapse into one fit: the first posts the
    // call, the others return here.
    if (mFitPending)
        return;
    mFitPending = true;
    // Posted to the page itself: a page deleted first takes the fit with it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the fit, so that a request made during it posts a new call instead of
            // being lost.
            mFitPending = false;
            FitHeightNow();
        },
        Qt::QueuedConnection);
}

void ExperimentDataTreeWidget::FitHeightNow()
{
    UpdateContentHeight();
}

QTreeWidgetItem* ExperimentDataTreeWidget::NewRunRow(
    int type, ZData::IDataInfo* info, QTreeWidgetItem* parent, bool editable)
{
    QTreeWidgetItem* row = MakeRunRow(type, info, editable);
    parent->addChild(row);
    // Applied with each added row, so a run that arrives while runs are hidden leaves the parent
    // collapsed.
    parent->setExpanded(mShowRuns);
    return row;
}

QTreeWidgetItem* ExperimentDataTreeWidget::MakeRunRow(int type, ZData::IDataInfo* info, bool editable)
{
    // Filled before it joins the tree, so that the model announces the row once.
    auto* row = new DataTreeWidgetItem(type);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    row->setFlags(flags);
    const QString name = info->GetName();
    if (mShowRunNames)
        row->setText(0, name);
    // The tooltip carries the name even while run names are hidden, so the row can still be told
    // apart.
    row->SetPlainToolTip(0, name);
    // What SetRowHeight gives a fresh row, without reading its hint first: one of the costs of every run.
    row->setSizeHint(0, QSize(0, DataSetRowHeight));
    const QIcon icon = SymbolIcon(info->GetSymbol());
    if (!icon.isNull() && mShowRunSymbols)
        row->setIcon(0, icon);
    return row;
}

QTreeWidgetItem* ExperimentDataTreeWidget::AddDataSetItem(
    ZData::IDataInfo* dataSet, QTreeWidgetItem* parent, bool editable)
{
    if (!dataSet || !parent)
        return nullptr;
    QTreeWidgetItem* row = nullptr;
    // Running out of memory is logged and not passed on; if the row itself could not be made, the
    // caller gets null.
    try {
        row = NewRunRow(DataSetItemType, dataSet, parent, editable);
        SubscribeDataSet(dataSet, true);
        mDataSetRows.Insert(row, dataSet);
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataTreeWidget::AddDataSetItem threw an exception!\n";
    }
    return row;
}

QTreeWidgetItem* ExperimentDataTreeWidget::AddTrialItem(
    ZData::ITrialInfo* trial, QTreeWidgetItem* parent, bool editable)
{
    // A trial's name and symbol are those of its data-info face.
    auto* info = dynamic_cast<ZData::IDataInfo*>(trial);
    // A null trial or parent gives no row. info is also null when the trial does not implement
    // IDataInfo.
    if (!trial || !info || !parent)
        return nullptr;
    QTreeWidgetItem* row = nullptr;
    try {
        row = NewRunRow(TrialItemType, info, parent, editable);
        SubscribeTrial(trial, true);
        // mItemTrials and mTrialItems are the two directions of one mapping; whatever changes one
        // has to change the other, as the removal methods do.
        mItemTrials.insert(row, trial);
        mTrialItems.insert(trial, row);
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataTreeWidget::AddTrialItem threw an exception!\n";
    }
    return row;
}

void ExperimentDataTreeWidget::DeleteChildRows(QTreeWidgetItem* parent)
{
    // Taking the children out together tells the model once; the rows deleted below are already
    // detached from the tree.
    const QList<QTreeWidgetItem*> children = parent->takeChildren();
    for (QTreeWidgetItem* child : children) {
        if (ZData::IDataInfo* dataSet = mDataSetRows.TakeRow(child)) {
            SubscribeDataSet(dataSet, false);
        }
        if (ZData::ITrialInfo* trial = mItemTrials.take(child)) {
            mTrialItems.remove(trial);
            SubscribeTrial(trial, false);
        }
        // Has to come before the delete. The walk inside climbs from the pressed row, so it still
        // meets this child although the child has no parent any more.
        ForgetPressedItem(child);
        delete child;
    }
}

// Replaces the runs under parent. With onlyWithValue, three data sets of which the second has no
// value give two rows, in the order the measurement lists them. A null measurement or parent
// leaves the existing rows as they are.
void ExperimentDataTreeWidget::RebuildDataSetItems(ZData::IDataMeasurement* measurement,
    QTreeWidgetItem* parent, bool editable, bool onlyWithValue, bool numeric)
{
    if (!measurement || !parent)
        return;
    DeleteChildRows(parent);
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, RunOrderDataSets);
    QList<ZDataSet*> shown;
    shown.reserve(dataSets.size());
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        if (dataSet && (!onlyWithValue || DataSetHasValue(dataSet, numeric)))
            shown.append(dataSet);
    }
    AddDataSetItems(shown, parent, editable);
}

void ExperimentDataTreeWidget::AddDataSetItems(
    const QList<ZDataSet*>& dataSets, QTreeWidgetItem* parent, bool editable)
{
    if (!parent)
        return;
    // The rows join the parent together: one announcement to the model instead of one per run.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(dataSets.size());
    // The try block encloses the loop: a failed allocation ends it, and rows collected so far
    // still join the parent below.
    try {
        for (ZDataSet* dataSet : dataSets) {
            if (!dataSet)
                continue;
            QTreeWidgetItem* row = MakeRunRow(DataSetItemType, dataSet, editable);
            rows.append(row);
            SubscribeDataSet(dataSet, true);
            mDataSetRows.Insert(row, dataSet);
        }
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataTreeWidget::AddDataSetItems threw an exception!\n";
    }
    if (rows.isEmpty())
        return;
    parent->addChildren(rows);
    parent->setExpanded(mShowRuns);
}

void ExperimentDataTreeWidget::RebuildTrialItems(
    ZData::IDataMeasurement* measurement, QTreeWidgetItem* parent, bool editable, bool onlyWithValue)
{
    // A measurement that is no ITrialMeasurement returns before DeleteChildRows, so the rows under
    // parent stay.
    auto* trials = dynamic_cast<ZData::ITrialMeasurement*>(measurement);
    if (!trials || !parent)
        return;
    DeleteChildRows(parent);
    QList<ZData::ITrialInfo*> infos;
    trials->GetTrialInfos(infos);
    for (ZData::ITrialInfo* trial : infos) {
        if (onlyWithValue && !trial->HasValue())
            continue;
        AddTrialItem(trial, parent, editable);
    }
}

// Looks at the last value alone: as a number it has to be set, as text it needs a non-empty record
// and non-empty text. A read that returns anything but 0 counts as no value, and so does a data
// set without a reader.
bool ExperimentDataTreeWidget::DataSetHasValue(ZData::IDataInfo* dataSet, bool numeric)
{
    ZData::IDataRead* read = dataSet ? dataSet->GetDataRead() : nullptr;
    if (!read)
        return false;
    if (numeric) {
        ZDataValue value;
        return read->GetLastValue(value) == 0 && value.IsSet();
    }
    ZTextValue text;
    return read->GetLastDisplayValue(text) == 0 && !text.IsEmptyRecord() && !text.GetText().isEmpty();
}

// The row cannot be selected, dragged or edited; drawRow picks its look from type. It joins the
// parent or the tree before setExpanded, which has no effect on a row without a view. A null
// parent makes it a top-level row.
QTreeWidgetItem* ExperimentDataTreeWidget::AddPlaceholderItem(int type, int height, QTreeWidgetItem* parent)
{
    auto* row = new DataTreeWidgetItem(type);
    row->setFlags(Qt::NoItemFlags);
    if (parent)
        parent->addChild(row);
    else
        addTopLevelItem(row);
    row->setExpanded(false);
    row->setDisabled(true);
    SetRowHeight(*row, height);
    return row;
}

ZData::IDataInfo* ExperimentDataTreeWidget::GetItemDataInfo(QTreeWidgetItem* item) const
{
    return mDataSetRows.DataSetOf(item);
}

ZData::ITrialInfo* ExperimentDataTreeWidget::GetItemTrialInfo(QTreeWidgetItem* item) const
{
    return mItemTrials.value(item);
}

void ExperimentDataTreeWidget::RemoveDataSetItem(ZData::IDataInfo* dataSet, bool hideOnly)
{
    QTreeWidgetItem* row = mDataSetRows.RowOf(dataSet);
    if (!row)
        return;
    // A hidden row keeps its map entry and subscription: name and symbol changes still reach it,
    // and OnDataSetUndeleted finds it by its data set and shows it again.
    if (hideOnly) {
        row->setHidden(true);
    } else {
        // Out of the map first, then deleted: a later event for this data set must not find a
        // dangling row.
        mDataSetRows.TakeDataSet(dataSet);
        SubscribeDataSet(dataSet, false);
        ForgetPressedItem(row);
        delete row;
    }
    viewport()->update();
}

void ExperimentDataTreeWidget::RemoveTrialItem(ZData::ITrialInfo* trial, bool hideOnly)
{
    QTreeWidgetItem* row = mTrialItems.value(trial);
    if (!row)
        return;
    // The map entries stay for ShowTrialItem, which finds the row by its trial.
    if (hideOnly) {
        row->setHidden(true);
        return;
    }
    mTrialItems.remove(trial);
    mItemTrials.remove(row);
    SubscribeTrial(trial, false);
    ForgetPressedItem(row);
    delete row;
}

void ExperimentDataTreeWidget::ShowTrialItem(ZData::ITrialInfo* trial)
{
    if (QTreeWidgetItem* row = mTrialItems.value(trial)) {
        row->setHidden(false);
        UpdateContentHeight();
    }
}

// Ends the link between the child rows and their data sets but leaves the rows in the tree, unlike
// DeleteChildRows. Afterwards name and symbol changes no longer reach them.
void ExperimentDataTreeWidget::ForgetDataSetChildren(QTreeWidgetItem* item)
{
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (ZData::IDataInfo* dataSet = mDataSetRows.TakeRow(child)) {
            SubscribeDataSet(dataSet, false);
        }
    }
}

void ExperimentDataTreeWidget::ForgetTrialChildren(QTreeWidgetItem* item)
{
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (ZData::ITrialInfo* trial = mItemTrials.take(child)) {
            mTrialItems.remove(trial);
            SubscribeTrial(trial, false);
        }
    }
}

// Call it before deleting item. Deleting a row deletes its children too, so the search climbs from
// the pressed row: with a run pressed under a measurement, passing the measurement meets it one
// step up and clears the pointer.
void ExperimentDataTreeWidget::ForgetPressedItem(QTreeWidgetItem* item)
{
    if (!item || !mLastPressedItem)
        return;
    for (QTreeWidgetItem* row = mLastPressedItem; row; row = row->parent()) {
        if (row == item) {
            mLastPressedItem = nullptr;
            mPressPosition = QPoint();
            return;
        }
    }
}

// ---- buttons and selectors ----

QToolButton* ExperimentDataTreeWidget::CreateItemButton(QTreeWidgetItem* item, int column, int userId)
{
    return CreateItemButton(item, column, userId, QString());
}

QToolButton* ExperimentDataTreeWidget::CreateItemButton(
    QTreeWidgetItem* item, int column, int userId, const QString& name)
{
    if (!item)
        return nullptr;
    QToolButton* button = nullptr;
    // A column other than 1 to 3 returns null before a widget is made.
    switch (column) {
    case DeleteButtonColumn:
        button = new ZToolButton();
        button->setIcon(PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))));
        button->setToolTip(ZResourceManager::GetString(DeleteTooltipTextId).arg(name));
        break;
    case OptionsButtonColumn:
        button = new QToolButton();
        button->setIcon(PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
        button->setToolTip(ZResourceManager::GetString(OptionsTooltipTextId));
        button->setPopupMode(QToolButton::DelayedPopup);
        break;
    case VisibilityButtonColumn:
        button = new ZToolButton();
        button->setIcon(
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_VisibilityMenu.ico"))));
        break;
    default:
        return nullptr;
    }
    button->setAutoRaise(true);
    button->setProperty("UserId", userId);
    // The tree takes ownership of the button. The row has to be in the tree already, because the
    // widget is attached through the row's model index.
    setItemWidget(item, column, button);
    return button;
}

QMenu* ExperimentDataTreeWidget::GetItemButtonMenu(QTreeWidgetItem* item, int column)
{
    auto* button = item ? qobject_cast<QToolButton*>(itemWidget(item, column)) : nullptr;
    if (!button)
        return nullptr;
    // Made on first request. setMenu does not take ownership, so the menu gets the tree as its
    // parent.
    if (!button->menu())
        button->setMenu(new QMenu(this));
    return button->menu();
}

QAction* ExperimentDataTreeWidget::FindMenuAction(QTreeWidgetItem* item, int column, const QString& id)
{
    QMenu* menu = GetItemButtonMenu(item, column);
    if (!menu)
        return nullptr;
    // The lookup above creates an empty menu on a button that had none. The id is compared with
    // the action's data as text, and the first match is returned.
    for (QAction* action : menu->actions()) {
        if (action->data().toString() == id)
            return action;
    }
    return nullptr;
}

void ExperimentDataTreeWidget::RemoveMenuAction(QTreeWidgetItem* item, int column, const QString& id)
{
    // Finding the action proves that the menu exists, so its second lookup cannot return null.
    if (QAction* action = FindMenuAction(item, column, id))
        GetItemButtonMenu(item, column)->removeAction(action);
}

void ExperimentDataTreeWidget::EnterItemSelector(QTreeWidgetItem* item, ZDataSelector* selector)
{
    if (!item || !selector)
        return;
    // A row has either a finished selector or a pending look, not both, so entering a selector
    // drops the look. Entering the same selector again must not delete it, hence the comparison
    // below.
    mLaterSelectors.remove(item);
    if (ZDataSelector* old = mItemSelectors.value(item); old && old != selector)
        delete old;
    mItemSelectors.insert(item, selector);
}

void ExperimentDataTreeWidget::EnterItemSelectorLater(QTreeWidgetItem* item, const SelectorLook& look)
{
    if (!item || !look.mSource)
        return;
    // A selector made earlier would win in FindTreeItemEntry and hide the new look, so it goes
    // first. Deleting null, when there was none, does nothing.
    delete mItemSelectors.take(item);
    mLaterSelectors.insert(item, look);
}

// Points into mLaterSelectors, so it is good until that container changes. Edits through it show
// in the look used to make the selector later; null means the row has no pending look, for
// instance because its selector has been made.
ExperimentDataTreeWidget::SelectorLook* ExperimentDataTreeWidget::LaterSelectorLook(QTreeWidgetItem* item)
{
    auto found = mLaterSelectors.find(item);
    return found == mLaterSelectors.end() ? nullptr : &found.value();
}

ZDataSelector* ExperimentDataTreeWidget::FindTreeItemEntry(QTreeWidgetItem* item) const
{
    if (ZDataSelector* made = mItemSelectors.value(item))
        return made;
    // Made on first use behind the const lookup, like a cache.
    auto* tree = const_cast<ExperimentDataTreeWidget*>(this);
    const auto found = tree->mLaterSelectors.constFind(item);
    if (found == tree->mLaterSelectors.constEnd())
        return nullptr;
    // Copied and erased before MakeItemSelector runs: a nested lookup of this row then finds no
    // look and cannot start a second selector. When none is made the look is gone, and later
    // lookups return null without another try.
    const SelectorLook look = found.value();
    tree->mLaterSelectors.erase(found);
    ZDataSelector* selector = tree->MakeItemSelector(item, look);
    if (!selector) {
        qWarning() << "ExperimentDataTreeWidget::FindTreeItemEntry : no selector made for the row";
        return nullptr;
    }
    tree->mItemSelectors.insert(item, selector);
    return selector;
}

// Both maps are keyed by the row's address, so an entry that outlived its row could be taken for
// that of a new row at the same address.
void ExperimentDataTreeWidget::RemoveItemButton(QTreeWidgetItem* item)
{
    mLaterSelectors.remove(item);
    delete mItemSelectors.take(item);
}

void ExperimentDataTreeWidget::ClearItemButtons()
{
    mLaterSelectors.clear();
    qDeleteAll(mItemSelectors);
    mItemSelectors.clear();
}

void ExperimentDataTreeWidget::UpdateMeasurementItemText(QTreeWidgetItem* item, ZData::IDataSource* source)
{
    if (!item || !source)
        return;
    QString text = item->text(0);
    text.remove(ZResourceManager::RightToLeftMark);
    // Cuts the old unit at the last bracket: "Force (left) (N)" becomes "Force (left)" before the
    // new unit goes on. With an empty unit name the cut text is used as it stands.
    const int bracket = text.lastIndexOf(QStringLiteral(" ("));
    if (bracket >= 0)
        text.truncate(bracket);
    const QString unit = source->GetUnitName();
    if (!unit.isEmpty())
        text = BuildMeasurementLabel(text, unit, false, false);
    item->setText(0, text);
    item->setToolTip(0, text);
}

// ---- repository and data-set events ----

void ExperimentDataTreeWidget::OnDataSourceAdded(ZData::IRepository&, ZData::ZDataSourceEventArgs& args)
{
    if (!args.mSource || args.mSource->IsHidden())
        return;
    AddDataSource(args.mSource);
}

void ExperimentDataTreeWidget::OnDataSourceDeleted(
    ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
{
    if (!args.mSource || args.mSource->IsHidden())
        return;
    // A deletion kept for undo goes to HideDataSource. The way back, OnDataSourceUndeleted, works
    // for sources recorded in mDeletedSourceItems and passes over others.
    if (args.mKeptForUndo)
        HideDataSource(args.mSource);
    else
        RemoveDataSource(args);
}

void ExperimentDataTreeWidget::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& args)
{
    ZData::IDataSource* source = args.mSource;
    if (!source || source->IsHidden() || !mDeletedSourceItems.contains(source))
        return;
    // The entry may hold a null row, so contains decides above whether the source is known and the
    // row is checked separately; RestoreDataSource runs either way.
    QTreeWidgetItem* row = mDeletedSourceItems.value(source);
    mDeletedSourceItems.remove(source);
    if (row)
        row->setHidden(false);
    RestoreDataSource(source);
    UpdateContentHeight();
}

void ExperimentDataTreeWidget::OnDataSetUndeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args)
{
    int listing = RunOrderDataSets;
    // A row that was merely hidden is shown again; without a row, one is made if RunRowsParent
    // names a parent for it.
    if (QTreeWidgetItem* row = mDataSetRows.RowOf(args.mDataSet))
        row->setHidden(false);
    else if (QTreeWidgetItem* parent = args.mDataSet ? RunRowsParent(&measurement, listing) : nullptr)
        InsertReturnedDataSetItem(measurement, args.mDataSet, parent, listing);
    UpdateContentHeight();
}

void ExperimentDataTreeWidget::InsertReturnedDataSetItem(
    ZData::IDataMeasurement& measurement, ZData::IDataInfo* dataSet, QTreeWidgetItem* parent, int listing)
{
    QList<ZDataSet*> dataSets;
    measurement.GetDataSets(dataSets, listing);
    int at = 0;
    while (at < dataSets.size() && static_cast<ZData::IDataInfo*>(dataSets.at(at)) != dataSet)
        ++at;
    // A data set the page never lists (of another data group) gets no row either.
    if (at == dataSets.size() || !ListsRun(dataSet))
        return;
    // Starts at the end and moves to just before the next listed run that has a row here. With
    // runs 1, 2, 3, 4 listed and rows for 1 and 4, a returning 2 skips 3, finds 4 at position 1
    // and goes in there, giving 1, 2, 4.
    int position = parent->childCount();
    for (int i = at + 1; i < dataSets.size(); ++i) {
        QTreeWidgetItem* next = mDataSetRows.RowOf(dataSets.at(i));
        if (next && next->parent() == parent) {
            position = parent->indexOfChild(next);
            break;
        }
    }
    try {
        QTreeWidgetItem* row = MakeRunRow(DataSetItemType, dataSet, true);
        parent->insertChild(position, row);
        parent->setExpanded(mShowRuns);
        SubscribeDataSet(dataSet, true);
        mDataSetRows.Insert(row, dataSet);
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataTreeWidget::InsertReturnedDataSetItem threw an exception!\n";
    }
}

void ExperimentDataTreeWidget::RenameRunRow(QTreeWidgetItem* row, const QString& name)
{
    // While names are hidden the new name is not written; for data set rows SetShowRunNames reads
    // it from the data set when names come back.
    if (!row || !mShowRunNames)
        return;
    row->setText(0, name);
    row->setToolTip(0, DataTreeWidgetItem::PlainToolTip(name));
}

void ExperimentDataTreeWidget::ChangeRunRowSymbol(QTreeWidgetItem* row, const ZDataSymbol& symbol)
{
    // The new symbol shows even while run symbols are hidden.
    const QIcon icon = row ? SymbolIcon(symbol) : QIcon();
    if (!icon.isNull())
        row->setIcon(0, icon);
}

void ExperimentDataTreeWidget::OnDataSetNameChanged(
    ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args)
{
    // A data set without a row gives null, which RenameRunRow ignores; the three handlers below
    // rely on the same kind of check.
    RenameRunRow(mDataSetRows.RowOf(&dataSet), args.mName);
}

void ExperimentDataTreeWidget::OnDataSetSymbolChanged(
    ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args)
{
    ChangeRunRowSymbol(mDataSetRows.RowOf(&dataSet), args.mSymbol);
}

void ExperimentDataTreeWidget::OnTrialNameChanged(
    ZData::ITrialInfo& trial, ZData::ZTrialNameChangedEventArgs& args)
{
    RenameRunRow(mTrialItems.value(&trial), args.mName);
}

void ExperimentDataTreeWidget::OnTrialSymbolChanged(
    ZData::ITrialInfo& trial, ZData::ZDataSymbolChangedEventArgs& args)
{
    ChangeRunRowSymbol(mTrialItems.value(&trial), args.mSymbol);
}

// ---- display options ----

void ExperimentDataTreeWidget::SetShowRuns(bool show)
{
    mShowRuns = show;
    // Runs are hidden by collapsing their parent, not row by row; siblings repeat the call with
    // the same value. The flag is kept for rows added later.
    mDataSetRows.ForEach([show](QTreeWidgetItem* row, ZData::IDataInfo*) {
        if (QTreeWidgetItem* parent = row->parent())
            parent->setExpanded(show);
    });
}

void ExperimentDataTreeWidget::SetShowRunNames(bool show)
{
    mShowRunNames = show;
    // Keeps itemChanged, and with it SlotItemChanged, from running for texts set here. The model's
    // own signals still reach the view.
    const QSignalBlocker blocker(this);
    // With a layout pending the view ignores each row's change, where it would look the row up
    // among all shown rows; it lays itself out once instead.
    scheduleDelayedItemsLayout();
    mDataSetRows.ForEach([show](QTreeWidgetItem* row, ZData::IDataInfo* dataSet) {
        if (show) {
            const QString name = dataSet->GetName();
            row->setText(0, name);
            row->setToolTip(0, DataTreeWidgetItem::PlainToolTip(name));
        } else {
            row->setText(0, QString());
        }
    });
}

void ExperimentDataTreeWidget::SetShowRunSymbols(bool show)
{
    mShowRunSymbols = show;
    const QSignalBlocker blocker(this);
    // One layout instead of a look-up per changed row (see SetShowRunNames).
    scheduleDelayedItemsLayout();
    mDataSetRows.ForEach([show](QTreeWidgetItem* row, ZData::IDataInfo* dataSet) {
        if (!show) {
            row->setIcon(0, QIcon());
            return;
        }
        const QIcon icon = SymbolIcon(dataSet->GetSymbol());
        if (!icon.isNull())
            row->setIcon(0, icon);
    });
}

// ---- drawing ----

int ExperimentDataTreeWidget::MessageTextId(int itemType)
{
    switch (itemType) {
    case NoDataMessageItemType:
        return NoDataMessageTextId;
    case NoSensorsMessageItemType:
        return NoSensorsMessageTextId;
    case NoCalculationsMessageItemType:
        return NoCalculationsMessageTextId;
    case NoSnapshotsMessageItemType:
        return NoSnapshotsMessageTextId;
    default:
        return 0;
    }
}

void ExperimentDataTreeWidget::DrawMessage(QPainter* painter, int textId, bool wrap) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(mMessageFont);
    painter->setPen(Qt::gray);
    // Uses the whole viewport and not the row's rectangle, so the space for a message does not
    // depend on its row's height.
    QRect area = viewport()->rect();
    if (layoutDirection() == Qt::RightToLeft)
        area.translate(-5, 0);
    const QString text = ZResourceManager::GetString(textId);
    if (wrap)
        painter->drawText(area, int(Qt::AlignLeft | Qt::TextWordWrap), text);
    else
        painter->drawText(QRectF(area), text, QTextOption());
    painter->restore();
}

void ExperimentDataTreeWidget::drawRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QTreeWidgetItem* row = itemFromIndex(index);
    const int type = row ? row->type() : 0;
    const QRect rect = option.rect;
    // Types that return inside the switch are painted here completely or left blank; those that
    // break get a background and then the base class's content in a light text colour. Unlisted
    // types keep the base drawing and its colours.
    switch (type) {
    case SpacerItemType:
        painter->fillRect(rect, Qt::transparent);
        return;
    case GroupCloseItemType: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(TreeBorderColour);
        painter->setBrush(TreeFillColour);
        painter->drawRoundedRect(rect.adjusted(0, 0, -1, -1), 5, 5);
        // The rounded box is squared off at the top: the fill covers its upper 3 pixels, and the
        // side lines start 2 pixels above the row to meet the one before it. For a row from 100 to
        // 119 they run from 98 to 116 and leave the lower corners round.
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 3), TreeFillColour);
        painter->drawLine(rect.left(), rect.top() - 2, rect.left(), rect.bottom() - 3);
        painter->drawLine(rect.right() + 1, rect.top() - 2, rect.right() + 1, rect.bottom() - 3);
        painter->restore();
        return;
    }
    case GroupHeaderItemType: {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, QColor(0x99, 0x99, 0x99));
        gradient.setColorAt(1, QColor(0x77, 0x77, 0x77));
        painter->save();
        painter->setPen(TreeBorderColour);
        painter->setBrush(gradient);
        // A one-pixel outline adds one to the drawn width and height, hence the -1 to stay inside
        // the row.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
        break;
    }
    case MeasurementItemType:
    case DataSetItemType:
    case BorderedItemType:
        // Filling twice leaves a one-pixel border at left and right and none above or below, so
        // stacked rows look like one box. A row 200 pixels wide keeps 198 of inner fill.
        painter->fillRect(rect, TreeBorderColour);
        painter->fillRect(rect.adjusted(1, 0, -1, 0), TreeFillColour);
        break;
    case NoDataMessageItemType:
    case NoCalculationsMessageItemType:
    case NoSnapshotsMessageItemType:
        DrawMessage(painter, MessageTextId(type), true);
        return;
    case NoSensorsMessageItemType:
        DrawMessage(painter, MessageTextId(type), false);
        return;
    case BoxedItemType:
        painter->save();
        painter->setPen(TreeBorderColour);
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->setBrush(QColor(0x77, 0x77, 0x77));
        painter->drawRect(rect.adjusted(5, 2, -2, -3));
        painter->restore();
        break;
    case EmptyItemType:
        return;
    default:
        ZTreeWidget::drawRow(painter, option, index);
        return;
    }
    // option is const, so the text colour changes on a copy; the rows that get here stand on the
    // darker fills painted above.
    QStyleOptionViewItem onBox = option;
    onBox.palette.setColor(QPalette::Text, TreeTextColour);
    ZTreeWidget::drawRow(painter, onBox, index);
}
