#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

#include <QMap>
#include <QUuid>

// Makes one sensor, or with the null id the common rate, the rate target of a settings entry. Leaving
// a sensor for the common rate hands the common rate to every sensor, so that change keeps each
// sensor's rate and its undo gives it back.
class SetActiveSensorCommand : public ExperimentControlCommand
{
public:
    SetActiveSensorCommand(int settingsId, const QUuid& oldTarget, const QUuid& newTarget);

    void redo() override;
    void undo() override;

private:
    bool LeavesSensorForCommonRate() const { return !mOldTarget.isNull() && mNewTarget.isNull(); }

    int mSettingsId;
    QUuid mOldTarget;
    QUuid mNewTarget;
    QMap<QUuid, SamplingRate> mSavedRates;
};
