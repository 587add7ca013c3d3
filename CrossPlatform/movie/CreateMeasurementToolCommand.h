#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

class IOverlayMeasurementTool;

// Creates a measurement tool of a kind on the overlay; undo parks it and redo brings the same tool
// back at its place. The tool is removed for good only when the command goes while the tool is
// parked; a tool the user still sees stays.
class CreateMeasurementToolCommand : public VAUndoCommand
{
public:
    CreateMeasurementToolCommand(IVideoOverlay* overlay, const QString& text, int kind);
    ~CreateMeasurementToolCommand() override;

    void redo() override;
    void undo() override;

    // The text id of a kind's command, 0 for a kind without one ("***").
    static int TextIdOf(int kind);
    static QString TextOf(int kind);

    IOverlayMeasurementTool* GetTool() const { return mTool; }

private:
    int mKind;
    IOverlayMeasurementTool* mTool = nullptr;
    IOverlayMeasurementTool* mPreviousActiveTool = nullptr;
    bool mParked = false;
};
