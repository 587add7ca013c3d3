#pragma once
#include <QString>
#include <QUndoCommand>

// Base of the undo commands that change the experiment controller's state (recording, runs, sampling
// rates, playback). Subclasses build the text and may act differently on their first redo.
class ExperimentControlCommand : public QUndoCommand
{
public:
    ExperimentControlCommand() = default;
    ~ExperimentControlCommand() override = default;

protected:
    QString mText;
    bool mFirstRedoPending = true;
};
