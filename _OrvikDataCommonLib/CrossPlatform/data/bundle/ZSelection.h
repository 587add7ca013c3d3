#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QUuid>
#include <cstdint>

namespace ZData {
class IDataBundle;
}

// The selected part of the data of one data source in one run: a value range, an index range or
// all of it. Kept here, below the bundles, because the bundle events that the data model hears
// carry selections; the selection framework reads and writes the fields directly. A plain value:
// copy it freely; shared copies are guarded by their owner.
class ZSelection
{
public:
    enum SelectionType : int32_t { None = 0, ValueRange = 1, IndexRange = 2, All = 3 };

    static constexpr uint32_t NoIndex = 0xFFFFFFFFu;

    ZSelection() = default;
    ZSelection(const QUuid& selectionId, const ZDataToken& token)
        : mSelectionID(selectionId)
        , mDataToken(token)
        , mActive(true)
    {
    }
    ZSelection(const ZSelection&) = default;
    ZSelection& operator=(const ZSelection&) = default;
    virtual ~ZSelection() = default;

    const QUuid& GetSelectionID() const { return mSelectionID; }
    const ZDataToken& GetDataToken() const { return mDataToken; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    bool IsInternal() const { return mInternal; }

    QUuid mSelectionID;
    ZDataToken mDataToken;
    bool mActive = false;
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
};
