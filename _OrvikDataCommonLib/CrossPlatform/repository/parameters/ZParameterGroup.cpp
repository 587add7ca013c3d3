// ZParameterGroup: definitions, rows, values, presets, the number index and what is kept for undo.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/IGroupParameterOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterRowAccessor.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QThread>

namespace Codes = DataParameterCodes;

// The constructing thread becomes the home thread, for which GetValue keeps its last reads. owner
// may be null, and then nobody is told of changes.
ZParameterGroup::ZParameterGroup(
    int32_t groupCode, IGroupParameterOwner* owner, const QMap<QUuid, QString>* placeholders)
    : mGroupCode(groupCode)
    , mOwner(owner)
    , mPlaceholders(placeholders)
    , mHomeThread(QThread::currentThreadId())
{
}

ZParameterGroup::~ZParameterGroup() = default;

bool ZParameterGroup::IsNumberParameter(const QUuid& id)
{
    return id == BuiltInParameterIds[RunNumberParameter] || id == BuiltInParameterIds[TrialNumberParameter];
}

// Falls back to the trial number even when the group defines neither; the index methods then find
// no index and do nothing.
QUuid ZParameterGroup::KeyParameterId() const
{
    return HasParameter(BuiltInParameterIds[RunNumberParameter]) ? BuiltInParameterIds[RunNumberParameter]
                                                                 : BuiltInParameterIds[TrialNumberParameter];
}

// Lends the row's own map, writable although the method is const. A row that is unknown or kept
// only for undo gives nullptr.
ZParameterGroup::ValueMap* ZParameterGroup::LiveRow(const QUuid& rowId) const
{
    const auto found = mRows.find(rowId);
    return found == mRows.end() ? nullptr : found->second.get();
}

// Definitions

int32_t ZParameterGroup::AddParameter(
    const QUuid& id, const QString& name, int32_t attributes, bool replace, const QVariant& value)
{
    const ChangeScope change(*this);
    if (HasParameter(id)) {
        // Replacing keeps the stored name and attributes, overwrites the value in every live row
        // and does not tell the owner.
        if (mRows.empty() || !replace)
            return Codes::AlreadyDefined;
        for (auto& row : mRows)
            row.second->insert(id, value);
        return Codes::Done;
    }
    Definition definition;
    definition.mId = id;
    definition.mAttributes = attributes;
    definition.mName = name;
    mDefinitions.insert(id, definition);
    if (IsNumberParameter(id))
        mNumberIndex.insert(id, {});
    // Rows made earlier get an unset entry, just as AddRow gives a new row one for each
    // definition.
    for (auto& row : mRows)
        row.second->insert(id, QVariant());
    // Told last, so an owner that reads the group back finds the definition and the rows in
    // agreement.
    if (mOwner)
        mOwner->OnGroupParameterEvent(ZData::ZDataGroupParameterEventArgs(mGroupCode, id));
    return Codes::Done;
}

bool ZParameterGroup::RemoveParameter(const QUuid& id, bool keepForUndo)
{
    const ChangeScope change(*this);
    const auto found = mDefinitions.find(id);
    if (found == mDefinitions.end() || !(found->mAttributes & Codes::UserDefined))
        return false;
    if (keepForUndo) {
        // The copy carries the presets too, so RestoreParameter brings them back along with the
        // name and the attributes.
        mRemovedDefinitions.insert(id, found.value());
        // Unlike in a row, the keys of this map are row ids: it holds one parameter's value for
        // each live row.
        ValueMap kept;
        for (auto& row : mRows)
            kept.insert(row.first, row.second->take(id));
        mRemovedValues.insert(id, kept);
    } else {
        for (auto& row : mRows)
            row.second->remove(id);
    }
    mDefinitions.erase(found);
    return true;
}

bool ZParameterGroup::RestoreParameter(const QUuid& id)
{
    const ChangeScope change(*this);
    if (!mRemovedValues.contains(id))
        return false;
    ValueMap kept = mRemovedValues.take(id);
    Definition definition = mRemovedDefinitions.take(id);
    definition.mId = id;
    mDefinitions.insert(id, definition);
    // Rows made since the removal get no value; values of rows gone since then are dropped.
    for (auto& row : mRows)
        row.second->insert(id, kept.value(row.first));
    return true;
}

void ZParameterGroup::ClearParameters()
{
    const ChangeScope change(*this);
    // The rows keep their stored values, but without definitions GetValue answers NoSuchParameter
    // for them.
    mDefinitions.clear();
    mNumberIndex.clear();
}

bool ZParameterGroup::GetParameterIds(QList<QUuid>& ids) const
{
    ids.append(mDefinitions.keys());
    return true;
}

bool ZParameterGroup::GetUserParameterIds(QList<QUuid>& ids) const
{
    // Stays false when there is no user-defined parameter, on which CopyUserValues and
    // ApplyTrialPresets return early.
    bool appended = false;
    for (const Definition& definition : mDefinitions) {
        if (definition.mAttributes & Codes::UserDefined) {
            ids.append(definition.mId);
            appended = true;
        }
    }
    return appended;
}

int32_t ZParameterGroup::GetParameterInfo(const QUuid& id, QString& name, int32_t& attributes) const
{
    const auto found = mDefinitions.constFind(id);
    if (found == mDefinitions.constEnd())
        return Codes::NoSuchRow;
    name = found->mName;
    attributes = found->mAttributes;
    return Codes::Done;
}

bool ZParameterGroup::IsHidden(const QUuid& id) const
{
    // An undefined id counts as hidden, and as read-only in IsReadOnly, but not as user-defined.
    const auto found = mDefinitions.constFind(id);
    return found == mDefinitions.constEnd() || (found->mAttributes & Codes::Hidden);
}

bool ZParameterGroup::IsReadOnly(const QUuid& id) const
{
    const auto found = mDefinitions.constFind(id);
    return found == mDefinitions.constEnd() || (found->mAttributes & Codes::ReadOnly);
}

bool ZParameterGroup::IsUserDefined(const QUuid& id) const
{
    const auto found = mDefinitions.constFind(id);
    return found != mDefinitions.constEnd() && (found->mAttributes & Codes::UserDefined);
}

int32_t ZParameterGroup::SetAttributes(const QUuid& id, int32_t attributes)
{
    const ChangeScope change(*this);
    const auto found = mDefinitions.find(id);
    if (found == mDefinitions.end())
        return Codes::NoSuchRow;
    found->mAttributes = attributes;
    return Codes::Done;
}

int32_t ZParameterGroup::SetName(const QUuid& id, const QString& name)
{
    const ChangeScope change(*this);
    const auto found = mDefinitions.find(id);
    if (found == mDefinitions.end())
        return Codes::NoSuchRow;
    found->mName = name;
    return Codes::Done;
}

// Values

int32_t ZParameterGroup::SetValue(const QUuid& rowId, const QUuid& id, const QVariant& value, bool deferred)
{
    const ChangeScope change(*this);
    ValueMap* row = LiveRow(rowId);
    if (!row)
        return Codes::NoSuchRow;
    if (!HasParameter(id))
        return Codes::NoSuchParameter;
    const QVariant old = row->value(id);
    // AddParameter does not reach rows kept for undo, so a row restored later can lack an entry
    // for a newer parameter.
    if (!row->contains(id))
        row->insert(id, QVariant());
    // Setting the value a row already has succeeds without a notification.
    if (old == value)
        return Codes::Done;
    if (IsNumberParameter(id)) {
        if (value.isNull())
            return Codes::NullNumber;
        // Searches the rows and not the index, which after loading may hold only one of several
        // rows with the same number. It comes before any change, so a refused number leaves row
        // and index as they were.
        for (const auto& other : mRows) {
            const QVariant carried = other.second->value(id);
            if (other.first != rowId && !carried.isNull() && carried == value)
                return Codes::NumberInUse;
        }
        // The previous number no longer leads here.
        RemoveKeyIndexEntries(id, rowId);
    }
    // The index is updated on both sides of this line, because its methods read the number from
    // the row. From 3 to 5, entry 3 goes while the row still says 3, and entry 5 is made once it
    // says 5.
    row->insert(id, value);
    if (IsNumberParameter(id))
        SetKeyIndexEntry(id, rowId);
    // The row's number is passed as 0, and the manager looks it up by row id when it needs it.
    if (mOwner)
        mOwner->OnParameterValueChanged(
            ZData::ZDataParameterValueChangedEventArgs(mGroupCode, id, rowId, 0, old, value), deferred);
    return Codes::Done;
}

int32_t ZParameterGroup::GetValue(QVariant& value, const QUuid& rowId, const QUuid& id) const
{
    // The kept reads are written here without a lock, so only the home thread uses them; any other
    // thread goes to the rows on every call.
    const bool home = QThread::currentThreadId() == mHomeThread;
    if (home) {
        for (const LastRead& kept : mLastReads) {
            // A kept read counts only while mChanges has the value it was taken at. Failures are
            // kept too and leave value untouched, as a fresh failure does.
            if (kept.mChanges == mChanges && kept.mRowId == rowId && kept.mId == id) {
                if (kept.mResult == Codes::Done)
                    value = kept.mValue;
                return kept.mResult;
            }
        }
    }
    const ValueMap* row = LiveRow(rowId);
    const int32_t result = !row ? Codes::NoSuchRow : !HasParameter(id) ? Codes::NoSuchParameter : Codes::Done;
    if (result == Codes::Done)
        value = row->value(id);
    if (home) {
        LastRead& kept = mLastReads[mNextKept];
        // The slots are used in turn, so the oldest read is overwritten; after slot KeptReads - 1
        // comes slot 0.
        mNextKept = (mNextKept + 1) % KeptReads;
        kept.mChanges = mChanges;
        kept.mRowId = rowId;
        kept.mId = id;
        kept.mResult = result;
        kept.mValue = result == Codes::Done ? value : QVariant();
    }
    return result;
}

int32_t ZParameterGroup::SetPreset(
    const QUuid& id, const QUuid& presetKey, const QVariant& value, bool deferred)
{
    const auto found = mDefinitions.find(id);
    if (found == mDefinitions.end())
        return Codes::NoSuchParameter;
    const QVariant old = found->mPresets.value(presetKey);
    // An invalid value removes the preset, after which GetPreset answers NoPreset.
    if (value.isValid())
        found->mPresets.insert(presetKey, value);
    else
        found->mPresets.remove(presetKey);
    // The null row id marks the change as a preset's, for which the manager resolves no
    // references.
    if (mOwner)
        mOwner->OnParameterValueChanged(
            ZData::ZDataParameterValueChangedEventArgs(mGroupCode, id, QUuid(), 0, old, value), deferred);
    return Codes::Done;
}

int32_t ZParameterGroup::GetPreset(const QUuid& id, const QUuid& presetKey, QVariant& value) const
{
    const auto found = mDefinitions.constFind(id);
    if (found == mDefinitions.constEnd())
        return Codes::NoSuchParameter;
    const auto preset = found->mPresets.constFind(presetKey);
    if (preset == found->mPresets.constEnd())
        return Codes::NoPreset;
    value = preset.value();
    return Codes::Done;
}

QMap<QUuid, QVariant> ZParameterGroup::GetPresets(const QUuid& id) const
{
    return mDefinitions.value(id).mPresets;
}

// Number index

QUuid ZParameterGroup::FindRowByKey(const QUuid& keyId, const QVariant& value) const
{
    // An undefined key and an unknown number both end in a null id, for which FindRowValues then
    // finds no row.
    const auto index = mNumberIndex.constFind(keyId);
    if (index == mNumberIndex.constEnd())
        return QUuid();
    return index->value(value.toUInt());
}

const ZParameterGroup::ValueMap* ZParameterGroup::FindRowValues(
    const QUuid& keyId, const QVariant& value) const
{
    return LiveRow(FindRowByKey(keyId, value));
}

QList<uint32_t> ZParameterGroup::GetKeyValues(const QUuid& keyId) const
{
    // The keys of a QMap ascend without repeats, on which GetHighestTrialNumber and the order of
    // the trial lists rely.
    return mNumberIndex.value(keyId).keys();
}

void ZParameterGroup::SetKeyIndexEntry(const QUuid& keyId, const QUuid& rowId)
{
    const auto index = mNumberIndex.find(keyId);
    const ValueMap* row = LiveRow(rowId);
    if (index == mNumberIndex.end() || !row)
        return;
    index->insert(row->value(keyId).toUInt(), rowId);
}

void ZParameterGroup::RemoveKeyIndexEntries(const QUuid& keyId, const QUuid& rowId)
{
    const auto index = mNumberIndex.find(keyId);
    const ValueMap* row = LiveRow(rowId);
    if (index == mNumberIndex.end() || !row)
        return;
    // Only the row's own entry: after loading, another row may hold the number in the index.
    const uint32_t number = row->value(keyId).toUInt();
    // If rows A and B both carry 3 and the entry leads to B, removing A's entry changes nothing
    // and 3 still leads to B.
    if (index->value(number) == rowId)
        index->remove(number);
}

void ZParameterGroup::RebuildNumberIndex(const QUuid& keyId)
{
    // Dropped first, so that an undefined key is left without an index and not with a stale one. A
    // row whose number is not set is entered under 0.
    mNumberIndex.remove(keyId);
    if (!HasParameter(keyId))
        return;
    QMap<uint32_t, QUuid>& index = mNumberIndex[keyId];
    // Rows ascend by id, so of several rows with one number the last id keeps the entry.
    for (const auto& row : mRows)
        index.insert(row.second->value(keyId).toUInt(), row.first);
}

// Rows

void ZParameterGroup::AddRow(const QUuid& rowId)
{
    const ChangeScope change(*this);
    if (HasRow(rowId))
        return;
    // The new row has no number yet, so the index leads to it only after SetValue has given it
    // one.
    auto values = std::make_unique<ValueMap>();
    for (const QUuid& id : mDefinitions.keys())
        values->insert(id, QVariant());
    mRows[rowId] = std::move(values);
}

QList<QUuid> ZParameterGroup::GetRowIds() const
{
    QList<QUuid> ids;
    for (const auto& row : mRows)
        ids.append(row.first);
    return ids;
}

// Hands over the values the group lets go of, or null when free is set or there were none. When
// the row is not live and keepForUndo is false, its undo copy is dropped.
std::unique_ptr<ZParameterGroup::ValueMap> ZParameterGroup::RemoveRow(
    const QUuid& rowId, bool keepForUndo, bool free)
{
    const ChangeScope change(*this);
    std::unique_ptr<ValueMap> released;
    const auto live = mRows.find(rowId);
    if (live != mRows.end()) {
        // Has to come before the erase, because the entry is found through the number in the live
        // row.
        RemoveKeyIndexEntries(KeyParameterId(), rowId);
        std::unique_ptr<ValueMap> values = std::move(live->second);
        mRows.erase(live);
        if (keepForUndo) {
            // An older copy kept under the same id is released, and the row just removed takes its
            // place.
            std::unique_ptr<ValueMap>& kept = mRemovedRows[rowId];
            released = std::move(kept);
            kept = std::move(values);
        } else {
            released = std::move(values);
        }
    } else if (!keepForUndo) {
        const auto removed = mRemovedRows.find(rowId);
        if (removed != mRemovedRows.end()) {
            released = std::move(removed->second);
            mRemovedRows.erase(removed);
        }
    }
    if (free)
        released.reset();
    return released;
}

void ZParameterGroup::RestoreRow(const QUuid& rowId)
{
    const ChangeScope change(*this);
    const auto removed = mRemovedRows.find(rowId);
    if (removed == mRemovedRows.end())
        return;
    std::unique_ptr<ValueMap> values = std::move(removed->second);
    // Taken out first, because the RemoveRow call below clears a live row of this id and, finding
    // none, would look for the kept entry and erase it itself.
    mRemovedRows.erase(removed);
    RemoveRow(rowId, false, true);
    mRows[rowId] = std::move(values);
    SetKeyIndexEntry(KeyParameterId(), rowId);
}

std::unique_ptr<ZDataParameterRowAccessor> ZParameterGroup::CreateRowAccessor(const QUuid& rowId) const
{
    // A row kept for undo is preferred to a live one with the same id. The accessor points at the
    // map itself, whose address does not change when it moves between live and removed rows, so it
    // can be read until that map is freed.
    const auto removed = mRemovedRows.find(rowId);
    if (removed != mRemovedRows.end())
        return std::make_unique<ZDataParameterRowAccessor>(removed->second.get());
    if (const ValueMap* live = LiveRow(rowId))
        return std::make_unique<ZDataParameterRowAccessor>(live);
    return nullptr;
}

void ZParameterGroup::ClearRows()
{
    const ChangeScope change(*this);
    // The entries go while the rows still exist, since their numbers are read from them. Rows kept
    // for undo are not touched and can still be restored.
    const QUuid keyId = KeyParameterId();
    for (const auto& row : mRows)
        RemoveKeyIndexEntries(keyId, row.first);
    mRows.clear();
}
