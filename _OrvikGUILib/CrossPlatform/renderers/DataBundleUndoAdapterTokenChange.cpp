/*
 * Builds the inverse of an adapter change before the change is made, then applies one token or the
 * other to a bundle looked up afresh on each step. The source use taken in the constructor is
 * given back in the destructor.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

DataBundleUndoAdapterTokenChange::DataBundleUndoAdapterTokenChange(
    ZData::IDataBundle* bundle, int inputIndex, const ZAdapterToken& change)
    : mInputIndex(inputIndex)
    , mNewAdapterToken(change)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZAdapterToken current;
    if (bundle) {
        ZAdapterSetting setting;
        // With no bundle, or no adapter of this category, current stays default constructed and
        // MakeUndo gets that as the earlier state.
        if (bundle->GetInputAdapter(mInputIndex, change.GetCategory(), setting))
            current = ZAdapterToken(ZAdapterToken::KindSet, change.GetCategory(), setting.mReserved,
                setting.mParameter1, setting.mParameter2, setting.mParameter3);
        mInputToken = bundle->GetInputToken(mInputIndex);
        if (repository)
            mBundleId = repository->FiledBundleId(bundle);
    }
    // Has to happen before the first redo, which QUndoStack::push runs at once and which alters
    // the adapter read above.
    mOldAdapterToken = ZAdapterToken::MakeUndo(change, current);
    if (repository)
        repository->AcquireSource(mInputToken);
}

DataBundleUndoAdapterTokenChange::~DataBundleUndoAdapterTokenChange()
{
    // Releases the token that was acquired, so mInputToken must not change in between.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->ReleaseSource(mInputToken);
}

ZData::IDataBundle* DataBundleUndoAdapterTokenChange::Bundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataBundle* bundle = repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
    return bundle ? bundle->GetDataBundle() : nullptr;
}

void DataBundleUndoAdapterTokenChange::redo()
{
    if (ZData::IDataBundle* bundle = Bundle())
        bundle->ApplyAdapterToken(mInputIndex, mNewAdapterToken);
}

void DataBundleUndoAdapterTokenChange::undo()
{
    if (ZData::IDataBundle* bundle = Bundle())
        bundle->ApplyAdapterToken(mInputIndex, mOldAdapterToken);
}
