/*
 * Makes a preferred colour change repeatable through two snapshots. The first redo records the
 * state before, lets the subclass's ApplyChange do its work and records the state after; later
 * redos only restore that second snapshot. The measurement is kept as an EUID and looked up for
 * each step, so a redo that finds none does nothing.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoPreferredColorBase.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

ZDataUndoPreferredColorBase::ZDataUndoPreferredColorBase(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor)
    : QUndoCommand(text)
    , mMeasurementEUID(measurement ? measurement->GetEUID() : QUuid())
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
    // With the preferred colour in use, the colour alone is enough for RestoreSnapshot, so the
    // symbols are not collected.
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

ZData::IDataMeasurement* ZDataUndoPreferredColorBase::FindMeasurement() const
{
    return DataUndoTargets::FindMeasurement(mMeasurementEUID);
}

void ZDataUndoPreferredColorBase::SetUseAndColor(ZData::IDataMeasurement& measurement) const
{
    measurement.SetUsePreferredColor(mNewUse != 0);
    measurement.SetPreferredColor(mNewColor);
}

void ZDataUndoPreferredColorBase::RestoreSnapshot(
    ZData::IDataMeasurement& measurement, const ColorSnapshot& snapshot)
{
    // Without the preferred colour only the symbols are put back; the snapshot's mColor is not
    // written.
    if (snapshot.mUsesPreferredColor)
        measurement.UsePreferredColorWith(snapshot.mColor);
    else
        measurement.SetDataSetSymbols(snapshot.mSymbols);
}

void ZDataUndoPreferredColorBase::redo()
{
    ZData::IDataMeasurement* measurement = FindMeasurement();
    if (!measurement)
        return;
    if (!mFirstRedo) {
        RestoreSnapshot(*measurement, mAfter);
        return;
    }
    // Cleared only once a measurement is found, so a first redo that finds none leaves the
    // recording to the next one.
    mFirstRedo = false;
    mBefore = TakeSnapshot(*measurement);
    ApplyChange(*measurement);
    mAfter = TakeSnapshot(*measurement);
}
