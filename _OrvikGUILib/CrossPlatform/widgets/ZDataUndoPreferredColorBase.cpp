#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoPreferredColorBase.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

ZDataUndoPreferredColorBase::ZDataUndoPreferredColorBase(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor)
    : QUndoCommand(text)
    , mMeasurement(measurement)
    , mNewUse(newUse ? 1 : 0)
    , mNewColor(newColor)
{
}

ZDataUndoPreferredColorBase::ColorSnapshot ZDataUndoPreferredColorBase::TakeSnapshot(
    ZData::IDataMeasurement& measurement)
{
    ColorSnapshot snapshot;
    snapshot.mUsesPreferredColor = measurement.GetUsePreferredColor();
    snapshot.mColor = measurement.GetPreferredColor();
    if (snapshot.mUsesPreferredColor)
        return snapshot;
    QList<QUuid> ids;
    measurement.GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        if (ZDataSet* dataSet = measurement.GetDataSet(id))
            snapshot.mSymbols.insert(id, dataSet->GetSymbol());
    }
    return snapshot;
}

void ZDataUndoPreferredColorBase::RestoreSnapshot(const ColorSnapshot& snapshot)
{
    if (!mMeasurement)
        return;
    if (snapshot.mUsesPreferredColor)
        mMeasurement->UsePreferredColorWith(snapshot.mColor);
    else
        mMeasurement->SetDataSetSymbols(snapshot.mSymbols);
}

void ZDataUndoPreferredColorBase::redo()
{
    if (!mMeasurement)
        return;
    if (!mFirstRedo) {
        RestoreSnapshot(mAfter);
        return;
    }
    mFirstRedo = false;
    mBefore = TakeSnapshot(*mMeasurement);
    ApplyChange();
    mAfter = TakeSnapshot(*mMeasurement);
}
