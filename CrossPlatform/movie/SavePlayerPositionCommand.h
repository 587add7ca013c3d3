#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNVideoPlayer;

// Keeps the player's position at construction; undo puts the player (or the replay) back there.
// Redo changes nothing. Main thread only.
class SavePlayerPositionCommand : public QUndoCommand
{
public:
    static constexpr int Id = 48;

    // The position is the caller's reading of the player, so the caller never needs the command again.
    SavePlayerPositionCommand(VNVideoPlayer* display, double position);

    void undo() override;
    void redo() override { }
    int id() const override { return Id; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    double mPosition = 0;
};
