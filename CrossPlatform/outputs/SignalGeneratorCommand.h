#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class SignalGeneratorWidget;

// The base of the signal generator panel's edit commands: the panel is guarded, so a command whose panel
// went with its output does nothing; the output's id is kept for the record. The first redo follows an
// edit the user already made in the control, so it leaves the control alone.
class SignalGeneratorCommand : public QUndoCommand
{
public:
    static constexpr int CommandId = 12;

    explicit SignalGeneratorCommand(SignalGeneratorWidget* panel);

    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand*) override { return false; }

    SignalGeneratorWidget* GetPanel() const { return mPanel; }
    const QUuid& GetOutputEUID() const { return mOutputEUID; }

protected:
    // True on the first call only.
    bool TakeFirstRedo();

    QPointer<SignalGeneratorWidget> mPanel;

private:
    QUuid mOutputEUID;
    bool mFirstRedo = true;
};
