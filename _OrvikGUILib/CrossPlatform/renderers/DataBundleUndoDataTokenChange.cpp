/*
 * Swaps an input's data by token once and afterwards works from saved XML: OldData is filled in
 * the constructor, NewData by the first redo. Later redos and each undo restore from those
 * elements.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

DataBundleUndoDataTokenChange::DataBundleUndoDataTokenChange(
    ZData::IDataBundle* bundle, int inputIndex, const ZDataToken& newToken)
    : mInputIndex(inputIndex)
    , mNewToken(newToken)
{
    // QDomElement is a reference to a shared node, so filling these members later also fills the
    // tree they are appended to.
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
        // Undo needs the old source and redo the new one, so both are held until the destructor
        // releases the same two tokens.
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

ZDataBundle* DataBundleUndoDataTokenChange::Bundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
}

void DataBundleUndoDataTokenChange::redo()
{
    ZDataBundle* bundle = Bundle();
    if (!bundle)
        return;
    if (!mFirstRedo) {
        bundle->RestoreInput(mInputIndex, mNewData);
        return;
    }
    // Cleared only once the bundle was found, so a first redo that found none leaves the next one
    // to set the token.
    mFirstRedo = false;
    bundle->GetDataBundle()->SetInput(mInputIndex, mNewToken);
    // Saved after SetInput; the other way round NewData would hold the old state and later redos
    // would restore that.
    bundle->GetDataBundle()->SaveInput(mInputIndex, mNewData);
}

void DataBundleUndoDataTokenChange::undo()
{
    if (ZDataBundle* bundle = Bundle())
        bundle->RestoreInput(mInputIndex, mOldData);
}
