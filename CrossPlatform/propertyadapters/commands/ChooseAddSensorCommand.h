#pragma once
#include <QVector>

class QUndoCommand;
namespace Korvel {
class IInterfaceChannel;
}

// What a set-up view knows about a sensor id dropped on a channel, and the add command the drop
// makes: the rule the hardware set-up panel and the sensor set-up views share.
struct AddSensorDrop
{
    // The unconnected sensors (the displacement list) hold a sensor of the dropped id.
    bool mDisplacedSensorOfId = false;
    // The channel holds no sensor.
    bool mChannelEmpty = true;
    // The sensor on the channel may be removed.
    bool mChannelSensorDeletable = false;
    // The datasheet's NumInputs of the dropped id (1 without one).
    int mNumInputs = 1;
    // The channel has an output that is enabled.
    bool mEnabledOutput = false;
    // The channel forms a timing pair with a partner channel that is not empty, and the channel does
    // not already hold a sensor of the dropped id that sits on the partner too.
    bool mConflictingTimingPair = false;
};

enum class AddSensorCommandKind {
    AddSensor,
    AddTwoPortSensor,
    AddSensorRemoveOutput,
    AddConflictingTimer,
    AddFromDisplacementList,
    AddUsedAndDisplaceUsed,
    AddAndDisplace
};

struct AddSensorCommandChoice
{
    AddSensorCommandKind mKind = AddSensorCommandKind::AddSensor;
    bool mAddFlag = true;
    // The displacing commands take the channels of the sensor on the channel.
    bool mTakesDisplacedChannels = false;

    bool operator==(const AddSensorCommandChoice& other) const
    {
        return mKind == other.mKind && mAddFlag == other.mAddFlag
            && mTakesDisplacedChannels == other.mTakesDisplacedChannels;
    }
};

AddSensorCommandChoice ChooseAddSensorCommand(const AddSensorDrop& drop);

// The facts of a drop of the sensor id on the channel, read from the hardware manager and the
// repository.
AddSensorDrop ReadAddSensorDrop(Korvel::IInterfaceChannel* channel, int sensorId);
// The command that the drop makes, built as the rule says (the conflicting sensors registered, the
// displaced channels handed over); null for no channel. Not pushed. Without timingPairs a sensor is
// added as to any channel, whatever its timing partner holds.
QUndoCommand* MakeAddSensorCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool timingPairs = true);
