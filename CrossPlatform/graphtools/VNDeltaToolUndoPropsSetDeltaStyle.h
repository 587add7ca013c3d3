#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;

// A change of the delta style of a coordinates tool as one undo step: redo applies the new value, undo the
// previous one. A tool that went meanwhile is left alone. The text is the pusher's. Main thread only.
class VNDeltaToolUndoPropsSetDeltaStyle : public QUndoCommand
{
public:
    VNDeltaToolUndoPropsSetDeltaStyle(
        VNCoordinateToolManager* manager, const ZListType& previous, const ZListType& value);

    void redo() override;
    void undo() override;

private:
    QPointer<VNCoordinateToolManager> mManager;
    ZListType mPrevious;
    ZListType mValue;
};
