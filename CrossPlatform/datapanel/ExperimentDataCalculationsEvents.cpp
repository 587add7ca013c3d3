// ExperimentDataCalculations: the events of the listed sources, the display options, the row slots
// (icons, the property dialog, deletion), drags and the context menu.
#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/calculatorui/window/RemoveCalculatorExpressionCommand.h"
#include "CrossPlatform/datapanel/CalculationVisibilityHelper.h"
#include "CrossPlatform/datapanel/DataSourceDeletion.h"
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QContextMenuEvent>
#include <QMimeData>

namespace {

// These three are compared with what GetSourceType returns. The first two choose the subscription
// kind, and the third limits OnExpressionChanged to immediate calculations.
constexpr int CalcEvCalculationType = 1007;
constexpr int CalcEvModelRangeType = 1005;
constexpr int CalcEvImmediateType = 101;
// Both row slots depend on these two columns: SlotCurrentItemChanged puts the icons there and
// SlotItemClicked reads a click in the same column as the matching action, so they must change
// together.
constexpr int CalcEvOptionsColumn = 2;
constexpr int CalcEvDeleteColumn = 3;
constexpr int CalcEvOptionsTooltipTextId = 10510;
constexpr int CalcEvDeleteTitleTextId = 11750;
constexpr int CalcEvDeleteQuestionTextId = 11749;
// Data sets added with this group number get no run row; see OnDataSetAdded.
constexpr int CalcEvCalibrationDataGroup = 1536;
constexpr int CalcEvDialogPropertyMode = 1;
// Texts only: the expression's own change of its texts needs no move between groups.
constexpr int CalcEvTextChange = 1;

} // namespace

// ---- subscriptions ----

void ExperimentDataCalculations::SubscribeSourceEvents(
    ZData::IDataSource* source, ZData::IDataMeasurement* measurement)
{
    // A null source gives type 0, which the next statement turns into ImmediateKind, so the null
    // test after it has to come before any use of the source.
    const int type = source ? source->GetSourceType() : 0;
    // Any type other than 1007 and 1005 ends as ImmediateKind, not just 101. A constant must
    // therefore go to Subscribe directly with ConstantKind.
    const int kind = type == CalcEvCalculationType ? CalculationKind
        : type == CalcEvModelRangeType             ? ModelRangeKind
                                                   : ImmediateKind;
    // A source already in mSubscribed is left as it is, so repeated calls do not double the
    // handlers. Calculations and model ranges also need their measurement, while an immediate
    // calculation may come with a null one.
    if (!source || mSubscribed.contains(source) || (kind != ImmediateKind && !measurement))
        return;
    Subscribe(source, kind, true);
}

// The kind comes from the stored record and not from the source's present type, so exactly the set
// of events that was subscribed is dropped. The measurement argument is not used.
void ExperimentDataCalculations::UnsubscribeSourceEvents(ZData::IDataSource* source, ZData::IDataMeasurement*)
{
    if (source && mSubscribed.contains(source))
        Subscribe(source, mSubscribed.value(source).mKind, false);
}

void ExperimentDataCalculations::Subscribe(ZData::IDataSource* source, int kind, bool subscribe)
{
    // This one test covers both directions: subscribing a source already held and dropping one
    // that is not held both end here. It keeps mSubscribed in step with the handlers actually
    // attached.
    if (!source || mSubscribed.contains(source) == subscribe)
        return;
    // The same list of events serves for adding and for dropping, with the switch deciding which.
    // An event added below is thus also dropped, provided its condition gives the same answer both
    // times.
    const ZSubscriptionSwitch apply(subscribe);
    apply(source->NameChanged, ZTwoArgDelegate(this, &ExperimentDataCalculations::OnNameChanged));
    apply(source->VisibilityChanged, ZTwoArgDelegate(this, &ExperimentDataCalculations::OnVisibilityChanged));
    apply(source->DefaultUnitChanged, ZTwoArgDelegate(this, &ExperimentDataCalculations::OnUnitChanged));
    // A constant's row shows only its own name and value, so it follows the three events above and
    // none of the naming, unit display or symbol settings.
    if (kind != ConstantKind) {
        apply(source->NamingConventionChanged,
            ZTwoArgDelegate(this, &ExperimentDataCalculations::OnNamingConventionChanged));
        apply(
            source->ShowUnitsChanged, ZTwoArgDelegate(this, &ExperimentDataCalculations::OnShowUnitsChanged));
        apply(source->ShowSymbolChanged,
            ZTwoArgDelegate(this, &ExperimentDataCalculations::OnShowSymbolChanged));
    }
    // Only these two kinds have runs beneath their row, so only they follow data sets being added,
    // deleted and brought back. The last of these goes to the base class handler.
    if (kind == CalculationKind || kind == ModelRangeKind) {
        if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source)) {
            apply(measurement->DataSetAdded,
                ZTwoArgDelegate(this, &ExperimentDataCalculations::OnDataSetAdded));
            apply(measurement->DataSetDeleted,
                ZTwoArgDelegate(this, &ExperimentDataCalculations::OnDataSetDeleted));
            apply(measurement->DataSetUndeleted,
                ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetUndeleted));
        }
    }
    // When subscribing there is no entry yet and value() gives an empty record with a null
    // expression. When dropping, this copy supplies the old expression, so it must be read before
    // the entry is removed at the end.
    Subscription held = mSubscribed.value(source);
    if (auto* calculation
        = kind == CalculationKind ? dynamic_cast<ZData::ICalculationMeasurement*>(source) : nullptr) {
        apply(calculation->CalculationExpressionSet,
            ZOneArgDelegate(this, &ExperimentDataCalculations::OnCalculationChanged));
        apply(calculation->SourceChanged,
            ZOneArgDelegate(this, &ExperimentDataCalculations::OnCalculationSourceChanged));
    }
    if (auto* range = kind == ModelRangeKind ? dynamic_cast<ZData::IModelRangeMeasurement*>(source) : nullptr)
        apply(range->ModelRangeExpressionSet,
            ZOneArgDelegate(this, &ExperimentDataCalculations::OnModelRangeChanged));
    if (auto* immediate
        = kind == ImmediateKind ? dynamic_cast<ZData::IImmediateCalculation*>(source) : nullptr) {
        apply(immediate->ImmediateExpressionSet,
            ZOneArgDelegate(this, &ExperimentDataCalculations::OnImmediateCalculationChanged));
        apply(immediate->SourceChanged,
            ZOneArgDelegate(this, &ExperimentDataCalculations::OnCalculationSourceChanged));
        // The expression is the one subscribed to, even when the source has another one by now.
        ZCalculationSupport::ICalculationExpression* expression
            = subscribe ? immediate->GetExpression() : held.mExpression;
        // An immediate calculation may have no expression yet. Null is then recorded, and
        // OnImmediateCalculationChanged later sees the difference from the new expression and
        // lists the row again.
        if (expression)
            apply(expression->ExpressionChanged,
                ZTwoArgDelegate(this, &ExperimentDataCalculations::OnExpressionChanged));
        held.mExpression = expression;
    }
    if (subscribe) {
        held.mKind = kind;
        // The id is copied while the source is certainly alive. DropAllSubscriptions looks the
        // source up by it, because by then the pointer may no longer be valid to read.
        held.mEUID = source->GetEUID();
        mSubscribed.insert(source, held);
    } else {
        mSubscribed.remove(source);
    }
}

QSet<ZData::IDataSource*> ExperimentDataCalculations::DropAllSubscriptions()
{
    // A source the repository lost without its delete event went with its events: only those it still
    // knows are unsubscribed.
    ZDataRepository* repository = ZDataRepository::Instance();
    // The loop runs over a copy because both branches below remove entries from mSubscribed. By
    // the end the map is empty, whichever branch each entry took.
    const auto subscribed = mSubscribed;
    QSet<ZData::IDataSource*> live;
    for (auto it = subscribed.constBegin(); it != subscribed.constEnd(); ++it) {
        // A deleted source may still be held by the repository for undo, and its events still
        // point here, so the deleted ones are searched when the first lookup finds nothing.
        ZData::IDataSource* known = repository ? repository->GetDataSource(it.value().mEUID) : nullptr;
        if (!known && repository)
            known = repository->GetDeletedDataSource(it.value().mEUID);
        // The pointers are compared without reading the old one. If the repository now has a
        // different object under the same id, or none, the stored pointer may be dangling and only
        // its map entry is dropped. Without a repository every entry goes this way.
        if (known == it.key()) {
            Subscribe(it.key(), it.value().mKind, false);
            live.insert(it.key());
        } else {
            mSubscribed.remove(it.key());
        }
    }
    return live;
}

// ---- source events ----

void ExperimentDataCalculations::OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    // A source has several kinds of name and the row shows the one its naming convention picks, so
    // a change to another kind alters nothing on the page. A change to the shown kind goes through
    // RefreshAllItemTexts, not just this row as in the handlers below, since the formulas of other
    // rows can mention it.
    if (args.mNameKind == source.GetNamingConvention())
        RefreshAllItemTexts(&source);
}

void ExperimentDataCalculations::OnNamingConventionChanged(
    ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
{
    // FormulaOf is asked again on each change instead of keeping the formula with the row, so the
    // text cannot be built from an expression the source has since replaced. A source without a
    // row is ignored.
    if (QTreeWidgetItem* row = FindDataSourceItem(&source))
        UpdateItemText(row, &source, FormulaOf(&source));
}

void ExperimentDataCalculations::OnShowSymbolChanged(
    ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs&)
{
    if (QTreeWidgetItem* row = FindDataSourceItem(&source))
        UpdateItemText(row, &source, FormulaOf(&source));
}

void ExperimentDataCalculations::OnShowUnitsChanged(
    ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs&)
{
    if (QTreeWidgetItem* row = FindDataSourceItem(&source))
        UpdateItemText(row, &source, FormulaOf(&source));
}

void ExperimentDataCalculations::OnVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    if (QTreeWidgetItem* row = FindDataSourceItem(&source)) {
        // The row is only hidden and stays in the maps, so the event that shows the source again
        // finds the same row. The height is fitted afterwards because the number of visible rows
        // has changed.
        row->setHidden(!args.mNewVisible);
        FitHeight();
    }
}

void ExperimentDataCalculations::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    // A constant's unit is part of its plain text, which is rebuilt whole. It returns even when no
    // row was found, since the code below is for rows that may show a selector.
    if (auto* constant = dynamic_cast<ZData::IExperimentalConstant*>(&source)) {
        if (QTreeWidgetItem* row = FindDataSourceItem(&source))
            ShowRowText(row, BuildConstantText(constant));
        return;
    }
    QTreeWidgetItem* row = FindDataSourceItem(&source);
    auto* item = dynamic_cast<DataTreeWidgetItem*>(row);
    if (!item)
        return;
    // A row shows its label either as text or through a data selector. Text is rewritten here; a
    // selector is told by the signal, which names no source and so reaches every connected
    // listener.
    if (item->IsTextShown())
        UpdateMeasurementItemText(row, &source);
    else
        emit SignalUpdateDataSelectorText();
}

void ExperimentDataCalculations::OnCalculationChanged(ZData::ICalculationMeasurement& calculation)
{
    if (QTreeWidgetItem* row = mCalculationItems.value(&calculation))
        UpdateItemText(row, &calculation, FormulaOf(&calculation));
}

void ExperimentDataCalculations::OnModelRangeChanged(ZData::IModelRangeMeasurement& range)
{
    // Model ranges share mCalculationItems with the calculations, both being measurements, so one
    // map serves both expression handlers.
    if (QTreeWidgetItem* row = mCalculationItems.value(&range))
        UpdateItemText(row, &range, FormulaOf(&range));
}

void ExperimentDataCalculations::OnCalculationSourceChanged(ZData::ICommonCalculationSource& source)
{
    // The maps are keyed by interface pointers, and one object's interfaces can lie at different
    // addresses. The cast to the exact key type is therefore needed for the lookup to match. A
    // measurement with a row ends the search; otherwise the source is tried as an immediate
    // calculation.
    if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source)) {
        if (QTreeWidgetItem* row = mCalculationItems.value(measurement)) {
            UpdateItemText(row, measurement, FormulaOf(measurement));
            return;
        }
    }
    if (auto* immediate = dynamic_cast<ZData::ISingleValueDataSource*>(&source)) {
        if (QTreeWidgetItem* row = mImmediateItems.value(immediate))
            UpdateItemText(row, immediate, FormulaOf(immediate));
    }
}

void ExperimentDataCalculations::OnImmediateCalculationChanged(ZData::IImmediateCalculation& calculation)
{
    // A new expression is listened to in place of the old one: the row is made again.
    if (IsInCalculationsGroup(&calculation)) {
        RemoveSingleValueItem(&calculation);
        AddImmediateCalculationItem(&calculation, true);
    } else if (mSubscribed.value(&calculation).mExpression != calculation.GetExpression()) {
        QTreeWidgetItem* row = mImmediateItems.value(&calculation);
        const bool inCalculations = row && row->parent() == mGroupRows[CalculationsGroup];
        RemoveSingleValueItem(&calculation);
        AddImmediateCalculationItem(&calculation, inCalculations && IsInCalculationsGroup(&calculation));
    }
    // The row is looked up again because the one found earlier may have been removed and replaced
    // above.
    if (QTreeWidgetItem* row = mImmediateItems.value(&calculation))
        UpdateItemText(row, &calculation, FormulaOf(&calculation));
    FitHeight();
}

void ExperimentDataCalculations::MoveRowToGroup(QTreeWidgetItem* row, int group)
{
    // Group rows are top-level and have no parent, so they are never moved, and neither is a row
    // already in the target group.
    QTreeWidgetItem* parent = row ? row->parent() : nullptr;
    if (!parent || parent == mGroupRows[group])
        return;
    // An open editor belongs to the row's old place.
    if (currentItem() == row)
        setCurrentItem(nullptr);
    // The tree view keeps the hidden and expanded states by position, not in the item, so taking
    // the row out loses both. Hidden is saved and restored, and the row is always opened.
    const bool hidden = row->isHidden();
    // removeChild takes the row out without deleting it. The pointer stays valid, so the maps,
    // which are keyed by it, need no change; the row becomes the last one of its new group.
    parent->removeChild(row);
    mGroupRows[group]->addChild(row);
    row->setHidden(hidden);
    row->setExpanded(true);
}

void ExperimentDataCalculations::OnExpressionChanged(
    ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args)
{
    // With change 1 only the texts differ, so whether the value depends on data is not asked
    // again.
    if (args.change == CalcEvTextChange)
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    // The event carries the expression only, so its source is found through the id. An expression
    // whose source the repository does not list, or whose source is not an immediate calculation,
    // is ignored.
    ZData::IDataSource* source
        = repository ? repository->GetDataSource(expression.GetDataSourceId()) : nullptr;
    if (!source || source->GetSourceType() != CalcEvImmediateType)
        return;
    const bool dataDependent = expression.IsDataDependent();
    QTreeWidgetItem* row = FindDataSourceItem(source);
    if (!row)
        return;
    // The row moves only when its group and the dependency disagree. For example, a plain value
    // edited to use a run's data goes from the values to the calculations; edited again while
    // still using data, it stays where it is.
    if (row->parent() == mGroupRows[ValuesGroup] && dataDependent)
        MoveRowToGroup(row, CalculationsGroup);
    else if (row->parent() == mGroupRows[CalculationsGroup] && !dataDependent)
        MoveRowToGroup(row, ValuesGroup);
    FitHeight();
}

void ExperimentDataCalculations::OnDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    // Calibration data sets are not shown as runs, and an event without a data set has nothing to
    // list.
    if (args.mDataGroup == CalcEvCalibrationDataGroup || !args.mDataSet)
        return;
    if (QTreeWidgetItem* row = mCalculationItems.value(&measurement)) {
        AddDataSetItem(args.mDataSet, row, true);
        FitHeight();
    }
}

void ExperimentDataCalculations::OnDataSetDeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args)
{
    // A measurement without a row has no run rows to remove. The recoverable flag is handed on
    // because such a data set can come back through the undeleted event.
    if (!mCalculationItems.contains(&measurement) || !args.mDataInfo)
        return;
    RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
    FitHeight();
}

// ---- display options ----

void ExperimentDataCalculations::SetRowSelectorUnits(QTreeWidgetItem* row, bool show)
{
    // Selectors are made only when first needed. If this row has one it takes the setting now; if
    // not, the setting waits in the look from which MakeItemSelector will build it. A row with
    // neither is left alone.
    if (ZDataSelector* selector = MadeItemSelector(row))
        selector->SetShowUnits(show);
    else if (SelectorLook* look = LaterSelectorLook(row))
        look->mUnits = show;
}

void ExperimentDataCalculations::SetShowMeasurementUnits(bool show)
{
    // The page's own setting is stored first because SetShowUnits can raise ShowUnitsChanged,
    // whose handler rewrites the row while this loop is still running. The loops walk the live
    // maps, so nothing called from them may add or remove rows.
    mShowMeasurementUnits = show;
    for (auto it = mItemCalculations.constBegin(); it != mItemCalculations.constEnd(); ++it) {
        it.value()->SetShowUnits(show);
        auto* row = dynamic_cast<DataTreeWidgetItem*>(it.key());
        if (row && !row->IsTextShown())
            emit SignalUpdateUnitsVisible(show);
        else
            SetRowSelectorUnits(it.key(), show);
    }
    for (auto it = mItemImmediates.constBegin(); it != mItemImmediates.constEnd(); ++it) {
        it.value()->SetShowUnits(show);
        SetRowSelectorUnits(it.key(), show);
    }
    // A source whose own setting did not change raised nothing: its row is rewritten here.
    for (auto it = mItemCalculations.constBegin(); it != mItemCalculations.constEnd(); ++it)
        UpdateItemText(it.key(), it.value(), FormulaOf(it.value()));
    for (auto it = mItemImmediates.constBegin(); it != mItemImmediates.constEnd(); ++it)
        UpdateItemText(it.key(), it.value(), FormulaOf(it.value()));
}

void ExperimentDataCalculations::SetShowChannelName(bool show)
{
    // Only the measurements carry this setting; immediate calculations and constants are passed
    // over. No text is rewritten here, unlike for the units above.
    for (auto it = mItemCalculations.constBegin(); it != mItemCalculations.constEnd(); ++it)
        it.value()->SetShowChannelIDName(show);
}

// ---- row slots ----

void ExperimentDataCalculations::SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    if (previous) {
        // Icons are shown on the current row only, so the row being left loses them first. The
        // delete column is cleared just for rows that can have an icon there, leaving column 3 of
        // the group rows untouched.
        previous->setIcon(CalcEvOptionsColumn, QIcon());
        if (mItemCalculations.contains(previous) || mItemImmediates.contains(previous)
            || IsDataSetItem(previous))
            previous->setIcon(CalcEvDeleteColumn, QIcon());
    }
    if (!current)
        return;
    // Calculations, model ranges and immediate calculations get both icons. Constants, runs and
    // trials get the options icon alone, and group rows get neither.
    const bool deletable = mItemCalculations.contains(current) || mItemImmediates.contains(current);
    if (deletable || mItemConstants.contains(current) || IsDataSetItem(current) || IsTrialItem(current)) {
        current->setIcon(CalcEvOptionsColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
        current->setToolTip(CalcEvOptionsColumn, ZResourceManager::GetString(CalcEvOptionsTooltipTextId));
    }
    if (deletable) {
        current->setIcon(CalcEvDeleteColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))));
        current->setToolTip(CalcEvDeleteColumn, ZResourceManager::GetString(CalcEvDeleteTitleTextId));
    }
}

void ExperimentDataCalculations::SlotItemClicked(QTreeWidgetItem* item, int column)
{
    if (!item)
        return;
    // The first click on a row only remembers it; a second click on the same row acts. Clicking
    // column 3 of a new row thus deletes nothing, and the icons have appeared by the time the next
    // click counts.
    if (item != mLastPressedItem) {
        mLastPressedItem = item;
        return;
    }
    if (column == CalcEvOptionsColumn) {
        // The row's adapters come with its selector.
        FindTreeItemEntry(item);
        ShowItemPropertyDialog(item, CalcEvDialogPropertyMode);
    } else if (column == CalcEvDeleteColumn) {
        // value() gives null for a row the map does not hold, so a click in this column on a
        // constant, run or group row does nothing.
        ZData::IDataSource* source = mItemCalculations.value(item);
        if (!source)
            source = mItemImmediates.value(item);
        if (source)
            DeleteCalculation(source->GetEUID(), source->GetLongName());
    }
}

// Setting an icon or text on an item also arrives here, so this runs often. The column is ignored
// and the whole row is repainted with a margin of 5 pixels on each side.
void ExperimentDataCalculations::SlotItemChanged(QTreeWidgetItem* item, int)
{
    // A row's rectangle lays the whole tree out again after rows were added, once per changed row; a
    // page being listed is repainted whole at the end instead, and a hidden one when it is shown.
    if (item && !mLoading && isVisible())
        viewport()->update(visualItemRect(item).adjusted(-5, -5, 5, 5));
}

void ExperimentDataCalculations::SlotVisibilityEntryTriggered(bool checked)
{
    SlotVisibilityTriggered(checked);
}

void ExperimentDataCalculations::DeleteCalculation(const QUuid& euid, const QString& name)
{
    PageToolManager* manager = PageToolManager::Instance();
    CalculatorTool* tool = manager ? manager->GetCalculatorTool() : nullptr;
    CalculatorWidget* calculator = tool ? tool->GetCalculatorWidget() : nullptr;
    // The calculator is needed to learn whether it holds the formula, so without one nothing is
    // deleted and no question is asked.
    if (!calculator)
        return;
    const int row = calculator->RowOfDataSource(euid);
    // A negative row means the calculator does not hold this source. The source is then deleted
    // directly, without a question, but still through the undo stack.
    if (row < 0) {
        ZUndoStack::Instance()->Push(new DataSourceDeletion(euid));
        return;
    }
    if (!AskDeletion(this, QStringLiteral("DeleteCalculation"), CalcEvDeleteTitleTextId,
            CalcEvDeleteQuestionTextId, name))
        return;
    // The calculator may have lost the row while the question was open.
    const int still = calculator->RowOfDataSource(euid);
    // The fresh index is used, not the first one, since rows may also have shifted. If the formula
    // was in row 4 and a row above it went meanwhile, it is now in row 3, and the old index would
    // remove a different formula.
    if (still >= 0)
        ZUndoStack::Instance()->Push(new RemoveCalculatorExpressionCommand(calculator, still));
}

// ---- drags and the context menu ----

void ExperimentDataCalculations::StartItemDrag(QTreeWidgetItem* item, bool flag)
{
    if (flag || !item)
        return;
    // Rows that stand for a source are dragged as that source's token; any other row is left to
    // the base class's data set drag.
    if (ZData::IDataSource* source = GetCalculationItemSource(item))
        StartTokenDrag(source->GetDataToken());
    else
        StartDataSetItemDrag(item);
}

bool ExperimentDataCalculations::GetItemSourceType(QTreeWidgetItem* item, int& type)
{
    // WriteItemMimeData looks in the same two maps in the same order, so the type reported for a
    // row and the data written for it come from one source. Rows in neither map, such as runs and
    // constants, go to the base class.
    ZData::IDataSource* source = mItemCalculations.value(item);
    if (!source)
        source = mItemImmediates.value(item);
    if (source) {
        // The type is read from the token, the same object that is written to the mime data, and
        // not from GetSourceType.
        type = source->GetDataToken().GetDataSourceType();
        return true;
    }
    return ExperimentDataTreeWidget::GetItemSourceType(item, type);
}

bool ExperimentDataCalculations::WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime)
{
    ZData::IDataSource* source = mItemCalculations.value(item);
    if (!source)
        source = mItemImmediates.value(item);
    if (source) {
        source->GetDataToken().WriteToMimeData(mime);
        return true;
    }
    return ExperimentDataTreeWidget::WriteItemMimeData(item, mime);
}

void ExperimentDataCalculations::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu itself is the base class's; this page only adds its own delegate to the call.
    ShowDataSetContextMenu(mDelegate, event);
}
