/*
 * Puts one token into one column of a bar meter as an undo step and moves the whole meter to
 * another run when the token names one. Redo sets the column first, then the run; undo sets the
 * old token back first and then returns the run by the matching way.
 */
#include "CrossPlatform/meters/VNChangeBarMeterColumnDataCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNChangeBarMeterColumnDataCommand::VNChangeBarMeterColumnDataCommand(VNBarMeter* meter, int column,
    const ZDataToken& oldToken, const ZDataToken& newToken, const QUuid& storedRun)
    : mMeter(meter)
    , mColumn(column)
    , mOldToken(oldToken)
    , mNewToken(newToken)
    , mStoredRun(storedRun)
{
    setText(ZResourceManager::GetString(TextId));
}

void VNChangeBarMeterColumnDataCommand::redo()
{
    if (!mMeter)
        return;
    const bool sameRun = mNewToken.GetDataSetID() == mOldToken.GetDataSetID();
    mMeter->SetColumnData(mColumn, mNewToken, false);
    if (!mNewToken.GetDataSetID().isNull() && !sameRun) {
        // The whole meter follows the new run.
        mMeter->ApplyRunChange(mNewToken);
        mMeter->update();
    } else if (mOldToken.GetDataSetID().isNull() && sameRun) {
        // Neither token names a run, so the column is read back: if it now shows one, the meter
        // follows it.
        const ZDataToken shown = mMeter->GetColumnDataToken(mColumn);
        if (!shown.GetDataSetID().isNull()) {
            mMeter->ApplyRunChange(shown);
            mMeter->update();
            // Undo relies on this to reset the run, since the two tokens alone show no change.
            mRunChanged = true;
        }
    }
}

void VNChangeBarMeterColumnDataCommand::undo()
{
    if (!mMeter)
        return;
    mMeter->SetColumnData(mColumn, mOldToken, false);
    if (!mNewToken.GetDataSetID().isNull() && mNewToken.GetDataSetID() != mOldToken.GetDataSetID()) {
        // Without an old measurement no old token can carry the run, so the stored id is used.
        if (mOldToken.GetEUID().isNull()) {
            mMeter->RestoreRun(mStoredRun);
        } else {
            mMeter->ApplyRunChange(mOldToken);
            mMeter->update();
        }
    } else if (mRunChanged) {
        mMeter->RestoreRun(QUuid());
    }
}
