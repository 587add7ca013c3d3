/*
 * Keeps two checklists for a graph display, one of data sets and one of trials, and carries
 * changes in them to the plot areas and the data. Each checklist is a pair of parallel lists, the
 * entries and their names, plus a map of checks keyed by position, with an entry for all at
 * position 0. RebuildAvailableLists fills the data-set list from what the plot areas draw. Clicks
 * arrive in SetAvailableDataSets and SetTrialFilterChecklist, which push undo steps or record the
 * change under a macro. A data set is shown or hidden through the render sets, a trial by adding
 * it to or removing it from the aggregate data sets being drawn.
 */
#include "CrossPlatform/graph/VNMultiRunDisplay.h"

#include "CrossPlatform/graph/UndoAddDataSets.h"
#include "CrossPlatform/graph/UndoDeselectAllDataSets.h"
#include "CrossPlatform/graph/UndoDeselectAllTrials.h"
#include "CrossPlatform/graph/UndoSelectAllDataSets.h"
#include "CrossPlatform/graph/UndoSelectAllTrials.h"
#include "CrossPlatform/graph/UndoSetTrialSelection.h"
#include "CrossPlatform/graph/UndoSetTrialsSelection.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IAggregateDataSetOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoRecordingOff.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QtDebug>

#include <algorithm>

namespace {

// Data groups that RebuildAvailableLists tells apart: 13 is replaced by its members when checks
// are set, 1536 is the one group listed in trial mode, and 1536 and 2048 are both left out
// otherwise.
constexpr int AggregateGroup = 13;
constexpr int TrialGroup = 2048;
constexpr int TrialDataSetGroup = 1536;

// The renderer inputs of every render set of every plot area, in order, one list per render set. The
// lists are shared, not joined: a definition's copy subscribes to its bundle.
ZPlotArea::InputDefinitionLists AllInputDefinitions(const QList<VNPlotArea*>& plotAreas)
{
    ZPlotArea::InputDefinitionLists all;
    for (VNPlotArea* plotArea : plotAreas) {
        ZPlotArea::InputDefinitionLists lists;
        plotArea->CollectRendererInputs(lists, false);
        all += lists;
    }
    return all;
}

// The group and its number become the sort key that AddOrderedEntry uses; the name is what it
// compares to find an entry already listed.
ZAvailableDataSetListItem EntryOf(ZDataSet& dataSet)
{
    ZAvailableDataSetListItem item;
    item.mKind = dataSet.GetDataGroup();
    item.mNumber = int(dataSet.GetDataGroupNumber());
    item.mIdentifier = dataSet.GetID();
    item.mName = dataSet.GetName();
    return item;
}

// The entry for all is recognised by its position 0, not by its kind or number, so loops over real
// entries start at 1.
ZAvailableDataSetListItem AllEntry()
{
    ZAvailableDataSetListItem item;
    item.mKind = 1;
    item.mNumber = 0;
    item.mIdentifier = QUuid();
    item.mName = ZResourceManager::GetString(10446);
    return item;
}

// Puts an item in its sorted place, by kind and then number, or updates the check of one already
// listed under the same name. With numbers 1 and 3 of one kind at places 1 and 2, number 2 stops
// at place 2 and is inserted there. Entries and names must stay parallel, so both lists change
// together.
void AddOrderedEntry(QList<ZAvailableDataSetListItem>& entries, ZCheckListWithStateType& list,
    const ZAvailableDataSetListItem& item, bool checked)
{
    // If either list is empty both start afresh, so that position 0 holds the entry for all in
    // each of them.
    if (entries.isEmpty() || list.mNames.isEmpty()) {
        entries.clear();
        list.mNames.clear();
        entries << AllEntry();
        list.mNames << entries.first().mName;
    }
    int index = -1;
    int place = 1;
    for (; place < entries.size(); ++place) {
        const ZAvailableDataSetListItem& entry = entries.at(place);
        if (entry.mName == item.mName) {
            index = place;
            break;
        }
        if (entry.mKind > item.mKind || (entry.mKind == item.mKind && entry.mNumber >= item.mNumber))
            break;
    }
    if (index < 0) {
        entries.insert(place, item);
        list.mNames.insert(place, item.mName);
        // Checks are keyed by position, and an insertion shifts the later entries, so the old keys
        // would point at the wrong ones. Callers therefore add all entries first and set the
        // checks afterwards.
        list.mChecks.clear();
        index = place;
    }
    // Right after an insertion the map is empty, so only an entry listed before takes the check.
    if (index < list.mChecks.size()) {
        list.mChecks[index] = checked;
        VNMultiRunDisplay::UpdateAllEntryCheck(list);
    }
}

// Appends the checked entries, without the one for all, to the caller's list. The result tells
// whether there are real entries at all, so it is true even when none of them is checked.
bool CheckedEntries(const QList<ZAvailableDataSetListItem>& entries, const ZCheckListWithStateType& list,
    QList<ZAvailableDataSetListItem>& checked)
{
    for (int index = 1; index < entries.size(); ++index) {
        if (list.mChecks.value(index, false))
            checked << entries.at(index);
    }
    return entries.size() > 1;
}

// Gives the checks in the form the two Restore methods read: real positions only, starting at 1.
QMap<int, bool> WithoutAll(const ZCheckListWithStateType& list)
{
    QMap<int, bool> checks = list.mChecks;
    checks.remove(0);
    return checks;
}

// Does nothing without an undo stack, as does EndRunMacro, so callers need no test of their own.
// Each call needs its matching EndRunMacro.
void BeginRunMacro(const QString& text)
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->BeginMacro(text);
}

void EndRunMacro()
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->EndMacro();
}

// The aggregate data-set owner of a token's measurement; only data-parameter measurements have one.
ZData::IAggregateDataSetOwner* AggregateOwnerOf(const ZDataToken& token)
{
    const int type = token.GetDataSourceType();
    if (type != 200 && type != 202 && !IsMeasurementSourceType(type))
        return nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataMeasurement* measurement = repository ? repository->GetMeasurement(token.GetEUID()) : nullptr;
    return measurement ? measurement->GetAggregateDataSetOwner() : nullptr;
}

// Runs the trial filter dialog, which the trial part of the application registers under its class name;
// false when it is missing, cancelled or gives no numbers. The dialog may go during its own loop.
bool ChooseTrialNumbers(QVector<int>& chosen)
{
    // The object is held apart from the dialog cast, so it is deleted at the end even when it
    // turns out not to be a dialog.
    QPointer<QObject> made = NamedCreatorRegistry::Instance().Create(QStringLiteral("TrialFilterDialog"));
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(made.data());
    bool accepted = false;
    if (!dialog) {
        qWarning() << "VNMultiRunDisplay: the trial filter dialog is not available";
    } else {
        dialog->setModal(true);
        // The pointer is tested after the dialog has run, because a dialog deleted during its loop
        // leaves the QPointer null and must not be asked for its numbers.
        accepted = IUserAsker::Instance().RunDialog(dialog) == QDialog::Accepted && dialog;
        // The method is called by name because the dialog's class is not known here. The
        // connection must be direct, since a queued call cannot hand back a return value.
        if (accepted
            && !QMetaObject::invokeMethod(dialog, "GetSelectedTrialNumbers", Qt::DirectConnection,
                Q_RETURN_ARG(QVector<int>, chosen))) {
            qWarning() << "VNMultiRunDisplay: the trial filter dialog gave no trial numbers";
            accepted = false;
        }
    }
    // Deleting is harmless if the object has gone already: the QPointer then gives null.
    delete made.data();
    return accepted;
}

} // namespace

VNMultiRunDisplay::VNMultiRunDisplay()
{
    // The list's state flag mirrors the setting for adding new data sets; SetAvailableDataSets
    // compares an incoming flag with that setting to notice a change.
    mAvailableDataSets.mState = mAddsNewDataSets;
    // For trials the flag means something else: a true value asks for the filter dialog, so it
    // rests at false.
    mTrials.mState = false;
}

// This text and the next three are patterns: SetAvailableDataSets picks one by the entry's kind
// and new state, and puts the entry's name in with arg.
QString VNMultiRunDisplay::GetHideDataSetText() const
{
    return ZResourceManager::GetString(11427);
}

QString VNMultiRunDisplay::GetShowDataSetText() const
{
    return ZResourceManager::GetString(11428);
}

QString VNMultiRunDisplay::GetHideOtherDataSetText() const
{
    return ZResourceManager::GetString(11423);
}

QString VNMultiRunDisplay::GetShowOtherDataSetText() const
{
    return ZResourceManager::GetString(11424);
}

QString VNMultiRunDisplay::GetMultiRunTextA() const
{
    return ZResourceManager::GetString(11429);
}

QString VNMultiRunDisplay::GetMultiRunTextB() const
{
    return ZResourceManager::GetString(11430);
}

// Sets the display's own setting and gives each run plot area behavior 2 for adding or 1 for not
// adding, with undo recording off until the method ends.
void VNMultiRunDisplay::ApplyAddNewDataSets(bool adds)
{
    ZUndoRecordingOff off;
    SetAddNewDataSets(adds);
    for (VNPlotArea* plotArea : RunPlotAreas())
        plotArea->SetBehaviorWhenNewDataSetAdded(adds ? 2 : 1);
}

// One plot area with behavior 1 is enough for false; any other behavior value does not count
// against it. Without plot areas the display's own setting decides.
bool VNMultiRunDisplay::AddsNewDataSetsEverywhere() const
{
    const QList<VNPlotArea*> plotAreas = RunPlotAreas();
    return mAddsNewDataSets
        && std::none_of(plotAreas.cbegin(), plotAreas.cend(),
            [](const VNPlotArea* plotArea) { return plotArea->GetBehaviorWhenNewDataSetAdded() == 1; });
}

// The entry is taken by value, so it stays valid if the list it was read from changes during these
// calls. DataSetVisibilityChanged follows once for each plot area, after that area's render sets
// have been switched.
void VNMultiRunDisplay::ShowEntryOnPlotAreas(ZAvailableDataSetListItem entry, bool shown, bool record)
{
    for (VNPlotArea* plotArea : RunPlotAreas()) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            renderSet->SetDataSetShown(entry, shown, record);
        DataSetVisibilityChanged(entry.mIdentifier, shown);
    }
}

void VNMultiRunDisplay::SetAvailableDataSets(const ZCheckListWithStateType& value)
{
    // A click on the entry for all is handed over whole to an undo step, and the incoming value is
    // not stored.
    if (value.mIndex == 0) {
        if (value.mChecks.value(0, false))
            ZUndoStack::PushOrRun(new UndoSelectAllDataSets(this));
        else
            ZUndoStack::PushOrRun(new UndoDeselectAllDataSets(this));
        return;
    }
    bool outer = false;
    if (value.mState != mAddsNewDataSets) {
        const int behavior = value.mState ? 2 : 1;
        // Two nested macros with the same text: the inner one closes after the behavior change,
        // the outer one stays open until the clicked entry has been handled too, so that both
        // changes form one undo step.
        BeginRunMacro(GetBehaviorText(behavior));
        BeginRunMacro(GetBehaviorText(behavior));
        ZUndoStack::PushOrRun(new UndoAddDataSets(this, value.mState));
        for (VNPlotArea* plotArea : RunPlotAreas())
            plotArea->UserSetBehaviorWhenNewDataSetAdded(behavior);
        EndRunMacro();
        outer = true;
    }
    // Stored before the plot areas are told, so that code reached from those calls already sees
    // the new checks.
    mAvailableDataSets = value;
    const int clicked = value.mIndex;
    // An index outside the list, such as -1, means no entry was clicked; a change of the state
    // flag alone still takes effect above.
    if (clicked >= 0 && clicked < mAvailableItems.size()) {
        const ZAvailableDataSetListItem entry = mAvailableItems.at(clicked);
        const bool shown = value.mChecks.value(clicked, false);
        const QString text = entry.mKind == 1
            ? (shown ? GetShowDataSetText() : GetHideDataSetText())
            : (shown ? GetShowOtherDataSetText() : GetHideOtherDataSetText());
        BeginRunMacro(text.arg(entry.mName));
        ShowEntryOnPlotAreas(entry, shown, true);
        EndRunMacro();
    }
    if (outer)
        EndRunMacro();
    UpdateAllEntryCheck(mAvailableDataSets);
}

// Switches only entries whose check differs: with entry 1 checked and entry 2 not, showing all
// touches entry 2 alone. Nothing is recorded for undo.
void VNMultiRunDisplay::SetAllDataSetsShown(bool shown)
{
    ZUndoRecordingOff off;
    mAvailableDataSets.mState = true;
    QList<int> changed;
    for (int index = 1; index < mAvailableDataSets.mNames.size(); ++index) {
        if (mAvailableDataSets.mChecks.value(index, false) != shown) {
            mAvailableDataSets.mChecks[index] = shown;
            changed << index;
        }
    }
    // A second pass, so that all checks have their final value before the first render set is
    // switched. The index is tested again because the bound above came from the names, not the
    // entries.
    for (int index : qAsConst(changed)) {
        if (index < mAvailableItems.size())
            ShowEntryOnPlotAreas(mAvailableItems.at(index), shown, false);
    }
}

// Returns the checks to a snapshot such as CheckedMapWithoutAll gives; a position missing from it
// counts as unchecked. The keys are positions, so the snapshot fits only while the list keeps the
// same entries in the same order.
void VNMultiRunDisplay::RestoreDataSetChecks(const QMap<int, bool>& snapshot)
{
    ZUndoRecordingOff off;
    QList<QPair<int, bool>> changed;
    for (int index = 1; index < mAvailableDataSets.mNames.size(); ++index) {
        const bool target = snapshot.value(index, false);
        if (mAvailableDataSets.mChecks.value(index, false) != target) {
            mAvailableDataSets.mChecks[index] = target;
            changed << qMakePair(index, target);
        }
    }
    for (const auto& [index, target] : qAsConst(changed)) {
        if (index < mAvailableItems.size())
            ShowEntryOnPlotAreas(mAvailableItems.at(index), target, false);
    }
}

// Handles three requests: a set state flag opens the filter dialog, an index other than 0 is a
// click on one trial, and index 0 switches all trials.
void VNMultiRunDisplay::SetTrialFilterChecklist(const ZCheckListWithStateType& value)
{
    if (value.mState) {
        QVector<int> chosen;
        if (!ChooseTrialNumbers(chosen))
            return;
        // Clears the request flag and the clicked index, so that the stored list does not ask for
        // the dialog again.
        mTrials.mState = false;
        mTrials.mIndex = -1;
        // The dialog's own event loop may have rebuilt the list meanwhile: the entries are read as
        // they are now, and the changes go by the trials' identifiers.
        QList<QUuid> show;
        QList<QUuid> hide;
        // The smaller of the two sizes keeps the reads below inside both parallel lists.
        const int count = std::min(mTrials.mNames.size(), mTrialItems.size());
        for (int index = 1; index < count; ++index) {
            const ZAvailableDataSetListItem& entry = mTrialItems.at(index);
            const bool checked = mTrials.mChecks.value(index, false);
            // Only differences are gathered: with trials 1 and 2 checked and 2 and 3 chosen, trial
            // 3 goes to show, trial 1 to hide, and 2 is left alone. No undo step is made if
            // nothing differs.
            const bool wanted = chosen.contains(entry.mNumber);
            if (wanted && !checked)
                show << entry.mIdentifier;
            else if (!wanted && checked)
                hide << entry.mIdentifier;
        }
        if (!show.isEmpty() || !hide.isEmpty())
            ZUndoStack::PushOrRun(
                new UndoSetTrialsSelection(this, show, hide, QStringLiteral("?Filter Trials?")));
        return;
    }
    if (value.mIndex != 0) {
        mTrials = value;
        mTrials.mState = false;
        const int clicked = value.mIndex;
        if (clicked >= 0 && clicked < mTrialItems.size()) {
            const ZAvailableDataSetListItem& entry = mTrialItems.at(clicked);
            const bool shown = value.mChecks.value(clicked, false);
            const QString text = ZResourceManager::GetString(shown ? 11447 : 11446).arg(entry.mName);
            ZUndoStack::PushOrRun(new UndoSetTrialSelection(this, entry.mIdentifier, shown, text));
        }
        UpdateAllEntryCheck(mTrials);
        return;
    }
    if (value.mChecks.value(0, false))
        ZUndoStack::PushOrRun(new UndoSelectAllTrials(this));
    else
        ZUndoStack::PushOrRun(new UndoDeselectAllTrials(this));
}

// Updates one trial's check, then its membership in the aggregate data set of each data-parameter
// token drawn. The token's data set is the aggregate and the trial is the member.
void VNMultiRunDisplay::SetTrialShown(const QUuid& trialId, bool shown)
{
    int index = -1;
    for (int entry = 0; entry < mTrialItems.size(); ++entry) {
        if (mTrialItems.at(entry).mIdentifier == trialId) {
            index = entry;
            break;
        }
    }
    // Covers both an unknown trial, -1, and the entry for all at 0, which a null identifier would
    // match.
    if (index <= 0)
        return;
    if (shown)
        mTrials.mChecks[index] = true;
    else
        mTrials.mChecks.remove(index);
    QVector<ZDataToken> tokens;
    DataParameterTokens(tokens);
    for (const ZDataToken& token : qAsConst(tokens)) {
        ZData::IAggregateDataSetOwner* owner = AggregateOwnerOf(token);
        if (!owner)
            continue;
        if (shown)
            owner->AddMember(token.GetDataSetID(), trialId);
        else
            owner->RemoveMember(token.GetDataSetID(), trialId, false);
    }
}

// Works on membership only and leaves the checks in mTrials as they are. Showing adds the listed
// trials in one call for each token; hiding empties the aggregate, including members that are not
// in the list.
void VNMultiRunDisplay::SetAllTrialsShown(bool shown)
{
    QVector<ZDataToken> tokens;
    DataParameterTokens(tokens);
    if (tokens.isEmpty())
        return;
    QList<QUuid> trials;
    for (int entry = 1; entry < mTrialItems.size(); ++entry)
        trials << mTrialItems.at(entry).mIdentifier;
    for (const ZDataToken& token : qAsConst(tokens)) {
        ZData::IAggregateDataSetOwner* owner = AggregateOwnerOf(token);
        if (!owner)
            continue;
        if (shown)
            owner->AddMembers(token.GetDataSetID(), trials);
        else
            owner->ClearMembers(token.GetDataSetID());
    }
}

// Like RestoreDataSetChecks, but the changes go to the aggregates' members; the snapshot's
// positions must belong to the present trial list.
void VNMultiRunDisplay::RestoreTrialChecks(const QMap<int, bool>& snapshot)
{
    QVector<ZDataToken> tokens;
    DataParameterTokens(tokens);
    // Leaves before any check is changed, because without tokens there is no aggregate to change
    // along with them.
    if (tokens.isEmpty())
        return;
    QList<QUuid> show;
    QList<QUuid> hide;
    for (int index = 1; index < mTrials.mNames.size(); ++index) {
        const bool target = snapshot.value(index, false);
        if (mTrials.mChecks.value(index, false) == target)
            continue;
        mTrials.mChecks[index] = target;
        if (index < mTrialItems.size())
            (target ? show : hide) << mTrialItems.at(index).mIdentifier;
    }
    for (const ZDataToken& token : qAsConst(tokens)) {
        ZData::IAggregateDataSetOwner* owner = AggregateOwnerOf(token);
        if (!owner)
            continue;
        if (!hide.isEmpty())
            owner->RemoveMembers(token.GetDataSetID(), hide, false);
        if (!show.isEmpty())
            owner->AddMembers(token.GetDataSetID(), show);
    }
}

// Takes identifiers such as DataParameterRendererIds collects; renderers not named keep their
// state. An identifier given twice has no further effect, since the list is only searched.
void VNMultiRunDisplay::SetRenderersShown(bool shown, const QVector<QUuid>& rendererIds)
{
    if (rendererIds.isEmpty())
        return;
    for (VNPlotArea* plotArea : RunPlotAreas()) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                if (rendererIds.contains(renderer->GetUniqueId()))
                    renderer->SetShowRenderer(shown);
            }
        }
    }
}

void VNMultiRunDisplay::SetColorStrategy(const ZListType& value)
{
    mColorStrategies = value;
    const int index = value.GetIndex();
    // List positions are not strategy values: position 0 gives 1, position 2 gives 0, and every
    // other position, 1 included, gives 2.
    const int32_t strategy = index == 0 ? 1 : (index == 2 ? 0 : 2);
    for (VNPlotArea* plotArea : RunPlotAreas()) {
        ZDataRenderBasicProperties* properties = plotArea->GetBasicProperties();
        // A plot area without basic properties is skipped together with its renderers, whereas
        // SetFillBins still changes the renderers of such an area.
        if (!properties)
            continue;
        properties->mColorChoiceStrategy = strategy;
        properties->ColorChoiceStrategyChanged();
        // The runs drawn already take the plot area's strategy too.
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                renderer->mColorChoiceStrategy = strategy;
                renderer->ColorChoiceStrategyChanged();
            }
        }
    }
}

// Sets the value on the plot area's properties and on each renderer drawn already, notifying after
// each assignment, and then asks the plot area to repaint.
void VNMultiRunDisplay::SetFillBins(bool fill)
{
    for (VNPlotArea* plotArea : RunPlotAreas()) {
        if (ZDataRenderBasicProperties* properties = plotArea->GetBasicProperties()) {
            properties->mFillDescenderOrRectangle = fill;
            properties->FillDescenderOrRectangleChanged();
        }
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                renderer->mFillDescenderOrRectangle = fill;
                renderer->FillDescenderOrRectangleChanged();
            }
        }
        plotArea->update();
    }
}

// Works in two phases: first it lists every data set of the measurements drawn, unchecked, then it
// checks those that visible renderers show. The order matters because each insertion clears the
// check map. The trial list is only emptied here, and without a repository both lists stay empty.
void VNMultiRunDisplay::RebuildAvailableLists()
{
    mAvailableItems.clear();
    mAvailableDataSets.mNames.clear();
    mAvailableDataSets.mChecks.clear();
    mTrialItems.clear();
    mTrials.mNames.clear();
    mTrials.mChecks.clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    const QList<VNPlotArea*> plotAreas = RunPlotAreas();
    // Must live to the end of the method, because the pointers gathered next point into these
    // lists. Pointers are used since copying a definition would subscribe the copy to its bundle.
    const ZPlotArea::InputDefinitionLists definitionLists = AllInputDefinitions(plotAreas);
    QVector<const ZTwoDimensionDataRendererInputDefinition*> definitions;
    for (const auto& list : definitionLists) {
        for (const ZTwoDimensionDataRendererInputDefinition& definition : list)
            definitions.append(&definition);
    }
    // The tokens the render sets draw: their inputs and their renderers' data; each measurement once.
    QVector<ZDataToken> drawn;
    for (VNPlotArea* plotArea : plotAreas) {
        QVector<QVector<ZDataToken>> perRenderSet;
        plotArea->GetDisplayedDataSourceTokens(perRenderSet);
        for (const auto& tokens : qAsConst(perRenderSet))
            drawn += tokens;
    }
    for (const ZTwoDimensionDataRendererInputDefinition* definition : qAsConst(definitions))
        drawn << definition->GetYToken();
    QSet<QUuid> listed;
    for (const ZDataToken& token : qAsConst(drawn)) {
        // Several tokens can belong to one measurement; the set of identifiers keeps its data sets
        // from being gone through again.
        if (IsSingleValueSourceType(token.GetDataSourceType()) || listed.contains(token.GetEUID()))
            continue;
        listed.insert(token.GetEUID());
        ZData::IDataMeasurement* measurement = repository->GetMeasurement(token.GetEUID());
        if (!measurement)
            continue;
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectRecorded);
        for (ZDataSet* dataSet : qAsConst(dataSets)) {
            const int group = dataSet->GetDataGroup();
            const bool taken
                = mTrialMode ? group == TrialDataSetGroup : group != TrialDataSetGroup && group != TrialGroup;
            if (taken)
                AddAvailableDataSetItem(EntryOf(*dataSet), false);
        }
    }
    for (const ZTwoDimensionDataRendererInputDefinition* definition : qAsConst(definitions)) {
        ZTwoDimensionDataRender* renderer = definition->GetOwner();
        ZData::IDataBundle2D* bundle = definition->GetDataBundle();
        // Hidden renderers give no checks, so a data set drawn only by them stays listed but
        // unchecked.
        if (!renderer || !renderer->GetBasicProperties().mShowRenderer || !bundle)
            continue;
        const ZDataToken token = bundle->GetInputToken(1);
        if (token.GetDataSetID().isNull())
            continue;
        ZDataSet* dataSet = repository->FindDataSetByToken(token);
        if (!dataSet)
            continue;
        QList<ZDataSet*> taken;
        ZData::IDataMeasurement* measurement = repository->GetMeasurement(token.GetEUID());
        ZData::IAggregateDataSetOwner* owner
            = measurement ? measurement->GetAggregateDataSetOwner() : nullptr;
        // An aggregate is not checked itself: its members are looked up one by one, using the same
        // token with the member's identifier in place of the aggregate's. Without an owner it
        // yields nothing.
        if (dataSet->GetDataGroup() == AggregateGroup) {
            QList<QUuid> members;
            if (owner)
                owner->GetMembers(dataSet->GetID(), members);
            for (const QUuid& member : qAsConst(members)) {
                ZDataToken memberToken = token;
                memberToken.SetDataSetID(member);
                if (ZDataSet* trial = repository->FindDataSetByToken(memberToken))
                    taken << trial;
            }
        } else {
            taken << dataSet;
        }
        for (ZDataSet* shown : qAsConst(taken)) {
            for (int index = 1; index < mAvailableItems.size(); ++index) {
                // Matched by name, just as AddOrderedEntry merges by name, so data sets of the
                // same name in different measurements share one entry and one check.
                if (mAvailableItems.at(index).mName == shown->GetName()) {
                    mAvailableDataSets.mChecks[index] = true;
                    break;
                }
            }
            UpdateAllEntryCheck(mAvailableDataSets);
        }
    }
}

// Checks the entry for all once every real entry is checked; it never clears that check. With four
// names, the one for all and three entries, the map must hold exactly three checks, all of them
// true. If an entry has no check yet, the size test ends the method early.
void VNMultiRunDisplay::UpdateAllEntryCheck(ZCheckListWithStateType& list)
{
    if (list.mChecks.isEmpty() || list.mChecks.value(0, false))
        return;
    if (list.mNames.size() != list.mChecks.size() + 1)
        return;
    for (int index = 1; index < list.mNames.size(); ++index) {
        if (!list.mChecks.value(index, false))
            return;
    }
    list.mChecks[0] = true;
}

// Shows the token's data set in every render set under a single macro, through an entry built on
// the spot. The checklists are neither consulted nor changed, and without a repository the entry
// has no name.
void VNMultiRunDisplay::RequestConnectionToDataToken(const ZDataToken& token)
{
    ZAvailableDataSetListItem entry;
    entry.mKind = 1;
    entry.mNumber = 65535;
    entry.mIdentifier = token.GetDataSetID();
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->GetRunName(entry.mName, token);
    BeginRunMacro(QStringLiteral("RequestConnectionToDataToken"));
    for (VNPlotArea* plotArea : RunPlotAreas()) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            renderSet->SetDataSetShown(entry, true, true);
    }
    EndRunMacro();
}

void VNMultiRunDisplay::AddAvailableDataSetItem(const ZAvailableDataSetListItem& item, bool checked)
{
    AddOrderedEntry(mAvailableItems, mAvailableDataSets, item, checked);
}

void VNMultiRunDisplay::AddTrialItem(const ZAvailableDataSetListItem& item, bool checked)
{
    AddOrderedEntry(mTrialItems, mTrials, item, checked);
}

bool VNMultiRunDisplay::CheckedAvailableDataSets(QList<ZAvailableDataSetListItem>& items) const
{
    return CheckedEntries(mAvailableItems, mAvailableDataSets, items);
}

bool VNMultiRunDisplay::CheckedTrials(QList<ZAvailableDataSetListItem>& items) const
{
    return CheckedEntries(mTrialItems, mTrials, items);
}

QMap<int, bool> VNMultiRunDisplay::CheckedMapWithoutAll() const
{
    return WithoutAll(mAvailableDataSets);
}

QMap<int, bool> VNMultiRunDisplay::TrialCheckedMapWithoutAll() const
{
    return WithoutAll(mTrials);
}

// SetAvailableDataSets uses the texts for 1 and 2 as macro names; a value outside 0 to 2 gives an
// empty text.
QString VNMultiRunDisplay::GetBehaviorText(int behavior)
{
    switch (behavior) {
    case 0:
        return ZResourceManager::GetString(11407);
    case 1:
        return ZResourceManager::GetString(11408);
    case 2:
        return ZResourceManager::GetString(11409);
    default:
        return QString();
    }
}

// Appends to the caller's list without clearing it, the Y token before the X token of each
// definition. A token used by several definitions appears once for each.
void VNMultiRunDisplay::DataParameterTokens(QVector<ZDataToken>& tokens) const
{
    for (const auto& list : AllInputDefinitions(RunPlotAreas())) {
        for (const ZTwoDimensionDataRendererInputDefinition& definition : list) {
            for (const ZDataToken* token : { &definition.GetYToken(), &definition.GetXToken() }) {
                if (IsDataParameterSourceType(token->GetDataSourceType()))
                    tokens.append(*token);
            }
        }
    }
}

// Collects only renderers that are hidden now and have a data parameter on either axis. A renderer
// with several such definitions is listed more than once.
QVector<QUuid> VNMultiRunDisplay::DataParameterRendererIds() const
{
    QVector<QUuid> ids;
    for (const auto& list : AllInputDefinitions(RunPlotAreas())) {
        for (const ZTwoDimensionDataRendererInputDefinition& definition : list) {
            const ZTwoDimensionDataRender* renderer = definition.GetOwner();
            const bool dataParameter = IsDataParameterSourceType(definition.GetXToken().GetDataSourceType())
                || IsDataParameterSourceType(definition.GetYToken().GetDataSourceType());
            if (dataParameter && renderer && !renderer->GetBasicProperties().mShowRenderer)
                ids.append(renderer->GetUniqueId());
        }
    }
    return ids;
}

// Empties the trial checklist and its request flag but leaves the aggregates' members alone, so
// what is drawn does not change here.
void VNMultiRunDisplay::ClearTrialList()
{
    mTrials.mNames.clear();
    mTrials.mChecks.clear();
    mTrials.mState = false;
    mTrialItems.clear();
}
