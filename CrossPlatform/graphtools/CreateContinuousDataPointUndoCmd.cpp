#include "CrossPlatform/graphtools/CreateContinuousDataPointUndoCmd.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <utility>

CreateContinuousDataPointUndoCmd::CreateContinuousDataPointUndoCmd(
    ZData::IDataBundle2D* bundle, QVector<ZDataValue> x, QVector<ZDataValue> y, const QString& text)
    : QUndoCommand(text)
    , mBundleId(bundle ? bundle->GetEUID() : QUuid())
    , mX(std::move(x))
    , mY(std::move(y))
{
}

ZData::IDataBundle2D* CreateContinuousDataPointUndoCmd::FindBundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataBundle* bundle = repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
    // Prediction runs live in two-column bundles: the cast down to that class is a few instructions
    // (the runtime checks the complete type first), the cross cast to the face walks every base.
    if (auto* twoColumns = dynamic_cast<ZDataBundle2D*>(bundle))
        return twoColumns;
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
