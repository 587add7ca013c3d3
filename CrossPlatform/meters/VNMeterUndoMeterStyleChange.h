#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataMeter;

// Gives the meter another of its styles.
// Redone after, and undone before, the state command that puts the meter back; it refers to the
// display without owning it and does nothing once it is gone. Main thread only.
class VNMeterUndoMeterStyleChange : public QUndoCommand
{
public:
    VNMeterUndoMeterStyleChange(QUndoCommand* stateCommand, VNDataMeter* display, const ZListType& oldStyle,
        const ZListType& newStyle);
    ~VNMeterUndoMeterStyleChange() override;

    void redo() override;
    void undo() override;

private:
    std::unique_ptr<QUndoCommand> mStateCommand;
    QPointer<VNDataMeter> mDisplay;
    ZListType mOldStyle;
    ZListType mNewStyle;
};
