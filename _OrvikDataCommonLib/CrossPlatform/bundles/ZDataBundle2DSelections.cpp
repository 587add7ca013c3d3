#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

// The selections of the two columns, and the exclusion, inclusion and deletion of their selected rows,
// each edit one undoable group of the base.

namespace {
// Value ranges alike within this much.
constexpr double PairTolerance = 1e-9;

bool SameStoredSelection(const ZSelection& held, const ZSelection& given)
{
    if (held.mSelectionID != given.mSelectionID || held.mType != given.mType || held.mActive != given.mActive)
        return false;
    if (given.mType == ZSelection::ValueRange)
        return held.mLowerValue.EqualsWithTolerance(given.mLowerValue)
            && held.mUpperValue.EqualsWithTolerance(given.mUpperValue);
    return held.mLowerIndex == given.mLowerIndex && held.mUpperIndex == given.mUpperIndex;
}

// The set holds a value range of the same bounds, within the tolerance, and the same activity.
bool HoldsSamePair(ZSelectionSet& set, const ZSelection& selection)
{
    if (selection.mType != ZSelection::ValueRange)
        return false;
    QList<ZSelection> held;
    set.GetSelections(held);
    return std::any_of(held.cbegin(), held.cend(), [&](const ZSelection& s) {
        return s.mType == ZSelection::ValueRange && s.mActive == selection.mActive
            && std::fabs(s.mLowerValue.GetValue() - selection.mLowerValue.GetValue()) < PairTolerance
            && std::fabs(s.mUpperValue.GetValue() - selection.mUpperValue.GetValue()) < PairTolerance;
    });
}
} // namespace

void ZDataBundle2D::MakeSelectAllSelections(ZSelection& x, ZSelection& y)
{
    x.mBundle = this;
    y.mBundle = this;
    if (!mXInput || mXInput->GetSelectionSetID().isNull())
        return;
    ZSelection all = ZSelectionManager::Instance().GetSelection(mXInput->GetSelectionSetID());
    if (all.mSelectionID.isNull())
        return;
    all.SelectAll();
    UpdateSelection(0, all, 0);
    all.mBundle = this;
    x = all;
}

void ZDataBundle2D::MakeValueSelections(int columnA, const ZDataValue& lowA, const ZDataValue& highA,
    ZSelection& x, int columnB, const ZDataValue& lowB, const ZDataValue& highB, ZSelection& y)
{
    if (Column(columnA))
        x = SelectValueRange(columnA, lowA, highA);
    if (Column(columnB))
        y = SelectValueRange(columnB, lowB, highB);
    if (!Column(columnA) || !Column(columnB) || x.mSelectionID.isNull() || y.mSelectionID.isNull())
        return;
    ZSelectionManager::Instance().UpdateJointSelection(
        x, y, Column(columnA), Column(columnB), GetValuesChangeCount());
}

void ZDataBundle2D::SetSelections(
    int columnA, const ZSelection& givenX, int columnB, const ZSelection& givenY, bool force)
{
    ZSelection x = givenX;
    ZSelection y = givenY;
    x.mBundle = this;
    y.mBundle = this;
    ZDataInput* inputA = Column(columnA);
    ZDataInput* inputB = Column(columnB);
    if (!inputA || !inputB)
        return;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    ZSelectionSet* xSet = manager.FindSet(x.mSelectionID);
    ZSelectionSet* ySet = manager.FindSet(y.mSelectionID);
    if (xSet && ySet && !force && HoldsSamePair(*xSet, x) && HoldsSamePair(*ySet, y))
        return;
    if (!x.mActive || !y.mActive) {
        // Switched off: each set keeps its user selection alone, and no joint pass runs.
        for (const ZSelection* selection : { &y, &x }) {
            ZSelectionSet* set = selection == &y ? ySet : xSet;
            if (set)
                set->StopThread();
            manager.ClearSelectionSet(selection->mSelectionID);
            if (set) {
                set->AddSelection(*selection, true);
                set->RaiseActivationChanged(*selection, *selection);
            }
        }
        mCurrentSelection = ZSelection();
        return;
    }
    if (x.mType != ZSelection::ValueRange)
        return;
    // A selection the manager has no set for is made again in the column's own set.
    const auto place = [this, &manager](int column, ZSelection& selection, ZSelectionSet*& set) {
        if (selection.mSelectionID.isNull() || !set) {
            selection = SelectValueRange(column, selection.mLowerValue, selection.mUpperValue);
            selection.mBundle = this;
            set = manager.FindSet(selection.mSelectionID);
        }
        return set != nullptr;
    };
    if (!place(columnA, x, xSet))
        return;
    bool xNew = false;
    ZData::IDataSource* sourceA = inputA->GetDataSource();
    if (sourceA && sourceA->GetSourceType() == SourceTypeCodes::TimeMeasurement)
        mCurrentSelection = x;
    else
        xNew = xSet->AddSelection(x, false);
    if (!place(columnB, y, ySet))
        return;
    const ZSelection heldY = ySet->GetSelection(y.mSelectionID);
    const bool yHeld = ySet->AddSelection(y, false) == false;
    if (yHeld && SameStoredSelection(heldY, y) && !xNew && !force)
        return;
    manager.UpdateJointSelection(x, y, inputA, inputB, GetValuesChangeCount());
}

void ZDataBundle2D::RemoveSelections(const QUuid& xId, const QUuid& yId)
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    manager.RemoveSelection(xId);
    manager.RemoveSelection(yId);
}

void ZDataBundle2D::RemoveSelection(const ZSelection& selection)
{
    ZSelectionManager::Instance().RemoveSelection(selection.mSelectionID);
}

void ZDataBundle2D::DeleteSelection(const QUuid& selectionId)
{
    if (mCurrentSelection.mType == ZSelection::ValueRange && mXInput
        && (selectionId == mXInput->GetSelectionSetID() || selectionId == mCurrentSelection.mSelectionID))
        mCurrentSelection = ZSelection();
    ZDataBundle::DeleteSelection(selectionId);
}

// Exclusion and inclusion

int ZDataBundle2D::ExcludeSelectedData()
{
    std::vector<RowEditEntry> entries;
    int result = ZData::NoError;
    for (ZDataInput* input : { mXInput, mYInput }) {
        if (!input)
            continue;
        result = ExcludeSelectedRows(*input, entries);
        if (result != ZData::NoError)
            break;
    }
    // What was excluded before a failure stays excluded, and is taken back with the group.
    RecordExclusionGroup(std::move(entries));
    return result;
}

int ZDataBundle2D::UndoLastExclusion()
{
    return UndoIncludeAllRows();
}

QUuid ZDataBundle2D::GetNewestExclusionStepId()
{
    return mExcludedRowBlocks.empty() ? QUuid() : mExcludedRowBlocks.back().mId;
}

int ZDataBundle2D::IncludeAllData()
{
    return IncludeAllInputRows();
}

int ZDataBundle2D::UndoLastInclusion()
{
    return UndoIncludeAllRows();
}

namespace {

// The sets an input's selections lie in: with sets of their own, every set of the scope for the input's
// data (a selection tool's among them), else the bundle's own set of the input.
QList<ZSelectionSet*> SelectionSetsOfInput(ZDataBundle2D& bundle, ZDataInput& input)
{
    if (bundle.GetUseOwnSelectionSet())
        return ZSelectionManager::Instance().FindSets(input.GetDataToken(), bundle.GetSelectionScopeId());
    QList<ZSelectionSet*> sets;
    if (ZSelectionSet* own = bundle.GetInputSelectionSet(input))
        sets.append(own);
    return sets;
}

} // namespace

bool ZDataBundle2D::HasExcludedSelection()
{
    for (ZDataInput* input : { mXInput, mYInput }) {
        if (!input)
            continue;
        // As for the included data: a selection tool of the scope excludes through a set of its own.
        const QList<ZSelectionSet*> sets = SelectionSetsOfInput(*this, *input);
        for (ZSelectionSet* set : sets) {
            if (!set)
                continue;
            QList<ZSelection> selections;
            set->GetSelections(selections);
            if (std::any_of(
                    selections.cbegin(), selections.cend(), [](const ZSelection& s) { return s.mExcluded; }))
                return true;
        }
    }
    return false;
}

bool ZDataBundle2D::HasIncludedSelectedData()
{
    for (ZDataInput* input : { mXInput, mYInput }) {
        if (!input || IsTimeOrIndexInput(*input))
            continue;
        const QList<ZSelectionSet*> sets = SelectionSetsOfInput(*this, *input);
        for (ZSelectionSet* set : sets) {
            if (!set)
                continue;
            QList<ZSelection> selections;
            set->GetSelections(selections);
            for (const ZSelection& selection : qAsConst(selections)) {
                if (selection.mType != ZSelection::IndexRange || selection.IsEmpty())
                    continue;
                QVector<ZDataValue> values;
                if (ReadIndexedValues(*input, selection.mLowerIndex, selection.mUpperIndex, values)
                    != ZData::NoError)
                    continue;
                if (std::any_of(values.cbegin(), values.cend(),
                        [](const ZDataValue& v) { return !v.HasFlags(ZData::AttributeExclusion); }))
                    return true;
            }
        }
    }
    return false;
}

int ZDataBundle2D::IncludeSelectedData()
{
    std::vector<RowEditEntry> entries;
    int result = ZData::NoError;
    for (ZDataInput* input : { mXInput, mYInput }) {
        ZSelectionSet* set = input && !IsTimeOrIndexInput(*input) ? GetInputSelectionSet(*input) : nullptr;
        if (!set)
            continue;
        QList<ZSelection> selections;
        set->GetSelections(selections);
        for (ZSelection& selection : selections) {
            if (!selection.mInternal || selection.mType != ZSelection::IndexRange || selection.IsEmpty())
                continue;
            QUuid transaction;
            result = int(input->IncludeData(transaction, selection.mLowerIndex, selection.mUpperIndex));
            // A refusal ends this input's selections; the other input still goes on.
            if (result != ZData::NoError)
                break;
            selection.mExcluded = false;
            set->UpdateSelection(selection, false, true, ZSelectionSummary());
            entries.push_back({ input->GetDataToken(), transaction, {}, 0 });
        }
    }
    RecordExclusionGroup(std::move(entries));
    return result;
}

// Deletion

template <typename Collect> int ZDataBundle2D::DeleteCollectedRuns(Collect collect)
{
    QVector<RowRun> runs;
    for (ZDataInput* input : { mXInput, mYInput }) {
        if (input)
            collect(*input, runs);
    }
    if (runs.isEmpty())
        return ZData::NoError;
    QVector<RowDeletion> requests;
    for (const RowRun& run : qAsConst(runs))
        requests.append({ run.mInput, run.mFirst, run.mLast, false });
    return DeleteRowRanges(requests);
}

int ZDataBundle2D::DeleteSelectedData()
{
    return DeleteCollectedRuns(
        [this](ZDataInput& input, QVector<RowRun>& runs) { CollectIncludedSelectedRuns(input, runs, true); });
}

int ZDataBundle2D::DeleteExcludedSelectedData()
{
    qDebug() << "ZDataBundle2D::DeleteExcludedSelectedData";
    return DeleteCollectedRuns(
        [this](ZDataInput& input, QVector<RowRun>& runs) { CollectExcludedSelectedRuns(input, runs, true); });
}

int ZDataBundle2D::DeleteExcludedData()
{
    return DeleteCollectedRuns(
        [this](ZDataInput& input, QVector<RowRun>& runs) { CollectExcludedRuns(input, runs); });
}

int ZDataBundle2D::UndoLastDeletion()
{
    const int result = UndoDeleteRowRanges();
    if (result != ZData::NoError)
        return result;
    // Rows that came back are announced once they are aligned.
    if (!mPendingChanges.empty())
        mPendingChanges.back().mFlags |= ZPendingChange::FlagPassDone;
    else
        AnnounceSelectionPair();
    return ZData::NoError;
}

void ZDataBundle2D::OnAlignmentPassDone()
{
    AnnounceSelectionPair();
}

void ZDataBundle2D::AnnounceSelectionPair()
{
    ZSelection pair[2];
    ZDataInput* inputs[2] = { mXInput, mYInput };
    for (int column = 0; column < 2; ++column) {
        ZSelectionSet* set = inputs[column] ? GetInputSelectionSet(*inputs[column]) : nullptr;
        if (!set)
            continue;
        QList<ZSelection> selections;
        set->GetSelections(selections);
        const auto user = std::find_if(selections.cbegin(), selections.cend(),
            [](const ZSelection& s) { return !s.mInternal && s.mType == ZSelection::ValueRange; });
        if (user != selections.cend())
            pair[column] = *user;
    }
    // Without both value ranges there is no joint selection to find again.
    if (pair[0].IsEmpty() || pair[1].IsEmpty())
        return;
    pair[0].mBundle = this;
    pair[1].mBundle = this;
    ZSelectionManager::Instance().UpdateJointSelection(
        pair[0], pair[1], mXInput, mYInput, GetValuesChangeCount());
}
