/*
 * Lists the calculations, single values and constants of the repository as rows under three group
 * headers. A source passes from its type to an Add method, which makes the row, subscribes to the
 * source and enters it in a pair of maps, row to source and back; lookups, text refreshes and
 * removal work from these maps. While mLoading is set, work done per row is put off, and
 * FinishListing and one text refresh make up for it. A source kept for undo has its row hidden,
 * not deleted. ResetPage empties the maps before the rows are destroyed and then lists anew.
 */
#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"

#include "CrossPlatform/calculatorui/window/CalculationDelegate.h"
#include "CrossPlatform/datapanel/CalculationVisibilityHelper.h"
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>
#include <new>

namespace {

// These four types decide a source's group, its map and the interface it is cast to. A source of
// another type gets no row here.
constexpr int CalculationType = 1007;
constexpr int ModelRangeType = 1005;
constexpr int ImmediateCalculationType = 101;
constexpr int ConstantType = 100;
constexpr int CalcSourceSummaryKind = 11;
constexpr int CalcGroupSummaryKind = 18;
constexpr int CalcConstantGroupSummaryKind = 20;
constexpr int CalcConstantsSummaryKind = 9;
constexpr int CalcConstantCalculationsSummaryKind = 10;
constexpr int CalcVisibilityColumn = 3;
// Dropping is left out: a row can be dragged away, but nothing can be dropped onto it.
constexpr Qt::ItemFlags CalcSourceFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;

// Look of one group header. The position in CalcGroups is the group index shared by mGroupRows,
// mHelpers and mListedButtonSources, so the table and the group constants must be reordered
// together.
struct CalcGroupSpec
{
    int mTextId;
    const char* mIcon;
    bool mExpanded;
};
constexpr CalcGroupSpec CalcGroups[3] = {
    { ExperimentDataCalculations::CalculationsGroupTextId, "tool_Calculator.ico", true },
    { ExperimentDataCalculations::ValuesGroupTextId, "calculator_IncrementMode.ico", true },
    { ExperimentDataCalculations::ConstantsGroupTextId, "calculator_IncrementMode.ico", false },
};

// Every source entry below the node, in the summary's order.
void CollectSummarySources(const ZDataSummary* node, QList<ZData::IDataSource*>& sources)
{
    // The null test sits in the loop condition, so a missing node simply adds nothing. Source
    // entries are leaves; an entry of another kind is descended into, however deep the summary
    // goes.
    for (int i = 0; node && i < node->GetCount(); ++i) {
        const ZDataSummary* entry = node->GetEntry(i);
        if (!entry)
            continue;
        if (entry->GetKind() == CalcSourceSummaryKind) {
            if (ZData::IDataSource* source = entry->GetDataSource())
                sources.append(source);
        } else {
            CollectSummarySources(entry, sources);
        }
    }
}

} // namespace

// The signals are connected before the rows exist, and the blocker keeps them quiet while the
// listing runs. The text refresh comes after the listing, when every listed source has its row.
ExperimentDataCalculations::ExperimentDataCalculations(QWidget* parent)
    : ExperimentDataTreeWidget(parent)
{
    setObjectName(QStringLiteral("experimentDataCalculations"));
    setHeaderHidden(true);
    SetupColumns(QStringList() << QString() << QString() << QString() << QString());
    header()->setStretchLastSection(false);
    // The name column takes the space left over by the three button columns, which keep a fixed
    // width.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column) {
        header()->setSectionResizeMode(column, QHeaderView::Fixed);
        header()->resizeSection(column, ButtonColumnWidth);
    }
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked);
    mDelegate = new CalculationDelegate(this);
    setItemDelegateForColumn(0, mDelegate);
    connect(this, &QTreeWidget::itemClicked, this, &ExperimentDataCalculations::SlotItemClicked);
    connect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    connect(
        this, &QTreeWidget::currentItemChanged, this, &ExperimentDataCalculations::SlotCurrentItemChanged);
    connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataCalculations::SlotItemChanged);
    BuildGroups();
    {
        // Each row expanded while listing would fit the height again (the tree's expansion signal),
        // laying the whole tree out per row; the listing fits it once at its end.
        const QSignalBlocker quiet(this);
        // Makes the Add methods skip the refresh of all texts and the group buttons, and FitHeight
        // skip its work, until FinishListing lowers it.
        mLoading = true;
        AddExistingCalculations();
        AddExistingConstants();
        FinishListing();
    }
    viewport()->update();
    // Formula rows were listed without a text and get it here. Null means that no single source is
    // singled out.
    RefreshAllItemTexts(nullptr);
    // Sizing the column lays out the whole tree, as the height fit does: both wait for the fit.
    mResizeNamesPending = true;
    FitHeight();
    setTextElideMode(Qt::ElideMiddle);
}

// The slots are cut off first: the base classes take the tree apart after this class's members are
// gone, and a late signal must not reach them. ClearPage then ends the subscriptions, before the
// helpers go.
ExperimentDataCalculations::~ExperimentDataCalculations()
{
    disconnect(this, &QTreeWidget::itemClicked, this, &ExperimentDataCalculations::SlotItemClicked);
    disconnect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    disconnect(
        this, &QTreeWidget::currentItemChanged, this, &ExperimentDataCalculations::SlotCurrentItemChanged);
    disconnect(this, &QTreeWidget::itemChanged, this, &ExperimentDataCalculations::SlotItemChanged);
    ClearPage();
    // An open editor goes with the tree's viewport before the delegate that made it.
    for (CalculationVisibilityHelper*& helper : mHelpers) {
        delete helper;
        helper = nullptr;
    }
}

// Requests made while listing are dropped, not queued, so whoever lists must ask for a fit at the
// end.
void ExperimentDataCalculations::FitHeight()
{
    if (!mLoading)
        FitHeightLater();
}

void ExperimentDataCalculations::FitHeightNow()
{
    // The flag falls before the resize, so one request sizes the column once, even if the resize
    // leads to another fit.
    if (mResizeNamesPending) {
        mResizeNamesPending = false;
        resizeColumnToContents(0);
    }
    ExperimentDataTreeWidget::FitHeightNow();
}

// Appends a spacer, a header row and a closing placeholder per group, in table order. Runs on
// construction and again on a reset, when the former rows are already gone.
void ExperimentDataCalculations::BuildGroups()
{
    for (int group = 0; group < 3; ++group) {
        AddPlaceholderItem(SpacerItemType, SpacerHeight, nullptr);
        auto* row = new DataTreeWidgetItem(GroupHeaderItemType);
        row->setFlags(row->flags() & ~Qt::ItemIsSelectable);
        const QString text = ZResourceManager::GetString(CalcGroups[group].mTextId);
        row->setText(0, text);
        row->setToolTip(0, text);
        row->setIcon(
            0, PageIcon(ZResourceManager::GetImagePath(QString::fromLatin1(CalcGroups[group].mIcon))));
        SetRowHeight(*row, RowHeight);
        // The row joins the tree between two kinds of calls. Text and icon come before it, so they
        // raise no itemChanged; expanding and the button come after it, since an item outside a
        // tree ignores setExpanded and cannot carry a widget.
        addTopLevelItem(row);
        row->setExpanded(CalcGroups[group].mExpanded);
        mGroupRows[group] = row;
        CreateItemButton(row, CalcVisibilityColumn, 0);
        AddPlaceholderItem(GroupCloseItemType, SpacerHeight, nullptr);
    }
    // A helper is bound to its header row, so a reset needs new ones. On the first call there is
    // nothing to delete, and deleting null does nothing.
    for (int group = 0; group < 3; ++group) {
        delete mHelpers[group];
        mHelpers[group] = new CalculationVisibilityHelper(this, mGroupRows[group]);
    }
}

QToolButton* ExperimentDataCalculations::CreateGroupButton(QTreeWidgetItem* groupRow, int userId)
{
    return CreateItemButton(groupRow, CalcVisibilityColumn, userId);
}

// ---- listing what the repository holds ----

void ExperimentDataCalculations::AddExistingCalculations()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummaryDefinition definition;
    definition.Create(CalcGroupSummaryKind)->Create(CalcSourceSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    QList<ZData::IDataSource*> sources;
    CollectSummarySources(&summary, sources);
    for (ZData::IDataSource* source : sources) {
        const int type = source->GetSourceType();
        if (type == CalculationType || type == ModelRangeType)
            AddCalculationMeasurementItem(dynamic_cast<ZData::IDataMeasurement*>(source), true);
        else if (type == ImmediateCalculationType)
            AddImmediateCalculationItem(
                dynamic_cast<ZData::ISingleValueDataSource*>(source), IsInCalculationsGroup(source));
    }
}

void ExperimentDataCalculations::AddExistingConstants()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummaryDefinition definition;
    ZDataSummaryDefinition* group = definition.Create(CalcConstantGroupSummaryKind);
    group->Create(CalcConstantsSummaryKind);
    group->Create(CalcConstantCalculationsSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    QList<ZData::IDataSource*> sources;
    CollectSummarySources(&summary, sources);
    for (ZData::IDataSource* source : sources) {
        // Immediate calculations come with the calculations.
        if (auto* constant = dynamic_cast<ZData::IExperimentalConstant*>(source);
            constant && source->GetSourceType() == ConstantType)
            AddConstantItem(constant);
    }
}

// The entry for one source that appears later. A null source counts as type 0 and matches no
// branch, and a source that is already listed gets no second row.
void ExperimentDataCalculations::AddDataSource(ZData::IDataSource* source)
{
    try {
        const int type = source ? source->GetSourceType() : 0;
        if (type == CalculationType || type == ModelRangeType)
            AddCalculationMeasurementItem(dynamic_cast<ZData::IDataMeasurement*>(source), true);
        else if (type == ImmediateCalculationType)
            AddImmediateCalculationItem(
                dynamic_cast<ZData::ISingleValueDataSource*>(source), IsInCalculationsGroup(source));
        else if (type == ConstantType)
            AddConstantItem(dynamic_cast<ZData::IExperimentalConstant*>(source));
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataCalculations::AddDataSource threw an exception!\n";
    }
    FitHeight();
}

// An immediate calculation whose expression depends on data belongs to the calculations; one
// without such a dependence, or without an expression, goes to the values. A formula over a run's
// voltage falls in the first group, "2*3" in the second.
bool ExperimentDataCalculations::IsInCalculationsGroup(ZData::IDataSource* source)
{
    if (!source || source->GetSourceType() != ImmediateCalculationType)
        return false;
    ZCalculationSupport::ICalculationExpression* expression = ExpressionOf(source);
    return expression && expression->IsDataDependent();
}

// Null for a source that is not calculated, such as a measured one, so callers can pass in any
// source.
ZCalculationSupport::ICalculationExpression* ExperimentDataCalculations::ExpressionOf(
    ZData::IDataSource* source)
{
    auto* calculated = dynamic_cast<ZData::ICommonCalculationSource*>(source);
    return calculated ? calculated->GetExpression() : nullptr;
}

// Null if the source has no expression or there is no calculation manager. Callers read null as
// "row without a formula".
ZCalcParserLib::ICalculationExpressionAccess* ExperimentDataCalculations::FormulaOf(
    ZData::IDataSource* source)
{
    ZCalculationSupport::ICalculationExpression* expression = ExpressionOf(source);
    ZCalcManager* manager = expression ? ZCalcManager::Instance() : nullptr;
    return manager ? manager->ToExpressionAccess(expression) : nullptr;
}

// Sets flags, icon and height before the row joins its group, so no change signal goes out. The
// group row owns the new row from addChild on.
DataTreeWidgetItem* ExperimentDataCalculations::NewSourceRow(QTreeWidgetItem* groupRow)
{
    auto* row = new DataTreeWidgetItem(MeasurementItemType);
    row->setFlags(CalcSourceFlags);
    row->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png"))));
    SetRowHeight(*row, RowHeight);
    groupRow->addChild(row);
    return row;
}

void ExperimentDataCalculations::FinishSourceRow(DataTreeWidgetItem* row, ZData::IDataSource* source)
{
    // Hiding works only on an item that is already in a tree, so the row must have its parent by
    // now.
    if (!source->IsVisible())
        row->setHidden(true);
    // The look records how the source is to be shown at listing time; MakeItemSelector builds the
    // selector from it later. Units need both the tree's switch and the source's own setting.
    SelectorLook look;
    look.mSource = source;
    look.mName = source->GetNamingConvention();
    look.mSymbol = source->GetShowMeasurementSymbol() ? 1 : 0;
    look.mUnits = mShowMeasurementUnits && source->GetShowUnits();
    // A selector showing no units hides them on its source too.
    if (!look.mUnits)
        source->SetShowUnits(false);
    EnterItemSelectorLater(row, look);
}

// Lists a calculation or model range, with its run rows if asked for. The other formulas are
// refreshed before the duplicate test, so adding a known source again still renews the texts.
void ExperimentDataCalculations::AddCalculationMeasurementItem(
    ZData::IDataMeasurement* measurement, bool runs)
{
    if (!measurement)
        return;
    if (!mLoading)
        RefreshAllItemTexts(measurement);
    if (mCalculationItems.contains(measurement))
        return;
    DataTreeWidgetItem* row = NewSourceRow(mGroupRows[CalculationsGroup]);
    SubscribeSourceEvents(measurement, measurement);
    // While listing, a formula row gets its text from the one refresh at the end.
    ZCalcParserLib::ICalculationExpressionAccess* formula = FormulaOf(measurement);
    // A row without a formula must get its text now, because RefreshItemText passes over such rows
    // and the refresh at the end would leave it blank.
    if (!mLoading || !formula)
        UpdateItemText(row, measurement, formula);
    row->setExpanded(true);
    // Both maps are filled before the run rows are built, since RunRowsParent finds the parent row
    // through mCalculationItems. An entry in one map without its partner would break removal.
    mItemCalculations.insert(row, measurement);
    mCalculationItems.insert(measurement, row);
    AddToVisibilityMenu(measurement);
    FinishSourceRow(row, measurement);
    // Comes last, when the row is expanded, entered and finished, as the run rows are hung below
    // it.
    if (runs)
        RebuildDataSetItems(measurement, row, true, false, false);
}

// Works like the calculation above, but the caller names the group and there are no run rows. The
// null handed to the subscription says that the source is not a measurement.
void ExperimentDataCalculations::AddImmediateCalculationItem(
    ZData::ISingleValueDataSource* source, bool inCalculationsGroup)
{
    if (!source)
        return;
    if (!mLoading)
        RefreshAllItemTexts(source);
    if (mImmediateItems.contains(source))
        return;
    DataTreeWidgetItem* row = NewSourceRow(mGroupRows[inCalculationsGroup ? CalculationsGroup : ValuesGroup]);
    SubscribeSourceEvents(source, nullptr);
    ZCalcParserLib::ICalculationExpressionAccess* formula = FormulaOf(source);
    if (!mLoading || !formula)
        UpdateItemText(row, source, formula);
    row->setExpanded(true);
    mItemImmediates.insert(row, source);
    mImmediateItems.insert(source, row);
    FinishSourceRow(row, source);
    AddToVisibilityMenu(source);
}

// A constant has no formula, so its text is built at once, even while listing. No other rows are
// refreshed here.
void ExperimentDataCalculations::AddConstantItem(ZData::IExperimentalConstant* constant)
{
    if (!constant || mConstantItems.contains(constant))
        return;
    DataTreeWidgetItem* row = NewSourceRow(mGroupRows[ConstantsGroup]);
    ShowRowText(row, BuildConstantText(constant));
    Subscribe(constant, ConstantKind, true);
    row->setExpanded(false);
    mItemConstants.insert(row, constant);
    mConstantItems.insert(constant, row);
    FinishSourceRow(row, constant);
    AddToVisibilityMenu(constant);
}

// Gives the helper of the group the source belongs to now. For an immediate calculation this is
// worked out from its expression on each call; null means the source has no group here.
CalculationVisibilityHelper* ExperimentDataCalculations::HelperOf(ZData::IDataSource* source) const
{
    switch (source ? source->GetSourceType() : 0) {
    case CalculationType:
    case ModelRangeType:
        return mHelpers[CalculationsGroup];
    case ImmediateCalculationType:
        return mHelpers[IsInCalculationsGroup(source) ? CalculationsGroup : ValuesGroup];
    case ConstantType:
        return mHelpers[ConstantsGroup];
    default:
        return nullptr;
    }
}

void ExperimentDataCalculations::AddToVisibilityMenu(ZData::IDataSource* source)
{
    CalculationVisibilityHelper* helper = HelperOf(source);
    if (!helper)
        return;
    // Each source binds its group a fresh button that replaces the one before: of a listing only the
    // last would stay, so only it is made, when the listing ends.
    if (mLoading) {
        for (int group = 0; group < 3; ++group) {
            if (mHelpers[group] == helper)
                mListedButtonSources[group] = source;
        }
    } else {
        helper->AttachButton(source);
    }
    helper->AddEntry(source, source->GetLongName());
}

// Ends the listing and makes the buttons put off by AddToVisibilityMenu, at most one per group. A
// group that received no source is skipped.
void ExperimentDataCalculations::FinishListing()
{
    mLoading = false;
    for (int group = 0; group < 3; ++group) {
        if (mHelpers[group] && mListedButtonSources[group])
            mHelpers[group]->AttachButton(mListedButtonSources[group]);
        // Cleared so that the next listing, after a reset, does not bind a button to a source of
        // the old experiment.
        mListedButtonSources[group] = nullptr;
    }
}

// Run rows hang below the calculation's own row. The result is null for a measurement that is not
// listed; the listing mode is set either way.
QTreeWidgetItem* ExperimentDataCalculations::RunRowsParent(
    ZData::IDataMeasurement* measurement, int& listing) const
{
    listing = RunOrderDataSets;
    return mCalculationItems.value(measurement);
}

// Builds the selector for a row from the look stored by FinishSourceRow, whose source must not be
// null. Given no row, the selector writes no text back when it is destroyed. Without a repository
// it has no bundle and shows just the name.
ZDataSelector* ExperimentDataCalculations::MakeItemSelector(QTreeWidgetItem* row, const SelectorLook& look)
{
    ZData::IDataSource* source = look.mSource;
    auto* selector = new DefaultUnitDataSelector(nullptr, nullptr);
    selector->SetEditFlag(true);
    selector->SetTextFormat(0, true);
    selector->SetNameEditMode(false);
    selector->SetEditPart(ZDataSelector::NoPart);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(this) : nullptr) {
        // The row names the source and reads none of its data: the bundle follows no data sets.
        bundle->SetDataDisconnected(true);
        bundle->SetInput(0, source->GetDataToken());
        // The row is no user of the source.
        source->DecrementUseCount();
        bundle->SetTrackNewDataSets(false);
        // The selector gets the bundle only when its input and its tracking are set up, so it does
        // not start from a half prepared one.
        selector->SetDataBundle(0, bundle);
    }
    selector->SetDisplayText(source->GetMeasurementName());
    // The look holds what the source was given when the row was listed: nothing is written through.
    selector->ZDataSelector::SetShowName(look.mName);
    // The look keeps the symbol setting as a number, here 0 or 1; a value above 0 shows the
    // symbol.
    selector->ZDataSelector::SetShowMeasurementSymbol(look.mSymbol > 0);
    selector->ZDataSelector::SetShowUnits(look.mUnits);
    AttachPropertyAdapters(row, source, selector);
    return selector;
}

// Collects the property objects of a source and hands them to its row. The set depends on the
// case: the data set adapter needs a single value source, the selector adapter needs a selector.
void ExperimentDataCalculations::AttachPropertyAdapters(
    QTreeWidgetItem* item, ZData::IDataSource* source, ZDataSelector* selector)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    if (!row || !source)
        return;
    DataTreeWidgetItem::PropertyObjects objects;
    auto* measurementAdapter = new PropertyDataMeasurementAdapter(source, true);
    objects.append({ measurementAdapter, true });
    objects.append({ new PropertyNumberFormatterAdapter(source, true), true });
    if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source))
        objects.append({ new PropertyDataSetAdapter(single), true });
    if (selector)
        objects.append({ new PropertyDataSelectorAdapter(selector, source, true), true });
    auto* defaultsAdapter = new PropertyMeasurementDefaultsAdapter(source, true);
    objects.append({ defaultsAdapter, true });
    // The two adapters do not know each other; this connection carries a default unit changed in
    // the one over to the other.
    connect(measurementAdapter, &PropertyDataMeasurementAdapter::SignalDefaultUnitChanged, defaultsAdapter,
        &PropertyMeasurementDefaultsAdapter::SlotDefaultUnitChanged);
    row->SetPropertyObjects(objects);
}

// ---- removing ----

void ExperimentDataCalculations::RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args)
{
    try {
        ZData::IDataSource* source = args.mSource;
        if (source && args.mKeptForUndo) {
            HideDataSource(source);
        } else if (source) {
            const int type = source->GetSourceType();
            if (type == CalculationType || type == ModelRangeType)
                RemoveCalculationMeasurementItem(dynamic_cast<ZData::IDataMeasurement*>(source));
            else if (type == ImmediateCalculationType || type == ConstantType)
                RemoveSingleValueItem(dynamic_cast<ZData::ISingleValueDataSource*>(source));
        }
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataCalculations::RemoveDataSource threw an exception!\n";
    }
    FitHeight();
}

// The subscriptions end even if no row is found. Everything that refers to the row by pointer,
// from its button to the maps and the pressed item, lets go of it before it is deleted.
void ExperimentDataCalculations::RemoveCalculationMeasurementItem(ZData::IDataMeasurement* measurement)
{
    if (!measurement)
        return;
    UnsubscribeSourceEvents(measurement, measurement);
    QTreeWidgetItem* row = mCalculationItems.value(measurement);
    if (row) {
        RemoveItemButton(row);
        mCalculationItems.remove(measurement);
        mItemCalculations.remove(row);
        // The run rows are children and die with this row, so their entries have to go first.
        ForgetDataSetChildren(row);
        // Both groups are asked, whichever of them holds the entry.
        mHelpers[CalculationsGroup]->RemoveEntry(measurement);
        mHelpers[ValuesGroup]->RemoveEntry(measurement);
        mDeletedSourceItems.remove(measurement);
        ForgetPressedItem(row);
        // A pressed run row would be left dangling as well, so the children are checked along with
        // the row.
        for (int i = 0; i < row->childCount(); ++i)
            ForgetPressedItem(row->child(i));
        // Deleting the item takes it out of the tree and deletes its children with it.
        delete row;
    }
    viewport()->update();
}

// Constants and immediate calculations arrive through the same interface but live in separate maps
// with separate subscriptions, so the type is settled first.
void ExperimentDataCalculations::RemoveSingleValueItem(ZData::ISingleValueDataSource* source)
{
    if (!source)
        return;
    if (auto* constant = dynamic_cast<ZData::IExperimentalConstant*>(source);
        constant && source->GetSourceType() == ConstantType) {
        Subscribe(constant, ConstantKind, false);
        // take() looks up and removes in one step and gives null for an unknown source, in which
        // case only the subscription is ended.
        QTreeWidgetItem* row = mConstantItems.take(constant);
        if (row) {
            mItemConstants.remove(row);
            RemoveItemButton(row);
            mHelpers[ConstantsGroup]->RemoveEntry(constant);
            mDeletedSourceItems.remove(constant);
            ForgetPressedItem(row);
            delete row;
        }
    } else {
        UnsubscribeSourceEvents(source, nullptr);
        QTreeWidgetItem* row = mImmediateItems.take(source);
        if (row) {
            RemoveItemButton(row);
            mItemImmediates.remove(row);
            // The group is not worked out again, since that would depend on what the expression
            // says now; both menus drop the entry instead.
            mHelpers[CalculationsGroup]->RemoveEntry(source);
            mHelpers[ValuesGroup]->RemoveEntry(source);
            mDeletedSourceItems.remove(source);
            ForgetPressedItem(row);
            delete row;
        }
    }
    viewport()->update();
}

// The row stays in its maps and is also noted in mDeletedSourceItems, so it can still be found
// while hidden. Only its menu entry is removed.
void ExperimentDataCalculations::HideDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = FindDataSourceItem(source);
    if (!row)
        return;
    mDeletedSourceItems.insert(source, row);
    row->setHidden(true);
    if (CalculationVisibilityHelper* helper = HelperOf(source))
        helper->RemoveEntry(source);
    FitHeight();
}

void ExperimentDataCalculations::RestoreDataSource(ZData::IDataSource* source)
{
    if (CalculationVisibilityHelper* helper = HelperOf(source)) {
        helper->AttachButton(source);
        helper->AddEntry(source, source->GetLongName());
    }
}

// ---- lookups ----

QTreeWidgetItem* ExperimentDataCalculations::FindDataSourceItem(ZData::IDataSource* source) const
{
    switch (source ? source->GetSourceType() : 0) {
    case CalculationType:
    case ModelRangeType:
        return mCalculationItems.value(dynamic_cast<ZData::IDataMeasurement*>(source));
    case ImmediateCalculationType:
        return mImmediateItems.value(dynamic_cast<ZData::ISingleValueDataSource*>(source));
    case ConstantType:
        return mConstantItems.value(dynamic_cast<ZData::IExperimentalConstant*>(source));
    default:
        return nullptr;
    }
}

// True for the source rows themselves; group headers and run rows are not in these maps.
bool ExperimentDataCalculations::IsCalculationItem(QTreeWidgetItem* item) const
{
    return item
        && (mItemCalculations.contains(item) || mItemImmediates.contains(item)
            || mItemConstants.contains(item));
}

// A row is in one of the three maps at most, so the order of the lookups does not matter. A
// missing entry reads as null, and the last lookup returns null for any other row.
ZData::IDataSource* ExperimentDataCalculations::GetCalculationItemSource(QTreeWidgetItem* item) const
{
    if (ZData::IDataMeasurement* measurement = mItemCalculations.value(item))
        return measurement;
    if (ZData::ISingleValueDataSource* immediate = mItemImmediates.value(item))
        return immediate;
    return mItemConstants.value(item);
}

// ---- texts ----

void ExperimentDataCalculations::ShowRowText(QTreeWidgetItem* item, const QString& text)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    if (!row)
        return;
    if (!row->IsTextShown()) {
        // The open editor covers column 0 and shows the source itself.
        row->SetName(text);
        emit SignalUpdateDataSelectorText();
        return;
    }
    row->setText(0, text);
    row->SetPlainToolTip(0, text);
}

void ExperimentDataCalculations::UpdateItemText(
    QTreeWidgetItem* item, ZData::IDataSource* source, ZCalcParserLib::ICalculationExpressionAccess* formula)
{
    if (!item || !source)
        return;
    // The text grows in a fixed order: label, then formula, then unit. The unit therefore stands
    // behind the formula and belongs to the result as a whole.
    QString text
        = source->GetDisplayLabel(source->GetNamingConvention(), source->GetShowMeasurementSymbol() ? 13 : 5);
    if (formula)
        text = ZResourceManager::GetString(FormulaTextId)
                   .arg(text, formula->GetText(false, true, false, true));
    // A unit without a name shows nothing: empty parentheses would read as a unit.
    if (source->GetShowUnits() && mShowMeasurementUnits)
        text = BuildMeasurementLabel(text, source->GetUnitName(), false, false);
    ShowRowText(item, text);
}

// Shows symbol, long name, value and unit of a constant.
QString ExperimentDataCalculations::BuildConstantText(ZData::IExperimentalConstant* constant) const
{
    if (!constant)
        return QString();
    ZDataValue value;
    constant->GetValue(value);
    // The factors lead from the default to the base unit, and ConvertBack applies them in reverse:
    // with base V and default mV, 0.005 becomes 5. Equal units need no conversion, and a value
    // that is not set cannot be converted.
    if (constant->GetDefaultUnit() != constant->GetBaseUnit() && value.IsSet()) {
        ZUnitConversion conversion;
        conversion.SetSourceUnit(constant->GetDefaultUnit());
        conversion.SetTargetUnit(constant->GetBaseUnit());
        conversion.ComputeFactors();
        conversion.ConvertBack(value);
    }
    // A value that is not set becomes a NaN, so it and a real NaN both appear as "NaN".
    const double number = value.IsSet() ? value.GetRealValue() : std::nan("");
    const QString shown = std::isnan(number) ? QStringLiteral("NaN")
                                             : ZNumberFormatter::FormatDouble(number, true, 6, true, true);
    return ZResourceManager::GetString(ConstantTextId)
        .arg(constant->GetSymbolName(), constant->GetLongName(), shown, constant->GetUnitName());
}

// True only if a row with a formula was rewritten. A constant's row is rewritten too but yields
// false, so false does not mean that nothing changed.
bool ExperimentDataCalculations::RefreshItemText(ZData::IDataSource* source)
{
    switch (source ? source->GetSourceType() : 0) {
    case CalculationType:
    case ModelRangeType:
    case ImmediateCalculationType: {
        QTreeWidgetItem* row = FindDataSourceItem(source);
        ZCalcParserLib::ICalculationExpressionAccess* formula = row ? FormulaOf(source) : nullptr;
        if (!row || !formula)
            return false;
        UpdateItemText(row, source, formula);
        return true;
    }
    case ConstantType: {
        auto* constant = dynamic_cast<ZData::IExperimentalConstant*>(source);
        if (QTreeWidgetItem* row = mConstantItems.value(constant))
            ShowRowText(row, BuildConstantText(constant));
        return false;
    }
    default:
        return false;
    }
}

bool ExperimentDataCalculations::RefreshAllItemTexts(ZData::IDataSource* source)
{
    // Formulas name other sources: every formula row may show the changed name.
    for (auto it = mItemCalculations.constBegin(); it != mItemCalculations.constEnd(); ++it)
        RefreshItemText(it.value());
    for (auto it = mItemImmediates.constBegin(); it != mItemImmediates.constEnd(); ++it)
        RefreshItemText(it.value());
    // The loops cover calculations and single values, so a changed constant gets its new text only
    // here. For a null source this does nothing and returns false. The whole pass costs one update
    // per formula row, which is why listing 100 sources waits for a single pass at the end.
    return RefreshItemText(source);
}

// ---- reset ----

void ExperimentDataCalculations::ClearPage()
{
    // Ends all subscriptions and gives back the sources that still exist. The set is compared by
    // pointer below, so that a source that is gone is not touched.
    const QSet<ZData::IDataSource*> live = DropAllSubscriptions();
    // The run rows hold their data sets' name and symbol events; the data sets of a calculation that is
    // gone went with it, and their events too.
    mDataSetRows.ForEach([this, &live](QTreeWidgetItem* row, ZData::IDataInfo* dataSet) {
        // The owner is found through the parent row, so this loop must run before the maps are
        // emptied and while the rows still stand.
        ZData::IDataMeasurement* owner = mItemCalculations.value(row->parent());
        if (owner && live.contains(owner))
            UnsubscribeDataSet(dataSet);
    });
    // The rows themselves stay in the tree. What is dropped here are the buttons and every pointer
    // to a row or source, so that nothing dangles once the rows are destroyed.
    ClearItemButtons();
    mDataSetRows.Clear();
    mItemTrials.clear();
    mTrialItems.clear();
    mDeletedSourceItems.clear();
    mLastPressedItem = nullptr;
    mPressPosition = QPoint();
    mItemCalculations.clear();
    mCalculationItems.clear();
    mItemImmediates.clear();
    mImmediateItems.clear();
    mItemConstants.clear();
    mConstantItems.clear();
}

void ExperimentDataCalculations::ResetPage()
{
    ExperimentDataTreeWidget::ResetPage();
    // Everything of the old experiment goes before the new one is listed.
    ClearPage();
    // Destroys all rows, so the maps must be empty by now and the header pointers are set to null
    // right after. BuildGroups fills them again and replaces the helpers that were bound to the
    // old headers.
    clear();
    for (QTreeWidgetItem*& row : mGroupRows)
        row = nullptr;
    BuildGroups();
    {
        // Quiet while listing, as on construction.
        const QSignalBlocker quiet(this);
        // Raised again for the same savings as in the constructor: no refresh of all texts per
        // source, and one button per group at the end.
        mLoading = true;
        AddExistingCalculations();
        AddExistingConstants();
        FinishListing();
    }
    viewport()->update();
    // Runs after the blocker is gone and the listing has ended, so formula rows get their texts
    // with every source in place, and the height fit that follows is no longer held back.
    RefreshAllItemTexts(nullptr);
    FitHeight();
}
