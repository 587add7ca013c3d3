#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

DataBundleUndoDataTokenChange::DataBundleUndoDataTokenChange(
    ZData::IDataBundle* bundle, int inputIndex, const ZDataToken& newToken)
    : mInputIndex(inputIndex)
    , mNewToken(newToken)
{
    mOldData = mDocument.createElement(QStringLiteral("OldData"));
    mNewData = mDocument.createElement(QStringLiteral("NewData"));
    mDocument.appendChild(mDocument.createElement(QStringLiteral("DataTokenChange")));
    mDocument.documentElement().appendChild(mOldData);
    mDocument.documentElement().appendChild(mNewData);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (bundle) {
        mOldToken = bundle->GetInputToken(mInputIndex);
        bundle->SaveInput(mInputIndex, mOldData);
        if (repository)
            mBundleId = repository->FiledBundleId(bundle);
    }
    if (repository) {
        repository->AcquireSource(mNewToken);
        repository->AcquireSource(mOldToken);
    }
}

DataBundleUndoDataTokenChange::~DataBundleUndoDataTokenChange()
{
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        repository->ReleaseSource(mNewToken);
        repository->ReleaseSource(mOldToken);
    }
}

ZData::IDataBundle* DataBundleUndoDataTokenChange::Bundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataBundle* bundle = repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
    return bundle ? bundle->GetDataBundle() : nullptr;
}

void DataBundleUndoDataTokenChange::redo()
{
    ZData::IDataBundle* bundle = Bundle();
    if (!bundle)
        return;
    if (!mFirstRedo) {
        bundle->LoadInput(mInputIndex, mNewData);
        return;
    }
    mFirstRedo = false;
    bundle->SetInput(mInputIndex, mNewToken);
    bundle->SaveInput(mInputIndex, mNewData);
}

void DataBundleUndoDataTokenChange::undo()
{
    if (ZData::IDataBundle* bundle = Bundle())
        bundle->LoadInput(mInputIndex, mOldData);
}
