#pragma once
#include "CrossPlatform/sensortools/GeigerCounterCommand.h"

// A tube voltage moved on its scroller; the steps of one drag of one voltage of one sensor merge.
class GeigerCounterSliderChangeCommand : public GeigerCounterCommand
{
public:
    static constexpr int MergeId = 92;

    GeigerCounterSliderChangeCommand(
        GeigerCounterWidget* widget, int which, double newVolts, double oldVolts);

    void redo() override;
    void undo() override;
    int id() const override { return MergeId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int mWhich;
    double mNew;
    double mOld;
    bool mFirstRedo = true;
};
