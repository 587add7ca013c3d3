#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

DataBundleUndoAdapterTokenChange::DataBundleUndoAdapterTokenChange(
    ZData::IDataBundle* bundle, int inputIndex, const ZAdapterToken& change)
    : mInputIndex(inputIndex)
    , mBundle(bundle)
    , mNewAdapterToken(change)
{
    ZAdapterToken current;
    if (mBundle) {
        ZAdapterSetting setting;
        if (mBundle->GetInputAdapter(mInputIndex, change.GetCategory(), setting))
            current = ZAdapterToken(ZAdapterToken::KindSet, change.GetCategory(), setting.mReserved,
                setting.mParameter1, setting.mParameter2, setting.mParameter3);
        mInputToken = mBundle->GetInputToken(mInputIndex);
    }
    mOldAdapterToken = ZAdapterToken::MakeUndo(change, current);
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->AcquireSource(mInputToken);
}

DataBundleUndoAdapterTokenChange::~DataBundleUndoAdapterTokenChange()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->ReleaseSource(mInputToken);
}

void DataBundleUndoAdapterTokenChange::redo()
{
    if (mBundle)
        mBundle->ApplyAdapterToken(mInputIndex, mNewAdapterToken);
}

void DataBundleUndoAdapterTokenChange::undo()
{
    if (mBundle)
        mBundle->ApplyAdapterToken(mInputIndex, mOldAdapterToken);
}
