#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNVideoPlayer;

// Puts an analysis overlay over the picture of one run (a movie display) or of a still image (an
// experiment-unique id each time). Undo sets the overlay aside dormant and redo wakes the same one;
// dropped while undone, the overlay goes for good. A display that is gone makes it do nothing.
// Main thread only.
class CreateAnalysisCommand : public QUndoCommand
{
public:
    static constexpr int Id = 44;

    CreateAnalysisCommand(VNVideoPlayer* display, int runNumber);
    ~CreateAnalysisCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

    const QUuid& AnalysisID() const { return mAnalysisID; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    int mRunNumber = 0;
    QUuid mAnalysisID;
    QUuid mPreviousFileSetID;
    int mPreviousBackEnd = 2;
    bool mUndone = false;
};
