#pragma once
#include <QString>
#include <QUndoCommand>

// Base of the undo commands that change the experiment controller's state (recording, runs, sampling
// rates, tool mode, playback). A command whose action already happened when it is pushed skips that
// action in its first redo through mFirstRedoPending.
class ExperimentControlCommand : public QUndoCommand
{
public:
    ExperimentControlCommand() = default;
    ~ExperimentControlCommand() override = default;

    void undo() override = 0;
    void redo() override = 0;

    const QString& GetText() const { return mText; }

protected:
    // Keeps the text and shows it on the undo stack.
    void SetText(const QString& text)
    {
        mText = text;
        setText(text);
    }

    QString mText;
    bool mFirstRedoPending = true;
};
