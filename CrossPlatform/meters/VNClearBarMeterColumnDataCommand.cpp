/*
 * Empties all columns of a bar meter as one undo step and rebuilds them from one full token and a
 * list of measurement ids. The two directions run in opposite order: redo clears the connected
 * column last, undo fills it first.
 */
#include "CrossPlatform/meters/VNClearBarMeterColumnDataCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

VNClearBarMeterColumnDataCommand::VNClearBarMeterColumnDataCommand(
    VNBarMeter* meter, const ZDataToken& connectedToken, const QList<QUuid>& measurements, int connectedIndex)
    : mMeter(meter)
    , mConnectedToken(connectedToken)
    , mMeasurements(measurements)
    , mConnectedIndex(connectedIndex)
{
    setText(ZResourceManager::GetString(TextId));
}

void VNClearBarMeterColumnDataCommand::redo()
{
    if (!mMeter)
        return;
    const int count = mMeter->GetColumnCount();
    for (int column = 0; column < count; ++column)
        if (column != mConnectedIndex)
            mMeter->SetColumnData(column, ZDataToken(), false);
    // Last the connected column, which resets the constraints.
    mMeter->SetColumnData(mConnectedIndex, ZDataToken(), true);
    mMeter->UpdateColumnConstraints();
}

// The other columns kept only their measurement id, so their tokens are looked up again with the
// run and unit of the connected token.
void VNClearBarMeterColumnDataCommand::undo()
{
    if (!mMeter)
        return;
    mMeter->SetColumnData(mConnectedIndex, mConnectedToken, true);
    ZDataRepository* repository = ZDataRepository::Instance();
    const int count = mMeter->GetColumnCount();
    // Position in the list is the column number. With 4 columns and 3 ids, column 3 is left as it
    // is, as is a column with a null id.
    for (int column = 0; column < count && column < mMeasurements.size(); ++column) {
        if (column == mConnectedIndex || mMeasurements.at(column).isNull() || !repository)
            continue;
        const ZDataToken token = repository->GetDataSetTokenWithUnit(
            mMeasurements.at(column), mConnectedToken.GetDataSetID(), mConnectedToken.GetUnitType());
        mMeter->SetColumnData(column, token, false);
    }
    mMeter->UpdateColumnConstraints();
}
