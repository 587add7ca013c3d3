#pragma once
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

#include <QVector>

// Moves a sensor that occupies several consecutive ports so that its first port is the target; the
// ports it occupies are learnt at the first redo, by their identities. A target without room for
// every port is refused.
class DragMultiChannelSensorUndoCommand : public DragDropSensorUndoCommandBase
{
public:
    DragMultiChannelSensorUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    void redo() override;
    void undo() override;

private:
    // Finds the further ports at the first redo; false, with the step refused, when the target
    // interface lacks room or a target port is taken.
    bool LearnChannels(const Ports& ports);
    // The further ports as they are now; false, with the step given up, when one is gone.
    bool FindExtraChannels(
        QVector<Korvel::IInterfaceChannel*>& source, QVector<Korvel::IInterfaceChannel*>& target);

    bool mFirstRedo = true;
    QVector<ChannelIdentity> mSourceExtraChannels;
    QVector<ChannelIdentity> mTargetExtraChannels;
};
