#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNVideoPlayer;

// Enters analysis mode again; undo leaves it. Switches on one display merge into one entry.
// Main thread only.
class RedoAnalysisCommand : public QUndoCommand
{
public:
    static constexpr int Id = 46;

    explicit RedoAnalysisCommand(VNVideoPlayer* display);

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    QPointer<VNVideoPlayer> mDisplay;
};
