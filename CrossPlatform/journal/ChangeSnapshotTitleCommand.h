#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

#include <QString>

// Gives the snapshot at an index a new title; undo gives it the old one back. Main thread only.
class ChangeSnapshotTitleCommand : public JournalCommand
{
public:
    ChangeSnapshotTitleCommand(
        VNJournal* journal, int index, const QString& oldTitle, const QString& newTitle);

    void redo() override;
    void undo() override;

private:
    int mIndex;
    QString mOldTitle;
    QString mNewTitle;
};
