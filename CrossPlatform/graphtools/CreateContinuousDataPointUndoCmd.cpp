#include "CrossPlatform/graphtools/CreateContinuousDataPointUndoCmd.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

CreateContinuousDataPointUndoCmd::CreateContinuousDataPointUndoCmd(ZData::IDataBundle2D* bundle,
    const QVector<ZDataValue>& x, const QVector<ZDataValue>& y, const QString& text)
    : QUndoCommand(text)
    , mBundleId(bundle ? bundle->GetEUID() : QUuid())
    , mX(x)
    , mY(y)
{
}

ZData::IDataBundle2D* CreateContinuousDataPointUndoCmd::FindBundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataBundle* bundle = repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
    return dynamic_cast<ZData::IDataBundle2D*>(bundle);
}

void CreateContinuousDataPointUndoCmd::redo()
{
    if (ZData::IDataBundle2D* bundle = FindBundle())
        bundle->AppendDataPoints(mX, mY);
}

void CreateContinuousDataPointUndoCmd::undo()
{
    if (ZData::IDataBundle2D* bundle = FindBundle())
        bundle->UndoAppendData();
}
