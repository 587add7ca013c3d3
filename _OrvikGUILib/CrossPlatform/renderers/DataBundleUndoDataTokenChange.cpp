#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

DataBundleUndoDataTokenChange::DataBundleUndoDataTokenChange(
    ZData::IDataBundle* bundle, int inputIndex, const ZDataToken& newToken)
    : mInputIndex(inputIndex)
    , mBundle(bundle)
    , mNewToken(newToken)
{
    mOldData = mDocument.createElement(QStringLiteral("OldData"));
    mNewData = mDocument.createElement(QStringLiteral("NewData"));
    mDocument.appendChild(mDocument.createElement(QStringLiteral("DataTokenChange")));
    mDocument.documentElement().appendChild(mOldData);
    mDocument.documentElement().appendChild(mNewData);
    if (mBundle) {
        mOldToken = mBundle->GetInputToken(mInputIndex);
        mBundle->SaveInput(mInputIndex, mOldData);
    }
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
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

void DataBundleUndoDataTokenChange::redo()
{
    if (!mBundle)
        return;
    if (!mFirstRedo) {
        mBundle->LoadInput(mInputIndex, mNewData);
        return;
    }
    mFirstRedo = false;
    mBundle->SetInput(mInputIndex, mNewToken);
    mBundle->SaveInput(mInputIndex, mNewData);
}

void DataBundleUndoDataTokenChange::undo()
{
    if (mBundle)
        mBundle->LoadInput(mInputIndex, mOldData);
}
