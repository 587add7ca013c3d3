#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include <QUuid>
#include <QVector>

// Includes one trial in, or excludes it from, the display's data-parameter data. Including also
// shows the data-parameter renderers that were hidden when the command was made, and its undo hides
// those again. Main thread only.
class UndoSetTrialSelection : public MultiRunDisplayCommand
{
public:
    UndoSetTrialSelection(VNMultiRunDisplay* display, const QUuid& trial, bool shown, const QString& text);

    void undo() override;
    void redo() override;

private:
    bool mShown;
    QUuid mTrial;
    QVector<QUuid> mRendererIds;
};
