#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QUuid>
#include <cstdint>

namespace ZData {
class IDataBundle;
}

// The selected part of the data of one data source in one run: a value range, an index range or
// all of it. Kept here, below the bundles, because the bundle events that the data model hears
// carry selections; the selection framework reads and writes the fields directly. A plain value:
// copy it freely; shared copies are guarded by their owner. The lower and upper fields always follow
// the begin and end fields.
class ZSelection : public ISavable
{
public:
    enum SelectionType : int32_t { None = 0, ValueRange = 1, IndexRange = 2, All = 3 };

    static constexpr uint32_t NoIndex = 0xFFFFFFFFu;

    // The keys of a saved selection; the token key also names a selection set's token.
    static const QString IdKey;
    static const QString DataTokenKey;
    static const QString ActiveKey;
    static const QString InternalKey;
    static const QString TypeKey;
    static const QString BeginValueKey;
    static const QString EndValueKey;
    static const QString BeginIndexKey;
    static const QString EndIndexKey;

    ZSelection() = default;
    ZSelection(const QUuid& selectionId, const ZDataToken& token)
        : mSelectionID(selectionId)
        , mDataToken(token)
        , mActive(true)
    {
    }
    ZSelection(const ZSelection&) = default;
    ZSelection& operator=(const ZSelection&) = default;
    ~ZSelection() override = default;

    const QUuid& GetSelectionID() const { return mSelectionID; }
    const ZDataToken& GetDataToken() const { return mDataToken; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    // A locked selection keeps its active state against tools and tables that switch selections.
    void SetActiveUnlessLocked(bool active)
    {
        if (!mLocked)
            mActive = active;
    }
    bool IsLocked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }
    bool IsInternal() const { return mInternal; }

    // A range of values, both usable; the same range again changes nothing, not even the type.
    void SetValueRange(const ZDataValue& begin, const ZDataValue& end);
    // A range of rows (NoIndex counts as the largest); the same rows again change nothing.
    void SetIndexRange(uint32_t begin, uint32_t end);
    // Every value: the value bounds are minus and plus infinity.
    void SelectAll();
    void GetValueRange(ZDataValue& begin, ZDataValue& end) const;
    void GetIndexRange(uint32_t& begin, uint32_t& end) const;
    void GetSortedIndexRange(uint32_t& lower, uint32_t& upper) const;
    // Only a value range holds values here; both bounds count, within the values' tolerance.
    bool ContainsValue(const ZDataValue& value) const;
    bool IsEmpty() const;
    // Same identity, type and range; flags, token, parent and bundle take no part, and an index range
    // given in rows equals any in data-set indices.
    bool operator==(const ZSelection& other) const;
    bool operator!=(const ZSelection& other) const { return !(*this == other); }

    void Save(QDomElement& element) override;
    // Saved indices are data-set indices: they count as resolved.
    void Load(QDomElement& element) override;

    QUuid mSelectionID;
    ZDataToken mDataToken;
    bool mActive = false;
    bool mLocked = false;
    bool mInternal = false; // made by the system, not by the user
    bool mExcluded = false;
    bool mIndexResolved = false;
    QUuid mParentID;
    int32_t mType = None;
    ZDataValue mBeginValue;
    ZDataValue mEndValue;
    ZDataValue mLowerValue;
    ZDataValue mUpperValue;
    uint32_t mBeginIndex = NoIndex;
    uint32_t mEndIndex = NoIndex;
    uint32_t mLowerIndex = NoIndex;
    uint32_t mUpperIndex = NoIndex;
    ZData::IDataBundle* mBundle = nullptr; // the bundle that handed this copy out; not owned

private:
    void SortValues();
    void SortIndices();
};
