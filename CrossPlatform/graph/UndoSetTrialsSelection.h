#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include <QList>
#include <QUuid>
#include <QVector>

// Includes some trials in and excludes others from the display's data-parameter data in one step.
// With trials to include it also shows the data-parameter renderers that were hidden when the
// command was made, and its undo hides those again. Main thread only.
class UndoSetTrialsSelection : public MultiRunDisplayCommand
{
public:
    UndoSetTrialsSelection(
        VNMultiRunDisplay* display, const QList<QUuid>& show, const QList<QUuid>& hide, const QString& text);

    void undo() override;
    void redo() override;

private:
    QList<QUuid> mShow;
    QList<QUuid> mHide;
    QVector<QUuid> mRendererIds;
};
