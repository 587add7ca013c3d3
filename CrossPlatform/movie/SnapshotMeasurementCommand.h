#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QPointer>
#include <QUndoCommand>

namespace OrvikVideo {
class VNImageAnalysis;
}

// The undo step of the image analysis display's pickers: the snapshot measurement and run it shows,
// from one token to another. Holds the display guarded; a display that went makes it do nothing.
class SnapshotMeasurementCommand : public QUndoCommand
{
public:
    SnapshotMeasurementCommand(
        OrvikVideo::VNImageAnalysis* display, const ZDataToken& oldToken, const ZDataToken& newToken);

    void redo() override;
    void undo() override;

private:
    QPointer<OrvikVideo::VNImageAnalysis> mDisplay;
    ZDataToken mOldToken;
    ZDataToken mNewToken;
};
