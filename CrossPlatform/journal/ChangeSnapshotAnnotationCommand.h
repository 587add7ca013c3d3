#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

#include <QString>

// Gives the snapshot at an index a new annotation; undo gives it the old one back. Main thread only.
class ChangeSnapshotAnnotationCommand : public JournalCommand
{
public:
    ChangeSnapshotAnnotationCommand(
        VNJournal* journal, int index, const QString& oldAnnotation, const QString& newAnnotation);

    void redo() override;
    void undo() override;

private:
    int mIndex;
    QString mOldAnnotation;
    QString mNewAnnotation;
};
