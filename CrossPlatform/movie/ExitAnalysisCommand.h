#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNVideoPlayer;

// Leaves analysis mode; undo enters it again. Switches on one display merge into one entry.
// Main thread only.
class ExitAnalysisCommand : public QUndoCommand
{
public:
    static constexpr int Id = 47;

    explicit ExitAnalysisCommand(VNVideoPlayer* display);

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    QPointer<VNVideoPlayer> mDisplay;
};
