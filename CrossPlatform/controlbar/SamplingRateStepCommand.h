#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

#include <QUuid>

// One press or more of a rate arrow: steps the common rate of a settings entry, or the rate of one
// of its sensors, through the rates they offer; undo steps back as often. The target is found again
// by the settings id and the sensor's id each time, so a deleted entry is skipped instead of touched.
// Presses in one direction on one target merge into one entry whose text carries their count.
class SamplingRateStepCommand : public ExperimentControlCommand
{
public:
    int GetCount() const { return mCount; }
    int GetSettingsId() const { return mSettingsId; }
    const QUuid& GetSensor() const { return mSensor; }

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    // A null sensor steps the common rate.
    SamplingRateStepCommand(int settingsId, const QUuid& sensor, bool faster);

private:
    void Step(bool faster);
    void UpdateText();

    int mSettingsId;
    QUuid mSensor;
    bool mFaster;
    int mCount = 1;
};
