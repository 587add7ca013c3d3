#pragma once
#include <QList>
#include <QUndoCommand>
#include <QUuid>

// Pushed by a display right after it made the data sets of a snapshot: the first redo leaves them,
// undo deletes them (kept), a later redo brings the same ones back. Data sets still deleted when the
// command goes stay held by their measurements until the experiment is cleared.
class SnapshotDataSetCreation : public QUndoCommand
{
public:
    // The snapshot data groups.
    static constexpr int FFTSnapshot = 8;
    static constexpr int ScopeSnapshot = 9;
    static constexpr int HistogramSnapshot = 11;

    SnapshotDataSetCreation(const QString& text, int dataGroup, const QList<QUuid>& dataSetIds);

    void undo() override;
    void redo() override;

private:
    bool mFirstRedo = true;
    QList<QUuid> mDataSetIds;
    int mDataGroup;
};
