#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDebug>
#include <QDomElement>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

const QString ZSelectionSet::SelectionElement = QStringLiteral("Selection");

namespace {
bool IsExcludedOrUnusable(const ZDataValue& value)
{
    return !value.IsUsable() || value.HasFlags(ZData::AttributeExclusion);
}

bool HoldsRow(const ZSelection& selection, uint32_t row)
{
    return selection.mLowerIndex <= row && row <= selection.mUpperIndex;
}

// Why a selection read from a file cannot be kept; null when it can.
const char* FaultOfLoadedSelection(const ZSelection& selection)
{
    switch (selection.mType) {
    case ZSelection::None:
    case ZSelection::All:
        return nullptr;
    case ZSelection::ValueRange:
        if (!selection.mBeginValue.IsUsable() || !selection.mEndValue.IsUsable()
            || !std::isfinite(selection.mBeginValue.GetValue())
            || !std::isfinite(selection.mEndValue.GetValue()))
            return "value bounds that are not finite numbers";
        return nullptr;
    case ZSelection::IndexRange: {
        // Rows reach the bundles as signed 32-bit numbers; only the mark of no row lies above them.
        constexpr uint32_t LargestRow = uint32_t(std::numeric_limits<int32_t>::max());
        for (uint32_t index : { selection.mBeginIndex, selection.mEndIndex }) {
            if (index > LargestRow && index != ZSelection::NoIndex)
                return "a row beyond those a data set can hold";
        }
        return nullptr;
    }
    default:
        return "an unknown type";
    }
}
} // namespace

ZSelectionSet::ZSelectionSet(const ZSelectionSetKey& key)
    : mKey(key)
{
}

ZSelectionSet::~ZSelectionSet()
{
    for (;;) {
        QUuid first;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mSelections.isEmpty())
                break;
            first = mSelections.constFirst().mSelectionID;
        }
        RemoveSelection(first);
    }
    // A worker that does not end in time is deleted once it has: never while it runs.
    if (mThread && !mThread->Stop())
        ZSelectionThread::DeleteWhenFinished(mThread.release());
}

int ZSelectionSet::IndexOfLocked(const QUuid& selectionId) const
{
    for (int i = 0; i < mSelections.size(); ++i) {
        if (mSelections.at(i).mSelectionID == selectionId)
            return i;
    }
    return -1;
}

bool ZSelectionSet::AddSelection(const ZSelection& selection, bool raise)
{
    bool appended = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (IndexOfLocked(selection.mSelectionID) < 0) {
            mSelections.append(selection);
            appended = true;
        }
    }
    if (raise && !selection.mInternal && SelectionAdded.HandlerCount() > 0) {
        ZData::ZSelectionEventArgs args(selection, ZSelection());
        SelectionAdded.Raise(*this, args);
    }
    return appended;
}

void ZSelectionSet::RemoveSelection(const QUuid& selectionId)
{
    ZSelection removed;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const int index = IndexOfLocked(selectionId);
        if (index < 0)
            return;
        removed = mSelections.takeAt(index);
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSelections.erase(std::remove_if(mSelections.begin(), mSelections.end(),
                              [&](const ZSelection& s) { return s.mInternal && s.mParentID == selectionId; }),
            mSelections.end());
    }
    if (SelectionRemoved.HandlerCount() > 0) {
        ZData::ZSelectionEventArgs args(removed, removed);
        SelectionRemoved.Raise(*this, args);
    }
}

void ZSelectionSet::ClearSelections()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const ZSelection& selection : qAsConst(mSelections)) {
        if (!selection.mInternal)
            mLastUserSelection = selection;
    }
    mSelections.clear();
}

void ZSelectionSet::UpdateSelection(
    const ZSelection& selection, bool forceChanged, bool raise, const ZSelectionSummary& summary)
{
    ZSelection previous;
    bool changed = false;
    bool activationChanged = false;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        const int index = IndexOfLocked(selection.mSelectionID);
        if (index < 0) {
            lock.unlock();
            AddSelection(selection, true);
            return;
        }
        const ZSelection& stored = mSelections.at(index);
        changed = forceChanged || stored.mType != selection.mType;
        if (!changed && selection.mType == ZSelection::ValueRange)
            changed = stored.mLowerValue.NotEqualsWithTolerance(selection.mLowerValue)
                || stored.mUpperValue.NotEqualsWithTolerance(selection.mUpperValue);
        if (!changed && selection.mType == ZSelection::IndexRange)
            changed
                = stored.mLowerIndex != selection.mLowerIndex || stored.mUpperIndex != selection.mUpperIndex;
        activationChanged = stored.mActive != selection.mActive;
        if (!changed && !activationChanged && stored.mExcluded == selection.mExcluded
            && stored.mLocked == selection.mLocked)
            return;
        previous = mLastUserSelection;
        mSelections[index] = selection;
    }
    if (selection.mInternal)
        return;
    if (changed && raise && SelectionUpdated.HandlerCount() > 0) {
        ZData::ZSelectionUpdatedEventArgs args(selection, previous, summary);
        SelectionUpdated.Raise(*this, args);
    }
    if (activationChanged) {
        qDebug() << "Activation changed";
        if (ActivationChanged.HandlerCount() > 0) {
            ZData::ZSelectionEventArgs args(selection, previous);
            ActivationChanged.Raise(*this, args);
        }
    }
}

ZSelection ZSelectionSet::GetSelection(const QUuid& selectionId) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const int index = IndexOfLocked(selectionId);
    return index < 0 ? ZSelection() : mSelections.at(index);
}

void ZSelectionSet::GetSelections(QList<ZSelection>& out) const
{
    out.clear();
    std::lock_guard<std::mutex> lock(mMutex);
    for (const ZSelection& selection : mSelections)
        out.append(selection);
}

void ZSelectionSet::GetUserSelections(QList<ZSelection>& out) const
{
    out.clear();
    std::lock_guard<std::mutex> lock(mMutex);
    for (const ZSelection& selection : mSelections) {
        if (!selection.mInternal)
            out.append(selection);
    }
}

int ZSelectionSet::CountUserSelections() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return int(std::count_if(
        mSelections.cbegin(), mSelections.cend(), [](const ZSelection& s) { return !s.mInternal; }));
}

bool ZSelectionSet::HasActiveSelection() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(
        mSelections.cbegin(), mSelections.cend(), [](const ZSelection& s) { return s.mActive; });
}

bool ZSelectionSet::ContainsEqualSelection(const ZSelection& selection) const
{
    if (selection.mType != ZSelection::ValueRange)
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(mSelections.cbegin(), mSelections.cend(), [&](const ZSelection& s) {
        return s.mType == ZSelection::ValueRange && s.mBeginValue.EqualsWithTolerance(selection.mBeginValue)
            && s.mEndValue.EqualsWithTolerance(selection.mEndValue) && s.mActive == selection.mActive;
    });
}

bool ZSelectionSet::IsIndexSelected(uint32_t row) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(mSelections.cbegin(), mSelections.cend(),
        [&](const ZSelection& s) { return s.mType == ZSelection::IndexRange && HoldsRow(s, row); });
}

bool ZSelectionSet::IsIndexRangeSelected(uint32_t firstRow, uint32_t lastRow) const
{
    if (firstRow == ZSelection::NoIndex || lastRow == ZSelection::NoIndex)
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    if (mSelections.size() == 1) {
        const ZSelection& only = mSelections.constFirst();
        return HoldsRow(only, firstRow) && HoldsRow(only, lastRow);
    }
    return std::any_of(mSelections.cbegin(), mSelections.cend(), [&](const ZSelection& s) {
        return s.mActive && s.mType == ZSelection::IndexRange && HoldsRow(s, firstRow)
            && HoldsRow(s, lastRow);
    });
}

bool ZSelectionSet::IsValueSelected(uint32_t row, const ZDataValue& value) const
{
    if (IsExcludedOrUnusable(value))
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(mSelections.cbegin(), mSelections.cend(), [&](const ZSelection& s) {
        return s.mActive
            && (s.mType == ZSelection::All || (s.mType == ZSelection::IndexRange && HoldsRow(s, row)));
    });
}

bool ZSelectionSet::GetSelectedStretches(
    uint32_t firstRow, int count, QVector<std::pair<int, int>>& stretches) const
{
    stretches.clear();
    if (count <= 0)
        return true;
    const uint64_t blockFirst = firstRow;
    const uint64_t blockLast = blockFirst + uint64_t(count) - 1;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mSelections.isEmpty())
            return false;
        if (mSelections.size() == 1 && mSelections.constFirst().mType == ZSelection::ValueRange)
            return false;
        for (const ZSelection& s : mSelections) {
            if (!s.mActive || s.mType == ZSelection::ValueRange || s.mUpperIndex < blockFirst
                || s.mLowerIndex > blockLast || s.mLowerIndex > s.mUpperIndex)
                continue;
            stretches.append({ int(std::max<uint64_t>(s.mLowerIndex, blockFirst) - blockFirst),
                int(std::min<uint64_t>(s.mUpperIndex, blockLast) - blockFirst) });
        }
    }
    // Overlapping and touching stretches as one.
    std::sort(stretches.begin(), stretches.end());
    int kept = 0;
    for (const auto& stretch : stretches) {
        if (kept > 0 && stretch.first <= stretches[kept - 1].second + 1)
            stretches[kept - 1].second = std::max(stretches[kept - 1].second, stretch.second);
        else
            stretches[kept++] = stretch;
    }
    stretches.resize(kept);
    return true;
}

void ZSelectionSet::MarkSelectedPoints(uint32_t firstRow, QVector<ZDataValue>& values, bool additive) const
{
    if (values.isEmpty())
        return;
    const uint64_t blockFirst = firstRow;
    const uint64_t blockLast = blockFirst + uint64_t(values.size()) - 1;
    // The selected stretches of the block, as positions in it, taken once: a block is thousands of
    // values and is marked stretch by stretch.
    QVarLengthArray<std::pair<int, int>, 8> stretches;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mSelections.isEmpty())
            return;
        if (mSelections.size() == 1 && mSelections.constFirst().mType == ZSelection::ValueRange)
            return;
        for (const ZSelection& s : mSelections) {
            if (!s.mActive || s.mType == ZSelection::ValueRange || s.mUpperIndex < blockFirst
                || s.mLowerIndex > blockLast || s.mLowerIndex > s.mUpperIndex)
                continue;
            stretches.append({ int(std::max<uint64_t>(s.mLowerIndex, blockFirst) - blockFirst),
                int(std::min<uint64_t>(s.mUpperIndex, blockLast) - blockFirst) });
        }
    }
    std::sort(stretches.begin(), stretches.end());
    ZDataValue* value = values.data();
    // Without branches: only usable values that are not excluded change, the rest keep their flag.
    const auto mark = [value](int from, int to, bool selected) {
        // Values read from a run seldom carry the mark: a stretch without one is left as it is, which
        // only reads it.
        if (!selected) {
            uint32_t marks = 0;
            for (int k = from; k <= to; ++k)
                marks |= value[k].GetAttribute();
            if ((marks & ZData::AttributeSelection) == 0)
                return;
        }
        for (int k = from; k <= to; ++k) {
            const uint32_t attribute = value[k].GetAttribute();
            const double number = value[k].GetValue();
            const uint32_t state = attribute & ZData::AttributeStateMask;
            const bool changes = state != ZDataValue::StateUnset && state != ZDataValue::StateImaginary
                && attribute < 0x10000000u && (attribute & ZData::AttributeExclusion) == 0
                && number == number;
            const uint32_t bit = changes ? ZData::AttributeSelection : 0u;
            value[k].SetAttribute(selected ? attribute | bit : attribute & ~bit);
        }
    };
    int next = 0;
    for (const auto& stretch : stretches) {
        if (stretch.second < next)
            continue;
        if (!additive && stretch.first > next)
            mark(next, stretch.first - 1, false);
        mark(std::max(next, stretch.first), stretch.second, true);
        next = stretch.second + 1;
    }
    if (!additive && next < values.size())
        mark(next, values.size() - 1, false);
}

void ZSelectionSet::RaiseActivationChanged(const ZSelection& selection, const ZSelection& second)
{
    if (ActivationChanged.HandlerCount() == 0)
        return;
    ZData::ZSelectionEventArgs args(selection, second);
    ActivationChanged.Raise(*this, args);
}

bool ZSelectionSet::StopThread()
{
    return !mThread || mThread->Stop();
}

void ZSelectionSet::SetThread(std::unique_ptr<ZSelectionThread> thread)
{
    if (mThread && !mThread->Stop())
        ZSelectionThread::DeleteWhenFinished(mThread.release());
    mThread = std::move(thread);
}

void ZSelectionSet::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    std::lock_guard<std::mutex> lock(mMutex);
    for (ZSelection& selection : mSelections) {
        QDomElement child = document.createElement(SelectionElement);
        selection.Save(child);
        element.appendChild(child);
    }
}

void ZSelectionSet::Load(QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(SelectionElement); !child.isNull();
         child = child.nextSiblingElement(SelectionElement)) {
        ZSelection selection;
        selection.Load(child);
        if (const char* fault = FaultOfLoadedSelection(selection)) {
            qWarning().noquote() << QStringLiteral(
                "ZSelectionSet::Load : the selection %1 of type %2 has %3; it is skipped")
                                        .arg(selection.mSelectionID.toString(),
                                            QString::number(selection.mType), QLatin1String(fault));
            continue;
        }
        if (selection.mType == ZSelection::All) {
            // Whatever bounds the file gave, a selection of everything holds them infinite.
            selection.mType = ZSelection::None;
            selection.SelectAll();
        }
        std::lock_guard<std::mutex> lock(mMutex);
        if (IndexOfLocked(selection.mSelectionID) >= 0) {
            qWarning().noquote() << QStringLiteral(
                "ZSelectionSet::Load : the selection %1 is there twice; the second is skipped")
                                        .arg(selection.mSelectionID.toString());
            continue;
        }
        mSelections.append(selection);
    }
}
