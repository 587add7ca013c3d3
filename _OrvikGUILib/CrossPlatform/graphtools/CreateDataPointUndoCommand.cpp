/*
 * Keeps the tool's count of committed points in step with the points this command has put into the
 * bundle. Both directions look the bundle up first and leave before touching the count when the
 * tool or the bundle is missing, so neither changes without the other being reachable.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/CreateDataPointUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"

CreateDataPointUndoCommand::CreateDataPointUndoCommand(ZPointPredictionDrawingTool* owner,
    ZData::IDataBundle2D* bundle, const QVector<ZDataValue>& x, const QVector<ZDataValue>& y,
    const QString& text)
    : QUndoCommand(text)
    , mOwner(owner)
    , mBundleId(bundle ? bundle->GetEUID() : QUuid())
    , mX(x)
    , mY(y)
{
}

// A command built with a null bundle holds a null id and ends here as a null result; dynamic_cast
// passes null through, so callers need one test.
ZData::IDataBundle2D* CreateDataPointUndoCommand::FindBundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataBundle* bundle = repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
    return dynamic_cast<ZData::IDataBundle2D*>(bundle);
}

void CreateDataPointUndoCommand::redo()
{
    ZData::IDataBundle2D* bundle = FindBundle();
    if (!mOwner || !bundle)
        return;
    mOwner->IncrementCommittedPoints();
    // QUndoStack::push runs redo at once, so the first run has no earlier undo to reverse.
    if (mFirstRedo) {
        mFirstRedo = false;
    } else {
        mOwner->SetPredictionActive(true);
        bundle->RestorePredictionDataSet();
    }
    mLastResult = bundle->AppendDataPoints(mX, mY);
}

void CreateDataPointUndoCommand::undo()
{
    ZData::IDataBundle2D* bundle = FindBundle();
    if (!mOwner || !bundle)
        return;
    // Lowered before the test below, which must see the count without this command.
    mOwner->DecrementCommittedPoints();
    if (mOwner->HasNoCommittedPoints()) {
        mOwner->SetPredictionActive(false);
        mLastResult = bundle->DeletePredictionDataSet();
    } else {
        mOwner->SetPredictionActive(true);
        mLastResult = bundle->UndoAppendData();
    }
}
